/*
 * Tests the help window, a single shared TfrmHelp that shows HTML pages from the Help folder
 * inside a temporary program folder. SetUp writes three pages, one file in the folder above them,
 * and an owner widget. TearDown deletes the shared instance so that each test starts without one.
 * The tests cover which page each help context opens, the word search over page texts, links and
 * resources held to the Help folder, pages nested too deeply, and moving the window to whichever
 * widget asked for it.
 */
#include "shell/TfrmHelp.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The contents page links to a page inside the folder. For the link tests it also links to
        // a file above the folder and to a web address, and it embeds an image from above the
        // folder.
        page("index.html", "Contents",
             "<a href=\"tutorial.html\">Tutorial</a> <a href=\"../secret.html\">up</a> "
             "<a href=\"http://example.com/x.html\">web</a> <img src=\"../secret.png\">");
        page("tutorial.html", "Tutorial", "Buy skills on the Skills page, then save the character.");
        page("shortcuts.html", "Keyboard shortcuts", "F5 recalculates every cost. Ctrl+S saves.");
        program.write("secret.html", "<html><body>outside</body></html>");
        owner = std::make_unique<QWidget>();
    }
    // The shared window is deleted first, because it may be a child of owner.
    void TearDown() override {
        delete TfrmHelp::instance();
        owner.reset();
    }
    // Writes a page whose title element gives the text the search list shows, and whose body is
    // one paragraph.
    void page(const QString& name, const QString& title, const QString& body) const {
        program.write("Help/" + name,
                      QStringLiteral("<html><head><title>%1</title></head><body><p>%2</p></body></html>")
                          .arg(title, body)
                          .toUtf8());
    }

    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<QWidget> owner;
};

TEST_F(HelpWindow, ContextsChooseTheirPagesAndOthersTheContents) {
    page("exchange.html", "Exporting and importing", "Packages carry characters and catalogs.");
    // Contexts 5, 27 and 21 have pages of their own. Contexts 0, 31 and 54 fall back to the
    // contents page.
    const std::pair<int, const char*> cases[] = {{5, "shortcuts.html"}, {27, "tutorial.html"}, {21, "exchange.html"},
                                                 {0, "index.html"},     {31, "index.html"},    {54, "index.html"}};
    for (const auto& [context, page] : cases) {
        TfrmHelp* help = TfrmHelp::ShowHelp(context, owner.get());
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->currentPage(), page) << context;
        EXPECT_TRUE(help->isVisible());
    }
    EXPECT_EQ(services.messages(), QStringList());

    // Once the context's page is removed, ShowHelp returns null and reports the missing file
    // together with the Help folder path.
    program.remove("Help/tutorial.html");
    EXPECT_EQ(TfrmHelp::ShowHelp(27, owner.get()), nullptr);
    EXPECT_EQ(services.messages(),
              QStringList({"file tutorial.html was not found in directory: " + program.path() + "Help/"}));
}

TEST_F(HelpWindow, SearchListsThePagesHoldingEveryTypedWord) {
    TfrmHelp* help = TfrmHelp::ShowSearch(owner.get());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->edSearch->text().isEmpty());
    // An empty search lists every page in the Help folder. secret.html lies outside the folder and
    // is never listed.
    EXPECT_EQ(help->lbPages->count(), 3);
    // All typed words must occur in a page, and case does not matter. Surrounding blanks are
    // ignored, and results come in file-name order.
    const std::pair<const char*, QStringList> cases[] = {
        {"save", {"shortcuts.html", "tutorial.html"}},
        {"SKILLS save", {"tutorial.html"}},
        {"  recalculates   ", {"shortcuts.html"}},
        {"dragon", {}},
        {"", {"index.html", "shortcuts.html", "tutorial.html"}},
    };
    for (const auto& [words, pages] : cases) {
        SCOPED_TRACE(words);
        help->edSearch->setText(words);
        QStringList listed;
        for (int i = 0; i < help->lbPages->count(); ++i)
            listed << help->lbPages->item(i)->data(Qt::UserRole).toString();
        EXPECT_EQ(listed, pages);
    }
    // The list shows the titles; choosing one shows its page.
    help->edSearch->setText("F5");
    ASSERT_EQ(help->lbPages->count(), 1);
    EXPECT_EQ(help->lbPages->item(0)->text(), "Keyboard shortcuts");
    help->lbPages->setCurrentRow(0);
    EXPECT_EQ(help->currentPage(), "shortcuts.html");
}

TEST_F(HelpWindow, LinksAreFollowedInsideTheHelpFolderOnly) {
    TfrmHelp* help = TfrmHelp::ShowHelp(0, owner.get());
    ASSERT_NE(help, nullptr);
    // Each refused link leaves index.html on screen. The three links climb out of the folder,
    // leave for the web, and name an absolute file path.
    for (const char* link : {"../secret.html", "http://example.com/x.html", "file:///etc/passwd"}) {
        Q_EMIT help->Browser1->anchorClicked(QUrl(link));
        EXPECT_EQ(help->currentPage(), "index.html") << link;
    }
    EXPECT_FALSE(help->Browser1->toPlainText().contains("outside"));
    // Resources go through the same check. A page above the folder does not load, while a page
    // inside it does.
    EXPECT_FALSE(help->Browser1->loadResource(QTextDocument::ImageResource, QUrl("../secret.html")).isValid());
    EXPECT_TRUE(help->Browser1->loadResource(QTextDocument::HtmlResource, QUrl("tutorial.html")).isValid());
    Q_EMIT help->Browser1->anchorClicked(QUrl("tutorial.html"));
    EXPECT_EQ(help->currentPage(), "tutorial.html");
}

TEST_F(HelpWindow, APageNestedTooDeeplyIsShownAndSearchedAsItsText) {
    // A replaced help file whose tables nest 20,000 deep would freeze the layout for minutes and then crash it.
    const QString open = "<table><tr><td>", close = "</td></tr></table>";
    // 20,000 nested tables wrap the one sentence.
    page("nested.html", "Nested", open.repeated(20000) + "Dragons breathe fire" + close.repeated(20000));
    TfrmHelp* help = TfrmHelp::ShowPage("nested.html", owner.get());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentPage(), "nested.html");
    EXPECT_TRUE(help->Browser1->toPlainText().contains("Dragons breathe fire"));
    // No child frames means the page was shown as plain text rather than laid out as nested
    // tables.
    EXPECT_EQ(help->Browser1->document()->rootFrame()->childFrames().size(), 0);
    help->edSearch->setText("dragons");
    ASSERT_EQ(help->lbPages->count(), 1);
    EXPECT_EQ(help->lbPages->item(0)->data(Qt::UserRole).toString(), "nested.html");
    // A page within the limits keeps its layout.
    page("table.html", "Table", open + "cell" + close);
    help->showPage("table.html");
    // One table gives exactly one child frame.
    EXPECT_EQ(help->Browser1->document()->rootFrame()->childFrames().size(), 1);
}

TEST_F(HelpWindow, HelpAskedFromAModalDialogBelongsToItSoItCanBeUsed) {
    QDialog dialog(owner.get());
    TfrmHelp* help = nullptr;
    // The help is requested from inside the dialog's own event loop, as a button in a modal dialog
    // would request it. The dialog is then rejected so that exec returns.
    QTimer::singleShot(0, [&] {
        help = TfrmHelp::ShowHelp(54, &dialog);
        if (help) {
            EXPECT_EQ(help->parentWidget(), &dialog);
        }
        dialog.reject();
    });
    dialog.exec();
    ASSERT_NE(help, nullptr);
    // Asked again from the main window, the one window moves back to it.
    TfrmHelp* again = TfrmHelp::ShowHelp(0, owner.get());
    // ShowHelp keeps its one window and gives it the new owner as parent.
    EXPECT_EQ(again, help);
    EXPECT_EQ(again->parentWidget(), owner.get());
    EXPECT_TRUE(again->isVisible());
}

} // namespace
