/*
 * Tests that the main window's quick-view commands open a modal summary view for the current
 * character, or for that character's race when it has one. The commands are run from the menu
 * action, the toolbar button and the click handler. runAndClose starts a 5 ms timer and then runs
 * the command, which blocks while the view is modal. Each tick looks for the active modal summary
 * view, records its caption, state section and first tree line, and accepts the view so the
 * command returns.
 */
#include "MainWindowFixture.h"

#include "model/TPC.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmFullSummary.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using MainWindowQuickView = MainWindowFixture;

// Runs the command and records the caption and section of the quick view it opens, closing it at once.
struct OpenedView {
    bool opened = false;
    QString caption;
    QString section;
    QString firstLine;
};

// If the command opens no view, no tick records anything, so the result keeps opened false and
// empty strings.
OpenedView runAndClose(const std::function<void()>& command) {
    OpenedView seen;
    // The view restores its placement (running pending events) before it is shown, so look for it until it is up.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&seen, &poll] {
        if (auto* view = qobject_cast<TfrmFullSummary*>(QApplication::activeModalWidget())) {
            seen.opened = true;
            seen.caption = view->windowTitle();
            seen.section = view->StateSection();
            // The first line is read only when the first top-level item has a child, so an empty
            // tree leaves firstLine empty.
            if (view->TreeView1->topLevelItemCount() > 0 && view->TreeView1->topLevelItem(0)->childCount() > 0)
                seen.firstLine = view->TreeView1->topLevelItem(0)->child(0)->text(0);
            // The timer stops before accept so that no later tick records the view a second time.
            poll.stop();
            view->accept();
        }
    });
    poll.start();
    command();
    // This stop matters when no view was found, so the timer cannot fire during a later call.
    poll.stop();
    return seen;
}

TEST_F(MainWindowQuickView, QuickViewPcShowsTheCurrentCharacterFromMenuAndToolbar) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    ASSERT_EQ(w.PC().Name, "Alpha");
    ASSERT_NE(w.QuickViewPC1, nullptr);
    EXPECT_EQ(w.QuickViewPC1->text(), "&Quick View PC");
    EXPECT_EQ(w.QuickViewRace1->text(), "Quick View &Race");

    OpenedView menu = runAndClose([&] { w.QuickViewPC1->trigger(); });
    EXPECT_TRUE(menu.opened);
    EXPECT_EQ(menu.caption, "Quick View PC: Alpha");
    EXPECT_EQ(menu.section, "QuickViewPC");
    EXPECT_EQ(menu.firstLine, "Name: Alpha");

    OpenedView button = runAndClose([&] { w.RzToolbar1->sbQuickView->click(); });
    EXPECT_TRUE(button.opened);
    EXPECT_EQ(button.caption, "Quick View PC: Alpha");
}

TEST_F(MainWindowQuickView, QuickViewRaceShowsTheRaceAndNothingWithoutOne) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    // The character has no race yet, so the command opens no view.
    EXPECT_FALSE(runAndClose([&] { w.QuickViewRace1->trigger(); }).opened);

    TPC race(w.DataModule());
    race.Name = "Korrin";
    race.UseAsRace = true;
    race.SetModified(true);
    race.Save();
    w.PC().SetRace(race.Code);
    OpenedView view = runAndClose([&] { w.QuickViewRace1Click(); });
    EXPECT_TRUE(view.opened);
    EXPECT_EQ(view.caption, "Quick View Race: Korrin");
    EXPECT_EQ(view.section, "QuickViewRace");
    EXPECT_EQ(view.firstLine, "Race: Korrin");
}

} // namespace
