/*
 * Tests the life of a character record against the fixture's database. Clear resets every stored
 * field to its default but keeps the handlers, the preferences and the last cost run's working
 * values. Reset and SaveIfModified save or ask through the services depending on AutoSave and the
 * user's answer. Load restores stored entry order, the race chain without loops, and template
 * lines. Saving fires events in a fixed order, and neither loading nor saving moves the shared
 * browse cursor. Tests create characters with newCharacter, seed rows with insertRows and read
 * back with rowsOf and columnOf.
 */
#include "CharacterFixture.h"

#include "datastore/sql/TableCursor.h"

namespace {

using namespace FixtureCatalog;

using CharacterLifecycle = CharacterFixture;

// Every field is first set away from its default so that each reset can be seen.
TEST_F(CharacterLifecycle, ClearGivesEveryFieldItsDefaultAndKeepsTheEventsAndPreferences) {
    ModelPreferences preferences;
    preferences.CheckDefaults = false;
    auto pc = newCharacter(preferences);
    int changes = 0;
    pc->OnChange = [&changes](TPC&) { ++changes; };
    pc->Code = 4;
    pc->Name = "X";
    pc->RaceCode = 9;
    pc->ST = pc->InPlayDX = pc->OriginalHT = 3;
    pc->PointTotal = pc->OriginalPointTotal = 5;
    pc->SocietyLiteracy = 0;
    pc->UnspentPoints = 0;
    pc->Money = 1;
    pc->TechLevel = 1;
    pc->HasCustomSTcost = true;
    pc->CustomSTcost = 4;
    pc->Annotate = true;
    pc->SkillsCostCache = 10;
    pc->TotalCost = 55;
    pc->Breakdown = {"kept"};
    pc->TemplatePicks = pc->TemplateGroups = pc->UserValues = {"x"};
    pc->Skills.Add({.code = "1", .level = 1});
    pc->AdvDisads.Add({.code = "1", .level = 1});
    pc->Quirks.Add(1, "q", false, 0);
    pc->Possessions.Add(1, false, false, false, 0, false, 0, 1, 0, "");
    // The flag is set so that Clear can be seen to clear it.
    pc->SetModified(true);

    // The time is taken 1 ms early so that EXPECT_GE holds even when Clear stamps the same
    // millisecond.
    const QDateTime beforeClear = QDateTime::currentDateTime().addMSecs(-1);
    pc->Clear();
    EXPECT_EQ(pc->Code, -1);
    EXPECT_TRUE(pc->Name.isEmpty());
    EXPECT_EQ(pc->RaceCode, -1);
    EXPECT_GE(pc->DateCreated, beforeClear);
    EXPECT_EQ(pc->LastModified, pc->DateCreated);
    // The defaults are: attributes 10, point totals 100, SocietyLiteracy 2, Money 1000, TechLevel
    // 7, and SkillsCostCache -1.
    EXPECT_EQ((QList<int>{pc->ST, pc->DX, pc->IQ, pc->HT, pc->InPlayDX, pc->OriginalHT}),
              (QList<int>{10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(pc->PointTotal, 100);
    EXPECT_EQ(pc->OriginalPointTotal, 100);
    EXPECT_EQ(pc->SocietyLiteracy, 2);
    EXPECT_FLOAT_EQ(pc->UnspentPoints, 100);
    EXPECT_DOUBLE_EQ(pc->Money, 1000);
    EXPECT_EQ(pc->TechLevel, 7);
    EXPECT_FALSE(pc->HasCustomSTcost);
    EXPECT_FLOAT_EQ(pc->CustomSTcost, 0);
    EXPECT_FALSE(pc->Annotate);
    EXPECT_FLOAT_EQ(pc->SkillsCostCache, -1);
    EXPECT_FALSE(pc->Modified());
    EXPECT_EQ(pc->Skills.Count() + pc->AdvDisads.Count() + pc->Quirks.Count() + pc->Possessions.Count(), 0);
    EXPECT_TRUE(pc->TemplatePicks.isEmpty() && pc->TemplateGroups.isEmpty() && pc->UserValues.isEmpty());
    // The working values of the last cost run are not part of the record.
    EXPECT_FLOAT_EQ(pc->TotalCost, 55);
    EXPECT_EQ(pc->Breakdown, QStringList({"kept"}));
    // The preference set before Clear survives it.
    EXPECT_FALSE(pc->Preferences().CheckDefaults);

    changes = 0;
    pc->SetModified(false);
    pc->SetModified(false);
    // SetModified(false) fires OnChange on every call, even when the flag is already false: two
    // calls give two events.
    EXPECT_EQ(changes, 2);
}

TEST_F(CharacterLifecycle, AModifiedCharacterIsSavedOnlyWithAutoSaveOrOnYes) {
    struct Case {
        bool autoSave;
        Services::Button answer;
        int questions;
        bool saved;
    };
    // Asking with Yes saves, asking with No discards, and auto-save saves without a question.
    const Case cases[] = {
        {false, Services::Button::Yes, 1, true},
        {false, Services::Button::No, 1, false},
        {true, Services::Button::No, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.autoSave ? "auto-save" : "asking") + " " + std::to_string(int(c.answer)));
        ModelPreferences preferences;
        preferences.AutoSave = c.autoSave;
        auto pc = newCharacter(preferences);
        pc->Name = "Reset me";
        pc->SetModified(true);
        // Earlier calls are dropped so that only Reset's messages are counted. answerNext scripts
        // the reply to its question.
        services.calls.clear();
        services.answerNext(c.answer);
        // A save inserts the new character, so a saved case ends with exactly one more pcinfo row.
        const int rowsBefore = rowsOf("pcinfo").size();
        pc->Reset();
        EXPECT_EQ(services.messages().size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(services.messages().first(), "Changes have been made.  Do you want to save them?");
            EXPECT_EQ(services.calls.first().kind, Services::MessageKind::Confirmation);
            EXPECT_EQ(services.calls.first().buttons, Services::Buttons(Services::Button::Yes) | Services::Button::No);
        }
        EXPECT_EQ(rowsOf("pcinfo").size(), rowsBefore + (c.saved ? 1 : 0));
        // Whether saved or not, Reset ends with a cleared, unmodified character.
        EXPECT_TRUE(pc->Name.isEmpty());
        EXPECT_FALSE(pc->Modified());
        // The auto-save case asks nothing and leaves its scripted answer unused, so it is dropped
        // before the next case.
        services.answers.clear();
    }
    // An unmodified character asks nothing.
    auto pc = newCharacter();
    services.calls.clear();
    pc->SaveIfModified();
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(CharacterLifecycle, LoadingAnUnknownCodeLeavesTheCharacterCleared) {
    auto pc = newCharacter();
    pc->Name = "Left over";
    pc->Skills.Add({.code = "1", .level = 1});
    // No row has this code. Load returns false and leaves the earlier name and skills cleared
    // rather than kept.
    EXPECT_FALSE(pc->Load(4711));
    EXPECT_EQ(pc->Code, -1);
    EXPECT_TRUE(pc->Name.isEmpty());
    EXPECT_EQ(pc->Skills.Count(), 0);
    EXPECT_FALSE(pc->Loading());
    EXPECT_FALSE(pc->Modified());
}

TEST_F(CharacterLifecycle, EntriesLoadInTheirStoredOrder) {
    insertRows("pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal"}, {{7, "Ordered", 10, 10, 10, 10, 100}});
    // Rows written in the order of their codes: the sort key decides, equal keys keep the written order.
    insertRows("pcskills", {"Code", "PCcode", "SkillCode", "Description", "CustomSortValue"},
               {{1, 7, kBrawling, "c", 5},
                {2, 7, kBrawling, "a", 3},
                {3, 7, kGuns, "b", 3},
                {4, 8, kGuns, "other character", 1},
                {5, 7, kFireball, "d", 9}});
    insertRows("pcquirks", {"Code", "PCcode", "Description", "CustomSortValue"},
               {{1, 7, "second", 2}, {2, 7, "first", 1}});
    auto pc = newCharacter();
    // Character 7's skills sort by CustomSortValue: a (3, written first), b (3), c (5), d (9). The
    // row for character 8 is skipped.
    ASSERT_TRUE(pc->Load(7));
    QStringList order;
    for (int i = 0; i < pc->Skills.Count(); ++i)
        order << pc->Skills.Items(i)->Description;
    EXPECT_EQ(order, QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(pc->Quirks.Items(0)->Description, "first");
    // A new entry goes after the largest stored key.
    EXPECT_EQ(pc->Skills.Items(pc->Skills.Add({.code = "1", .level = 1}))->CustomSortValue, 10);
}

TEST_F(CharacterLifecycle, ARaceIsLoadedWithItsCharacterButNotAppliedAgain) {
    // The race is saved first so that it has a Code the character can refer to.
    auto race = newCharacter();
    race->Name = "Dwarf";
    race->UseAsRace = true;
    race->ST = 12;
    race->DX = 9;
    race->Skills.Add({.code = QString::number(kBrawling), .level = 12});
    race->AdvDisads.Add({.code = QString::number(kAcuteHearing), .level = 2});
    race->SetModified(true);
    race->Save();

    auto pc = newCharacter();
    pc->Name = "Gimli";
    pc->RaceCode = race->Code;
    pc->ST = 14;
    pc->SetModified(true);
    QStringList events;
    pc->OnListsChanged = [&](TPC&) { events << "ListsChanged"; };
    pc->OnInserted = [&](TPC&) { events << "Inserted"; };
    pc->OnSaved = [&](TPC&) { events << "Saved"; };
    pc->OnChange = [&](TPC&) { events << "Change"; };
    events.clear();
    // Saving a new record fires ListsChanged, Inserted, Saved and Change, in that order.
    pc->Save();
    EXPECT_EQ(events, QStringList({"ListsChanged", "Inserted", "Saved", "Change"}));

    auto loaded = newCharacter();
    ASSERT_TRUE(loaded->Load(pc->Code));
    ASSERT_NE(loaded->Race(), nullptr);
    EXPECT_EQ(loaded->Race()->Code, race->Code);
    EXPECT_EQ(loaded->Race()->Name, "Dwarf");
    EXPECT_TRUE(loaded->Race()->UseAsRace);
    // The race comes with its own lists. Its ST and skills are not copied into the character,
    // which keeps ST 14 and no skills.
    EXPECT_EQ(loaded->Race()->Skills.Count(), 1);
    EXPECT_EQ(loaded->Race()->AdvDisads.Count(), 1);
    EXPECT_EQ(loaded->ST, 14);
    EXPECT_EQ(loaded->Skills.Count(), 0);
    EXPECT_FALSE(loaded->Race()->Modified());

    // Clear also drops the loaded race.
    loaded->Clear();
    EXPECT_EQ(loaded->Race(), nullptr);
}

TEST_F(CharacterLifecycle, RacesThatLeadBackToTheCharacterAreNotLoadedAgain) {
    // The races form a loop: 1 → 2 → 3 → 1. Row 4 names itself as its race.
    insertRows("pcinfo", {"Code", "Name", "RaceCode", "UseAsRace", "ST", "DX", "IQ", "HT", "PointTotal"},
               {{1, "A", 2, false, 10, 10, 10, 10, 100},
                {2, "B", 3, true, 10, 10, 10, 10, 100},
                {3, "C", 1, true, 10, 10, 10, 10, 100},
                {4, "Self", 4, true, 10, 10, 10, 10, 100}});
    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(1));
    ASSERT_NE(pc->Race(), nullptr);
    ASSERT_NE(pc->Race()->Race(), nullptr);
    EXPECT_EQ(pc->Race()->Race()->Code, 3);
    EXPECT_EQ(pc->Race()->Race()->RaceCode, 1);
    // C's race is 1, the character being loaded, so the chain stops at C.
    EXPECT_EQ(pc->Race()->Race()->Race(), nullptr);

    ASSERT_TRUE(pc->Load(4));
    EXPECT_EQ(pc->RaceCode, 4);
    // A record whose race is itself keeps its RaceCode but gets no race object.
    EXPECT_EQ(pc->Race(), nullptr);
}

TEST_F(CharacterLifecycle, ATemplateKeepsOneRowOfPickAndGroupLines) {
    auto pc = newCharacter();
    pc->Name = "Knight template";
    pc->UseAsTemplate = true;
    pc->TemplatePicks = {"[P:2] Brawling|Guns/TL", ""};
    pc->TemplateGroups = {"PS=11|12{Rifles}", "SS=", "BS=", "S=13"};
    pc->SetModified(true);
    pc->Save();
    // Picks are stored in one row as the lines joined with CRLF after each line, so the lines
    // "[P:2]…" and "" become "[P:2]…\r\n\r\n".
    EXPECT_EQ(columnOf("pctemplateinfo", "Picks", pc->Code), QVariantList({QString("[P:2] Brawling|Guns/TL\r\n\r\n")}));

    auto loaded = newCharacter();
    ASSERT_TRUE(loaded->Load(pc->Code));
    EXPECT_EQ(loaded->TemplatePicks, QStringList({"[P:2] Brawling|Guns/TL", ""}));
    EXPECT_EQ(loaded->TemplateGroups, QStringList({"PS=11|12{Rifles}", "SS=", "BS=", "S=13"}));

    loaded->TemplateGroups = QStringList({"PS=11"});
    loaded->TemplatePicks.clear();
    loaded->SetModified(true);
    loaded->Save();
    EXPECT_EQ(columnOf("pctemplateinfo", "Groups", pc->Code), QVariantList({QString("PS=11\r\n")}));
    const QVariantList picks = columnOf("pctemplateinfo", "Picks", pc->Code);
    ASSERT_EQ(picks.size(), 1);
    // An empty pick list is stored as NULL in the same row, not as an empty text or a missing row.
    EXPECT_TRUE(picks.first().isNull());

    // Lines of a record that is no template are neither written nor read.
    auto plain = newCharacter();
    plain->TemplatePicks = {"x"};
    plain->SetModified(true);
    plain->Save();
    EXPECT_TRUE(columnOf("pctemplateinfo", "Code", plain->Code).isEmpty());
    // A template row is added by hand to show that Load ignores it for a record that is not a
    // template.
    insertRows("pctemplateinfo", {"PCcode", "Picks"}, {{plain->Code, "y"}});
    ASSERT_TRUE(plain->Load(plain->Code));
    EXPECT_TRUE(plain->TemplatePicks.isEmpty());
}

TEST_F(CharacterLifecycle, LoadingAndSavingLeaveTheBrowseCursorOnItsRow) {
    insertRows("pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal"},
               {{1, "Arthur", 10, 10, 10, 10, 100}, {2, "Bedivere", 10, 10, 10, 10, 100}});
    // The browse cursor is placed on Arthur, whose code is 1.
    TableCursor& browse = *dm->tblPCinfo;
    browse.refresh();
    ASSERT_TRUE(browse.locate("Name", "Arthur"));
    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(2));
    // Loading Bedivere reads code 2 without moving the browse cursor off Arthur.
    EXPECT_EQ(browse.value("Code").toInt(), 1);

    pc->Name = "Bors";
    pc->SetModified(true);
    pc->Save();
    EXPECT_EQ(browse.value("Code").toInt(), 1);
    // The browse cursor shows the stored names.
    EXPECT_TRUE(browse.locate("Name", "Bors"));

    auto added = newCharacter();
    added->Name = "Gawain";
    added->SetModified(true);
    added->Save();
    // Inserting Gawain leaves the cursor on the renamed row and makes the count 3.
    EXPECT_EQ(browse.value("Name").toString(), "Bors");
    EXPECT_EQ(browse.recordCount(), 3);
}

} // namespace
