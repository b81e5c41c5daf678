/*
 * Tests the quick-view dialog, which lays out a character or a race as a tree of sections with
 * child lines. Each test runs on a small catalog setting with one skill and three advantages. A
 * test fills a TPC, hands it to the view with SetCharacter, then either shows the view or calls
 * Fill, and reads the tree back through children. The tests cover the layout for a character and
 * for a race, the race summary heading the advantage list, warnings for catalog codes that are
 * missing, the buttons and Escape, and a separate stored placement for each state section.
 */
#include "shell/TfrmFullSummary.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// These are the codes given to the catalog rows in SetUp. The tests add entries to characters by
// these codes, so the view can look up the names.
constexpr int kBrawling = 11;
constexpr int kAcuteHearing = 21;
constexpr int kBadTemper = 22;
constexpr int kLuck = 23;

class QuickView : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is written before TDM1 is made, so the data module opens on these catalogs.
        // The skill name is padded with blanks, and the view trims them to "Brawling".
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, {{kBrawling, " Brawling ", 1, "PE"}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                     {{kAcuteHearing, "Acute Hearing", 1, 2, true},
                      {kBadTemper, "Bad Temper", 1, -10, false},
                      {kLuck, "Luck", 1, 15, false}});
        dm = std::make_unique<TDM1>();
        // A fatal assertion in SetUp stops the test before its body runs if the data module failed
        // to open.
        ASSERT_FALSE(dm->DatabaseOpenFailed);
    }
    // Releases the data module before the fixture's other members are destroyed.
    void TearDown() override { dm.reset(); }

    // Adds an advantage entry by catalog code. The view prints the description in brackets and
    // then a signed level: Luck at 3 shows as "Luck (+3)". A level of 0 shows no number.
    static void addAdvantage(TPC& pc, int code, const QString& description, int level) {
        pc.AdvDisads.Add({.code = QString::number(code), .description = description, .level = level});
    }
    static void addSkill(TPC& pc, int code, int level) {
        pc.Skills.Add({.code = QString::number(code), .level = level});
    }
    // Every line of the tree: root texts, and children indented by two blanks.
    static QStringList lines(const TfrmFullSummary& view) {
        QStringList result;
        for (int i = 0; i < view.TreeView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* root = view.TreeView1->topLevelItem(i);
            result << root->text(0);
            for (int j = 0; j < root->childCount(); ++j)
                result << "  " + root->child(j)->text(0);
        }
        return result;
    }
    // Returns the child texts of the first top-level item whose text equals root. It returns an
    // empty list when no section has that name, so a missing section and an empty one compare
    // alike.
    static QStringList children(const TfrmFullSummary& view, const QString& root) {
        for (int i = 0; i < view.TreeView1->topLevelItemCount(); ++i)
            if (view.TreeView1->topLevelItem(i)->text(0) == root) {
                QStringList list;
                for (int j = 0; j < view.TreeView1->topLevelItem(i)->childCount(); ++j)
                    list << view.TreeView1->topLevelItem(i)->child(j)->text(0);
                return list;
            }
        return {};
    }

    // Each test gets its own data and program folders, plus a fake services object that records
    // every message for services.messages().
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
};

TEST_F(QuickView, ACharacterShowsItsInformationValuesAndEntries) {
    TPC pc(*dm);
    pc.Name = "Bob";
    pc.PlayerName = "Ann";
    pc.Description = "tall";
    pc.GameName = "Campaign";
    pc.PointTotal = 150;
    pc.ST = 12;
    pc.DateCreated = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
    addAdvantage(pc, kAcuteHearing, "left ear", -2);
    addAdvantage(pc, kLuck, "", 3);
    // A description made only of blanks counts as no description, and level 0 adds no number, so
    // this entry appears as just "Bad Temper".
    addAdvantage(pc, kBadTemper, "   ", 0);
    addSkill(pc, kBrawling, 12);
    // The modified flag is cleared here so the check at the end shows that reading the character
    // sets nothing modified.
    pc.SetModified(false);

    TfrmFullSummary view;
    view.SetCharacter(&pc);
    view.show();

    // Attributes that were not set show 10. The creation date uses the current locale's long date
    // format. A character that is not a template says so in its own line.
    EXPECT_EQ(children(view, "General Info"),
              QStringList({"Name: Bob", "Player: Ann", "Appearance: tall", "Game: Campaign",
                           "Creation Date: " + QLocale().toString(QDate(2026, 3, 4), QLocale::LongFormat),
                           "Do not use as Template", "Total Points: 150", "ST: 12", "DX: 10", "IQ: 10", "HT: 10"}));
    // The expected values are computed from the same character's own methods, so this pins only
    // the labels and the formatting; Speed and Fatigue go through FloatToText.
    EXPECT_EQ(children(view, "Additional Info"),
              QStringList({"Move: " + QString::number(pc.Move()), "Speed: " + FloatToText(pc.Speed()),
                           "Dodge: " + QString::number(pc.Dodge()), "Swim: " + QString::number(pc.Swim()),
                           "Fatigue: " + FloatToText(pc.Fatigue()), "Will: " + QString::number(pc.Will()),
                           "Hearing: " + QString::number(pc.Hearing()), "Vision: " + QString::number(pc.Vision()),
                           "Smelling: " + QString::number(pc.Smelling()),
                           "Tasting: " + QString::number(pc.Tasting())}));
    EXPECT_EQ(children(view, "Adv/Disad/Quirks"),
              QStringList({"Acute Hearing (left ear) (-2)", "Luck (+3)", "Bad Temper"}));
    EXPECT_EQ(children(view, "Skills"), QStringList({"Brawling (+12)"}));
    // A character's sections start collapsed, while every section of a race starts expanded.
    EXPECT_FALSE(view.TreeView1->topLevelItem(0)->isExpanded());
    // Reading the character, derived values included, changes nothing.
    EXPECT_FALSE(pc.Modified());
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(QuickView, ARaceShowsOnlyItsAttributeDifferencesAndIsExpanded) {
    TPC race(*dm);
    race.Name = "Korrin";
    race.UseAsRace = true;
    race.UseAsTemplate = true;
    race.PlayerName = "nobody";
    race.ST = 12;
    race.DX = 9;
    TfrmFullSummary view;
    view.SetCharacter(&race);
    // Fill builds the tree directly, without showing the dialog.
    view.Fill();
    const QStringList general = children(view, "General Info");
    // A race shows no player, game, template line or point total. It lists the name as "Race", the
    // appearance, the creation date, and then each attribute that differs from 10 as a signed
    // difference: ST 12 gives "ST+2" and DX 9 gives "DX-1".
    ASSERT_EQ(general.size(), 5);
    EXPECT_EQ(general[0], "Race: Korrin");
    EXPECT_EQ(general[1], "Appearance: ");
    EXPECT_TRUE(general[2].startsWith("Creation Date: "));
    EXPECT_EQ(general.mid(3), QStringList({"ST+2", "DX-1"}));
    // The derived-values section is still present for a race, but it has no lines.
    EXPECT_EQ(children(view, "Additional Info"), QStringList());
    for (int i = 0; i < view.TreeView1->topLevelItemCount(); ++i)
        EXPECT_TRUE(view.TreeView1->topLevelItem(i)->isExpanded()) << i;
    // A race gets three top-level sections, fewer than the four a character shows in the first
    // test.
    EXPECT_EQ(view.TreeView1->topLevelItemCount(), 3);
}

TEST_F(QuickView, ACharacterWithARaceListsTheRaceSummaryFirst) {
    auto race = std::make_unique<TPC>(*dm);
    race->Name = "Elf";
    race->UseAsRace = true;
    race->ST = 12;
    // The race is marked modified so that Save writes it and gives it the Code that SetRace then
    // refers to.
    race->SetModified(true);
    race->Save();
    TPC pc(*dm);
    pc.SetRace(race->Code);
    addAdvantage(pc, kLuck, "", 0);
    ASSERT_NE(pc.Race(), nullptr);
    TfrmFullSummary view;
    view.SetCharacter(&pc);
    view.Fill();
    // The race summary line comes before the character's own entries. Luck at level 0 shows no
    // number.
    EXPECT_EQ(children(view, "Adv/Disad/Quirks"), QStringList({pc.RaceSummary(), "Luck"}));
}

TEST_F(QuickView, AMissingCatalogCodeWarnsAndAddsNoLine) {
    TPC pc(*dm);
    addAdvantage(pc, 99, "", 1);
    addSkill(pc, 98, 10);
    addSkill(pc, kBrawling, 10);
    TfrmFullSummary view;
    view.SetCharacter(&pc);
    view.Fill();
    // Each missing code gives one warning, in order: advantages first, then skills. The entry with
    // the missing code is dropped, while valid entries still show.
    EXPECT_EQ(services.messages(),
              QStringList({"Warning: adv/disad code 99 not found.", "Warning: skill code 98 not found."}));
    // The last message is reported with the Error kind, even though its text begins with
    // "Warning".
    EXPECT_EQ(services.calls.at(services.calls.size() - 1).kind, Services::MessageKind::Error);
    EXPECT_EQ(children(view, "Adv/Disad/Quirks"), QStringList());
    EXPECT_EQ(children(view, "Skills"), QStringList({"Brawling (+10)"}));
}

TEST_F(QuickView, EscapeClosesWithOkAndTheButtonsExpandAndCollapse) {
    TPC pc(*dm);
    TfrmFullSummary view;
    view.SetCharacter(&pc);
    view.show();
    QTest::mouseClick(view.btnExpandAll, Qt::LeftButton);
    EXPECT_TRUE(view.TreeView1->topLevelItem(0)->isExpanded());
    QTest::mouseClick(view.btnCollapseAll, Qt::LeftButton);
    EXPECT_FALSE(view.TreeView1->topLevelItem(0)->isExpanded());
    // Escape closes the dialog as accepted, not as rejected.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

TEST_F(QuickView, EachSectionKeepsItsOwnPlacement) {
    {
        TfrmFullSummary view;
        // RestoreStateAs names the ini section that holds this dialog's placement. By the time the
        // block ends, the placement is stored under that section.
        view.RestoreStateAs("QuickViewPC");
        view.setGeometry(40, 50, 440, 430);
        view.show();
    }
    {
        TfrmFullSummary view;
        view.RestoreStateAs("QuickViewRace");
        view.setGeometry(70, 80, 460, 450);
        view.show();
    }
    // Each section keeps its own width, so the PC view and the race view, opened one after the
    // other, do not overwrite each other.
    const IniFile ini = IniFile::forBasePath(IniBasePath);
    EXPECT_EQ(ini.readInteger("QuickViewPC", "Width", 0), 440);
    EXPECT_EQ(ini.readInteger("QuickViewRace", "Width", 0), 460);
    TfrmFullSummary again;
    // A new dialog that restores the same section takes back the stored width and reports that
    // section as its own.
    again.RestoreStateAs("QuickViewPC");
    EXPECT_EQ(again.width(), 440);
    EXPECT_EQ(again.StateSection(), "QuickViewPC");
}

} // namespace
