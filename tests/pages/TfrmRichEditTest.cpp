/*
 * Drives the story and notes pages of the main window through their rich-text editor, toolbar and
 * file commands. It checks what each page shows, what it marks as changed and what ends up in the
 * stored character row. Tests build on the fixture's stored character: openTab opens the window on
 * first use and switches tabs, while storeStory writes straight to the database, so the page sees
 * the text only after ShowPC or a fresh show. Typing goes through QTest key events so the page
 * reacts as it does for a user. The fake choosers and the fixture's services are given their
 * answers before the call that asks.
 */
#include "SkillsPageFixture.h"

#include "FakeChoosers.h"
#include "FullDisk.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"
#include "pages/PageTexts.h"
#include "pages/TfrmHistory.h"
#include "pages/TfrmNotes.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

namespace {

// The story and notes pages over the skills page's setting: the stored character "Hero" (code 1) is loaded.
class RichEditPageTest : public SkillsPageFixture {
protected:
    // The window is opened on first use so a test can start on any tab; processEvents lets the
    // page react to the tab change before the test inspects it.
    void openTab(int tab) {
        if (!window)
            open();
        window->TabControl1->setCurrentIndex(tab);
        processEvents();
    }
    // Precondition: the tab must hold a TfrmRichEdit, because the qobject_cast result is
    // dereferenced without a check.
    TfrmRichEdit& page(int tab) const { return *qobject_cast<TfrmRichEdit*>(window->Page(tab)); }
    TfrmRichEdit& story() const { return page(TfrmMain::StoryPage); }
    // Reads from the database for the loaded character's code, so it shows what was saved, not
    // what the editor currently holds.
    QString stored(CharacterRows::PageText which) const {
        return CharacterRows(dm->dbQIRO()).ReadPageText(pc().Code, which);
    }
    // Types the text at the end of the page's editor, as the user does.
    void type(TfrmRichEdit& on, const QString& text) {
        // Focus and the move to the end make keyClicks append after the existing text instead of
        // inserting at a leftover cursor position.
        on.DBRichEdit1->setFocus();
        on.DBRichEdit1->moveCursor(QTextCursor::End);
        QTest::keyClicks(on.DBRichEdit1, text);
        processEvents();
    }
    void selectAll(TfrmRichEdit& on) {
        // processEvents gives the toolbar the chance to follow the new selection before the test
        // reads it.
        on.DBRichEdit1->selectAll();
        processEvents();
    }
    // Stores the story of "Hero" (the window opens first when it is not open yet).
    void storeStory(const QString& text) {
        if (!window)
            open();
        // Writes under code 1 behind the page's back, so the character's modified flag stays
        // untouched and the editor shows the text only once the page reloads it.
        CharacterRows(dm->dbQIRO()).WritePageText(1, CharacterRows::PageText::Story, text);
    }

    // Gives file-chooser answers to SaveToFile and LoadFromFile and records each request, whose
    // defaultSuffix a test checks.
    FakeChoosers choosers;
    // Temporary folder for the files the tests write and load; it is removed with the fixture.
    QTemporaryDir files;
};

// Pairs a colour list entry with the lower-case hex form that QColor::name returns for it.
struct ColorCase {
    const char* name;
    const char* rgb;
};

TEST_F(RichEditPageTest, TheToolbarListsTheColoursAsRgbAndTheSizesWithTenChosen) {
    openTab(TfrmMain::StoryPage);
    TfrmRichEdit& page = story();
    ASSERT_EQ(page.cbColor->count(), 16);
    EXPECT_EQ(page.cbColor->itemText(0), "Black");
    const ColorCase cases[] = {{"Maroon", "#800000"}, {"Navy", "#000080"}, {"Olive", "#808000"}, {"Teal", "#008080"}};
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = page.cbColor->findText(c.name);
        ASSERT_GE(index, 0);
        // Choosing the item colours the selection in that colour.
        page.DBRichEdit1->setPlainText("word");
        selectAll(page);
        page.cbColor->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is raised by hand as a user's
        // pick would.
        Q_EMIT page.cbColor->activated(index);
        EXPECT_EQ(page.DBRichEdit1->textCursor().charFormat().foreground().color().name(), QString(c.rgb));
    }
    // 22 size entries ending at 92; after clear the size box falls back to the default 10.
    EXPECT_EQ(page.cbFontSize->count(), 22);
    EXPECT_EQ(page.cbFontSize->itemText(21), "92");
    page.DBRichEdit1->clear();
    EXPECT_EQ(page.cbFontSize->currentText(), "10");
    EXPECT_GT(page.cbFont->count(), 0);
}

TEST_F(RichEditPageTest, TheControlsFollowTheSelectionAndAColourWithNothingSelectedColoursTheNextText) {
    openTab(TfrmMain::StoryPage);
    TfrmRichEdit& page = story();
    // Plain text is "eleven bold": positions 0-5 are the 11pt word, 6 the space, 7-10 the bold
    // word in the default size.
    storeStory("<p><span style=\"font-size:11pt\">eleven</span> <b>bold</b></p>");
    page.ShowPC();
    QTextCursor cursor = page.DBRichEdit1->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    page.DBRichEdit1->setTextCursor(cursor);
    // Selecting 1..4 lies inside the 11pt word, and the test expects no size entry to be chosen
    // for it.
    EXPECT_EQ(page.cbFontSize->currentIndex(), -1);
    EXPECT_FALSE(page.ebBold->isChecked());
    // Selecting 8..11 covers "old", which is bold at the default size, so the bold button and the
    // size 10 follow it.
    cursor.setPosition(8);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    page.DBRichEdit1->setTextCursor(cursor);
    EXPECT_TRUE(page.ebBold->isChecked());
    EXPECT_EQ(page.cbFontSize->currentText(), "10");

    // With nothing selected, choosing Red changes the format for the next input, so the typed "xy"
    // should come out red.
    page.DBRichEdit1->moveCursor(QTextCursor::End);
    const int red = page.cbColor->findText("Red");
    page.cbColor->setCurrentIndex(red);
    Q_EMIT page.cbColor->activated(red);
    QTest::keyClicks(page.DBRichEdit1, "xy");
    const QTextBlock block = page.DBRichEdit1->document()->firstBlock();
    QTextCursor last(block);
    // The format at the end of the block is that of the last typed character.
    last.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(last.charFormat().foreground().color().name(), "#ff0000");
    EXPECT_EQ(page.cbColor->currentText(), "Red");
}

TEST_F(RichEditPageTest, TypedStoryMarksTheCharacterAndIsSavedWithItsFormattingApartFromTheNotes) {
    // Stored before the window opens, so the page loads it when first shown.
    storeStory("<p>Born in <b>Avalon</b>.</p>");
    openTab(TfrmMain::StoryPage);
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "Born in Avalon.");
    EXPECT_FALSE(pc().Modified()) << "showing the text is no edit";
    EXPECT_FALSE(window->Save1->isEnabled());

    // Italic is applied to the whole text before typing, so the saved story must keep both italic
    // and the stored bold.
    selectAll(story());
    story().ebItalic->click();
    type(story(), " Exiled.");
    EXPECT_TRUE(pc().Modified());
    EXPECT_TRUE(window->Save1->isEnabled());
    EXPECT_EQ(stored(CharacterRows::PageText::Story), "<p>Born in <b>Avalon</b>.</p>") << "pending until saved";

    // Notes are a separate page text of the same character; both are saved together by the one
    // Save below.
    window->TabControl1->setCurrentIndex(TfrmMain::NotesPage);
    processEvents();
    TfrmRichEdit& notes = page(TfrmMain::NotesPage);
    EXPECT_EQ(notes.DBRichEdit1->toPlainText(), "");
    type(notes, "Owes 20 gold");

    window->Save1->trigger();
    processEvents();
    EXPECT_FALSE(pc().Modified());
    // Reloading from the database makes the checks read what was saved rather than what the
    // editors still hold.
    pc().Load(1);
    window->TabControl1->setCurrentIndex(TfrmMain::StoryPage);
    processEvents();
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "Born in Avalon. Exiled.");
    QTextCursor cursor(story().DBRichEdit1->document());
    // Position 10 lies inside "Avalon" (8..13), so it must be italic from the button and still
    // bold from the stored markup.
    cursor.setPosition(10);
    EXPECT_TRUE(cursor.charFormat().fontItalic());
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(stored(CharacterRows::PageText::Notes).contains("Owes 20 gold"));
    EXPECT_FALSE(stored(CharacterRows::PageText::Story).contains("Owes"));
}

TEST_F(RichEditPageTest, ReloadingDropsThePendingTextAndAFailedSaveKeepsIt) {
    storeStory("Old story");
    openTab(TfrmMain::StoryPage);
    type(story(), " plus");
    // File > Cancel Changes reloads the character.
    services.answerNext(Services::Button::Yes);
    window->CancelChanges1Click();
    processEvents();
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "Old story");
    EXPECT_FALSE(pc().Modified());

    type(story(), " kept");
    // The trigger aborts every update of pcinfo, so Save throws and the stored story must stay
    // unchanged.
    dm->dbQIRO().exec("CREATE TRIGGER refuse BEFORE UPDATE ON pcinfo BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(pc().Save(), DatabaseError);
    EXPECT_EQ(stored(CharacterRows::PageText::Story), "Old story");
    dm->dbQIRO().exec("DROP TRIGGER refuse");
    // After the failed save the pending text must still be in the character, so showing it again
    // brings back " kept".
    story().ShowPC();
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "Old story kept");
    pc().Save();
    EXPECT_TRUE(stored(CharacterRows::PageText::Story).contains("Old story kept"));
}

TEST_F(RichEditPageTest, FilesLoadAsTextOrRtfAndTheOverwriteQuestionCanKeepTheText) {
    storeStory("<p><b>Bold</b> start</p>");
    openTab(TfrmMain::StoryPage);
    // Saved to RTF and loaded back, the formatting stays.
    const QString rtf = files.filePath("story.rtf");
    // The chooser's answer is the RTF target; the request it received is expected to propose the
    // rtf suffix.
    choosers.answerFileNext(rtf);
    story().SaveToFile();
    ASSERT_TRUE(QFile::exists(rtf));
    EXPECT_EQ(choosers.calls.last().request.defaultSuffix, "rtf");

    const QString txt = files.filePath("plain.txt");
    QFile text(txt);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Caf\xe9 au lait"); // Windows-1252, not UTF-8
    text.close();

    // No keeps the text, unmarked.
    services.answerNext(Services::Button::No);
    choosers.answerFileNext(txt);
    story().LoadFromFile();
    // The overwrite question is asked before the file is read.
    EXPECT_EQ(services.messages().last(), "This will overwrite the existing information.  Are you sure?");
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "Bold start");
    EXPECT_FALSE(pc().Modified());

    services.answerNext(Services::Button::Yes);
    choosers.answerFileNext(txt);
    story().LoadFromFile();
    // The single byte is expected to be read as the accented letter, not as an invalid UTF-8
    // sequence.
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), QString::fromUtf8("Caf\u00e9 au lait"));
    EXPECT_TRUE(pc().Modified());

    services.answerNext(Services::Button::Yes);
    // The RTF written above loads back: "Bold" is positions 0-3 and "start" 5-9, so 2 is bold and
    // 8 is not.
    choosers.answerFileNext(rtf);
    story().LoadFromFile();
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "Bold start");
    QTextCursor cursor(story().DBRichEdit1->document());
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(8);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(RichEditPageTest, SavingToAFullDiskKeepsTheOldFileAndTellsWhy) {
    FullDisk disk;
    // The test is skipped where no full disk can be set up.
    SKIP_WITHOUT_FULL_DISK(disk);
    storeStory("<p>A long story</p>");
    openTab(TfrmMain::StoryPage);
    // An earlier file is written first, then the disk is filled, so the save must fail and leave
    // "older" in place.
    disk.write("story.rtf", "older");
    disk.fill();
    choosers.answerFileNext(disk.file("story.rtf"));
    story().SaveToFile();
    EXPECT_EQ(disk.read("story.rtf"), "older");
    EXPECT_EQ(services.messages(), QStringList{"The file \"" + disk.file("story.rtf") +
                                               "\" could not be written: No space left on device.  Its earlier "
                                               "content is kept."});
}

// A story from another player's package nested 20,000 tables deep, and a file of 50,000 nested lists: both show
// their words at once as plain text, with a warning, and the story is not marked as changed.
TEST_F(RichEditPageTest, TextNestedTooDeeplyShowsAsPlainTextWithAWarning) {
    // 20,000 nested tables, far beyond both limits named in the warning.
    storeStory("<html><body>" + QString("<table><tr><td>").repeated(20000) + "deep words" +
               QString("</td></tr></table>").repeated(20000) + "</body></html>");
    openTab(TfrmMain::StoryPage);
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "deep words");
    EXPECT_FALSE(pc().Modified());
    const QString warning = "The formatting of the story is nested too deeply to be shown (more than 256 levels, or "
                            "more than 8 tables inside each other); it is shown as plain text.";
    EXPECT_EQ(services.messages(), QStringList{warning});
    // Showing the same character again must not repeat the warning.
    story().ShowPC();
    EXPECT_EQ(services.messages().size(), 1) << "told once for the character";

    // Text within the limits keeps its formatting.
    storeStory("<html><body>" + QString("<table><tr><td>").repeated(3) + "<b>bold</b>" +
               QString("</td></tr></table>").repeated(3) + "</body></html>");
    story().ShowPC();
    EXPECT_EQ(story().DBRichEdit1->toPlainText().trimmed(), "bold");
    EXPECT_EQ(story().DBRichEdit1->document()->toHtml().count("<table"), 3);

    const QString html = files.filePath("lists.html");
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 50,000 nested lists exceed the 256-level limit; the file warning names the file path instead
    // of the story.
    file.write("<html><body>" + QByteArray("<ul><li>").repeated(50000) + "listed" +
               QByteArray("</li></ul>").repeated(50000) + "</body></html>");
    file.close();
    services.answerNext(Services::Button::Yes);
    choosers.answerFileNext(html);
    story().LoadFromFile();
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), "listed");
    EXPECT_EQ(services.messages().last(),
              "The formatting of the file \"" + html +
                  "\" is nested too deeply to be shown (more than 256 levels, or more than 8 tables inside each "
                  "other); it is shown as plain text.");
}

TEST_F(RichEditPageTest, StoredHtmlNamingALocalPictureDoesNotReadIt) {
    // A real picture is written so a loader that reads local files would find a valid image under
    // the URL.
    const QString picture = files.filePath("secret.png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const QUrl url = QUrl::fromLocalFile(picture);
    storeStory("<p>Look <img src=\"" + url.toString() + "\"></p>");
    openTab(TfrmMain::StoryPage);
    EXPECT_TRUE(story().DBRichEdit1->toPlainText().startsWith("Look"));
    EXPECT_FALSE(story().DBRichEdit1->document()->resource(QTextDocument::ImageResource, url).isValid());
    // A plain document would have read it: the check above can fail.
    QTextDocument plain;
    EXPECT_TRUE(plain.resource(QTextDocument::ImageResource, url).isValid());
}

TEST_F(RichEditPageTest, CtrlUInTheEditorUnderlinesInsteadOfOpeningTheUserValues) {
    storeStory("word");
    openTab(TfrmMain::StoryPage);
    // The window is made active so the key shortcut reaches the editor rather than an inactive
    // window.
    window->activateWindow();
    selectAll(story());
    story().DBRichEdit1->setFocus();
    QTest::keyClick(story().DBRichEdit1, Qt::Key_U, Qt::ControlModifier);
    processEvents();
    EXPECT_TRUE(story().DBRichEdit1->textCursor().charFormat().fontUnderline());
    EXPECT_TRUE(story().ebUnderline->isChecked());
    // No visible dialog may exist after Ctrl+U; the object name tells which widget failed.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(widget) && widget->isVisible()) << widget->objectName().toStdString();
}

TEST_F(RichEditPageTest, ANeverSavedCharacterIsStoredBeforeTheStoryShows) {
    open();
    // Clear leaves the character without a database code (-1), so showing the story page must
    // store it first.
    pc().Clear();
    ASSERT_EQ(pc().Code, -1);
    window->TabControl1->setCurrentIndex(TfrmMain::StoryPage);
    processEvents();
    ASSERT_NE(pc().Code, -1);
    type(story(), "New tale");
    pc().Save();
    EXPECT_TRUE(stored(CharacterRows::PageText::Story).contains("New tale"));
}

TEST_F(RichEditPageTest, AStoryFilledWhileItsPageWasHiddenIsLaidOutAtTheEditorsWidthWhenFirstShown) {
    // Sixty words make one paragraph long enough to wrap at any usual editor width.
    QString longStory;
    for (int i = 0; i < 60; ++i)
        longStory += QStringLiteral("Word%1 ").arg(i);
    storeStory(longStory.trimmed());
    ASSERT_FALSE(story().isVisible());
    // The text is filled while the page is hidden, so its layout starts before the editor has its
    // real width.
    story().ShowPC();
    EXPECT_EQ(story().DBRichEdit1->toPlainText(), longStory.trimmed());
    openTab(TfrmMain::StoryPage);
    QTextEdit& editor = *story().DBRichEdit1;
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.toPlainText(), longStory.trimmed());
    const auto wrappedLines = [&] {
        const QTextBlock block = editor.document()->firstBlock();
        return block.layout() ? block.layout()->lineCount() : 0;
    };
    // After the first show the document's page width must match the viewport, not the width used
    // while hidden.
    const int width = editor.viewport()->width();
    EXPECT_EQ(qRound(editor.document()->pageSize().width()), width);
    const int lines = wrappedLines();
    EXPECT_GT(lines, 1) << "the text wraps at the editor's width";
    const QTextBlock block = editor.document()->firstBlock();
    for (int i = 0; i < lines; ++i)
        EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), width);
    // The lines are those of the text in the toolbar's first font at the size 10 at that width.
    EXPECT_EQ(editor.document()->defaultFont().family(), story().cbFont->itemText(0));
    EXPECT_EQ(editor.document()->defaultFont().pointSize(), 10);
    // A reference document with the same font, margin and width gives the line breaks a correct
    // layout would have; each line's length and height must match.
    QTextDocument reference;
    reference.setDefaultFont(editor.document()->defaultFont());
    reference.setDocumentMargin(editor.document()->documentMargin());
    reference.setPlainText(longStory.trimmed());
    reference.setTextWidth(width);
    reference.size(); // lays the whole text out
    const QTextLayout& expected = *reference.firstBlock().layout();
    ASSERT_EQ(lines, expected.lineCount());
    for (int i = 0; i < lines; ++i) {
        EXPECT_EQ(block.layout()->lineAt(i).textLength(), expected.lineAt(i).textLength()) << i;
        EXPECT_EQ(block.layout()->lineAt(i).height(), expected.lineAt(i).height()) << i;
    }
}

TEST_F(RichEditPageTest, TheFormatButtonsShowTheirCaptionsInTheirStyleAndWholeWhenThePageIsFirstShown) {
    openTab(TfrmMain::NotesPage);
    TfrmRichEdit& notes = page(TfrmMain::NotesPage);
    ASSERT_TRUE(notes.isVisible());
    EXPECT_TRUE(notes.ebBold->font().bold());
    EXPECT_TRUE(notes.ebItalic->font().italic());
    EXPECT_FALSE(notes.ebItalic->font().bold());
    EXPECT_TRUE(notes.ebUnderline->font().underline());
    // Each button must be at least its size hint and wide enough for its caption in its own font.
    for (QToolButton* button : {notes.ebBold, notes.ebItalic, notes.ebUnderline, notes.ebFont, notes.sbBullet}) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        EXPECT_GE(button->height(), button->sizeHint().height()) << button->objectName().toStdString();
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << button->objectName().toStdString();
    }
    // Showing the page again changes nothing.
    const QRect italicPlace = notes.ebItalic->geometry();
    openTab(TfrmMain::BasicInfoPage);
    openTab(TfrmMain::NotesPage);
    EXPECT_TRUE(notes.ebItalic->font().italic());
    EXPECT_EQ(notes.ebItalic->geometry(), italicPlace);
}

} // namespace

// The editor shows the colour scheme's edit colours from its creation, as it does after the preferences apply the
// scheme to the open windows: the same before and after the program starts again.
TEST_F(RichEditPageTest, TheEditorShowsTheSchemesColoursFromItsCreation) {
    openTab(TfrmMain::StoryPage);
    // The scheme as the main window loads it at its creation.
    const ColorScheme saved = ColorScheme::current();
    ColorScheme::current().PredefinedSchemeIndex = 1; // navy edit boxes
    ColorScheme::current().SetPredefinedColorScheme();
    // A page created after the scheme change must take the edit colours at construction; navy is
    // rgb(0,0,128) with cyan text.
    TfrmRichEdit created(*window, CharacterRows::PageText::Story, window.get());
    const QPalette atCreation = created.DBRichEdit1->palette();
    // Applying the scheme to open windows must give this page the same palette it already had at
    // creation.
    ColorScheme::current().ApplyToOpenWindows();
    const QPalette applied = created.DBRichEdit1->palette();
    ColorScheme::current() = saved;
    EXPECT_EQ(atCreation.color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(atCreation.color(QPalette::Text), QColor(0, 255, 255));
    EXPECT_EQ(atCreation.color(QPalette::Base), applied.color(QPalette::Base));
    EXPECT_EQ(atCreation.color(QPalette::Text), applied.color(QPalette::Text));
}
