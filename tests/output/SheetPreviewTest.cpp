#include "PrintDialogFixture.h"

#include "FileBytes.h"
#include "PdfPages.h"
#include "SettingBuilder.h"
#include "WhileModal.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "output/CharacterSheet.h"
#include "output/PrintOptions.h"
#include "output/RadioGroup.h"
#include "output/SheetPageFiles.h"
#include "output/TfrmGraphicsPreview.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtEndian>
#include <stdexcept>

// The Standard tab's Preview and Save on a character whose front side needs three pages (100 skills, 44 a page).
class SheetPreviewTest : public PrintDialogFixture {
protected:
    void SetUp() override {
        QList<QVariantList> skills;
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
        addSkills(100);
        sheet = std::make_unique<CharacterSheet>(*pc);
        writers.sheetRunStarts = [this] {
            ++runs;
            values.edName = pc->Name;
            sheet->BeginRun();
        };
        writers.sheetRunEnded = [this] { sheet->EndRun(); };
        writers.frontPage = [this](QPainter& canvas, QSize device, QSize design, const PrintOptions& given,
                                   SheetCounters& counters) {
            sheet->PrintFrontPage(canvas, device, design, given, values, counters);
        };
        writers.backPage = [this](QPainter& canvas, QSize device, QSize design, const PrintOptions& given,
                                  SheetCounters& counters) {
            sheet->PrintBackPage(canvas, device, design, given, values, counters);
        };
        dialog = open(writers, "Sir Rupert");
    }
    void TearDown() override {
        dialog.reset();
        sheet.reset();
        pc.reset();
        dm.reset();
    }
    void addSkills(int count) {
        const int first = pc->Skills.Count();
        for (int i = first; i < first + count; ++i)
            pc->Skills.Add(QString::number(i + 1), "", 12, 0, false, 0, "", "", "", false, false, false);
    }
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
    int runs = 0;
    std::unique_ptr<TfrmPrintOptions> dialog;
};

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

            actual = preview.Image1->size();
            QTest::mouseClick(preview.sbZoomPage, Qt::LeftButton);
            page = preview.Image1->size();
            EXPECT_EQ(page, TfrmGraphicsPreview::ZoomedSize(TfrmGraphicsPreview::Zoom::Page,
                                                            preview.ScrollBox1->viewport()->size()));
            QTest::mouseClick(preview.sbZoomWidth, Qt::LeftButton);
            EXPECT_FALSE(preview.sbZoomPage->isChecked());
            width = preview.Image1->size();
            EXPECT_EQ(width, TfrmGraphicsPreview::ZoomedSize(TfrmGraphicsPreview::Zoom::Width,
                                                             preview.ScrollBox1->viewport()->size()));
            preview.ZoomToPage1->trigger();
            EXPECT_TRUE(preview.sbZoomPage->isChecked());
            QTest::mouseClick(preview.bbClose, Qt::LeftButton);
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(labels, QStringList({"Page 1 of 3", "Page 3 of 3", "Page 2 of 3", "Page 1 of 3", "Page 2 of 3"}));
    EXPECT_EQ(actual, QSize(860, 1050));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(choosers.calls.size(), 0);
    EXPECT_TRUE(ini().readString("frmGraphicsPreview", "Width", "").toInt() > 0); // the placement is kept
}

TEST(GraphicsPreviewZoomTest, TheZoomsFitThePageByIntegerArithmetic) {
    using Zoom = TfrmGraphicsPreview::Zoom;
    EXPECT_EQ(TfrmGraphicsPreview::ZoomedSize(Zoom::Page, QSize(300, 510)), QSize(409, 500));
    EXPECT_EQ(TfrmGraphicsPreview::ZoomedSize(Zoom::Width, QSize(612, 300)), QSize(600, 732));
    EXPECT_EQ(TfrmGraphicsPreview::ZoomedSize(Zoom::Actual, QSize(10, 10)), QSize(860, 1050));
}

TEST_F(SheetPreviewTest, PrintAndSaveInThePreviewDrawTheSideAfresh) {
    const QString path = home.file("preview.pdf");
    const bool shown = whileModal<TfrmGraphicsPreview>(
        [&] { dialog->dispatch(PrintOptions::PreviewMode); },
        [&](TfrmGraphicsPreview& preview) {
            EXPECT_EQ(preview.lblPage->text(), "Page 1 of 3");
            addSkills(50); // four pages now
            choosers.answerFileNext(path);
            QTest::mouseClick(preview.bbPrint, Qt::LeftButton);
            dialog->rgBitmapFormat->setItemIndex(SheetPageFiles::Svg);
            choosers.answerFileNext(home.file("from preview.svg"));
            QTest::mouseClick(preview.bbSave, Qt::LeftButton);
            preview.reject();
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_EQ(pdfPageCount(fileBytes(path)), 4);
    EXPECT_TRUE(QFile::exists(home.file("from preview4.svg")));
    EXPECT_FALSE(QFile::exists(home.file("from preview5.svg")));
}

// Save writes every page, drawn afresh, as a bitmap of the chosen depth or as an SVG file.
TEST_F(SheetPreviewTest, SaveWritesEveryPageInTheChosenFormat) {
    EXPECT_EQ(dialog->rgBitmapFormat->button(3)->text(), "SVG vector graphic");
    const struct {
        int format;
        int bits;
    } bitmaps[] = {{0, 8}, {1, 4}, {2, 1}};
    for (const auto& row : bitmaps) {
        SCOPED_TRACE(row.format);
        QDir folder(home.file(QStringLiteral("bitmaps%1").arg(row.format)));
        ASSERT_TRUE(folder.mkpath("."));
        choosers.calls.clear();
        save(row.format, folder.filePath("sheet.bmp"));
        ASSERT_EQ(choosers.calls.size(), 1);
        EXPECT_EQ(choosers.calls.first().request.title, "Save as Bitmap");
        EXPECT_EQ(choosers.calls.first().request.filters, QStringList({"Bitmaps (*.bmp *.BMP)", "All Files (*)"}));
        EXPECT_EQ(choosers.calls.first().request.defaultSuffix, "bmp");
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), QStringList({"sheet.bmp", "sheet_2.bmp", "sheet_3.bmp"}));
        for (const QString& name : folder.entryList(QDir::Files)) {
            const QByteArray bytes = fileBytes(folder.filePath(name));
            ASSERT_GT(bytes.size(), 30);
            EXPECT_TRUE(bytes.startsWith("BM")) << name.toStdString();
            EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), 860);
            EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), 1050);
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
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), QStringList({"sheet.svg", "sheet2.svg", "sheet3.svg"}));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QXmlStreamReader xml(fileBytes(folder.filePath(name)));
        QStringList texts;
        QString title;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"text")
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == u"title" && title.isEmpty())
                title = xml.readElementText();
        }
        EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
        EXPECT_EQ(title, "Sir Rupert");
        if (name == "sheet.svg")
            EXPECT_TRUE(texts.contains("Sir Rupert")) << texts.join(", ").toStdString();
    }
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_EQ(runs, 4);
}

TEST_F(SheetPreviewTest, CancelAReplacementRefusedOrAnUnwritableFolderWriteNothing) {
    QDir folder(home.file("pages"));
    ASSERT_TRUE(folder.mkpath("."));
    save(0, QString()); // cancelled
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());

    QFile older(folder.filePath("sheet_2.bmp"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older page");
    older.close();
    services.answerNext(Services::Button::No);
    save(0, folder.filePath("sheet.bmp"));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().contains(QDir::toNativeSeparators(folder.filePath("sheet_2.bmp"))));
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList({"sheet_2.bmp"}));
    EXPECT_EQ(fileBytes(folder.filePath("sheet_2.bmp")), "older page");

    services.calls.clear();
    const QString unwritable = home.file("missing folder/sheet.svg");
    save(SheetPageFiles::Svg, unwritable);
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_EQ(services.messages().first(), "Could not write the page file \"" + QDir::toNativeSeparators(unwritable) +
                                               "\".  Check that its folder exists and that you may write there.");
    EXPECT_FALSE(QDir(home.file("missing folder")).exists());
}

TEST(SheetPageFilesTest, PageFilesAreNumberedByFormat) {
    EXPECT_EQ(SheetPageFiles::PageFileName("/a/sheet.bmp", 1, 0), "/a/sheet.bmp");
    EXPECT_EQ(SheetPageFiles::PageFileName("/a/sheet.bmp", 2, 2), "/a/sheet_2.bmp");
    EXPECT_EQ(SheetPageFiles::PageFileName("/a/sheet.svg", 3, 3), "/a/sheet3.svg");
    EXPECT_EQ(SheetPageFiles::PageFileName("/a.b/sheet", 2, 0), "/a.b/sheet_2");
}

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
    save(3, folder.filePath("sheet.svg"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(services.messages(), QStringList{"Printing stopped on page 1: no catalog"});
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());
}
