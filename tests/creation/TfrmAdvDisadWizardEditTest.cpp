/*
 * Tests the wizard script editor that EditWizardScript opens, and the highlighter that colours its
 * text. Each fixture test places kScript in a temporary program folder. It then runs the command
 * through whileModal, which hands the shown dialog to a lambda that works it and closes it. edit()
 * returns what the command reported and records in shown whether a dialog appeared. The tests
 * check the dialog's look and editing behaviour, that Cancel writes nothing, and that OK writes
 * CRLF lines to the data folder's copy. They also check how read and write failures reach the user
 * through FakeServices' messages, and a last test checks the highlighter's format ranges line by
 * line.
 */
#include "creation/TfrmAdvDisadWizardEdit.h"
#include "FakeServices.h"
#include "FullDisk.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "creation/ScriptEdit.h"
#include "creation/WizardCommands.h"
#include "creation/WizardScriptHighlighter.h"
#include "datastore/platform/AppPaths.h"
#include "shell/ColorScheme.h"
#include "shell/TextContrast.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace tfrm_adv_disad_wizard_edit_test {

// kScript mixes LF and CRLF line ends, holds a tab indent and ends without a line end.
// kScriptWithCrLf holds the same lines as they come back after OK, each one ending in CRLF.
const QByteArray kScript = "; comment\n[WIZARD: Example]\r\nNAME = Example\n\tNEWPAGE: P\nSELECT ONE: G\n"
                           "+5 | Sturdy | {same}\n50% | Half"; // no line end after the last line
const QByteArray kScriptWithCrLf = "; comment\r\n[WIZARD: Example]\r\nNAME = Example\r\n\tNEWPAGE: P\r\n"
                                   "SELECT ONE: G\r\n+5 | Sturdy | {same}\r\n50% | Half\r\n";

// A failed open yields "<unreadable>" rather than an empty array, so a comparison against expected
// content fails and shows why.
QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class WizardEditorTest : public ::testing::Test {
protected:
    // Only the program folder holds the script at first, so the first edit in each test loads that
    // copy.
    void SetUp() override { program.write("AdvDisad.Wizards", kScript); }

    // Runs the editor command; `act` works the shown editor and closes it.
    bool edit(const std::function<void(TfrmAdvDisadWizardEdit&)>& act) {
        bool written = false;
        // written is set inside the command. shown takes whileModal's result, which the tests read
        // as whether the dialog appeared at all.
        shown = whileModal<TfrmAdvDisadWizardEdit>([&] { written = EditWizardScript(nullptr); }, act);
        return written;
    }

    // home is the data folder the editor saves into; services collects the messages the command
    // shows the user.
    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    bool shown = false;
};

TEST_F(WizardEditorTest, TheEditorShowsTheScriptInItsEditingControl) {
    QStringList lines;
    QString font;
    edit([&](TfrmAdvDisadWizardEdit& editor) {
        EXPECT_EQ(editor.objectName(), "frmAdvDisadWizardEdit");
        EXPECT_EQ(editor.windowTitle(), "Advantages/Disadvantages/Quirks Wizard Editor");
        EXPECT_EQ(editor.size(), QSize(620, 450));
        EXPECT_EQ(editor.BitBtn1->text(), "OK");
        EXPECT_EQ(editor.BitBtn2->text(), "Cancel");
        ScriptEdit& memo = *editor.smWizards;
        // The text is captured before any keys are pressed. Splitting on '\n' yields seven lines
        // with no stray '\r', so the CRLF after the header was taken as one line end.
        lines = memo.toPlainText().split(u'\n');
        EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(memo.font().pixelSize(), 13);
        // Fixed pitch as drawn: narrow and wide letters take the same room (some Courier clones do not declare
        // their fixed pitch to the font configuration).
        EXPECT_EQ(memo.fontMetrics().horizontalAdvance(QStringLiteral("iiii")),
                  memo.fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
        // The tab stop is four space widths wide.
        EXPECT_EQ(memo.tabStopDistance(), 4 * memo.fontMetrics().horizontalAdvance(' '));
        // Both colour groups are checked so that the selection keeps the same colours when the
        // editor loses focus.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(memo.palette().color(group, QPalette::Highlight), QColor(0, 128, 128));
            EXPECT_EQ(memo.palette().color(group, QPalette::HighlightedText), QColor(Qt::white));
        }
        const QWidget* gutter = memo.findChild<QWidget*>("gutter");
        ASSERT_NE(gutter, nullptr);
        EXPECT_GT(memo.gutterWidth(), 0);
        EXPECT_EQ(gutter->width(), memo.gutterWidth());
        // Scrolled to the left, the margin line stands after 80 characters.
        EXPECT_EQ(memo.marginX(), int(memo.document()->documentMargin()) + 80 * memo.fontMetrics().horizontalAdvance('9'));

        // A new line is indented as the one it was broken from.
        QTextCursor cursor = memo.textCursor();
        cursor.movePosition(QTextCursor::Start);
        // From the start, three lines down lands on block 3, "\tNEWPAGE: P". Return at its end
        // opens block 4, which gets the same tab, and Shift+Return then opens block 5, also with
        // the tab.
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 3);
        cursor.movePosition(QTextCursor::EndOfBlock);
        memo.setTextCursor(cursor);
        memo.setFocus();
        QTest::keyClick(&memo, Qt::Key_Return);
        EXPECT_EQ(memo.document()->findBlockByNumber(4).text(), "\t");
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(memo.document()->findBlockByNumber(5).text(), "\t");
        // The seven loaded lines plus the two new ones give 9 blocks.
        EXPECT_EQ(memo.blockCount(), 9);
        // Cancel closes the dialog so that whileModal returns.
        editor.BitBtn2->click();
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(lines, (QStringList{"; comment", "[WIZARD: Example]", "NAME = Example", "\tNEWPAGE: P", "SELECT ONE: G",
                                  "+5 | Sturdy | {same}", "50% | Half"}));
}

TEST_F(WizardEditorTest, CancelLeavesTheFilesAsTheyWere) {
    const bool written = edit([](TfrmAdvDisadWizardEdit& editor) {
        editor.smWizards->appendPlainText("[WIZARD: More]");
        editor.BitBtn2->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(written);
    // The program copy stays byte for byte as written and no data-folder copy appears.
    EXPECT_EQ(readFile(program.path() + "AdvDisad.Wizards"), kScript);
    EXPECT_FALSE(QFileInfo::exists(home.file("AdvDisad.Wizards")));
}

// The first OK copies the unchanged script into the data folder with CRLF line ends. The second
// edit must load that copy, because its saved result is that text plus the new line, with é
// written as UTF-8.
TEST_F(WizardEditorTest, OkWritesTheLinesWithCrLfToTheDataFoldersCopyAndEditsItFromThen) {
    EXPECT_TRUE(edit([](TfrmAdvDisadWizardEdit& editor) { editor.BitBtn1->click(); }));
    EXPECT_EQ(readFile(home.file("AdvDisad.Wizards")), kScriptWithCrLf);
    EXPECT_EQ(readFile(program.path() + "AdvDisad.Wizards"), kScript);

    EXPECT_TRUE(edit([](TfrmAdvDisadWizardEdit& editor) {
        editor.smWizards->appendPlainText("NAME = Caf\u00e9");
        editor.BitBtn1->click();
    }));
    EXPECT_EQ(readFile(home.file("AdvDisad.Wizards")), kScriptWithCrLf + "NAME = Caf\xC3\xA9\r\n");
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(WizardEditorTest, AScriptThatCannotBeReadIsToldAndNoEditorShown) {
    // A folder in the file's place cannot be read, not even by the administrator.
    program.remove("AdvDisad.Wizards");
    // A directory at the script's path makes the read fail, so the command reports once, shows no
    // dialog and creates nothing in the data folder.
    ASSERT_TRUE(QDir().mkpath(program.path() + "AdvDisad.Wizards"));
    EXPECT_FALSE(edit([](TfrmAdvDisadWizardEdit& editor) { editor.BitBtn1->click(); }));
    EXPECT_FALSE(shown);
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].startsWith("The file \"" + program.path() + "AdvDisad.Wizards\" could not be "
                                                  "read: "))
        << services.messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.file("AdvDisad.Wizards")));
}

TEST_F(WizardEditorTest, AFullDiskKeepsTheOldScriptAndTellsWhy) {
    FullDisk disk;
    // FullDisk may be unavailable on the machine, in which case the test is skipped.
    SKIP_WITHOUT_FULL_DISK(disk);
    disk.write("AdvDisad.Wizards", kScriptWithCrLf);
    disk.fill();
    // QIRO_HOME is pointed at the filled disk and AppPaths re-read, so saving targets a folder
    // with no space left.
    qputenv("QIRO_HOME", disk.path().toUtf8());
    AppPaths::initialise();
    EXPECT_FALSE(edit([](TfrmAdvDisadWizardEdit& editor) {
        editor.smWizards->setPlainText("gone");
        editor.BitBtn1->click();
    }));
    // The data folder is pointed back at home before the assertions run.
    qputenv("QIRO_HOME", home.path().toUtf8());
    AppPaths::initialise();
    // The script, then the editor's placement in QIRO.INI.
    EXPECT_EQ(services.messages(),
              (QStringList{"The file \"" + disk.file("AdvDisad.Wizards") +
                               "\" could not be written: No space left on device.  Its earlier content is kept.",
                           "The file \"" + disk.file("QIRO.INI") +
                               "\" could not be written: No space left on device.  Its earlier content is kept."}));
    // The failed write left the earlier content whole.
    EXPECT_EQ(disk.read("AdvDisad.Wizards"), kScriptWithCrLf);
}

TEST_F(WizardEditorTest, AFailedWriteIsToldWithTheFilesNameAndLeavesTheOldFileWhole) {
    home.write("AdvDisad.Wizards", kScript);
    const QString readOnly = home.path();
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // If the process can still write despite the cleared permission, the read-only half is
    // skipped.
    const bool blocked = !QFileInfo(readOnly).isWritable();
    if (blocked) {
        EXPECT_FALSE(edit([](TfrmAdvDisadWizardEdit& editor) {
            editor.smWizards->setPlainText("gone");
            editor.BitBtn1->click();
        }));
        ASSERT_EQ(services.messages().size(), 1);
        EXPECT_TRUE(services.messages()[0].startsWith("The file \"" + home.file("AdvDisad.Wizards") +
                                                      "\" could not be written: "));
        EXPECT_EQ(readFile(home.file("AdvDisad.Wizards")), kScript);
    }
    // Write permission comes back so the second half can write into home.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A data folder that is no longer a folder blocks every user.
    services.calls.clear();
    const QString gone = home.file("gone");
    ASSERT_TRUE(QDir().mkpath(gone));
    // AppPaths takes the data folder while it is still a directory. The directory is then replaced
    // by a plain file, so every write under it fails.
    qputenv("QIRO_HOME", gone.toUtf8());
    AppPaths::initialise();
    ASSERT_TRUE(QDir(gone).removeRecursively());
    home.write("gone", "a file");
    EXPECT_FALSE(edit([](TfrmAdvDisadWizardEdit& editor) {
        editor.smWizards->setPlainText("gone");
        editor.BitBtn1->click();
    }));
    // The dialog still shows, because the script is read from the program folder.
    EXPECT_TRUE(shown);
    // The editor's placement cannot be kept in QIRO.INI there either, and the user hears of that too.
    ASSERT_EQ(services.messages().size(), 2);
    EXPECT_TRUE(services.messages()[0].startsWith("The file \"" + gone + "/AdvDisad.Wizards\" could not be written: "))
        << services.messages()[0].toStdString();
    EXPECT_TRUE(services.messages()[1].startsWith("The file \"" + gone + "/QIRO.INI\" could not be written: "))
        << services.messages()[1].toStdString();
    EXPECT_EQ(readFile(program.path() + "AdvDisad.Wizards"), kScript);
    // The plain file standing where the folder was is left untouched.
    EXPECT_EQ(readFile(gone), "a file");
}

// Under every shipped colour scheme the coloured parts of the script read on the editor's background: headers,
// keywords, bars, braced words and bad costs alike.
TEST_F(WizardEditorTest, TheScriptsColoursReadOnTheSchemesBackground) {
    // ColorScheme::current() is shared state, so it is saved here and restored after all schemes
    // have been tried.
    const ColorScheme saved = ColorScheme::current();
    for (int index = 0; index < ColorScheme::PredefinedSchemeCount; ++index) {
        SCOPED_TRACE(ColorScheme::predefinedSchemeNames().at(index).toStdString());
        ColorScheme::current().PredefinedSchemeIndex = index;
        ColorScheme::current().SetPredefinedColorScheme();
        int coloured = 0;
        edit([&](TfrmAdvDisadWizardEdit& editor) {
            const QColor base = editor.smWizards->palette().color(QPalette::Base);
            EXPECT_EQ(base, ColorScheme::current().qColor(ColorScheme::EditBoxBackground));
            const QTextDocument& document = *editor.smWizards->document();
            // Every format range the highlighter set, in every block, must have a foreground that
            // meets the minimum contrast ratio against the editor's base colour.
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
                    ++coloured;
                    EXPECT_GE(TextContrast::ratio(range.format.foreground().color(), base), TextContrast::minimumRatio)
                        << block.text().toStdString();
                }
            editor.reject();
        });
        EXPECT_TRUE(shown);
        // kScript yields at least the header, three keywords, the bars and the braced word.
        EXPECT_GE(coloured, 6); // the header, three keywords, the bars and the braced word
    }
    ColorScheme::current() = saved;
}

// The formats the highlighter gave the line, as "start+length:role" in order.
QStringList formatsOf(const QTextDocument& document, const WizardScriptHighlighter& highlighter, int line) {
    // A range whose format equals none of the highlighter's role formats is named "?", so an
    // unexpected format shows up in the comparison.
    const struct {
        WizardScriptHighlighter::Role role;
        const char* name;
    } roles[] = {{WizardScriptHighlighter::Role::Comment, "comment"}, {WizardScriptHighlighter::Role::Header, "header"},
                 {WizardScriptHighlighter::Role::Keyword, "keyword"}, {WizardScriptHighlighter::Role::Separator, "bar"},
                 {WizardScriptHighlighter::Role::Braced, "braced"},   {WizardScriptHighlighter::Role::BadCost, "bad"}};
    QStringList found;
    const QList<QTextLayout::FormatRange> ranges = document.findBlockByNumber(line).layout()->formats();
    for (const QTextLayout::FormatRange& range : ranges) {
        QString name = "?";
        for (const auto& role : roles)
            if (range.format == highlighter.format(role.role))
                name = role.name;
        found << QStringLiteral("%1+%2:%3").arg(range.start).arg(range.length).arg(name);
    }
    return found;
}

TEST(WizardScriptHighlighter, MarksCommentsHeadersKeywordsBarsBracedWordsAndBadCosts) {
    QTextDocument document;
    WizardScriptHighlighter highlighter(&document);
    document.setPlainText("  ; a comment | 5\n"
                          "[WIZARD: Example]\n"
                          "name = Example\n"
                          "  SELECT ONE: Size | Weight\n"
                          "+5 | Sturdy | {Same}\n"
                          " 50%| Half | {none} and {other}\n"
                          " lots | Many\n"
                          "5.5|x|y\n"
                          "just words\n"
                          "EXTRA COST: 3\n");
    // The rehighlight call makes the formats of every block current before they are read.
    highlighter.rehighlight();
    struct Case {
        int line;
        QStringList formats;
    };
    const Case cases[] = {
        {0, {"2+15:comment"}},
        {1, {"0+17:header"}},
        {2, {"0+4:keyword"}},
        {3, {"2+11:keyword"}},
        {4, {"3+1:bar", "12+1:bar", "14+6:braced"}},
        {5, {"4+1:bar", "11+1:bar", "13+6:braced"}},
        {6, {"1+4:bad", "6+1:bar"}},
        {7, {"0+3:bad", "3+1:bar", "5+1:bar"}},
        {8, {}},
        {9, {"0+11:keyword"}},
    };
    // Both lists are sorted, because only the set of ranges is asserted, not their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QStringList formats = formatsOf(document, highlighter, c.line);
        formats.sort();
        QStringList expected = c.formats;
        expected.sort();
        EXPECT_EQ(formats, expected);
    }
}

} // namespace tfrm_adv_disad_wizard_edit_test
