/*
 * Drives the print dialog's Preview and Save on a character with 100 skills, drawn through a real
 * CharacterSheet, and checks the files that come out. SetUp builds a setting with a 150-skill
 * catalog, loads the character and hands the dialog writers that start, draw and end sheet runs;
 * each started run bumps `runs`, so a test can check how many times a side was drawn. Preview
 * tests work the modal preview window through whileModal. Save tests pick a format, queue a file
 * answer and click Save As, then read the pages back as BMP headers or SVG XML. Free-standing
 * tests cover the preview zoom arithmetic, black-and-white bitmaps and page file names.
 */
#include "PrintDialogFixture.h"

#include "PinnedLocale.h"
#include "FileBytes.h"
#include "PdfPages.h"
#include "SettingBuilder.h"
#include "WhileModal.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "output/CharacterSheet.h"
#include "output/MemoryPageTarget.h"
#include "output/PrintOptions.h"
#include "output/RadioGroup.h"
#include "output/SheetPageFiles.h"
#include "output/SheetPrinting.h"
#include "output/TfrmGraphicsPreview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtEndian>
#include <stdexcept>

namespace {

// An SVG page as an XML reader reads it: its title, the texts drawn, and the reader's error (empty when the file is
// well-formed to its end).
struct SvgPage {
    QString title;
    QStringList texts;
    QString error;
};

// Walks every start element: each <text> element adds its whole text to `texts`, and the first
// <title> with content becomes `title`. The reader's error is taken only after the loop, so a file
// cut short or malformed reports why.
SvgPage readSvgPage(const QByteArray& bytes) {
    SvgPage page;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        // End elements, characters and other tokens are skipped; only element starts matter here.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // IncludeChildElements joins text split over child elements, so a name drawn in pieces
        // still reads as one string.
        if (xml.name() == u"text")
            page.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == u"title" && page.title.isEmpty())
            page.title = xml.readElementText();
    }
    // atEnd() is also true when the reader stops on an error, so hasError() is what tells a clean
    // end from a broken file.
    if (xml.hasError())
        page.error = xml.errorString();
    return page;
}

} // namespace

// The Standard tab's Preview and Save on a character whose front side needs three pages (100 skills, 44 a page).
class SheetPreviewTest : public PrintDialogFixture {
protected:
    // The setting is built before TDM1 is created, so the data module finds the setting when it
    // opens.
    void SetUp() override {
        QList<QVariantList> skills;
        // The catalog holds codes 1 to 150, so the character's skills stay inside it when a test
        // adds 50 more to the first 100.
        for (int code = 1; code <= 150; ++code)
            skills << QVariantList{code, QStringLiteral("Skill %1").arg(code), 1, "PE"};
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, skills);
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        pc->Name = "Sir Rupert";
        // 100 skills at 44 a page fill three front pages (44, 44, 12); 150 would need four.
        addSkills(100);
        sheet = std::make_unique<CharacterSheet>(*pc);
        // Each run copies the character's current name into the values and begins the sheet's run,
        // so a name changed between saves is drawn.
        writers.sheetRunStarts = [this] {
            ++runs;
            values.edName = pc->Name;
            sheet->BeginRun();
        };
        writers.sheetRunEnded = [this] { sheet->EndRun(); };
        // Both sides draw with the fixture's shared `values`, which sheetRunStarts refreshes
        // before each run.
        writers.frontPage = [this](QPainter& canvas, QSize device, QSize design, const PrintOptions& given,
                                   SheetCounters& counters) {
            sheet->PrintFrontPage(canvas, device, design, given, values, counters);
        };
        writers.backPage = [this](QPainter& canvas, QSize device, QSize design, const PrintOptions& given,
                                  SheetCounters& counters) {
            sheet->PrintBackPage(canvas, device, design, given, values, counters);
        };
        // The dialog is opened only after every writer is set; tests that change a writer open it
        // again.
        dialog = open(writers, "Sir Rupert");
    }
    // Parts go in dependence order: the dialog's writers call the sheet, the sheet was built on
    // *pc, and pc on *dm.
    void TearDown() override {
        dialog.reset();
        sheet.reset();
        pc.reset();
        dm.reset();
    }
    // Codes carry on from the current count: with 100 skills, addSkills(50) adds codes "101" to
    // "150", all at level 12.
    void addSkills(int count) {
        const int first = pc->Skills.Count();
        for (int i = first; i < first + count; ++i)
            pc->Skills.Add({.code = QString::number(i + 1), .level = 12});
    }
    // An empty path queues no answer, so the file chooser is cancelled; otherwise the next chooser
    // call returns `path`.
    void save(int format, const QString& path) {
        dialog->rgBitmapFormat->setItemIndex(format);
        if (!path.isEmpty())
            choosers.answerFileNext(path);
        QTest::mouseClick(dialog->bbSaveAs, Qt::LeftButton);
    }

    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    std::unique_ptr<CharacterSheet> sheet;
    SheetValues values;
    OutputWriters writers;
    // Counts sheetRunStarts calls, that is how often a side was drawn.
    int runs = 0;
    std::unique_ptr<TfrmPrintOptions> dialog;
};

// Paging stops at both ends: four PageDowns from page 1 stop at 3 of 3, and two PageUps from page
// 2 stop at 1 of 3.
TEST_F(SheetPreviewTest, ThePreviewPagesThroughTheSideWithTheButtonsAndTheKeys) {
    EXPECT_TRUE(dialog->bbPreview->isEnabled());
    EXPECT_TRUE(dialog->bbSaveAs->isEnabled());
    QStringList labels;
    QSize page, width, actual;
    const bool shown = whileModal<TfrmGraphicsPreview>(
        [&] { QTest::mouseClick(dialog->bbPreview, Qt::LeftButton); },
        [&](TfrmGraphicsPreview& preview) {
            EXPECT_EQ(preview.windowTitle(), "Print Preview");
            // The keys are the window's shortcuts: they answer once it is the active window.
            preview.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
            labels << preview.lblPage->text();
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(&preview, Qt::Key_PageDown);
            labels << preview.lblPage->text();
            QTest::mouseClick(preview.btnPrevPage, Qt::LeftButton);
            labels << preview.lblPage->text();
            QTest::keyClick(&preview, Qt::Key_PageUp);
            QTest::keyClick(&preview, Qt::Key_PageUp);
            labels << preview.lblPage->text();
            QTest::mouseClick(preview.btnNextPage, Qt::LeftButton);
            labels << preview.lblPage->text();

            // Taken before any zoom button is pressed, so it is the size the preview opens with.
            actual = preview.Image1->size();
            QTest::mouseClick(preview.sbZoomPage, Qt::LeftButton);
            page = preview.Image1->size();
            EXPECT_EQ(page, TfrmGraphicsPreview::ZoomedSize(TfrmGraphicsPreview::Zoom::Page,
                                                            preview.ScrollBox1->viewport()->size()));
            QTest::mouseClick(preview.sbZoomWidth, Qt::LeftButton);
            // The zoom buttons are exclusive: choosing Width unchecks Page.
            EXPECT_FALSE(preview.sbZoomPage->isChecked());
            width = preview.Image1->size();
            EXPECT_EQ(width, TfrmGraphicsPreview::ZoomedSize(TfrmGraphicsPreview::Zoom::Width,
                                                             preview.ScrollBox1->viewport()->size()));
            // The menu action and the tool button stay in step: triggering ZoomToPage1 checks
            // sbZoomPage again.
            preview.ZoomToPage1->trigger();
            EXPECT_TRUE(preview.sbZoomPage->isChecked());
            QTest::mouseClick(preview.bbClose, Qt::LeftButton);
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(labels, QStringList({"Page 1 of 3", "Page 3 of 3", "Page 2 of 3", "Page 1 of 3", "Page 2 of 3"}));
    // The preview opens at actual size, the 860 x 1050 of the page image.
    EXPECT_EQ(actual, QSize(860, 1050));
    // Paging and zooming reuse the pages drawn once; none of them starts another run.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(choosers.calls.size(), 0);
    EXPECT_TRUE(ini().readString("frmGraphicsPreview", "Width", "").toInt() > 0); // the placement is kept
}

// The expected sizes scale the 860 x 1050 page with truncation: Page makes the height 500 and the
// width 500 * 860 / 1050 = 409.5, so 409; Width makes the width 600 and the height 600 * 1050 /
// 860 = 732.56, so 732; Actual ignores the viewport.
TEST(GraphicsPreviewZoomTest, TheZoomsFitThePageByIntegerArithmetic) {
    using Zoom = TfrmGraphicsPreview::Zoom;
    EXPECT_EQ(TfrmGraphicsPreview::ZoomedSize(Zoom::Page, QSize(300, 510)), QSize(409, 500));
    EXPECT_EQ(TfrmGraphicsPreview::ZoomedSize(Zoom::Width, QSize(612, 300)), QSize(600, 732));
    EXPECT_EQ(TfrmGraphicsPreview::ZoomedSize(Zoom::Actual, QSize(10, 10)), QSize(860, 1050));
}

// Skills are added while the preview shows three pages; Print and Save must draw again and get
// four, not copy the three images already shown.
TEST_F(SheetPreviewTest, PrintAndSaveInThePreviewDrawTheSideAfresh) {
    const QString path = home.file("preview.pdf");
    const bool shown = whileModal<TfrmGraphicsPreview>(
        [&] { dialog->dispatch(PrintOptions::PreviewMode); },
        [&](TfrmGraphicsPreview& preview) {
            EXPECT_EQ(preview.lblPage->text(), "Page 1 of 3");
            addSkills(50); // four pages now
            choosers.answerFileNext(path);
            // Without a printer, Print asks for a PDF file, answered here with `path`.
            QTest::mouseClick(preview.bbPrint, Qt::LeftButton);
            // The format is set on the dialog while the preview is open; the preview's Save is
            // expected to use it.
            dialog->rgBitmapFormat->setItemIndex(SheetPageFiles::Svg);
            choosers.answerFileNext(home.file("from preview.svg"));
            QTest::mouseClick(preview.bbSave, Qt::LeftButton);
            preview.reject();
        });
    ASSERT_TRUE(shown);
    // One run for the preview, one for Print and one for Save.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_EQ(pdfPageCount(fileBytes(path)), 4);
    // Four pages give "from preview.svg" and _2 to _4, and no fifth file.
    EXPECT_TRUE(QFile::exists(home.file("from preview_4.svg")));
    EXPECT_FALSE(QFile::exists(home.file("from preview_5.svg")));
}

// Save writes every page, drawn afresh, as a bitmap of the chosen depth or as an SVG file.
TEST_F(SheetPreviewTest, SaveWritesEveryPageInTheChosenFormat) {
    EXPECT_EQ(dialog->rgBitmapFormat->button(3)->text(), "SVG vector graphic");
    // Format indexes 0, 1 and 2 are expected to write 8, 4 and 1 bits per pixel.
    const struct {
        int format;
        int bits;
    } bitmaps[] = {{0, 8}, {1, 4}, {2, 1}};
    for (const auto& row : bitmaps) {
        SCOPED_TRACE(row.format);
        QDir folder(home.file(QStringLiteral("bitmaps%1").arg(row.format)));
        ASSERT_TRUE(folder.mkpath("."));
        choosers.calls.clear();
        // Each save is one run of three pages; the chooser is called once, with the bitmap title
        // and filters.
        save(row.format, folder.filePath("sheet.bmp"));
        ASSERT_EQ(choosers.calls.size(), 1);
        EXPECT_EQ(choosers.calls.first().request.title, "Save as Bitmap");
        EXPECT_EQ(choosers.calls.first().request.filters, QStringList({"Bitmaps (*.bmp *.BMP)", "All Files (*)"}));
        EXPECT_EQ(choosers.calls.first().request.defaultSuffix, "bmp");
        // The first page keeps the chosen name; each later page takes an underscore and its
        // number.
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), QStringList({"sheet.bmp", "sheet_2.bmp", "sheet_3.bmp"}));
        for (const QString& name : folder.entryList(QDir::Files)) {
            const QByteArray bytes = fileBytes(folder.filePath(name));
            // A BMP file needs at least 30 bytes for the header fields read below.
            ASSERT_GT(bytes.size(), 30);
            EXPECT_TRUE(bytes.startsWith("BM")) << name.toStdString();
            const QSize paper = SheetPrinting::pageFilePixels(QString());
            // In a BMP info header the width is at byte 18, the height at 22 and the bits per
            // pixel at 28, all little-endian.
            EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), paper.width());
            EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), paper.height());
            EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), row.bits) << name.toStdString();
        }
    }

    QDir folder(home.file("vector"));
    ASSERT_TRUE(folder.mkpath("."));
    choosers.calls.clear();
    save(SheetPageFiles::Svg, folder.filePath("sheet.svg"));
    EXPECT_EQ(choosers.calls.first().request.title, "Save as SVG Vector Graphic");
    EXPECT_EQ(choosers.calls.first().request.filters,
              QStringList({"SVG Vector Graphics (*.svg *.SVG)", "All Files (*)"}));
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), QStringList({"sheet.svg", "sheet_2.svg", "sheet_3.svg"}));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const SvgPage page = readSvgPage(fileBytes(folder.filePath(name)));
        EXPECT_TRUE(page.error.isEmpty()) << name.toStdString() << ": " << page.error.toStdString();
        EXPECT_EQ(page.title, "Sir Rupert");
        // The name is looked for among the drawn texts on the first page only; every page must
        // carry it as its title.
        if (name == "sheet.svg") {
            EXPECT_TRUE(page.texts.contains("Sir Rupert")) << page.texts.join(", ").toStdString();
        }
    }
    EXPECT_EQ(services.messages(), QStringList());
    // Three bitmap saves and one SVG save make four runs.
    EXPECT_EQ(runs, 4);
}

// Every SVG page is well-formed XML whatever the character's name holds: markup characters are escaped in the title
// and the texts, and control characters (which XML forbids; an import may bring them) are left out.
TEST_F(SheetPreviewTest, SvgPagesReadBackWhateverTheNameHolds) {
    const struct {
        QString name;
        QString shown;
    } cases[] = {
        {QStringLiteral("Tom <&> \"Jerry\" O'Hara"), QStringLiteral("Tom <&> \"Jerry\" O'Hara")},
        {QStringLiteral("Tom\x01\x0b Ha]]>ra\x1f"), QStringLiteral("Tom Ha]]>ra")},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Both the character and the dialog take the name, so it reaches the drawn texts and the
        // SVG title.
        pc->Name = c.name;
        dialog = open(writers, c.name);
        // Each case writes into its own folder, so no replacement question comes up.
        QDir folder(home.file(QStringLiteral("names%1").arg(++round)));
        ASSERT_TRUE(folder.mkpath("."));
        save(SheetPageFiles::Svg, folder.filePath("sheet.svg"));
        ASSERT_EQ(folder.entryList(QDir::Files).size(), 3);
        for (const QString& file : folder.entryList(QDir::Files)) {
            const SvgPage page = readSvgPage(fileBytes(folder.filePath(file)));
            EXPECT_TRUE(page.error.isEmpty()) << file.toStdString() << ": " << page.error.toStdString();
            EXPECT_EQ(page.title, c.shown);
            if (file == "sheet.svg") {
                EXPECT_TRUE(page.texts.contains(c.shown)) << page.texts.join(", ").toStdString();
            }
        }
    }
    EXPECT_EQ(services.messages(), QStringList());
}

// Without a printer the sheet prints on the PDF file's paper, Letter or A4 by the locale; the page files have that
// paper's size, at 96 dpi for bitmaps and in millimetres for SVG.
TEST_F(SheetPreviewTest, PageFilesHaveThePaperTheSheetPrintsOn) {
    const struct {
        const char* locale;
        QPageSize::PageSizeId paper;
        QSize pixels;
    } cases[] = {{"en_US", QPageSize::Letter, {816, 1056}}, {"de_DE", QPageSize::A4, {793, 1123}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale is pinned only for this case; it goes back when the loop body ends.
        PinnedLocale locale(c.locale);
        QDir folder(home.file(QString::fromLatin1(c.locale)));
        ASSERT_TRUE(folder.mkpath("."));
        save(SheetPageFiles::BitmapMono, folder.filePath("sheet.bmp"));
        const QImage bitmap(folder.filePath("sheet.bmp"));
        EXPECT_EQ(bitmap.size(), c.pixels);

        save(SheetPageFiles::Svg, folder.filePath("sheet.svg"));
        QXmlStreamReader xml(fileBytes(folder.filePath("sheet.svg")));
        // Reads up to the root <svg> element, whose attributes hold the size.
        while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg")) {
        }
        const QSizeF millimetres = QPageSize(c.paper).size(QPageSize::Millimeter);
        const QString width = xml.attributes().value("width").toString();
        const QString height = xml.attributes().value("height").toString();
        ASSERT_TRUE(width.endsWith("mm") && height.endsWith("mm")) << width.toStdString();
        // 0.3 mm leaves room for rounding in the written size.
        EXPECT_NEAR(width.chopped(2).toDouble(), millimetres.width(), 0.3);
        EXPECT_NEAR(height.chopped(2).toDouble(), millimetres.height(), 0.3);
        EXPECT_EQ(xml.attributes().value("viewBox").toString(),
                  QStringLiteral("0 0 %1 %2").arg(c.pixels.width()).arg(c.pixels.height()));
    }
    EXPECT_EQ(services.messages(), QStringList());
}

// Cancel, a refused replacement and an unwritable folder each leave the folder as it was.
TEST_F(SheetPreviewTest, CancelAReplacementRefusedOrAnUnwritableFolderWriteNothing) {
    QDir folder(home.file("pages"));
    ASSERT_TRUE(folder.mkpath("."));
    save(0, QString()); // cancelled
    // A cancelled chooser stops before any run starts.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());

    QFile older(folder.filePath("sheet_2.bmp"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older page");
    older.close();
    // The one question asks about sheet_2.bmp; answering No stops the save before even sheet.bmp
    // is written.
    services.answerNext(Services::Button::No);
    save(0, folder.filePath("sheet.bmp"));
    ASSERT_EQ(services.messages().size(), 1);
    // The question names the clashing file in native separators.
    EXPECT_TRUE(services.messages().first().contains(QDir::toNativeSeparators(folder.filePath("sheet_2.bmp"))));
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList({"sheet_2.bmp"}));
    EXPECT_EQ(fileBytes(folder.filePath("sheet_2.bmp")), "older page");

    services.calls.clear();
    const QString unwritable = home.file("missing folder/sheet.svg");
    save(SheetPageFiles::Svg, unwritable);
    ASSERT_EQ(services.messages().size(), 1);
    // The message names the file, then the cause the system gave, then the advice.
    const QString message = services.messages().first();
    EXPECT_TRUE(message.startsWith("Could not write the page file \"" + QDir::toNativeSeparators(unwritable) + "\": "))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(".  Check that its folder exists and that you may write there."))
        << message.toStdString();
    // Longer than prefix and suffix together, so the system's cause between them is not empty.
    EXPECT_GT(message.size(), QString("Could not write the page file \"" + QDir::toNativeSeparators(unwritable) +
                                      "\": .  Check that its folder exists and that you may write there.")
                                  .size());
    // The missing folder is not created.
    EXPECT_FALSE(QDir(home.file("missing folder")).exists());
}

// A black-and-white page keeps every stroke the sheet draws in its colours: each text has at least as many black
// pixels as the same text drawn in black has dark ones, nothing is black away from what that drawing covers, and the
// form's silver shading stays white.
TEST(SheetPageFilesTest, BlackAndWhitePagesKeepEveryStrokeOfColouredTextAndRules) {
    // Drawn in these colours with black-and-white on, and in black with it off as the reference.
    const QColor colours[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0)};
    const char* texts[] = {"Pt. Cost", "Level", "01+1"};
    const auto draw = [&](bool blackAndWhite) {
        MemoryPageTarget target(MemoryPageTarget::Kind::Images, QString(), QSize(300, 120));
        // Black-and-white is on only where SheetPageFiles says the mono format draws that way.
        target.setBlackAndWhite(blackAndWhite && SheetPageFiles::DrawsInBlackAndWhite(SheetPageFiles::BitmapMono));
        EXPECT_TRUE(target.begin());
        QPainter& painter = target.painter();
        // A silver block below the rules; its middle pixel must come out white.
        painter.fillRect(QRect(200, 80, 90, 30), QColor(0xC0, 0xC0, 0xC0));
        for (int i = 0; i < 3; ++i) {
            painter.setPen(blackAndWhite ? colours[i] : QColor(Qt::black));
            painter.setFont(QFont(QStringLiteral("Arial"), 6 + i));
            // Fractional coordinates put edges between pixels, so the strokes come out partly
            // covered.
            painter.drawText(QPointF(10.4 + 60 * i, 30.6), QString::fromLatin1(texts[i]));
            painter.drawLine(QLineF(10.3, 50.5 + 10.3 * i, 280.7, 52.2 + 10.3 * i));
        }
        target.end();
        return target.images().value(0);
    };
    const QImage mono = SheetPageFiles::BitmapPage(draw(true), SheetPageFiles::BitmapMono);
    const QImage reference = draw(false);
    ASSERT_EQ(mono.format(), QImage::Format_Mono);
    ASSERT_EQ(mono.size(), reference.size());
    const auto black = [&](int x, int y) { return mono.pixel(x, y) == qRgb(0, 0, 0); };
    // True when any pixel of the 3 x 3 square round (x, y) is not white in the reference drawing.
    const auto covered = [&](int x, int y) { // by the black drawing, within one pixel
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (reference.valid(x + dx, y + dy) && qGray(reference.pixel(x + dx, y + dy)) < 255)
                    return true;
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i]);
        int blackPixels = 0, darkPixels = 0;
        // A 60 x 20 window round each text: x from 5 + 60 * i, y 15 to 34 round the baseline at
        // 30.6.
        for (int y = 15; y < 35; ++y)
            for (int x = 5 + 60 * i; x < 65 + 60 * i; ++x) {
                blackPixels += black(x, y);
                darkPixels += qGray(reference.pixel(x, y)) < 128;
            }
        // More than 15 dark reference pixels proves the text actually drew something to compare.
        EXPECT_GT(darkPixels, 15);
        EXPECT_GE(blackPixels, darkPixels);
    }
    int stray = 0, line = 0;
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x) {
            stray += black(x, y) && !covered(x, y);
            // Below y 45 there are only the rules and the silver block, which must stay white, so
            // this counts rule pixels.
            line += y > 45 && black(x, y);
        }
    EXPECT_EQ(stray, 0);
    // Each rule runs from x 10.3 to 280.7, about 270 pixels, so three whole rules give at least
    // 810.
    EXPECT_GE(line, 3 * 270); // the three rules whole
    EXPECT_EQ(mono.pixel(250, 100), qRgb(255, 255, 255));
}

// Page 1 keeps the name; later pages put _N before the extension, or at the end when there is
// none, and a dot in a folder name is not taken for one.
TEST(SheetPageFilesTest, FurtherPagesTakeAnUnderscoreAndTheirNumberWhateverTheFormat) {
    EXPECT_EQ(SheetPageFiles::PageFileName("/a/sheet.bmp", 1), "/a/sheet.bmp");
    EXPECT_EQ(SheetPageFiles::PageFileName("/a/sheet.bmp", 2), "/a/sheet_2.bmp");
    EXPECT_EQ(SheetPageFiles::PageFileName("/a/sheet.svg", 3), "/a/sheet_3.svg");
    EXPECT_EQ(SheetPageFiles::PageFileName("/a.b/sheet", 2), "/a.b/sheet_2");
}

// The throwing writer replaces the front side, so the dialog is opened again to use it.
TEST_F(SheetPreviewTest, AWriterThatFailsStillEndsTheRunAndSaysOnWhichPage) {
    int ended = 0;
    writers.sheetRunEnded = [this, &ended] {
        ++ended;
        sheet->EndRun();
    };
    writers.frontPage = [](QPainter&, QSize, QSize, const PrintOptions&, SheetCounters&) {
        throw std::runtime_error("no catalog");
    };
    dialog = open(writers, "Sir Rupert");
    QDir folder(home.file("failed"));
    ASSERT_TRUE(folder.mkpath("."));
    // Format 3 is SVG.
    save(3, folder.filePath("sheet.svg"));
    // The run started once and ended once despite the exception, and nothing was written.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(services.messages(), QStringList{"Printing stopped on page 1: no catalog"});
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());
}
