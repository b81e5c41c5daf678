/*
 * Tests the support e-mail form, opened from the Help menu of the fixture's main window on a
 * setting with one character. Sending builds a mailto URL from the subject and message and hands
 * it to the desktop, where UrlRecorder captures it; the form then closes itself. Further tests
 * cover the error when no mail program takes the URL, keeping one form per main window, the
 * stay-on-top switch, and selecting the placeholder text when the message is entered.
 */
#include "shell/TfrmMailSupport.h"
#include "MainWindowFixture.h"
#include "UrlRecorder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

class MailSupport : public MainWindowFixture {
protected:
    void SetUp() override {
        buildSetting({{1, "Alpha"}});
        open();
    }
    // Help > "E-mail Support...": the form it opened.
    TfrmMailSupport* openForm() {
        // After the menu action runs, the form is read from the window's frmMailSupport member, so
        // a second call returns whatever form the window holds.
        window->Item("EmailSupport1")->trigger();
        return window->frmMailSupport;
    }
};

TEST_F(MailSupport, SendHandsTheFilledMessageToTheMailProgramAndCloses) {
    // Captures mailto URLs instead of opening them, so the hand-over succeeds during the test.
    UrlRecorder desktop("mailto");
    QPointer<TfrmMailSupport> form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "E-mail support");
    EXPECT_EQ(form->edSubject->text(), "<subject>");
    EXPECT_EQ(form->memoContent->toPlainText(), "<questions/comments>");
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form->edSubject->setText("help");
    // The text includes characters that mean something in a query string: line breaks, "&", "=",
    // "%", "+" and "?".
    form->memoContent->setPlainText("a\nb&cc=x\n100% + more?");
    form->btnSend->click();

    ASSERT_EQ(desktop.opened.size(), 1);
    const QUrl url = desktop.opened.first();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), TfrmMailSupport::SupportAddress);
    const QUrlQuery query(url);
    // The user's "&" and "=" do not make items of their own.
    EXPECT_EQ(query.queryItems().size(), 2);
    // A fixed prefix is put before the user's subject.
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "QIRO SUPPORT - help");
    // In the body, each line break becomes CR LF, and the rest of the text comes back unchanged
    // after decoding.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "a\r\nb&cc=x\r\n100% + more?");
    EXPECT_FALSE(query.hasQueryItem("cc"));
    // The form closes some time after the click, so the test waits before checking the QPointer,
    // which becomes null once the form is deleted.
    QTest::qWait(10);
    EXPECT_FALSE(form) << "the form stays open after the message was handed over";
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(MailSupport, ASubjectWithLineBreaksBecomesOneLine) {
    // Line breaks of either kind become single blanks. "#" and "?" stay in the subject instead of
    // ending the query.
    const QUrlQuery query(TfrmMailSupport::MailUrl("two\r\nlines\nhere#?", "x"));
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "QIRO SUPPORT - two lines here#?");
}

TEST_F(MailSupport, WithoutAMailProgramTheErrorIsToldAndTheTextStays) {
    // The offscreen platform opens no URL.
    QPointer<TfrmMailSupport> form = openForm();
    ASSERT_TRUE(form);
    form->edSubject->setText("lost?");
    form->memoContent->setPlainText("keep me");
    form->btnSend->click();
    QTest::qWait(10);
    EXPECT_EQ(services.messages(),
              QStringList{"QIRO could not open your e-mail program.  Set up an e-mail program and try again."});
    // The form stays open with its text, so the user's message is not lost.
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edSubject->text(), "lost?");
    EXPECT_EQ(form->memoContent->toPlainText(), "keep me");
}

TEST_F(MailSupport, ASecondCommandRaisesTheSameFormAndCancelFreesIt) {
    QPointer<TfrmMailSupport> first = openForm();
    ASSERT_TRUE(first);
    first->edSubject->setText("kept");
    // The second command raises the existing form with its edits instead of making a new one.
    EXPECT_EQ(openForm(), first.data());
    EXPECT_EQ(first->edSubject->text(), "kept");
    EXPECT_EQ(window->findChildren<TfrmMailSupport*>().size(), 1);
    first->btnCancel->click();
    // Cancel deletes the form once control returns to the event loop. A later command then builds
    // a new form with the placeholder texts.
    QTest::qWait(10);
    EXPECT_FALSE(first);
    QPointer<TfrmMailSupport> second = openForm();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->edSubject->text(), "<subject>");
    second->close();
}

TEST_F(MailSupport, StayOnTopSwitchesTheFlagAndKeepsTheFormShown) {
    QPointer<TfrmMailSupport> form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    // Changing the window flags of a shown Qt widget hides it, so the form has to show itself
    // again after each switch.
    form->cbStayOnTop->click();
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->isVisible());
    form->cbStayOnTop->click();
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->isVisible());
    form->close();
}

TEST_F(MailSupport, EnteringTheMessageSelectsItAll) {
    QPointer<TfrmMailSupport> form = openForm();
    ASSERT_TRUE(form);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
    form->edSubject->setFocus();
    // Tabbing into the message selects the whole placeholder, so typing replaces it.
    QTest::keyClick(form->edSubject, Qt::Key_Tab);
    ASSERT_TRUE(form->memoContent->hasFocus());
    EXPECT_EQ(form->memoContent->textCursor().selectedText(), "<questions/comments>");
    form->close();
}

} // namespace
