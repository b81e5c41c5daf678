/*
 * Drives the print dialog from the real main window over a temporary settings database, checking
 * the Supplement, Grimoire and Martial Arts tabs through preview, save and print. The fixture
 * stores one character with two quirks and a story, then builds the main window. Each test opens
 * the dialog through the "Print1" action. `onTab` queues a zero-delay timer first, so its code
 * runs inside the dialog's modal loop, and it ends by clicking Cancel. `choosers` supplies queued
 * file answers and records each request, and `services.messages()` collects the messages the user
 * would see.
 */
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "datastore/TDM1.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"
#include "output/LiveSheetValues.h"
#include "output/OutputCommands.h"
#include "output/PrintOptions.h"
#include "output/RadioGroup.h"
#include "output/TfrmPrintOptions.h"
#include "pages/CharacterPages.h"
#include "shell/StartCreations.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmViewText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A quirk of numbered words, long enough to wrap on any page.
QString longQuirk() {
    // The words run from w01 to w40, zero-padded so each is exactly three characters; the
    // wrapped-line search in the indent test relies on that length.
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    return words.join(u' ');
}

// A word of a PDF page as a PDF text tool reads it: its text and its box in points.
struct PdfWord {
    QString text;
    double left = 0;
    double top = 0;
};

// Runs pdftotext with -bbox, writing XHTML to standard output. Each word's xMin, yMin and text are
// taken from it. If the tool does not finish, the expectation fails and the list comes back empty,
// so each later `find` reports a failure.
QList<PdfWord> pdfWords(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_TRUE(tool.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    // Static, so the pattern is compiled once. It needs xMin to come before yMin inside each word
    // tag.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (const auto& match : word.globalMatch(QString::fromUtf8(tool.readAllStandardOutput())))
        words.append({match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    return words;
}

} // namespace

// The Supplement tab of the print dialog on the program's main window, with a stored character that has a story.
class SupplementDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are written before `TDM1` is created, so the database it opens already holds
        // the character and its quirks.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "pcinfo",
                     {"Code", "Name", "PlayerName", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Sir Rupert", "Ann", 10, 10, 10, 10, 100, -1}})
            .addRows("Default", "pcquirks", {"Code", "PCcode", "Description"},
                     {{1, 1, "Hums while working"}, {2, 1, longQuirk()}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        // The global `DM1` points at this data module for the rest of the test and is cleared in
        // TearDown before the module is destroyed.
        DM1 = dm.get();
        // The story is stored as HTML. The preview test expects it flattened to "Born in a barn.",
        // and only when optional information is on.
        CharacterRows(dm->dbQIRO()).WritePageText(1, CharacterRows::PageText::Story, "<p>Born in a <b>barn</b>.</p>");
        window.reset(static_cast<TfrmMain*>(
            StartCreations::createMainWindow(CharacterPages::library(), {&connectOutputCommands}).release()));
        ASSERT_EQ(window->PC().Name, "Sir Rupert");
    }
    void TearDown() override {
        // Teardown runs in reverse order of creation, so the window is destroyed while the data
        // module still exists.
        window.reset();
        DM1 = nullptr;
        dm.reset();
    }
    // Opens the print dialog on the Supplement tab with the file format and the optional information as given,
    // runs `act` on it and closes it.
    void onSupplementTab(int format, bool optionalInfo, const std::function<void(TfrmPrintOptions&)>& act) {
        onTab(PrintOptions::SupplementTab, [&](TfrmPrintOptions& dialog) {
            dialog.rgDiskFileFormat->setItemIndex(format);
            dialog.cbOptionalInfo->setChecked(optionalInfo);
            act(dialog);
        });
    }
    // `trigger()` blocks while the dialog runs modally, and the zero-delay timer fires inside that
    // loop. If no modal print dialog is active, `shown` stays false and the expectation after the
    // trigger fails.
    void onTab(int tab, const std::function<void(TfrmPrintOptions&)>& act) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmPrintOptions*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            dialog->PageControl1->setCurrentIndex(tab);
            act(*dialog);
            // Cancelling ends the modal loop so that `trigger()` returns.
            QTest::mouseClick(dialog->bbCancel, Qt::LeftButton);
        });
        window->findChild<QAction*>("Print1")->trigger();
        EXPECT_TRUE(shown);
    }

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
};

namespace {

bool anyBold(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().font().bold())
                return true;
    return false;
}

} // namespace

// Format 0 is expected to give a rich preview with bold runs, and format 1 plain text without
// bold. Both begin with a line holding one blank and have the caret at the start.
TEST_F(SupplementDialogTest, PreviewShowsTheSupplementRichOrAsPlainTextForTheTextFormat) {
    for (const int format : {0, 1}) {
        SCOPED_TRACE(format);
        QString caption, section, text;
        bool bold = false;
        int caret = -1;
        onSupplementTab(format, true, [&](TfrmPrintOptions& dialog) {
            EXPECT_TRUE(dialog.bbPreview->isEnabled());
            EXPECT_TRUE(whileModal<TfrmViewText>([&] { QTest::mouseClick(dialog.bbPreview, Qt::LeftButton); },
                                                 [&](TfrmViewText& view) {
                                                     caption = view.windowTitle();
                                                     section = view.stateSection();
                                                     text = view.text();
                                                     bold = anyBold(*view.RichEdit1->document());
                                                     caret = view.RichEdit1->textCursor().position();
                                                     view.reject();
                                                 }));
        });
        EXPECT_EQ(caption, "Supplement Preview");
        EXPECT_EQ(section, "ViewPreview");
        EXPECT_TRUE(text.startsWith(" \nSir Rupert\n\nPlayer: Ann\n")) << text.left(60).toStdString();
        EXPECT_TRUE(text.contains("\nBorn in a barn.\n"));
        // Bold text is expected only for the rich-text format.
        EXPECT_EQ(bold, format == 0);
        EXPECT_EQ(caret, 0);
    }
    EXPECT_EQ(services.messages(), QStringList());
}

// Formats 2 and 3 both save HTML, told apart by content: 2 is expected to contain "<font face="
// and 3 a plain "<h1>". The offered name is the character name with an upper-case extension. The
// text file uses CRLF line ends.
TEST_F(SupplementDialogTest, SaveWritesTheChosenFormatUnderTheOfferedName) {
    const struct {
        int format;
        const char* title;
        const char* offered;
        const char* filter;
        const char* file;
        const char* content;
    } cases[] = {
        {0, "Save RTF Document As...", "Sir Rupert.RTF", "RTF Documents (*.RTF *.rtf)", "a.rtf", "{\\rtf1"},
        {1, "Save Text As...", "Sir Rupert.TXT", "Text Files (*.TXT *.txt)", "a.txt", " \r\nSir Rupert\r\n\r\nPlayer"},
        {2, "Save HTML As...", "Sir Rupert.HTML", "HTML Files (*.HTML *.html)", "full.html", "<font face="},
        {3, "Save HTML As...", "Sir Rupert.HTML", "HTML Files (*.HTML *.html)", "simple.html", "<h1>Sir Rupert</h1>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Clearing the record for each case means the size check counts only this case's request.
        choosers.calls.clear();
        choosers.answerFileNext(home.file(c.file));
        onSupplementTab(c.format, false, [](TfrmPrintOptions& dialog) {
            QTest::mouseClick(dialog.bbSaveAs, Qt::LeftButton);
        });
        ASSERT_EQ(choosers.calls.size(), 1);
        const Choosers::FileRequest& request = choosers.calls.first().request;
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.fileName, c.offered);
        EXPECT_EQ(request.filters, (QStringList{c.filter, "All Files (*)"}));
        const QByteArray bytes = home.read(c.file);
        EXPECT_TRUE(bytes.contains(c.content)) << bytes.left(80).toStdString();
        EXPECT_FALSE(bytes.contains("Born in a barn")); // no optional information
    }
    EXPECT_EQ(services.messages(), QStringList());

    // A cancelled choice writes nothing and says nothing.
    choosers.calls.clear();
    // No answer is queued, so the chooser's request goes unanswered and the save is treated as
    // cancelled.
    onSupplementTab(1, false, [](TfrmPrintOptions& dialog) { QTest::mouseClick(dialog.bbSaveAs, Qt::LeftButton); });
    EXPECT_EQ(choosers.count("saveFile"), 1);
    EXPECT_EQ(services.messages(), QStringList());

    // A file that cannot be written is named in the message.
    choosers.answerFileNext(home.file("no folder/a.txt"));
    onSupplementTab(1, false, [](TfrmPrintOptions& dialog) { QTest::mouseClick(dialog.bbSaveAs, Qt::LeftButton); });
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().contains("a.txt"));
    EXPECT_FALSE(QFile::exists(home.file("no folder/a.txt")));
}

// A name holding a wildcard is refused and the dialog asked again in the same folder; only the plain name is written.
TEST_F(SupplementDialogTest, SaveRefusesANameWithAWildcardAndAsksAgain) {
    // The first answer holds a wildcard, the second is a plain name. The second request is
    // expected to start in the same folder as the first.
    const QString wildcard = home.file("*.rtf");
    choosers.answerFileNext(wildcard);
    choosers.answerFileNext(home.file("plain.html"));
    onSupplementTab(2, false, [](TfrmPrintOptions& dialog) { QTest::mouseClick(dialog.bbSaveAs, Qt::LeftButton); });
    ASSERT_EQ(choosers.count("saveFile"), 2);
    EXPECT_EQ(QDir(choosers.calls.at(1).request.folder), QDir(home.path()));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().startsWith("\"*.rtf\" cannot be a file name"))
        << services.messages().first().toStdString();
    EXPECT_FALSE(QFile::exists(wildcard));
    EXPECT_TRUE(home.read("plain.html").contains("<font face="));
}

TEST_F(SupplementDialogTest, PrintWritesAPdfFileWhenTheMachineHasNoPrinter) {
    // The offered name is the character name with a lower-case ".pdf"; the file must start with
    // the PDF header.
    const QString path = home.file("Sir Rupert.pdf");
    choosers.answerFileNext(path);
    onSupplementTab(0, true, [](TfrmPrintOptions& dialog) { QTest::mouseClick(dialog.bbPrint, Qt::LeftButton); });
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls.first().request.fileName, "Sir Rupert.pdf");
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_TRUE(home.read("Sir Rupert.pdf").startsWith("%PDF-"));
}

// The printed supplement keeps the indents of the preview and the rich-text file: section titles 10 points in from the
// text's left edge, items at the 20 point tab stop, the wrapped lines of an item under its first line's text.
TEST_F(SupplementDialogTest, ThePrintedSupplementHasTheIndentsOfThePreview) {
    const QString path = home.file("indents.pdf");
    choosers.answerFileNext(path);
    onSupplementTab(0, false, [](TfrmPrintOptions& dialog) { QTest::mouseClick(dialog.bbPrint, Qt::LeftButton); });
    ASSERT_EQ(services.messages(), QStringList());
    const QList<PdfWord> words = pdfWords(path);
    const auto find = [&](const QString& text) {
        for (const PdfWord& word : words)
            if (word.text == text)
                return word;
        ADD_FAILURE() << "no word " << text.toStdString();
        return PdfWord();
    };
    // "Player:" sits at the text's left edge, so every indent is measured from its left, with a
    // tolerance of 1.5 points.
    const double edge = find("Player:").left;
    EXPECT_NEAR(find("QUIRKS").left - edge, 10, 1.5);
    EXPECT_NEAR(find("Hums").left - edge, 20, 1.5);
    const PdfWord first = find("w01");
    // The first three-character w-word lying more than a point below w01 is the start of the long
    // quirk's second line, and it must line up with "Hums" at 20 points.
    const auto wrapped = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
        return word.text.startsWith(u'w') && word.top > first.top + 1 && word.text.size() == 3;
    });
    ASSERT_NE(wrapped, words.end());
    EXPECT_NEAR(wrapped->left - edge, 20, 1.5) << wrapped->text.toStdString();

    // The rich-text file: the quirks' paragraphs are 20 points in, their first lines hang 10 points out.
    choosers.answerFileNext(home.file("indents.rtf"));
    onSupplementTab(0, false, [](TfrmPrintOptions& dialog) { QTest::mouseClick(dialog.bbSaveAs, Qt::LeftButton); });
    const QByteArray rtf = home.read("indents.rtf");
    const qsizetype hums = rtf.indexOf("Hums");
    ASSERT_GE(hums, 0);
    const QByteArray paragraph = rtf.mid(rtf.lastIndexOf("\\pard", hums), hums - rtf.lastIndexOf("\\pard", hums));
    EXPECT_TRUE(paragraph.contains("\\li400\\fi-200")) << paragraph.toStdString();
}

TEST_F(SupplementDialogTest, ACharacterNotYetStoredHasNoStoryOrNotes) {
    // The stored character (code 1) has a story. Setting the code to -1 must empty both the story
    // and the notes.
    EXPECT_FALSE(LiveSheetValues::read(*window).storyHtml.isEmpty());
    window->PC().Code = -1;
    const SheetValues values = LiveSheetValues::read(*window);
    EXPECT_TRUE(values.storyHtml.isEmpty());
    EXPECT_TRUE(values.notesHtml.isEmpty());
}

TEST_F(SupplementDialogTest, TheGrimoireAndMartialArtsTabsPreviewAndSaveTheirLists) {
    QString caption, text;
    // The Grimoire preview is expected to begin with the same blank first line as the supplement,
    // followed by "Grimoire of Sir Rupert".
    onTab(PrintOptions::GrimoireTab, [&](TfrmPrintOptions& dialog) {
        EXPECT_TRUE(whileModal<TfrmViewText>([&] { QTest::mouseClick(dialog.bbPreview, Qt::LeftButton); },
                                             [&](TfrmViewText& view) {
                                                 caption = view.windowTitle();
                                                 text = view.text();
                                                 view.reject();
                                             }));
    });
    EXPECT_EQ(caption, "Grimoire Preview");
    EXPECT_TRUE(text.startsWith(" \nGrimoire of Sir Rupert\n"));

    // The martial arts start on the Text format.
    choosers.answerFileNext(home.file("Sir Rupert.TXT"));
    // `onTab` sets no format, so the save uses the tab's starting format, Text. The file is
    // expected to start with the title and a tab-separated column header.
    onTab(PrintOptions::MartialArtsTab, [](TfrmPrintOptions& dialog) { QTest::mouseClick(dialog.bbSaveAs, Qt::LeftButton); });
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(choosers.calls.first().request.fileName, "Sir Rupert.TXT");
    EXPECT_TRUE(home.read("Sir Rupert.TXT").startsWith(" \r\nMartial Arts for Sir Rupert\r\n\r\nManeuver\tlevel"));
    EXPECT_EQ(services.messages(), QStringList());
}
