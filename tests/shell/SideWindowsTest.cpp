// The summary, additional-information and quick-roll windows beside the real main window: the summary recalculation
// that fills them, their stacking on a first start, their toggles, and the dice.
#include "CaseTable.h"
#include "MainWindowFixture.h"
#include "PinnedLocale.h"
#include "ScriptedDice.h"
#include "SettingBuilder.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FormPlacement.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"
#include "shell/ColorScheme.h"
#include "shell/TextContrast.h"
#include "shell/MainToolbar.h"
#include "shell/SideWindow.h"
#include "shell/StartCreations.h"
#include "shell/TfrmAdditionalInfo.h"
#include "shell/TfrmQuickRoll.h"
#include "shell/TfrmSummary.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <QToolButton>

namespace {

// A section colour as the summary shows it: darkened or lightened as far as it takes to read on the value shape under
// the label.
QColor shownOn(const QLabel* label, const QColor& section) {
    return TextContrast::readableOn(section, label->parentWidget()->palette().color(QPalette::Window));
}

const QColor green(0, 128, 0);
const QColor red(255, 0, 0);

QColor textColor(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// The main window on a character of 100 points with all attributes 10 (which cost nothing), and the three side
// windows as the start creates them.
class SideWindows : public MainWindowFixture {
protected:
    void TearDown() override {
        freeSideWindows();
        MainWindowFixture::TearDown();
    }

    // The setting with the character Alpha (code 1) and a possessions catalog of one rock weighing 1 pound.
    void buildCharacter() {
        buildSetting({{1, "Alpha"}});
        SettingBuilder().addRows("Default", "possessions", {"Code", "Name", "ItemType", "Weight"},
                                 {{1, "Rock", 4, 1.0}});
    }

    // The toggles of all three windows down, whatever the width of the test screen.
    static void showAllByToggles() {
        for (const char* key : {"Summary", "AddInfo", "QuickRoll"})
            ini().writeBool("Windows", key, true);
    }
    // The windows as the start creates them; the quick-roll window's first roll shows these faces.
    void createSideWindows(const QList<int>& firstRoll = {1, 1, 1}) {
        dice.queue(firstRoll);
        summaryObject = StartCreations::createSummary(window.get());
        infoObject = StartCreations::createAdditionalInfo(window.get());
        rollObject = StartCreations::createQuickRoll(window.get());
    }
    void freeSideWindows() {
        rollObject.reset();
        infoObject.reset();
        summaryObject.reset();
    }
    TfrmSummary* summary() const { return static_cast<TfrmSummary*>(summaryObject.get()); }
    TfrmAdditionalInfo* info() const { return static_cast<TfrmAdditionalInfo*>(infoObject.get()); }
    TfrmQuickRoll* roll() const { return static_cast<TfrmQuickRoll*>(rollObject.get()); }

    QString availablePoints() const { return window->RzToolbar1->lblAvailPoints->text(); }

    // What the pages do after an edit: the character changes, then its lists-changed event runs.
    void change(const std::function<void(TPC&)>& edit) {
        edit(window->PC());
        window->PC().OnListsChanged(window->PC());
    }

    ScriptedDice dice;
    std::unique_ptr<QObject> summaryObject;
    std::unique_ptr<QObject> infoObject;
    std::unique_ptr<QObject> rollObject;
};

TEST_F(SideWindows, EveryListChangeWritesTheSectionsTotalAndAvailablePoints) {
    const PinnedLocale locale(QStringLiteral("en_US"));
    buildCharacter();
    ini().writeBool("Windows", "Summary", true);
    open();
    createSideWindows();
    EXPECT_EQ(summary()->lblAttributes->text(), "0");
    EXPECT_EQ(availablePoints(), "100");

    // ST 11 costs 10 points; a quirk gives one back.
    change([](TPC& pc) {
        pc.ST = 11;
        pc.Quirks.Add(0, QStringLiteral("Hums"), 0, -1);
    });
    EXPECT_EQ(summary()->lblAttributes->text(), "10");
    EXPECT_EQ(summary()->lblQuirks->text(), "-1");
    EXPECT_EQ(summary()->lblAdvantages->text(), "0");
    EXPECT_EQ(summary()->lblDisadvantages->text(), "0");
    EXPECT_EQ(summary()->lblSkills->text(), "0");
    EXPECT_EQ(summary()->lblTotal->text(), "9");
    EXPECT_EQ(availablePoints(), "91");
    EXPECT_EQ(textColor(summary()->lblAttributes), shownOn(summary()->lblAttributes, red));
    EXPECT_EQ(textColor(summary()->lblQuirks), shownOn(summary()->lblQuirks, green));
    EXPECT_EQ(textColor(summary()->lblSkills), shownOn(summary()->lblSkills, red));
    EXPECT_EQ(window->LastSummary().ST, "10");
    EXPECT_EQ(window->LastSummary().Total, "9");

    // The quirk gone, the section is red again.
    change([](TPC& pc) { pc.Quirks.Delete(0); });
    EXPECT_EQ(summary()->lblQuirks->text(), "0");
    EXPECT_EQ(textColor(summary()->lblQuirks), shownOn(summary()->lblQuirks, red));
    EXPECT_EQ(availablePoints(), "90");
}

TEST_F(SideWindows, AvailablePointsAreThoseLeftBeforeTheSummaryExistsAndWhileItIsHidden) {
    const PinnedLocale locale(QStringLiteral("en_US"));
    buildSetting();
    SettingBuilder().addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                             {{1, "Strong", 12, 10, 10, 10, 150, -1}});
    open();
    // The load at creation, before any side window: 150 less the 20 points of ST 12.
    EXPECT_EQ(availablePoints(), "130");

    createSideWindows();
    window->Summary1->setChecked(false);
    ASSERT_FALSE(summary()->isVisible());
    change([](TPC& pc) { pc.ST = 11; });
    EXPECT_EQ(availablePoints(), "140");
    // The hidden summary is kept up to date too.
    EXPECT_EQ(summary()->lblTotal->text(), "10");
}

// The frames of the three windows, top to bottom.
QList<QRect> framesOf(const QList<const QWidget*>& windows) {
    QList<QRect> frames;
    for (const QWidget* window : windows)
        frames << window->frameGeometry();
    return frames;
}

QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// A first start stacks the windows where they cover nothing of the main window that the user needs: at the right of
// the main window where the screen leaves room, otherwise inside its client area between the toolbar and the status
// bar; a window the column has no room for starts a column of its own at the left of the window above.
TEST_F(SideWindows, AnEmptyConfigurationStacksTheWindowsBesideOrInsideTheMainWindow) {
    buildCharacter();
    showAllByToggles();
    open();
    const QRect available = window->screen()->availableGeometry();
    const struct {
        const char* name;
        QRect mainFrame;
        bool beside;
        bool wraps = false;
    } cases[] = {
        {"room at the right", QRect(available.topLeft(), QSize(available.width() - 250, available.height() - 40)),
         true},
        {"no room", QRect(available.topLeft(), available.size() - QSize(10, 10)), false},
        {"no room, and too low for one column", QRect(available.topLeft(), QSize(available.width() - 10, 300)),
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceFrame(window.get(), c.mainFrame);
        createSideWindows();
        const QList<const QWidget*> sides{summary(), info(), roll()};
        const QList<QRect> frames = framesOf(sides);
        const QRect client = globalRect(window->centralWidget());
        const int areaTop = c.beside ? available.top() + SideWindow::StackTop : client.top();
        for (int i = 1; i < sides.size(); ++i) {
            SCOPED_TRACE(sides[i]->objectName().toStdString());
            const bool below = frames[i].top() == frames[i - 1].bottom() + 1;
            EXPECT_TRUE(below || (frames[i].top() == areaTop && frames[i].right() == frames[i - 1].left() - 1))
                << "neither below nor beside the window above";
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(frames[i].intersects(frames[j])) << "covers " << sides[j]->objectName().toStdString();
        }
        EXPECT_EQ(frames[2].top() != frames[1].bottom() + 1, c.wraps);
        for (int i = 0; i < sides.size(); ++i) {
            SCOPED_TRACE(sides[i]->objectName().toStdString());
            EXPECT_TRUE(sides[i]->isVisible());
            EXPECT_TRUE(available.contains(frames[i]));
            // Never over the title bar, the menu or the toolbar.
            EXPECT_FALSE(frames[i].intersects(globalRect(window->RzToolbar1)));
            EXPECT_FALSE(frames[i].intersects(globalRect(window->menuBar())));
            EXPECT_FALSE(frames[i].intersects(globalRect(window->statusBar())));
            if (c.beside) {
                EXPECT_EQ(frames[i].right(), available.right());
                EXPECT_GT(frames[i].left(), window->frameGeometry().right());
            } else {
                EXPECT_TRUE(client.contains(frames[i]));
            }
        }
        EXPECT_EQ(frames[0].right(), c.beside ? available.right() : client.right());
        EXPECT_EQ(frames[0].top(), areaTop);
        freeSideWindows();
        for (const char* section : {"frmSummary", "frmAdditionalInfo", "frmQuickRoll"})
            ini().eraseSection(section);
    }
}

// The side windows are tool windows of the main window: the window manager keeps them above the main window only, so
// a dialog opened over the main window comes above them. As at the program's start, they are shown before the main
// window is; they belong to it all the same once it is shown.
TEST_F(SideWindows, TheWindowsHaveTheirCaptionsSizesAndToolWindowFramesOfTheMainWindow) {
    buildCharacter();
    showAllByToggles();
    open();
    createSideWindows();
    const QList<QWidget*> sides = {summary(), info(), roll()};
    // The window system is told whose windows they are as they are first shown: the window manager places a window
    // by that only then.
    ASSERT_FALSE(window->isVisible());
    for (const QWidget* side : sides) {
        SCOPED_TRACE(side->objectName().toStdString());
        EXPECT_TRUE(side->isVisible());
        ASSERT_NE(side->windowHandle(), nullptr);
        EXPECT_NE(side->windowHandle()->transientParent(), nullptr);
        EXPECT_EQ(side->windowHandle()->transientParent(), window->windowHandle());
    }
    showActive();
    QDialog dialog(window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const QWidget* side : sides) {
        SCOPED_TRACE(side->objectName().toStdString());
        EXPECT_TRUE(side->isVisible());
        EXPECT_EQ(side->windowType(), Qt::Tool);
        EXPECT_FALSE(side->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(side->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(side->windowHandle()->transientParent(), window->windowHandle());
    }
    EXPECT_EQ(dialog.windowHandle()->transientParent(), window->windowHandle());
    dialog.close();
    EXPECT_EQ(summary()->size(), QSize(114, 118));
    EXPECT_EQ(info()->size(), QSize(114, 154));
    EXPECT_EQ(roll()->size(), QSize(185, 85));
    EXPECT_EQ(summary()->windowTitle(), "Summary");
    EXPECT_EQ(info()->windowTitle(), "Additional Info");
    EXPECT_EQ(roll()->windowTitle(), "Quick Roll");
}

// The window manager frames, moves and sizes the main window after the side windows were placed: the stack follows it
// until the user takes a side window up; from then on that window stays where it is.
TEST_F(SideWindows, TheStackFollowsTheMainWindowUntilTheUserTakesAWindowUp) {
    buildCharacter();
    showAllByToggles();
    open();
    const QRect available = window->screen()->availableGeometry();
    PlaceFrame(window.get(), QRect(available.topLeft(), QSize(available.width() - 300, available.height() - 40)));
    createSideWindows();
    ASSERT_EQ(summary()->frameGeometry().right(), available.right());

    showActive();
    PlaceFrame(window.get(), QRect(available.topLeft() + QPoint(5, 5), available.size() - QSize(10, 10)));
    const QRect client = globalRect(window->centralWidget());
    EXPECT_EQ(summary()->frameGeometry().right(), client.right());
    EXPECT_EQ(summary()->frameGeometry().top(), client.top());
    EXPECT_EQ(roll()->frameGeometry().top(), info()->frameGeometry().bottom() + 1);

    // (A tool window counts as active while the main window is: the window itself is waited for.)
    summary()->activateWindow();
    for (int waited = 0; waited < 5000 && QApplication::activeWindow() != summary(); waited += 10)
        QTest::qWait(10);
    ASSERT_EQ(QApplication::activeWindow(), summary());
    const QRect taken = summary()->frameGeometry();
    PlaceFrame(window.get(), QRect(available.topLeft(), available.size() - QSize(40, 40)));
    EXPECT_EQ(summary()->frameGeometry(), taken);
}

TEST_F(SideWindows, APlacementIsSavedAndRestoredAndTheToggleDecidesVisibility) {
    buildCharacter();
    ini().writeBool("Windows", "Summary", false);
    ini().writeBool("Windows", "AddInfo", true);
    // The stored placement says shown, the toggle hidden: the toggle wins.
    ini().writeInteger("frmSummary", "Top", 200);
    ini().writeInteger("frmSummary", "Left", 30);
    ini().writeBool("frmSummary", "Visible", true);
    open();
    createSideWindows();
    EXPECT_FALSE(summary()->isVisible());
    EXPECT_EQ(summary()->pos(), QPoint(30, 200));
    // Only a window without a stored placement is stacked: the next one comes right below the stored one.
    EXPECT_EQ(info()->frameGeometry().top(), summary()->frameGeometry().bottom() + 1);

    info()->move(40, 300);
    freeSideWindows();
    EXPECT_EQ(ini().readInteger("frmAdditionalInfo", "Top", -1), 300);
    EXPECT_EQ(ini().readInteger("frmAdditionalInfo", "Left", -1), 40);
    EXPECT_TRUE(ini().readBool("frmAdditionalInfo", "Visible", false));
    EXPECT_FALSE(ini().readBool("frmSummary", "Visible", true));
    EXPECT_TRUE(ini().valueExists("frmQuickRoll", "Top"));
}

TEST_F(SideWindows, ToggleViewItemAndVisibilityAgree) {
    buildCharacter();
    showAllByToggles();
    open();
    showActive();
    createSideWindows();
    const struct {
        QToolButton* button;
        QAction* item;
        QWidget* window;
    } toggles[] = {
        {window->RzToolbar1->ebSummary, window->Summary1, summary()},
        {window->RzToolbar1->ebAddInfo, window->AdditionalInformation1, info()},
        {window->RzToolbar1->ebQuickRoll, window->QuickRoll1, roll()},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.window->objectName().toStdString());
        EXPECT_EQ(t.button->defaultAction(), t.item);
        EXPECT_TRUE(t.item->isChecked());
        // The toolbar button hides the window, and the View item shows it unchecked.
        QTest::mouseClick(t.button, Qt::LeftButton);
        EXPECT_FALSE(t.window->isVisible());
        EXPECT_FALSE(t.item->isChecked());
        EXPECT_FALSE(t.button->isChecked());
        // The View item shows it again, and the button is down.
        t.item->trigger();
        EXPECT_TRUE(t.window->isVisible());
        EXPECT_TRUE(t.item->isChecked());
        EXPECT_TRUE(t.button->isChecked());
    }

    // The states are remembered for the next start.
    window->AdditionalInformation1->trigger();
    ASSERT_TRUE(closeWindow());
    EXPECT_TRUE(ini().readBool("Windows", "Summary", false));
    EXPECT_FALSE(ini().readBool("Windows", "AddInfo", true));
    EXPECT_TRUE(ini().readBool("Windows", "QuickRoll", false));
}

TEST_F(SideWindows, SummaryAndInformationRefuseToCloseWhileTheirToggleIsDown) {
    buildCharacter();
    showAllByToggles();
    open();
    showActive();
    createSideWindows();
    for (QWidget* side : {static_cast<QWidget*>(summary()), static_cast<QWidget*>(info())}) {
        SCOPED_TRACE(side->objectName().toStdString());
        EXPECT_FALSE(side->close());
        EXPECT_TRUE(side->isVisible());
    }
    EXPECT_TRUE(window->Summary1->isChecked());

    // The quick-roll window may close; its toggle then tells that it is hidden.
    EXPECT_TRUE(roll()->close());
    EXPECT_FALSE(roll()->isVisible());
    EXPECT_FALSE(window->QuickRoll1->isChecked());

    // With the toggle up the summary is hidden already, and a close is no longer refused.
    window->Summary1->setChecked(false);
    EXPECT_TRUE(summary()->close());

    // Once the main window has closed, the program's end closes the rest.
    ASSERT_TRUE(closeWindow());
    EXPECT_TRUE(window->AdditionalInformation1->isChecked());
    EXPECT_TRUE(info()->close());
}

TEST_F(SideWindows, SideWindowsMarkTheirTitlesAndValuesForTheColourScheme) {
    buildCharacter();
    open();
    createSideWindows();
    for (QWidget* side : {static_cast<QWidget*>(summary()), static_cast<QWidget*>(info())}) {
        SCOPED_TRACE(side->objectName().toStdString());
        for (const QLabel* label : side->findChildren<QLabel*>()) {
            const int tag = label->property("schemeTag").toInt();
            const bool value = !label->objectName().isEmpty();
            EXPECT_EQ(tag, value ? 2 : 1) << label->text().toStdString();
            EXPECT_EQ(label->parentWidget()->property("schemeTag").toInt(), tag);
            if (value) {
                EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight));
            }
        }
    }
    EXPECT_EQ(summary()->findChildren<QLabel*>().size(), 12);
    // Before anything is shown in them, every value reads 0.
    const TfrmSummary freshSummary;
    const TfrmAdditionalInfo freshInfo;
    for (const QWidget* fresh : {static_cast<const QWidget*>(&freshSummary), static_cast<const QWidget*>(&freshInfo)})
        for (const QLabel* label : fresh->findChildren<QLabel*>())
            if (!label->objectName().isEmpty()) {
                EXPECT_EQ(label->text(), "0") << label->objectName().toStdString();
            }
    for (const QWidget* child : roll()->findChildren<QWidget*>())
        EXPECT_FALSE(child->property("schemeTag").isValid()) << child->objectName().toStdString();
}

TEST_F(SideWindows, TheSchemeColoursTheWindowsAndTheSectionsKeepTheirColoursAfterIt) {
    buildCharacter();
    open();
    createSideWindows();
    change([](TPC& pc) {
        pc.ST = 11;
        pc.Quirks.Add(0, QStringLiteral("Hums"), 0, -1);
    });
    // "Midnight Madness", applied as the preferences apply it, then the summary recalculated.
    struct SchemeKept {
        ColorScheme saved = ColorScheme::current();
        ~SchemeKept() { ColorScheme::current() = saved; }
    } kept;
    ColorScheme& scheme = ColorScheme::current();
    scheme.PredefinedSchemeIndex = 1;
    scheme.SetPredefinedColorScheme();
    scheme.ApplyToOpenWindows();
    window->RecalculateSummary();

    const QLabel* total = summary()->lblTotal;
    EXPECT_EQ(total->parentWidget()->palette().color(QPalette::Window), scheme.qColor(ColorScheme::ReadOnlyBackground));
    EXPECT_EQ(textColor(total), scheme.qColor(ColorScheme::ReadOnlyText));
    EXPECT_EQ(textColor(info()->dbeMove), scheme.qColor(ColorScheme::ReadOnlyText));
    for (const QLabel* title : summary()->findChildren<QLabel*>())
        if (title->objectName().isEmpty()) {
            EXPECT_EQ(textColor(title), scheme.qColor(ColorScheme::TitleText)) << title->text().toStdString();
        }
    EXPECT_EQ(textColor(summary()->lblAttributes), shownOn(summary()->lblAttributes, red));
    EXPECT_EQ(textColor(summary()->lblQuirks), shownOn(summary()->lblQuirks, green));
    // Both read on the scheme's value shapes.
    for (const QLabel* section : {summary()->lblAttributes, summary()->lblQuirks}) {
        EXPECT_GE(TextContrast::ratio(textColor(section), scheme.qColor(ColorScheme::ReadOnlyBackground)),
                  TextContrast::minimumRatio);
    }
}

// The frame marks the encumbrance level of the load in use: rocks of one pound each against the load limits of ST 10
// (20, 40, 60, 120, 200).
TEST_F(SideWindows, InformationShowsSpeedMoveLimitsAndFramesTheEncumbranceLevel) {
    buildCharacter();
    open();
    createSideWindows();
    EXPECT_EQ(info()->dbeBasicSpeed->text(), "5");
    EXPECT_EQ(info()->dbeMove->text(), "5");
    const std::pair<QLabel*, const char*> limits[] = {{info()->dbeEncNone, "20"},
                                                      {info()->dbeEncLight, "40"},
                                                      {info()->dbeEncMed, "60"},
                                                      {info()->dbeEncHvy, "120"},
                                                      {info()->dbeEncXHvy, "200"}};
    for (const auto& [label, text] : limits)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();

    const struct {
        int rocks;
        int level;
        int top;
    } loads[] = {{0, 0, 59}, {30, 1, 77}, {50, 2, 95}, {100, 3, 113}, {150, 4, 131}, {500, 5, 131}};
    for (const auto& load : loads) {
        SCOPED_TRACE(load.rocks);
        change([&load](TPC& pc) {
            pc.Possessions.Clear();
            if (load.rocks > 0)
                pc.Possessions.Add(1, true, true, false, 0, false, 0, load.rocks, 0, QString());
        });
        ASSERT_EQ(window->PC().EncumbranceLevel(), load.level);
        EXPECT_EQ(info()->shpSelected->y(), load.top);
        EXPECT_EQ(TfrmAdditionalInfo::SelectedTop(load.level), load.top);
    }
    // A heavier load slows the character down.
    EXPECT_EQ(info()->dbeMove->text(), QString::number(window->PC().Move()));
}

TEST_F(SideWindows, TheRaceListHoldsOnlyRacesByNameAndMovesNoCursor) {
    buildSetting();
    SettingBuilder().addRows("Default", "pcinfo", {"Code", "Name", "UseAsRace", "UseAsTemplate"},
                             {{1, "Zebra-folk", true, false},
                              {2, "Hero", false, false},
                              {3, "elf", true, false},
                              {4, "Mercenary", false, true},
                              {5, "Dwarf", true, false},
                              {6, "Elf", true, false}});
    open();
    TableCursor& work = *dm->workPCinfo;
    ASSERT_TRUE(work.locate(QStringLiteral("Code"), 4));
    const QList<NamedCode> races = CharacterRows(dm->dbQIRO()).RaceList();
    EXPECT_EQ(races, (QList<NamedCode>{{"Dwarf", 5}, {"elf", 3}, {"Elf", 6}, {"Zebra-folk", 1}}));
    EXPECT_EQ(work.asInt(QStringLiteral("Code")), 4);
    EXPECT_FALSE(work.eof());
}

TEST_F(SideWindows, QuickRollShowsTheFacesAndTheirSumAndRollsOnceWhenCreated) {
    buildCharacter();
    open();
    createSideWindows({6, 5, 4});
    EXPECT_EQ(dice.rolls, 3);
    EXPECT_TRUE(roll()->rb3d6->isChecked());
    EXPECT_EQ(roll()->lblResult->text(), "6+5+4=15");
    EXPECT_EQ(roll()->LastTotal(), 15);

    const struct {
        QRadioButton* dice;
        QList<int> faces;
        QString text;
        int total;
    } rolls[] = {
        {roll()->rb1d6, {4}, "4", 4},
        {roll()->rb2d6, {2, 5}, "2+5=7", 7},
        {roll()->rb3d6, {1, 2, 3}, "1+2+3=6", 6},
    };
    for (const auto& r : rolls) {
        SCOPED_TRACE(r.text.toStdString());
        r.dice->setChecked(true);
        dice.queue(r.faces);
        QTest::mouseClick(roll()->bbQuickRoll, Qt::LeftButton);
        EXPECT_EQ(roll()->lblResult->text(), r.text);
        EXPECT_EQ(roll()->LastTotal(), r.total);
        EXPECT_TRUE(dice.script.isEmpty());
    }

    // Copy puts the last total on the clipboard, without rolling.
    QGuiApplication::clipboard()->clear();
    roll()->Copy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "6");
    EXPECT_EQ(roll()->Copy1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

TEST_F(SideWindows, CtrlQRollsAndCopiesWithTheQuickRollWindowHidden) {
    buildCharacter();
    ini().writeBool("Windows", "QuickRoll", false);
    open();
    showActive();
    createSideWindows({3, 3, 3});
    ASSERT_FALSE(roll()->isVisible());
    EXPECT_EQ(window->QuickDiceRollAndCopy1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    QGuiApplication::clipboard()->clear();
    dice.queue({2, 6, 1});
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(roll()->lblResult->text(), "2+6+1=9");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "9");
    EXPECT_FALSE(roll()->isVisible());
    // The main window is still open: Ctrl+Q is not the quit key here.
    EXPECT_TRUE(window->isVisible());

    // Ctrl+Q works in the quick-roll window too, as its note says.
    window->QuickRoll1->setChecked(true);
    roll()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(roll()));
    dice.queue({1, 2, 4});
    QTest::keyClick(roll(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(roll()->lblResult->text(), "1+2+4=7");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "7");
}

// A side window whose font fitting the test drives with its own texts.
class FittedWindow : public SideWindow {
public:
    FittedWindow() : SideWindow(QStringLiteral("frmFitted"), QStringLiteral("Fitted"), QSize(200, 100)) {}
    using SideWindow::fitFont;
};

bool allFit(double points, const QList<std::pair<QString, int>>& texts) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    const QFontMetrics metrics(font);
    for (const auto& [text, width] : texts)
        if (metrics.horizontalAdvance(text) > width)
            return false;
    return true;
}

// The fitted size is the largest of the window's own size and the half points below it, down to 7, at which every
// text fits its width; 7 points when none does. Widths are taken from the texts at chosen sizes, so that the table
// holds whatever fonts the machine has.
TEST(SideWindowFont, TheFontTakesTheLargestHalfPointSizeAtWhichEveryTextFits) {
    const QFont saved = QApplication::font();
    struct Case {
        double start;
        double widthAt; // the texts' widths are those at this size (0: one pixel, nothing fits)
    };
    const Case cases[] = {{9, 9}, {9, 8.5}, {12, 7.5}, {12, 9.5}, {16, 11}, {30, 12.5}, {30, 29.5}, {10, 0},
                          {7.5, 0}, {6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", widths at " << c.widthAt);
        QFont start = saved;
        start.setPointSizeF(c.start);
        QApplication::setFont(start);
        QList<std::pair<QString, int>> texts;
        for (const QString& text : {QStringLiteral("Disadvantages"), QStringLiteral("-999"),
                                    QStringLiteral("Use Control+Q to roll and copy")}) {
            QFont measured = start;
            measured.setPointSizeF(c.widthAt > 0 ? c.widthAt : c.start);
            texts.append({text, c.widthAt > 0 ? QFontMetrics(measured).horizontalAdvance(text) : 1});
        }
        double expected = c.start;
        while (!allFit(expected, texts) && expected - 0.5 >= 7)
            expected -= 0.5;
        FittedWindow window;
        window.fitFont(texts);
        EXPECT_DOUBLE_EQ(window.font().pointSizeF(), expected);
        if (c.widthAt > 0 && c.widthAt >= 7) {
            EXPECT_TRUE(allFit(window.font().pointSizeF(), texts));
        }
    }
    QApplication::setFont(saved);
}

} // namespace
