#include "CharacterFixture.h"

#include "datastore/sql/DatabaseError.h"

namespace {

using namespace FixtureCatalog;

class CharacterLoadFaults : public CharacterFixture {
protected:
    // A stored character with one skill, one advantage, a quirk and a possession, saved through the model.
    int saveKnight() const {
        auto pc = newCharacter();
        pc->Name = "Knight";
        pc->ST = 13;
        pc->Skills.Add({.code = QString::number(kBrawling), .level = 12});
        pc->AdvDisads.Add({.code = QString::number(kAcuteHearing), .level = 2});
        pc->Quirks.Add(0, "Hums", false, 0);
        pc->Possessions.Add(kSword, true, false, false, 0, false, 0, 1, 0, "");
        pc->SetModified(true);
        pc->Save();
        return pc->Code;
    }
};

// A load that fails halfway (here: a field of the skills table is gone) passes the error on and leaves the character
// that was loaded before exactly as it was: name, lists, code and cost.
TEST_F(CharacterLoadFaults, ALoadThatFailsHalfwayLeavesThePreviousCharacter) {
    const int knight = saveKnight();
    insertRows("pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal"}, {{500, "Squire", 9, 9, 9, 9, 50}});
    insertRows("pcadvdisad", {"PCcode", "AdvDisadCode", "Level"}, {{500, kBadTemper, 1}});
    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(knight));
    const float costBefore = pc->GetTotalCost();
    QStringList events;
    pc->OnListsChanged = [&events](TPC&) { events << "ListsChanged"; };
    pc->OnChange = [&events](TPC&) { events << "Change"; };

    exec("ALTER TABLE \"pcskills\" DROP COLUMN \"Level\"");
    try {
        pc->Load(500);
        ADD_FAILURE() << "the load did not fail";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), "Field 'Level' not found in table 'pcskills'");
    }
    EXPECT_EQ(pc->Code, knight);
    EXPECT_EQ(pc->Name, "Knight");
    EXPECT_EQ(pc->ST, 13);
    ASSERT_EQ(pc->Skills.Count(), 1);
    EXPECT_EQ(pc->Skills.Items(0)->Level, 12);
    ASSERT_EQ(pc->AdvDisads.Count(), 1);
    EXPECT_EQ(pc->AdvDisads.Items(0)->Code, QString::number(kAcuteHearing));
    EXPECT_EQ(pc->Quirks.Count(), 1);
    EXPECT_EQ(pc->Possessions.Count(), 1);
    EXPECT_FALSE(pc->Modified());
    EXPECT_FLOAT_EQ(pc->GetTotalCost(), costBefore);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(services.messages().isEmpty());
}

// Stored values that do not read as their fields' kinds take their defaults instead of 0; one warning names each
// field once with the stored text, and the character is left modified so that the user sees the change before a save
// writes it.
TEST_F(CharacterLoadFaults, ValuesThatDoNotReadTakeTheirDefaultsAndAreReportedOnce) {
    insertRows("pcinfo",
               {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "TechLevel", "DateCreated", "UseInPlay",
                "InPlayST", "Money"},
               {{600, "Broken", "x", 12, 70000, 11, 1e300, "seven", "yesterday", "maybe", 15, "lots"}});
    insertRows("pcskills", {"PCcode", "SkillCode", "Level", "CustomSortValue"},
               {{600, kBrawling, "abc", 1}, {600, kGuns, 14, 2}, {600, kFireball, "1.5", 3}});
    insertRows("pcadvdisad", {"PCcode", "AdvDisadCode", "Level", "UsesCustomCost"},
               {{600, kAcuteHearing, 2, "\x01yes\xff"}});
    insertRows("pcpossessions", {"PCcode", "PossessionCode", "Quantity"}, {{600, kSword, "a few"}});
    // An untouched row of another character reads without a word.
    insertRows("pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal"}, {{601, "Fine", 9, 9, 9, 9, 50}});

    auto pc = newCharacter();
    QStringList events;
    pc->OnChange = [&events](TPC& c) { events << (c.Modified() ? "Change modified" : "Change"); };
    ASSERT_TRUE(pc->Load(600));
    EXPECT_EQ(pc->ST, 10);
    EXPECT_EQ(pc->DX, 12);
    EXPECT_EQ(pc->IQ, 10); // 70000 does not fit a 16-bit attribute
    EXPECT_EQ(pc->HT, 11);
    EXPECT_EQ(pc->PointTotal, 100);
    EXPECT_EQ(pc->TechLevel, 7);
    EXPECT_TRUE(pc->DateCreated.isValid());
    EXPECT_FALSE(pc->UseInPlay);
    EXPECT_EQ(pc->InPlayST, 15);
    EXPECT_DOUBLE_EQ(pc->Money, 1000);
    ASSERT_EQ(pc->Skills.Count(), 3);
    EXPECT_EQ(pc->Skills.Items(0)->Level, 1);
    EXPECT_EQ(pc->Skills.Items(1)->Level, 14);
    EXPECT_EQ(pc->Skills.Items(2)->Level, 1);
    ASSERT_EQ(pc->AdvDisads.Count(), 1);
    EXPECT_FALSE(pc->AdvDisads.Items(0)->UsesCustomCost);
    ASSERT_EQ(pc->Possessions.Count(), 1);
    EXPECT_DOUBLE_EQ(pc->Possessions.Items(0)->Quantity, 1);
    EXPECT_TRUE(pc->Modified());
    EXPECT_EQ(events, QStringList{"Change modified"});

    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Warning);
    EXPECT_EQ(services.calls.last().text,
              "Some values stored for \"Broken\" do not read as their fields' kinds. They were set to their "
              "defaults; check them and save to keep the change.\n\n"
              "Table 'pcinfo', field 'DateCreated': 'yesterday'\n"
              "Table 'pcinfo', field 'PointTotal': '1e+300'\n"
              "Table 'pcinfo', field 'ST': 'x'\n"
              "Table 'pcinfo', field 'IQ': '70000'\n"
              "Table 'pcinfo', field 'UseInPlay': 'maybe'\n"
              "Table 'pcinfo', field 'Money': 'lots'\n"
              "Table 'pcinfo', field 'TechLevel': 'seven'\n"
              "Table 'pcadvdisad', field 'UsesCustomCost': '\\x01yes\\u{FFFD}'\n"
              "Table 'pcskills', field 'Level': 'abc' (and 1 more rows)\n"
              "Table 'pcpossessions', field 'Quantity': 'a few'");

    // The save writes the defaults.
    pc->Save();
    EXPECT_EQ(scalar("SELECT ST FROM pcinfo WHERE Code = 600").toInt(), 10);
    EXPECT_EQ(scalar("SELECT PointTotal FROM pcinfo WHERE Code = 600").toInt(), 100);
    services.calls.clear();
    ASSERT_TRUE(pc->Load(600));
    EXPECT_FALSE(pc->Modified());
    ASSERT_TRUE(pc->Load(601));
    EXPECT_TRUE(services.messages().isEmpty());
}

} // namespace
