/*
 * Tests the tip of the day dialog on its own and inside the main window, with a fixed clock and
 * faked message boxes. The TipOfTheDay fixture writes a setting whose tips table holds the rows a
 * test names, opens the data module, and builds the dialog on its query. The dialog's schedule
 * lives in the TipOfTheDay section of the ini file, which tests write before opening the dialog
 * and read after destroying it. MainWindowTip runs the real main window instead, with a polling
 * timer that accepts and counts each tip dialog that comes up modal. This lets tests check how
 * many tips the window's activations and its help action bring up.
 */
#include "shell/TfrmTipOfTheDay.h"
#include "FakeServices.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/ui/RecordNavigator.h"
#include "shell/Clock.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QDate today(2026, 12, 13);

// The setting "Default" with the tips a test names, the data module open on it, the clock on `today`.
class TipOfTheDay : public ::testing::Test {
protected:
    // The rows go in before the data module is made, so the tips are there when it opens.
    void build(const QList<QVariantList>& tips) {
        SettingBuilder().addSetting("Default", "Default").addRows("Default", "tips", {"Code", "Description"}, tips);
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
    }
    void TearDown() override {
        tip.reset();
        dm.reset();
    }
    // Tests reset tip before calling this again, because destroying a dialog writes the ini
    // section that the next one reads.
    TfrmTipOfTheDay& open() {
        tip = std::make_unique<TfrmTipOfTheDay>(dm->dbQIRO());
        return *tip;
    }
    static IniFile ini() { return IniFile::forBasePath(IniBasePath); }
    static void writeTipSection(int lastDate, bool show) {
        ini().writeInteger("TipOfTheDay", "LastDate", lastDate);
        ini().writeBool("TipOfTheDay", "Show", show);
    }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    FixedClock clock{today};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmTipOfTheDay> tip;
};

const QList<QVariantList> threeTips = {{1, "First tip"}, {2, "Second tip"}, {3, "Third tip"}};

TEST_F(TipOfTheDay, IsDueOnceADayUnlessTheUserSaidNo) {
    build(threeTips);
    // Pinning today's day number keeps the LastDate values in the cases on the same scale that the
    // dialog reads.
    const int todayNumber = Clock::dayNumber(today);
    EXPECT_EQ(todayNumber, 46369);
    struct Case {
        const char* what;
        int lastDate;
        bool show;
        bool due;
    };
    // A tip is due only when Show is on and LastDate is before today, and the don't-show box is
    // checked exactly when Show is off.
    const Case cases[] = {
        {"never shown", 0, true, true},
        {"never shown, tips off", 0, false, false},
        {"yesterday", todayNumber - 1, true, true},
        {"yesterday, tips off", todayNumber - 1, false, false},
        {"today", todayNumber, true, false},
        {"today, tips off", todayNumber, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeTipSection(c.lastDate, c.show);
        EXPECT_EQ(open().Due(), c.due);
        EXPECT_EQ(tip->cbDontShow->isChecked(), !c.show);
        // Destroying the dialog writes the day back, which is why each case writes the section
        // again first.
        tip.reset();
    }
}

TEST_F(TipOfTheDay, TheFirstShowingIsTipOneAndLaterOnesAnExistingTip) {
    // Code 1 is not the first row, so the first showing finds it by code and not by position.
    build({{5, "Tip five"}, {9, "Tip nine"}, {1, "Tip one"}});
    open();
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #1");
    EXPECT_EQ(tip->DBMemo1->toPlainText(), "Tip one");
    EXPECT_EQ(tip->windowTitle(), "Tip of the Day");
    tip.reset();

    // Codes that do not run 1 .. N: every draw ends on one of them.
    dm->dbQIRO().exec("DELETE FROM tips WHERE Code = 1");
    // LastDate 0 counts as a first showing and 46000 as a later one, and ten runs of each must
    // still land on code 5 or 9.
    for (int lastDate : {0, 46000}) {
        writeTipSection(lastDate, true);
        for (int run = 0; run < 10; ++run) {
            open();
            const QString number = tip->lblTipNo->text();
            EXPECT_TRUE(number == "Tip #5" || number == "Tip #9") << number.toStdString();
            EXPECT_EQ(tip->DBMemo1->toPlainText(), number == "Tip #5" ? "Tip five" : "Tip nine");
            tip.reset();
        }
    }
}

TEST_F(TipOfTheDay, AnEmptyTableShowsNoTip) {
    build({});
    open();
    // With no rows the label shows only its prefix, and with no ini section written, Due is still
    // true.
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #");
    EXPECT_EQ(tip->DBMemo1->toPlainText(), "");
    EXPECT_TRUE(tip->Due());
    tip->NextTipClick();
    EXPECT_EQ(services.messages(), QStringList{"Last tip -- there are no other tips"});
}

TEST_F(TipOfTheDay, PriorAndNextStopAtTheEndsWithTheirMessages) {
    build(threeTips);
    open();
    // Next walks through codes 1, 2 and 3, and only a click made at 3 gives the last-tip message;
    // Prior at 1 stays put and gives the first-tip message.
    tip->btnNextTip->click();
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #2");
    EXPECT_EQ(tip->DBMemo1->toPlainText(), "Second tip");
    tip->btnNextTip->click();
    EXPECT_EQ(services.messages(), QStringList());
    tip->btnNextTip->click();
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #3");
    EXPECT_EQ(services.messages(), QStringList{"Last tip -- there are no other tips"});
    services.calls.clear();

    tip->btnPriorTip->click();
    tip->btnPriorTip->click();
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #1");
    EXPECT_EQ(services.messages(), QStringList());
    tip->btnPriorTip->click();
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #1");
    EXPECT_EQ(services.messages(), QStringList{"First tip -- there are no other tips"});
}

TEST_F(TipOfTheDay, ClosingRecordsTheDayUnlessTipsAreTurnedOff) {
    build(threeTips);
    writeTipSection(100, true);
    open();
    // Destruction writes today's day and writes Show as the string 1; with the box checked, the
    // day stays at 100 and Show becomes 0.
    tip.reset();
    EXPECT_EQ(ini().readInteger("TipOfTheDay", "LastDate", 0), Clock::dayNumber(today));
    EXPECT_EQ(ini().readString("TipOfTheDay", "Show"), "1");

    writeTipSection(100, true);
    open().cbDontShow->setChecked(true);
    tip.reset();
    EXPECT_EQ(ini().readInteger("TipOfTheDay", "LastDate", 0), 100);
    EXPECT_EQ(ini().readString("TipOfTheDay", "Show"), "0");
}

TEST_F(TipOfTheDay, CtrlEInTheTextEditsTheTips) {
    build(threeTips);
    open();
    tip->show();
    // Ctrl+E reaches the memo only once the window is shown and active and the memo has focus,
    // hence the waits.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tip.get()));
    EXPECT_FALSE(tip->DBNavigator1->isVisible());
    EXPECT_TRUE(tip->DBMemo1->isReadOnly());
    tip->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tip.get()));
    tip->DBMemo1->setFocus();
    QTest::keyClick(tip->DBMemo1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(tip->DBNavigator1->isVisible());
    EXPECT_FALSE(tip->DBMemo1->isReadOnly());

    // A new record has no code yet, so the label shows only its prefix until Post assigns a code
    // above the existing 3 and stamps LastModified.
    ASSERT_TRUE(tip->DBNavigator1->press(RecordNavigator::Insert));
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #");
    QTest::keyClicks(tip->DBMemo1, "Roll often.");
    ASSERT_TRUE(tip->DBNavigator1->press(RecordNavigator::Post));
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT COUNT(*) FROM tips").toInt(), 4);
    const QVariant code = dm->dbQIRO().scalar("SELECT Code FROM tips WHERE Description = 'Roll often.'");
    ASSERT_TRUE(code.isValid());
    EXPECT_GT(code.toInt(), 3);
    EXPECT_FALSE(dm->dbQIRO().scalar("SELECT LastModified FROM tips WHERE Code = ?", {code}).isNull());
    EXPECT_EQ(tip->lblTipNo->text(), "Tip #" + code.toString());
}

// The main window with tips in its setting; the tip opens for real (the services let it), and every tip window that
// comes up is counted and closed.
class MainWindowTip : public MainWindowFixture {
protected:
    void SetUp() override {
        buildSetting({{1, "Alpha"}});
        SettingBuilder().addRows("Default", "tips", {"Code", "Description"}, threeTips);
        // The services let the tip open, so the poll sees a real modal dialog.
        services.mayOpenWindowAnswer = true;
        poll.setInterval(5);
        // Every 5 ms the timer checks the active modal widget. A tip dialog not seen before is
        // recorded and accepted, which ends its modal run, so seen counts distinct tips.
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* shown = qobject_cast<TfrmTipOfTheDay*>(QApplication::activeModalWidget());
            if (!shown || seen.contains(shown))
                return;
            seen.insert(shown);
            shown->accept();
        });
        poll.start();
    }
    void TearDown() override {
        poll.stop();
        MainWindowFixture::TearDown();
    }
    // Lets the message loop run long enough for a queued tip to come and go.
    static void settle() { QTest::qWait(60); }
    // Moving activation away and back makes the main window handle a fresh activation, which is
    // when it checks whether a tip is due.
    void activateAnotherWindowAndBack() {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.close();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }

    FixedClock clock{today};
    QTimer poll;
    QSet<QObject*> seen;
};

TEST_F(MainWindowTip, TwoActivationsOfADayShowTheTipOnce) {
    open();
    showActive();
    settle();
    EXPECT_EQ(seen.size(), 1);
    // The tip wrote today's day, so a second activation on the same day finds it not due.
    EXPECT_EQ(ini().readInteger("TipOfTheDay", "LastDate", 0), Clock::dayNumber(today));
    activateAnotherWindowAndBack();
    EXPECT_EQ(seen.size(), 1);

    // The next day it comes again.
    clock.date = today.addDays(1);
    // Moving the fixed clock on a day turns the stored day into yesterday's.
    activateAnotherWindowAndBack();
    EXPECT_EQ(seen.size(), 2);
}

// Activations that come before the first one's tip has opened (and written its day) bring no second tip: each would
// find the tip still due.
TEST_F(MainWindowTip, ActivationsBeforeTheTipOpensBringNoSecondOne) {
    open();
    QWidget other;
    window->show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    settle();
    seen.clear();
    services.calls.clear();
    // Resetting LastDate makes the tip due again, and takePageLog empties the page log so the
    // count below covers only these activations.
    ini().writeInteger("TipOfTheDay", "LastDate", 0);
    takePageLog();
    // Three activations in a row, with no event handled between them.
    for (QWidget* active : {static_cast<QWidget*>(window.get()), &other, static_cast<QWidget*>(window.get()), &other,
                            static_cast<QWidget*>(window.get())})
        QApplication::setActiveWindow(active);
    // Three of the five activations are the main window, and each one shows the character page,
    // yet only one tip and one window call follow.
    EXPECT_EQ(takePageLog().count("frmBasicInfo.ShowPC"), 3);
    settle();
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(services.count("window"), 1);
}

TEST_F(MainWindowTip, HelpShowsTheTipWhateverItsSchedule) {
    ini().writeBool("TipOfTheDay", "Show", false);
    open();
    showActive();
    settle();
    EXPECT_EQ(seen.size(), 0);
    // seen is 1 straight after trigger with no settle, so the help action runs the dialog's modal
    // loop inside the call, where the poll accepts it.
    window->Item("TipoftheDay1")->trigger();
    EXPECT_EQ(seen.size(), 1);
}

} // namespace
