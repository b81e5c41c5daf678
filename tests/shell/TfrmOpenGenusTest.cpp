/*
 * Tests the character/race/template explorer window against the five-row setting built in SetUp.
 * It checks which rows each kind toggle lists, the picture and columns of each row, and how header
 * clicks order the list. It also checks which view settings go to the ini file and come back when
 * the window is next created, and how a double click, Enter or Close ends the dialog. Each test
 * creates the window through open() once the database module has opened, and reads the list back
 * from the window's model through names() and indexOf().
 */
#include "shell/TfrmOpenGenus.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "shell/GenusIcons.h"
#include "shell/GenusListModel.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A setting with a character of each kind, a row that is race and template, and a row whose kind flags are NULL.
class Explorer : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows 2 and 3 are a plain race and a plain template, row 4 is both, and row 5 has NULL in
        // both flags. The tests below show that NULL flags count as a character, and that row 4 is
        // listed only when races and templates are both shown.
        SettingBuilder().addSetting("Default", "Default").addRows(
            "Default", "pcinfo", {"Code", "Name", "PlayerName", "GameName", "PointTotal", "UseAsRace", "UseAsTemplate"},
            {{1, "bob", "Zed", "Alpha", 100, false, false},
             {2, "Korrin", "adam", "Beta", 50, true, false},
             {3, "Guard", "Bea", "Gamma", 150, false, true},
             {4, "Hybrid", "Al", "Delta", 75, true, true},
             {5, "Nully", "Cy", "Eps", 10, QVariant(), QVariant()}});
        // The database module is created after the setting is written, so it opens these rows; the
        // assertion stops the test before any window is built on a failed open.
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
    }
    void TearDown() override {
        // The window is released before the database module, because open() built it on that
        // module's database.
        explorer.reset();
        dm.reset();
    }

    TfrmOpenGenus& open() {
        explorer = std::make_unique<TfrmOpenGenus>(dm->dbQIRO());
        return *explorer;
    }
    // The names in the shown order.
    QStringList names() const {
        QStringList list;
        // The model's row order is the shown order, so both helpers see the list as sorted at the
        // moment of the call.
        const GenusListModel& model = *explorer->Model();
        for (int i = 0; i < model.rowCount(); ++i)
            list << model.row(i).name;
        return list;
    }
    QModelIndex indexOf(const QString& name) const {
        const GenusListModel& model = *explorer->Model();
        for (int i = 0; i < model.rowCount(); ++i)
            if (model.row(i).name == name)
                return model.index(i, 0);
        // An invalid index comes back when no listed row has the name, for example after a toggle
        // has left it out.
        return {};
    }
    // Reads the file anew on each call, so a test sees whatever the window has written so far.
    static IniFile ini() { return IniFile::forBasePath(IniBasePath); }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmOpenGenus> explorer;
};

// QIcon has no equality comparison, so icons are compared as the 32 by 32 images they draw.
QImage pictureOf(const QIcon& icon) {
    return icon.pixmap(QSize(32, 32)).toImage();
}

TEST_F(Explorer, ListsEveryKindOrderedByNameWithTheKindsPicture) {
    TfrmOpenGenus& w = open();
    EXPECT_EQ(w.windowTitle(), "Character/Race/Template Explorer");
    // Names compare by character code, so every upper-case name comes before "bob".
    EXPECT_EQ(names(), QStringList({"Guard", "Hybrid", "Korrin", "Nully", "bob"}));
    const QStringList header = {"Name", "Game", "Author", "Points", "Code"};
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(w.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), header[c]);
    EXPECT_EQ(w.Model()->data(indexOf("bob").siblingAtColumn(2), Qt::DisplayRole).toString(), "Zed");
    // Column 4 shows the code, so bob's code 1 reads as "1".
    EXPECT_EQ(w.Model()->data(indexOf("bob").siblingAtColumn(4), Qt::DisplayRole).toString(), "1");

    const struct {
        const char* name;
        GenusIcons::Kind kind;
    } pictures[] = {{"bob", GenusIcons::Character},
                    {"Korrin", GenusIcons::Race},
                    {"Guard", GenusIcons::Template},
                    {"Hybrid", GenusIcons::Race},
                    {"Nully", GenusIcons::Character}};
    // Hybrid, which is both race and template, shows the race picture, and Nully, whose flags are
    // NULL, shows the character picture.
    for (const auto& p : pictures)
        EXPECT_EQ(pictureOf(w.Model()->data(indexOf(p.name), Qt::DecorationRole).value<QIcon>()),
                  pictureOf(GenusIcons::icon(p.kind)))
            << p.name;
    // These two checks keep the comparisons above meaningful; if every kind drew the same picture,
    // the loop would pass anyway.
    EXPECT_NE(pictureOf(GenusIcons::icon(GenusIcons::Character)), pictureOf(GenusIcons::icon(GenusIcons::Race)));
    EXPECT_NE(pictureOf(GenusIcons::icon(GenusIcons::Race)), pictureOf(GenusIcons::icon(GenusIcons::Template)));
}

TEST_F(Explorer, KindTogglesChooseTheRowsListed) {
    const struct {
        bool characters, races, templates;
        QStringList names;
    } cases[] = {
        {true, true, true, {"Guard", "Hybrid", "Korrin", "Nully", "bob"}},
        {true, false, false, {"Nully", "bob"}},
        {false, true, false, {"Korrin"}},
        {false, false, true, {"Guard"}},
        {false, true, true, {"Guard", "Hybrid", "Korrin"}},
        {true, true, false, {"Korrin", "Nully", "bob"}},
        {false, false, false, {}},
    };
    TfrmOpenGenus& w = open();
    // Fill() runs only after all three toggles are set, so each case is judged on its full
    // combination.
    for (const auto& c : cases) {
        w.Characters1->setChecked(c.characters);
        w.Races1->setChecked(c.races);
        w.Templates1->setChecked(c.templates);
        w.Fill();
        EXPECT_EQ(names(), c.names) << c.characters << c.races << c.templates;
    }
}

TEST_F(Explorer, ButtonAndMenuItemAreOneCommand) {
    TfrmOpenGenus& w = open();
    auto* racesButton = qobject_cast<QToolButton*>(w.tbExplorer->widgetForAction(w.Races1));
    ASSERT_NE(racesButton, nullptr);
    // The toolbar button drives the same action as the menu item, so turning races off drops
    // Korrin and Hybrid from the list.
    QTest::mouseClick(racesButton, Qt::LeftButton);
    EXPECT_FALSE(w.Races1->isChecked());
    EXPECT_EQ(names(), QStringList({"Guard", "Nully", "bob"}));
    w.Races1->trigger();
    EXPECT_TRUE(racesButton->isChecked());
    EXPECT_EQ(names().size(), 5);

    // List and Details are exclusive choices; List shows the icon page of the stacked widget in
    // list mode.
    w.List1->trigger();
    EXPECT_EQ(w.CurrentViewStyle(), TfrmOpenGenus::List);
    EXPECT_FALSE(w.Details1->isChecked());
    EXPECT_EQ(w.lvGenus->currentWidget(), w.lvIcons);
    EXPECT_EQ(w.lvIcons->viewMode(), QListView::ListMode);
    QTest::mouseClick(w.tbExplorer->widgetForAction(w.Details1), Qt::LeftButton);
    EXPECT_EQ(w.lvGenus->currentWidget(), w.lvDetails);
}

TEST_F(Explorer, ColumnClicksOrderAscendingAndAreStoredAtOnce) {
    TfrmOpenGenus& w = open();
    w.show();
    QHeaderView* header = w.lvDetails->header();
    auto click = [&](int column) {
        // Clicks the middle of the section in viewport coordinates, so the click lands on that
        // column even if the header is scrolled.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    // Points 10, 50, 75, 100 and 150 give Nully, Korrin, Hybrid, bob, Guard, and the column index
    // goes to the ini file at once.
    click(3);
    EXPECT_EQ(names(), QStringList({"Nully", "Korrin", "Hybrid", "bob", "Guard"}));
    EXPECT_EQ(ini().readInteger("CRTExplorer", "SortBy", -1), 3);
    // A second click on the same column keeps ascending order rather than reversing it.
    click(3);
    EXPECT_EQ(names(), QStringList({"Nully", "Korrin", "Hybrid", "bob", "Guard"}));
    // Authors Al, Bea, Cy, Zed and adam belong to Hybrid, Guard, Nully, bob and Korrin.
    click(2);
    // By character codes: upper-case initials come before lower-case ones.
    EXPECT_EQ(names(), QStringList({"Hybrid", "Guard", "Nully", "bob", "Korrin"}));
    EXPECT_EQ(ini().readInteger("CRTExplorer", "SortBy", -1), 2);

    // A kind toggle fills again and orders by name, leaving the stored column.
    w.Templates1->trigger();
    EXPECT_EQ(names(), QStringList({"Korrin", "Nully", "bob"}));
    EXPECT_EQ(ini().readInteger("CRTExplorer", "SortBy", -1), 2);
}

TEST_F(Explorer, PointsThatAreNoNumberCountZero) {
    GenusRows::Row hundred, fifty, text;
    hundred.pointTotal = "100";
    fifty.pointTotal = "50";
    text.pointTotal = "abc";
    EXPECT_TRUE(GenusListModel::lessThan(fifty, hundred, GenusListModel::PointsColumn));
    EXPECT_FALSE(GenusListModel::lessThan(hundred, fifty, GenusListModel::PointsColumn));
    // "abc" counts as 0, so it sorts before 50.
    EXPECT_TRUE(GenusListModel::lessThan(text, fifty, GenusListModel::PointsColumn));
}

TEST_F(Explorer, ViewKindsWidthsAndOrderComeBackAtTheNextCreation) {
    {
        TfrmOpenGenus& w = open();
        w.SmallIcons1->trigger();
        w.Characters1->trigger();
        w.lvDetails->header()->resizeSection(1, 123);
        // Emitting the header's signal directly stores the sort column without the window being
        // shown.
        w.lvDetails->header()->sectionClicked(3);
        // Destroying the window is what writes the view kind, the toggles and the column widths
        // checked below.
        explorer.reset();
    }
    const IniFile file = ini();
    EXPECT_TRUE(file.readBool("CRTExplorer", "ViewSmallIcons", false));
    EXPECT_FALSE(file.readBool("CRTExplorer", "ViewDetails", true));
    EXPECT_FALSE(file.readBool("CRTExplorer", "ShowCharacters", true));
    EXPECT_EQ(file.readInteger("CRTExplorer", "Col1Width", 0), 123);
    // The code column is stored with width 0 and comes back with that width below.
    EXPECT_EQ(file.readInteger("CRTExplorer", "Col4Width", -1), 0);

    TfrmOpenGenus& w = open();
    EXPECT_EQ(w.CurrentViewStyle(), TfrmOpenGenus::SmallIcons);
    EXPECT_TRUE(w.SmallIcons1->isChecked());
    EXPECT_FALSE(w.Characters1->isChecked());
    EXPECT_EQ(w.lvDetails->header()->sectionSize(1), 123);
    EXPECT_EQ(w.lvDetails->header()->sectionSize(4), 0);
    // Opened in the stored order: by points.
    EXPECT_EQ(names(), QStringList({"Korrin", "Hybrid", "Guard"}));
}

TEST_F(Explorer, DoubleClickOrEnterChoosesTheItemAndEmptySpaceChoosesNone) {
    TfrmOpenGenus& w = open();
    w.resize(700, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // Double clicking Guard's row accepts the dialog with Guard's code 3.
    const QRect guard = w.lvDetails->visualRect(indexOf("Guard"));
    QTest::mouseDClick(w.lvDetails->viewport(), Qt::LeftButton, {}, guard.center());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.ChosenCode(), 3);

    // Accepting hides the dialog, so it is shown again before each further case.
    w.show();
    w.lvDetails->setCurrentIndex(indexOf("Korrin"));
    w.lvDetails->setFocus();
    QTest::keyClick(w.lvDetails, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.ChosenCode(), 2);

    w.show();
    w.lvDetails->setCurrentIndex(indexOf("bob"));
    // This point lies in the viewport below the five rows. The dialog still accepts, but no code
    // is chosen even though bob is current.
    QTest::mouseDClick(w.lvDetails->viewport(), Qt::LeftButton, {},
                       QPoint(10, w.lvDetails->viewport()->height() - 5));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.ChosenCode(), -1);

    w.show();
    w.Close1->trigger();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(Explorer, TheStatusShowsTheCurrentItemsName) {
    TfrmOpenGenus& w = open();
    // The status text follows the current index as soon as it changes, with no click needed.
    w.lvDetails->setCurrentIndex(indexOf("Hybrid"));
    EXPECT_EQ(w.spStatus->text(), "Hybrid");
}

} // namespace
