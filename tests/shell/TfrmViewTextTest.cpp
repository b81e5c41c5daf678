/*
 * Tests the text viewer dialog: its fixed layout and menu, loading lines from files with CR/LF
 * endings, saving as plain or rich text, printing to a PDF, and keeping window placement per INI
 * section. Each test builds its own TfrmViewText. The fixture supplies a one-character setting, a
 * temporary home folder and recorded message boxes. FakeChoosers answers file dialogs with the
 * answers queued by answerFileNext, one per request, and a request with no answer left queued acts
 * as a cancelled choice.
 */
#include "shell/TfrmViewText.h"
#include "FakeChoosers.h"
#include "MainWindowFixture.h"
#include "model/TPC.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// A setting with one character, code 1 named "Alpha Kestrel"; the printing test expects that name
// in the suggested PDF file name and in the PDF title.
class ViewText : public MainWindowFixture {
protected:
    void SetUp() override { buildSetting({{1, "Alpha Kestrel"}}); }

    // Lives for the whole test; every saveFile request the viewer makes is recorded in its calls
    // and counted by count().
    FakeChoosers choosers;
};

TEST_F(ViewText, TheViewerShowsItsLinesReadOnlyWithItsButtonsAndMenu) {
    TfrmViewText viewer;
    EXPECT_EQ(viewer.windowTitle(), "View Annotated Cost Breakdown");
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The expected position is the screen's centre less half the viewer. For a 1920x1080 screen at
    // the origin and a 600x400 viewer it is (660, 340); integer division rounds each half down.
    EXPECT_EQ(viewer.pos(), QPoint(screen.x() + (screen.width() - viewer.width()) / 2,
                                   screen.y() + (screen.height() - viewer.height()) / 2));
    EXPECT_TRUE(viewer.RichEdit1->isReadOnly());
    EXPECT_EQ(viewer.RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(viewer.RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Looks up each object by its object name, so this fails when a widget or action lacks that
    // name; the streamed name tells which one.
    for (const char* name : {"sbPrint", "sbSaveAs", "btnClose", "RichEdit1", "Print1", "Save1"})
        EXPECT_NE(viewer.findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(viewer.btnClose->text(), "&Close");
    EXPECT_TRUE(viewer.btnClose->isDefault());
    QStringList menu;
    for (QAction* item : viewer.MainMenu1->actions())
        menu << item->text();
    EXPECT_EQ(menu, QStringList{"&Action"});
    EXPECT_EQ(viewer.Print1->text(), "&Print");
    EXPECT_EQ(viewer.Save1->text(), "&Save...");

    // The trailing empty string is a line of its own, and lines() gives back all three lines
    // unchanged.
    viewer.setLines({"COST BREAKDOWN", "  ST 12: 20", ""});
    viewer.moveCaretToStart();
    EXPECT_EQ(viewer.lines(), QStringList({"COST BREAKDOWN", "  ST 12: 20", ""}));
    EXPECT_EQ(viewer.RichEdit1->textCursor().position(), 0);
    // After moveCaretToStart the caret sits at position 0 with nothing selected.
    EXPECT_FALSE(viewer.RichEdit1->textCursor().hasSelection());

    // Close and Escape end it with Cancel.
    viewer.show();
    QTest::mouseClick(viewer.btnClose, Qt::LeftButton);
    EXPECT_EQ(viewer.result(), QDialog::Rejected);
    EXPECT_FALSE(viewer.isVisible());
    // The result is set to Accepted before reopening, so the Escape check cannot pass on the
    // Rejected left by the Close button.
    viewer.setResult(QDialog::Accepted);
    viewer.show();
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_EQ(viewer.result(), QDialog::Rejected);
}

TEST_F(ViewText, LoadsATextFileAndTellsWhenItCannot) {
    // The trailing CR/LF produces a final empty line in lines(), and CR/LF becomes a plain line
    // break.
    home.write("Readme.txt", "first line\r\nsecond \xc3\xa9 line\r\n");
    // This file's bytes are not valid UTF-8, yet it must still load, and its last byte reads as
    // the character checked below.
    home.write("Legacy.txt", "caf\xe9\r\n");
    TfrmViewText viewer;
    ASSERT_TRUE(viewer.loadFromFile(home.file("Readme.txt")));
    EXPECT_EQ(viewer.lines(), QStringList({"first line", "second \u00e9 line", ""}));
    ASSERT_TRUE(viewer.loadFromFile(home.file("Legacy.txt")));
    EXPECT_EQ(viewer.lines().constFirst(), "caf\u00e9");

    // A missing file returns false, shows exactly one message naming the path, and keeps the lines
    // already loaded.
    EXPECT_FALSE(viewer.loadFromFile(home.file("Missing.txt")));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().constFirst().contains(home.file("Missing.txt")));
    EXPECT_EQ(viewer.lines().constFirst(), "caf\u00e9");
}

TEST_F(ViewText, TheSaveDialogOffersRichTextAndTextAndATextSaveIsPlainWithCrLf) {
    TfrmViewText viewer;
    viewer.setLines({"Alpha", "  Skill: 4"});
    // The chooser reports the text filter as the one picked, so the save writes plain text even
    // though the suggested suffix is rtf.
    choosers.answerFileNext(home.file("out.txt"), TfrmViewText::TextFilter);
    QTest::mouseClick(viewer.sbSaveAs, Qt::LeftButton);

    ASSERT_EQ(choosers.count("saveFile"), 1);
    const Choosers::FileRequest& request = choosers.calls.constFirst().request;
    EXPECT_EQ(request.title, "Save To File");
    EXPECT_EQ(request.filters, QStringList({"Rich-Text Format File (*.RTF *.rtf)", "Text File (*.TXT *.txt)"}));
    // Index 0 makes rich text the filter selected when the dialog opens.
    EXPECT_EQ(request.filterIndex, 0);
    EXPECT_EQ(request.defaultSuffix, "rtf");
    // Lines are joined with CR/LF and nothing follows the last line.
    EXPECT_EQ(home.read("out.txt"), "Alpha\r\n  Skill: 4");
    EXPECT_FALSE(home.read("out.txt").contains("{\\rtf"));
    EXPECT_EQ(services.messages(), QStringList());

    // The next save in the same viewer writes the format chosen for it: rich text again.
    choosers.answerFileNext(home.file("out.rtf"), TfrmViewText::RichTextFilter);
    viewer.Save1->trigger();
    const QByteArray rtf = home.read("out.rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.contains("Skill: 4"));
    // Its font is a fixed-pitch face a word processor finds, so the columns stay aligned there.
    static const QRegularExpression face(QStringLiteral(R"(\{\\f0\\fmodern\\fprq1 ([^;]+);\})"));
    const QRegularExpressionMatch font = face.match(QString::fromLatin1(rtf));
    ASSERT_TRUE(font.hasMatch()) << rtf.left(120).toStdString();
    // Compared in lower case, so any capitalisation of the generic "monospace" name fails.
    EXPECT_NE(font.captured(1).toLower(), "monospace");
    // And plain text once more.
    choosers.answerFileNext(home.file("again.txt"), TfrmViewText::TextFilter);
    viewer.Save();
    EXPECT_EQ(home.read("again.txt"), "Alpha\r\n  Skill: 4");

    // A cancelled choice writes nothing.
    viewer.Save();
    // The cancelled request still counts, giving four saveFile calls in all.
    EXPECT_EQ(choosers.count("saveFile"), 4);
    // Exactly the three saved files exist, sorted by name, so the cancelled save left no file
    // behind.
    EXPECT_EQ(QDir(home.path()).entryList({"*.txt", "*.rtf"}, QDir::Files, QDir::Name),
              QStringList({"again.txt", "out.rtf", "out.txt"}));
}

TEST_F(ViewText, AFailedSaveNamesTheFileAndLeavesNoFile) {
    TfrmViewText viewer;
    viewer.setLines({"text"});
    // The folder does not exist, so writing must fail.
    const QString target = home.file("no such folder/out.txt");
    choosers.answerFileNext(target, TfrmViewText::TextFilter);
    viewer.Save();
    ASSERT_EQ(services.messages().size(), 1);
    // The message starts with the full target path in double quotes.
    EXPECT_TRUE(services.messages().constFirst().startsWith("The file \"" + target + "\" could not be written"))
        << services.messages().constFirst().toStdString();
    EXPECT_FALSE(QFile::exists(target));

    // An existing file is replaced whole.
    home.write("kept.txt", "old");
    QString error;
    // saveTo returns whether it wrote and fills error otherwise; the error is streamed if the
    // assertion fails.
    ASSERT_TRUE(viewer.saveTo(home.file("kept.txt"), TfrmViewText::TextFilter, error)) << error.toStdString();
    EXPECT_EQ(home.read("kept.txt"), "text");
}

TEST_F(ViewText, PrintingWithoutAPrinterWritesAPdfTitledWithTheCharactersName) {
    // Opens the main window on the fixture's character, whose name the print path reads.
    open();
    ASSERT_EQ(window->PC().Name, "Alpha Kestrel");
    TfrmViewText viewer;
    viewer.setLines({"Cost breakdown of a character"});
    // No filter is given; only the file name matters for printing.
    choosers.answerFileNext(home.file("print.pdf"));
    QTest::mouseClick(viewer.sbPrint, Qt::LeftButton);

    ASSERT_EQ(choosers.count("saveFile"), 1);
    // The suggested name is the main window character's name with ".pdf".
    EXPECT_EQ(choosers.calls.constFirst().request.fileName, "Alpha Kestrel.pdf");
    EXPECT_EQ(choosers.calls.constFirst().request.defaultSuffix, "pdf");
    const QByteArray pdf = home.read("print.pdf");
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    // The title is written as UTF-16 text with its byte-order mark.
    QByteArray title = "\xfe\xff";
    for (QChar c : QStringLiteral("Alpha Kestrel"))
        title += char(c.unicode() >> 8), title += char(c.unicode() & 0xFF);
    const QByteArray literal = QByteArray("/Title (") + title;
    // The hex form leaves out the two byte-order-mark bytes, since "feff" is already in its
    // prefix, and spells each character as four hex digits.
    const QByteArray hex = QByteArray("/Title <feff") + title.mid(2).toHex();
    const bool hasTitle = pdf.contains(literal) || pdf.contains(hex);
    // On failure, prints the 80 bytes starting at "/Title" as hex so raw bytes stay readable.
    EXPECT_TRUE(hasTitle) << pdf.mid(pdf.indexOf("/Title"), 80).toHex().toStdString();

    // Without a file chosen nothing is printed.
    viewer.Print1->trigger();
    EXPECT_EQ(choosers.count("saveFile"), 2);
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(ViewText, EachSectionKeepsItsOwnPlacement) {
    const QRect first(40, 50, 520, 420);
    const QRect second(120, 90, 460, 440);
    // Each viewer of this loop takes a section and new bounds. Its placement is stored under that
    // section by the time the next loop reads it.
    for (const auto& [section, bounds] : {std::pair{"ViewAnnotated", first}, std::pair{"ViewReadme", second}}) {
        TfrmViewText viewer;
        viewer.RestoreStateAs(section);
        EXPECT_EQ(viewer.stateSection(), section);
        viewer.setGeometry(bounds);
    }
    // Read back in the opposite order, so a section overwritten by the other one would show up.
    for (const auto& [section, bounds] : {std::pair{"ViewReadme", second}, std::pair{"ViewAnnotated", first}}) {
        TfrmViewText viewer;
        viewer.RestoreStateAs(section);
        EXPECT_EQ(viewer.size(), bounds.size()) << section;
        // Position is checked through the stored INI values, with -1 as default so a missing key
        // fails.
        EXPECT_EQ(ini().readInteger(section, "Left", -1), bounds.x()) << section;
        EXPECT_EQ(ini().readInteger(section, "Top", -1), bounds.y()) << section;
        // Restoring a state does not show the viewer.
        EXPECT_FALSE(viewer.isVisible());
    }
    // A viewer without a section stores nothing.
    { TfrmViewText viewer; }
    // A viewer destroyed without RestoreStateAs leaves no "frmViewText" section.
    EXPECT_FALSE(ini().sectionExists("frmViewText"));
}

} // namespace
