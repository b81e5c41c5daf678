/*
 * Tests the catalog lookups against a database that each test fills through the fixture's
 * insertRows. The lookups covered are codes found by name, names found by code, group members,
 * category, description and sources texts, and possession records, headings and weights. A test
 * inserts rows, often calls loadAll so that lists->GetSkill and lists->GetAdvDisad can return
 * entries, then compares what the lookups return. The fixture's ui collects messages, so a test
 * can check that a failed lookup reports and a successful one stays silent. Several tests change
 * rows with db->exec after loading to show which answers are read at call time and which come from
 * the loaded lists or from texts kept between HoldEntryTexts and ReleaseEntryTexts or
 * DropCatalogRows.
 */
#include "CatalogFixture.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/sql/Transaction.h"

#include "CaseTable.h"

#include <gtest/gtest.h>

using CatalogLookupsTest = CatalogFixture;

namespace {

// The description and the sources text of a catalog entry.
struct Texts {
    // Text that DescriptionText gives for the entry.
    QString description;
    // Text that SourcesText gives for the entry.
    QString sources;
    // The defaulted equality lets one EXPECT_EQ compare both texts at once, with a matching
    // description unable to hide a changed sources text.
    bool operator==(const Texts&) const = default;
    // GoogleTest finds PrintTo by argument-dependent lookup, so a failed comparison prints both
    // strings in quotes instead of raw bytes.
    friend void PrintTo(const Texts& texts, std::ostream* os) {
        *os << '"' << texts.description.toStdString() << "\" / \"" << texts.sources.toStdString() << '"';
    }
};

} // namespace

// Name lookups here ignore case, so "ACUTE VISION" matches both rows 3 and 4, and the expected 3
// rests on the tie rule in the case comment. "Climb" shows that a prefix does not match, and an
// empty name finds nothing.
TEST_F(CatalogLookupsTest, FindsAdvantagesAndSkillsByNameWithoutCase) {
    insertRows("advdisad", {"Code", "Name"}, {{3, "Acute Vision"}, {4, "acute vision"}, {5, "Luck"}});
    insertRows("skills", {"Code", "Name"}, {{7, "Climbing"}, {8, "Guns/TL"}, {9, "Driving/TL"}, {10, "driving"}});

    // -1 in either column means the name must not be found in that table.
    const struct {
        QString name;
        int advDisad;
        int skill;
    } cases[] = {
        {"ACUTE VISION", 3, -1},                                       // the first row in name order, ties by code
        {"luck", 5, -1},         {"climbing", -1, 7}, {"Guns", -1, 8}, // only the catalog name has "/TL"
        {"guns/tl", -1, 8},      {"Driving", -1, 10},                  // the name itself wins over the "/TL" form
        {"Climb", -1, -1},       {"", -1, -1},
    };
    // Each name is tried in both tables, so a name that exists only as a skill must give -1 as an
    // advantage, and the other way round.
    for (const auto& c : cases) {
        // Passing false asks for a silent miss, which the empty message list at the end checks
        // across all eight cases.
        EXPECT_EQ(lookups->FindAdvDisadCode(c.name, false), c.advDisad) << c.name.toStdString();
        EXPECT_EQ(lookups->FindSkillCode(c.name, false), c.skill) << c.name.toStdString();
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// With true a miss is reported. The advantage and skill messages differ in wording, and both quote
// the name in brackets.
TEST_F(CatalogLookupsTest, ReportsNamesNotFound) {
    insertRows("skills", {"Code", "Name"}, {{7, "Climbing"}});
    EXPECT_EQ(lookups->FindAdvDisadCode("Magery '3'", true), -1);
    EXPECT_EQ(lookups->FindSkillCode("Guns", true), -1);
    // A name that is found adds no message even with true, which is why exactly two messages are
    // expected.
    EXPECT_EQ(lookups->FindSkillCode("climbing", true), 7);
    EXPECT_EQ(ui.messages(), (QStringList{"Internal error: could not find Adv/Disad/Quirk code for [Magery '3']",
                                          "Could not find Skill code for [Guns]"}));
    // Only the first message's kind and buttons are checked, but the count proves that no extra
    // call was made.
    ASSERT_EQ(ui.calls.size(), 2);
    EXPECT_EQ(ui.calls[0].kind, Services::MessageKind::Error);
    EXPECT_EQ(ui.calls[0].buttons, Services::Buttons(Services::Button::Ok));
}

// Unlike the advantage and skill lookups, possession names and skill category names match
// case-sensitively: "broadsword" gives 2, "Broadsword" gives 1, and "SHIELD" matches nothing.
TEST_F(CatalogLookupsTest, PossessionAndSkillCategoryNamesMatchExactly) {
    insertRows("possessions", {"Code", "Name"}, {{1, "Broadsword"}, {2, "broadsword"}, {3, "Shield"}});
    EXPECT_EQ(lookups->FindPossessionCode("broadsword"), 2);
    EXPECT_EQ(lookups->FindPossessionCode("Broadsword"), 1);
    EXPECT_EQ(lookups->FindPossessionCode("SHIELD"), -1);

    insertRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "combat"}});
    insertRows("skills", {"Code", "Name", "CategoryCode"}, {{30, "Sword", 1}, {31, "Axe", 2}, {20, "Bow", 1}});
    // Skills come back sorted by name, so Bow (20) comes before Sword (30) even though it was
    // inserted later, and Axe is left out because it belongs to category 2.
    EXPECT_EQ(lookups->GetSkillsInCategory("Combat"), (QList<NamedCode>{{"Bow", 20}, {"Sword", 30}}));
    EXPECT_EQ(lookups->GetSkillsInCategory("combat"), (QList<NamedCode>{{"Axe", 31}}));
    // The uppercase form matches neither category row, so the list is empty rather than an error.
    EXPECT_TRUE(lookups->GetSkillsInCategory("COMBAT").isEmpty());
}

// A code with no row gives the fixed text "<<unknown>>", and this includes code 0.
TEST_F(CatalogLookupsTest, NamesByCode) {
    insertRows("skills", {"Code", "Name"}, {{7, "Climbing"}});
    insertRows("quirks", {"Code", "Name"}, {{2, "Hums"}});
    insertRows("possessioncategories", {"Code", "Type", "Name"}, {{5, 2, "Swords"}, {6, 1, "Helmets"}});
    EXPECT_EQ(lookups->GetSkillName(7), "Climbing");
    EXPECT_EQ(lookups->GetSkillName(8), "<<unknown>>");
    EXPECT_EQ(lookups->GetQuirkName(2), "Hums");
    EXPECT_EQ(lookups->GetQuirkName(0), "<<unknown>>");
    // The category is looked up by both its code and its item type, so row 5 of type 2 is found.
    EXPECT_EQ(lookups->GetPossessionCategoryName(5, 2), "Swords");
    // Only the categories of the possession's own item type count.
    EXPECT_EQ(lookups->GetPossessionCategoryName(6, 2), "<<unknown>>");
}

// Group lookups match the group name without case ("KNIGHT", "hero") and list members in the order
// of their item rows. Knight gives Shield (item 10), Sword (12), then 99 (13), not sorted by name.
// Skill 99 has no skills row but is still listed, with an empty name.
TEST_F(CatalogLookupsTest, GroupMembersInTheOrderAdded) {
    insertRows("skills", {"Code", "Name"}, {{1, "Sword"}, {2, "Shield"}, {3, "Bow"}});
    insertRows("advdisad", {"Code", "Name"}, {{4, "Luck"}, {5, "Toughness"}});
    insertRows("skillgroups", {"Code", "Description"}, {{1, "Knight"}, {2, "Archer"}});
    insertRows("skillgroupsitems", {"Code", "GroupCode", "SkillCode"},
               {{10, 1, 2}, {11, 2, 3}, {12, 1, 1}, {13, 1, 99}});
    insertRows("advdisadgroups", {"Code", "Description"}, {{1, "Hero"}});
    insertRows("advdisadgroupsitems", {"Code", "GroupCode", "AdvDisadCode"}, {{1, 1, 5}, {2, 1, 4}});
    // The lists must be loaded before GetSkill can return the Sword entry that InGroup is asked
    // about.
    loadAll();

    EXPECT_EQ(lookups->GetSkillGroupSkills("KNIGHT"), (QList<NamedCode>{{"Shield", 2}, {"Sword", 1}, {"", 99}}));
    EXPECT_TRUE(lookups->GetSkillGroupSkills("Squire").isEmpty());
    // Item rows 1 and 2 point at codes 5 and 4, so Toughness comes first even though Luck has the
    // lower code.
    EXPECT_EQ(lookups->GetAdvDisadGroupItems("hero"), (QList<NamedCode>{{"Toughness", 5}, {"Luck", 4}}));
    EXPECT_TRUE(lookups->GetAdvDisadGroupItems("Villain").isEmpty());

    // The lists take the code as a string.
    const auto sword = lists->GetSkill("1");
    EXPECT_TRUE(lookups->InGroup(*sword, "knight"));
    EXPECT_FALSE(lookups->InGroup(*sword, "Archer"));
    EXPECT_FALSE(lookups->InGroup(*sword, "Squire"));
}

// InGroup and CategoryName follow the database once LoadSkillList runs again. Deleting the group
// items and renaming the category before the reload changes both answers after it.
TEST_F(CatalogLookupsTest, GroupMembersAndCategoryNamesAreReadAgainAfterAListLoad) {
    insertRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}});
    insertRows("skills", {"Code", "Name", "CategoryCode"}, {{1, "Sword", 1}});
    insertRows("skillgroups", {"Code", "Description"}, {{1, "Knight"}});
    insertRows("skillgroupsitems", {"Code", "GroupCode", "SkillCode"}, {{10, 1, 1}});
    loadAll();
    const auto sword = lists->GetSkill("1");
    // These preconditions prove that the later false and "Melee" come from the changed rows, not
    // from a setup that never matched.
    ASSERT_TRUE(lookups->InGroup(*sword, "Knight"));
    ASSERT_EQ(lookups->CategoryName(*sword), "Combat");
    db->exec("DELETE FROM \"skillgroupsitems\"");
    db->exec("UPDATE \"skillcategories\" SET \"Name\" = 'Melee'");
    lists->LoadSkillList();
    EXPECT_FALSE(lookups->InGroup(*sword, "Knight"));
    EXPECT_EQ(lookups->CategoryName(*sword), "Melee");
}

// Category names come from the loaded lists, and descriptions and sources from the catalog rows.
TEST_F(CatalogLookupsTest, EntryTextsFromTheCatalog) {
    insertRows("advdisadcategories", {"Code", "Name"}, {{1, "Physical"}});
    insertRows("advdisad", {"Code", "Name", "CategoryCode", "Description"},
               {{4, "Toughness", 1, "Hard to hurt."}, {5, "Luck", 9, ""}});
    insertRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}});
    insertRows("skills", {"Code", "Name", "CategoryCode", "Description"}, {{7, "Sword", 1, "Blades."}});
    loadAll();

    const auto toughness = lists->GetAdvDisad("4");
    const auto luck = lists->GetAdvDisad("5");
    const auto sword = lists->GetSkill("7");
    EXPECT_EQ(lookups->CategoryName(*toughness), "Physical");
    // Luck's category code 9 has no row, which gives "<<unknown category>>", a different text from
    // the "<<unknown>>" of the name-by-code lookups.
    EXPECT_EQ(lookups->CategoryName(*luck), "<<unknown category>>");
    EXPECT_EQ(lookups->CategoryName(*sword), "Combat");
    EXPECT_EQ(lookups->DescriptionText(*toughness), "Hard to hurt.");
    EXPECT_EQ(lookups->DescriptionText(*luck), "");
    EXPECT_EQ(lookups->DescriptionText(*sword), "Blades.");

    // An entry whose row has gone since the lists were loaded.
    db->exec("DELETE FROM skills");
    // The rows are deleted after loadAll, so the entry objects still exist while their catalog
    // rows do not.
    db->exec("DELETE FROM advdisad WHERE Code = 4");
    // A missing row gives an empty description but an error text for the sources, so SourcesText
    // checks that the entry row exists before it reads any source rows.
    EXPECT_EQ(lookups->DescriptionText(*sword), "");
    EXPECT_EQ(lookups->SourcesText(*sword), "<<error: skill code 7 not found!>>");
    EXPECT_EQ(lookups->SourcesText(*toughness), "<<error: skill code 4 not found!>>");
    // Luck's row remains and it has no source rows, so its sources text is empty, not an error.
    EXPECT_EQ(lookups->SourcesText(*luck), "");
}

// A sources text joins one piece per source row with ", " and ends with ".", in source row code
// order. A page above zero adds " (p.N)", while page 0 or null adds nothing. A source code with no
// sources row gives "Unknown source code [N]".
TEST_F(CatalogLookupsTest, SourcesTextListsBooksPagesAndUnknownCodes) {
    insertRows("sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Arms"}});
    insertRows("skills", {"Code", "Name"}, {{7, "Sword"}, {8, "Bow"}, {9, "Axe"}});
    insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"},
               {{1, 7, 1, 45}, {2, 7, 3, 12}, {3, 7, 2, 0}, {4, 8, 2, QVariant()}, {5, 9, 5, 3}});
    insertRows("advdisad", {"Code", "Name"}, {{4, "Luck"}});
    insertRows("advdisadsources", {"Code", "AdvDisadCode", "SourceCode", "SourcePage"}, {{1, 4, 2, 101}});
    insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode", "SourcePage"},
               {{1, 6, 2, 8}, {2, 6, 1, 9}});
    loadAll();

    // Rows 1, 2 and 3 give Basic Set page 45, the unknown code 3 (its page 12 dropped), and Arms
    // page 0 with no page shown.
    EXPECT_EQ(lookups->SourcesText(*lists->GetSkill("7")), "Basic Set (p.45), Unknown source code [3], Arms.");
    EXPECT_EQ(lookups->SourcesText(*lists->GetSkill("8")), "Arms.");
    EXPECT_EQ(lookups->SourcesText(*lists->GetSkill("9")), "Unknown source code [5].");
    EXPECT_EQ(lookups->SourcesText(*lists->GetAdvDisad("4")), "Arms (p.101).");
    // Possession 6 has no possessions row, yet its text is built, so PossessionSourcesText reads
    // only the source rows.
    EXPECT_EQ(lookups->PossessionSourcesText(6), "Arms (p.8), Basic Set (p.9).");
    // A code with no source rows gives an empty text, without the final period.
    EXPECT_EQ(lookups->PossessionSourcesText(7), "");
}

// HoldEntryTexts reads the texts of the given skill and advantage codes once. Until
// ReleaseEntryTexts or DropCatalogRows, every DescriptionText and SourcesText for those codes
// returns the held text instead of reading the catalog again.
TEST_F(CatalogLookupsTest, HeldEntryTextsAreTheTextsTheQueriesGive) {
    insertRows("sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Arms"}});
    // A null description (Bow) and an empty one (Axe) both give "".
    insertRows("skills", {"Code", "Name", "Description"},
               {{7, "Sword", "Blades."}, {8, "Bow", QVariant()}, {9, "Axe", ""}, {10, "Gone", "Soon deleted."}});
    insertRows("advdisad", {"Code", "Name", "Description"}, {{4, "Luck", "Fortune."}, {5, "Toughness", QVariant()}});
    // Source rows of several entries interleaved, unknown books, pages null, 0 and set.
    insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"},
               {{1, 7, 1, 45}, {2, 8, 2, QVariant()}, {3, 7, 3, 12}, {4, 10, 1, 1}, {5, 7, 2, 0}, {6, 9, 5, 3}});
    // The advantage source rows are inserted with code 2 before code 1, yet the result lists Arms
    // (row 1) first, so the order follows row code, not insertion.
    insertRows("advdisadsources", {"Code", "AdvDisadCode", "SourceCode", "SourcePage"}, {{2, 4, 1, 9}, {1, 4, 2, 101}});
    // Many skills read at once, each with two source rows.
    QList<QVariantList> many;
    QList<QVariantList> manySources;
    // This gives 1200 extra skills, codes 100 to 1299, so the hold must cover far more codes than
    // one statement binds.
    for (int code = 100; code < 1300; ++code) {
        many << QVariantList{code, QStringLiteral("Skill %1").arg(code), QStringLiteral("Text %1").arg(code)};
        // For skill 101 the rows are 19899 (source 2 Arms, page 101 % 3 = 2) and 30101 (Basic Set,
        // page 7), giving "Arms (p.2), Basic Set (p.7)." as checked below.
        manySources << QVariantList{20000 - code, code, 2, code % 3} << QVariantList{30000 + code, code, 1, 7};
    }
    // The bulk inserts run in one transaction, committed before loadAll so the lists see the rows.
    Transaction inserts(*db);
    insertRows("skills", {"Code", "Name", "Description"}, many);
    insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, manySources);
    inserts.commit();
    loadAll();
    // A row gone since the lists were loaded.
    const auto gone = lists->GetSkill("10");
    // Skill 10 is deleted after the load, so its held text is expected to be the not-found error.
    db->exec("DELETE FROM skills WHERE Code = 10");

    QSet<int> skillCodes{7, 8, 9, 10};
    for (int code = 100; code < 1300; ++code)
        skillCodes.insert(code);
    const auto skillTexts = [&](int code) {
        // Code 10 always uses the entry taken before the delete.
        const auto skill = code == 10 ? gone : lists->GetSkill(QString::number(code));
        return Texts{lookups->DescriptionText(*skill), lookups->SourcesText(*skill)};
    };
    const auto advDisadTexts = [&](int code) {
        const auto entry = lists->GetAdvDisad(QString::number(code));
        return Texts{lookups->DescriptionText(*entry), lookups->SourcesText(*entry)};
    };
    // These texts are read before any hold and serve as the reference that held texts must equal.
    QHash<int, Texts> queried;
    for (int code : skillCodes)
        queried.insert(code, skillTexts(code));
    const Texts luck = advDisadTexts(4);
    const Texts toughness = advDisadTexts(5);
    // What is compared holds the cases set up.
    EXPECT_EQ(queried.value(7).sources, "Basic Set (p.45), Unknown source code [3], Arms.");
    EXPECT_EQ(queried.value(8), (Texts{"", "Arms."}));
    // Skill 10 still has a source row (row 4), yet it gets the error, because the missing entry
    // row is checked first.
    EXPECT_EQ(queried.value(10), (Texts{"", "<<error: skill code 10 not found!>>"}));
    EXPECT_EQ(queried.value(101), (Texts{"Text 101", "Arms (p.2), Basic Set (p.7)."}));
    EXPECT_EQ(luck, (Texts{"Fortune.", "Arms (p.101), Basic Set (p.9)."}));

    lookups->HoldEntryTexts(skillCodes, {4});
    EXPECT_TRUE(lookups->EntryTextsHeld());
    // From now on the held codes are not read again: a change to the catalog does not show until the release.
    db->exec("UPDATE skills SET Description = 'Changed'");
    db->exec("DELETE FROM skillsources");
    db->exec("UPDATE advdisad SET Description = 'Changed'");
    for (int code : skillCodes)
        EXPECT_EQ(skillTexts(code), queried.value(code)) << code;
    EXPECT_EQ(advDisadTexts(4), luck);
    // An entry not asked for is read as before.
    EXPECT_EQ(advDisadTexts(5), (Texts{"Changed", ""}));
    // Toughness's description was null, so before the change it read "", which differs from the
    // "Changed" read now.
    EXPECT_NE(toughness, advDisadTexts(5));

    lookups->ReleaseEntryTexts();
    EXPECT_FALSE(lookups->EntryTextsHeld());
    // After the release skill 7 reads its rows again: the changed description and, with all its
    // source rows deleted, an empty sources text.
    EXPECT_EQ(skillTexts(7), (Texts{"Changed", ""}));
    // Only skill sources were deleted, so advantage 4 keeps its sources text while taking the new
    // description.
    EXPECT_EQ(advDisadTexts(4), (Texts{"Changed", luck.sources}));

    // An edit of the catalog through the data module drops them too.
    lookups->HoldEntryTexts({7}, {});
    db->exec("UPDATE skills SET Description = 'Again' WHERE Code = 7");
    EXPECT_EQ(skillTexts(7).description, "Changed");
    // DropCatalogRows ends the hold as ReleaseEntryTexts does, so the next read shows "Again".
    lookups->DropCatalogRows();
    EXPECT_FALSE(lookups->EntryTextsHeld());
    EXPECT_EQ(skillTexts(7).description, "Again");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// LoadPossession fills each field of the record from the possessions row. Along the way it
// converts the stored cost, parses the parry text, and resolves category, skill and source names.
TEST_F(CatalogLookupsTest, LoadPossessionFillsTheRecord) {
    insertRows("skills", {"Code", "Name"}, {{7, "Broadsword"}});
    insertRows("sources", {"Code", "Name"}, {{1, "Arms"}});
    insertRows("possessioncategories", {"Code", "Type", "Name"}, {{3, 2, "Swords"}});
    insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode", "SourcePage"}, {{1, 12, 1, 4}});
    insertRows("possessions",
               {"Code",
                "Name",
                "ItemType",
                "Category",
                "TechLevel",
                "LegalityClass",
                "Cost",
                "CostPerShot",
                "Weight",
                "PD",
                "PD vs Impaling",
                "DR",
                "DR vs Impaling",
                "DmgType",
                "ParryModifier",
                "SnapShot",
                "Reach",
                "Accuracy",
                "HalfDamage",
                "MaxRange",
                "RateOfFire",
                "Shots",
                "MinimumStrengthRequired",
                "RecoilPenalty",
                "Covers",
                "RelatedSkillCode",
                "ThrowingSkillCode",
                "Description",
                "MALF"},
               {{12,   "Broadsword", 2,   3,  "3", "5", 5002500, "", 3.5,  0,  1,  0, 0, "sw+1 cut",
                 "-1", "0",          "1", "", "",  "",  "",      "", "10", "", "", 7, 0, "A long blade.",
                 ""}});
    loadAll();

    PossessionRecord record;
    // The record is filled in place, which the missing-code case below relies on to show that old
    // values are cleared.
    lookups->LoadPossession(12, record);
    EXPECT_EQ(record.Code, 12);
    EXPECT_EQ(record.Name, "Broadsword");
    EXPECT_EQ(record.ItemType, 2);
    EXPECT_EQ(record.Category, 3);
    // Category 3 is of type 2, the item's own type, so its name is found.
    EXPECT_EQ(record.CategoryName, "Swords");
    EXPECT_EQ(record.TechLevel, "3");
    EXPECT_EQ(record.LegalityClass, "5");
    // The stored 5002500 is in ten-thousandths (see the headings test), so it becomes 500.25.
    EXPECT_DOUBLE_EQ(record.Cost, 500.25);
    EXPECT_DOUBLE_EQ(record.Weight, 3.5);
    EXPECT_EQ(record.PDvsImpaling, 1);
    EXPECT_EQ(record.DmgType, "sw+1 cut");
    // The parry modifier is stored as the text "-1" and read back as the number -1.
    EXPECT_EQ(record.ParryModifier, -1);
    EXPECT_EQ(record.Reach, "1");
    EXPECT_EQ(record.MinimumStrengthRequired, "10");
    EXPECT_EQ(record.RelatedSkillCode, 7);
    EXPECT_EQ(record.RelatedSkillName, "Broadsword");
    EXPECT_EQ(record.ThrowingSkillCode, 0);
    // Throwing skill code 0 has no skills row, so it gets the unknown text rather than an empty
    // name.
    EXPECT_EQ(record.ThrowingSkillName, "<<unknown>>");
    EXPECT_EQ(record.Description, "A long blade.");
    // The sources text is built as PossessionSourcesText builds it: one row, Arms, page 4.
    EXPECT_EQ(record.SourcesText, "Arms (p.4).");
    EXPECT_TRUE(ui.messages().isEmpty());

    // A code that is not in the catalog empties the record and says so.
    lookups->LoadPossession(13, record);
    // The record still held the Broadsword values, so these checks show that a miss resets each
    // field instead of leaving the previous ones.
    EXPECT_EQ(record.Code, -1);
    EXPECT_TRUE(record.Name.isEmpty());
    EXPECT_TRUE(record.SourcesText.isEmpty());
    EXPECT_EQ(record.Cost, 0);
    EXPECT_EQ(ui.messages(), QStringList{"Could not find possession with code 13"});
}

// Many codes (more than the 999 values a statement of older engines binds) read at once give the records that reading
// each code alone gives, and read again after an edit they show it.
TEST_F(CatalogLookupsTest, LoadPossessionsReadsAtOnceWhatLoadPossessionReadsForEachCode) {
    // Skill 9 exists with a null name, which differs from a missing skill: it gives an empty name,
    // not "<<unknown>>".
    insertRows("skills", {"Code", "Name"}, {{7, "Broadsword"}, {8, "Throwing"}, {9, QVariant()}});
    insertRows("sources", {"Code", "Name"}, {{1, "Arms"}, {2, "Basic Set"}});
    // Category 5 has a null type, so it matches no item type, including item 14's type 0.
    insertRows("possessioncategories", {"Code", "Type", "Name"},
               {{3, 2, "Swords"}, {4, 1, "Helmets"}, {5, QVariant(), "Odd"}});
    const QStringList columns{"Code",
                              "Name",
                              "ItemType",
                              "Category",
                              "Cost",
                              "Weight",
                              "PD",
                              "PD vs Impaling",
                              "DR",
                              "DR vs Impaling",
                              "DmgType",
                              "ParryModifier",
                              "Covers",
                              "RelatedSkillCode",
                              "ThrowingSkillCode",
                              "Description",
                              "MALF"};
    // Skills that exist, are missing or have no name; categories of the item's type, of another type, of no type and
    // missing; parry modifiers that read and that do not.
    insertRows("possessions", columns,
               {{12, "Broadsword", 2, 3, 5002500, 3.5, 0, 1, 0, 0, "sw+1 cut", "-1", "", 7, 8, "A long blade.", ""},
                {13, "Helm", 1, 4, 1000000, 2, 3, 0, 4, 0, "", "x", "3-5", 99, 0, QVariant(), "crit"},
                {14, "Odd thing", 0, 5, 0, 0, 0, 0, 0, 0, QVariant(), QVariant(), QVariant(), 9, 7, "", ""},
                {15, "Sword helm", 2, 4, 10, 1, 1, 1, 1, 1, "", "2", "", 0, 0, "", ""},
                {16, "Lost kind", 3, 77, 10, 1, 1, 1, 1, 1, "", "", "", 0, 0, "", ""}});
    // Many possessions, each with sources whose rows interleave with the others'.
    QList<QVariantList> many;
    // These rows cover possession 12 with Basic Set page 4 (row 3) and Arms page 0 (row 4),
    // possession 13 with an unknown source and a null page, and possession 15.
    QList<QVariantList> sources{{3, 12, 2, 4}, {2, 13, 9, QVariant()}, {4, 12, 1, 0}, {1, 15, 1, 7}};
    // 5000 has no possessions row and must be left out of the batch result without a message.
    QSet<int> codes{12, 13, 14, 15, 16, 5000};
    for (int code = 100; code < 1300; ++code) {
        many << QVariantList{code, QStringLiteral("Item %1").arg(code), 4, 0, code, 1, 0, 0, 0, 0, "", "", "", 0, 0, "",
                             ""};
        // In this test source 1 is Arms and 2 is Basic Set. For item 100 the rows are 10200 (Arms,
        // page 100 % 5 = 0) and 19900 (Basic Set, page 1). Row code order then gives "Arms, Basic
        // Set (p.1).".
        sources << QVariantList{20000 - code, code, 2, 1} << QVariantList{10000 + 2 * code, code, 1, code % 5};
        codes.insert(code);
    }
    {
        // One write of the file for all the rows.
        Transaction writing(*db);
        insertRows("possessions", columns, many);
        insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode", "SourcePage"}, sources);
        writing.commit();
    }
    // The sources are read from the lists, so the lists are loaded after the inserts are
    // committed.
    loadAll();

    // Each batch record must equal what LoadPossession gives for the same code alone, using
    // PossessionRecord's equality.
    const auto expectEachAlone = [this, &codes](const QHash<int, PossessionRecord>& records) {
        // The 5 special items (12 to 16) plus the 1200 generated ones give 1205, since 5000 has no
        // row.
        EXPECT_EQ(records.size(), 1205);
        EXPECT_FALSE(records.contains(5000));
        for (int code : codes) {
            if (code == 5000)
                continue;
            PossessionRecord one;
            lookups->LoadPossession(code, one);
            EXPECT_TRUE(records.value(code) == one) << code << " " << records.value(code).SourcesText.toStdString()
                                                    << " / " << one.SourcesText.toStdString();
        }
    };
    QHash<int, PossessionRecord> records = lookups->LoadPossessions(codes);
    expectEachAlone(records);
    // The records compared hold what the cases above set up.
    EXPECT_EQ(records.value(12).SourcesText, "Basic Set (p.4), Arms.");
    EXPECT_EQ(records.value(12).ThrowingSkillName, "Throwing");
    EXPECT_EQ(records.value(13).RelatedSkillName, "<<unknown>>");
    EXPECT_EQ(records.value(13).CategoryName, "Helmets");
    EXPECT_EQ(records.value(14).RelatedSkillName, "");
    EXPECT_EQ(records.value(14).CategoryName, "<<unknown>>");
    EXPECT_EQ(records.value(15).CategoryName, "<<unknown>>");
    EXPECT_EQ(records.value(16).CategoryName, "<<unknown>>");
    EXPECT_EQ(records.value(100).SourcesText, "Arms, Basic Set (p.1).");
    EXPECT_EQ(records.value(101).SourcesText, "Arms (p.1), Basic Set (p.1).");
    EXPECT_EQ(records.value(1299).Name, "Item 1299");

    // An edit of a possession, its skill, its category and its sources shows in the next read, at once and alone.
    db->exec("UPDATE possessions SET Name = 'Longsword', PD = 2 WHERE Code = 12");
    db->exec("UPDATE skills SET Name = 'Knife' WHERE Code = 8");
    db->exec("UPDATE possessioncategories SET Name = 'Blades' WHERE Code = 3");
    // Only the Basic Set row of possession 12 had page 4, so its text changes from "(p.4)" to
    // "(p.5)".
    db->exec("UPDATE possessionsources SET SourcePage = 5 WHERE PossessionCode = 12 AND SourcePage = 4");
    // Item 1250 lies deep in the generated range, so an edit there must also show.
    db->exec("UPDATE possessions SET Weight = 9 WHERE Code = 1250");
    records = lookups->LoadPossessions(codes);
    expectEachAlone(records);
    EXPECT_EQ(records.value(12).Name, "Longsword");
    EXPECT_EQ(records.value(12).PD, 2);
    EXPECT_EQ(records.value(12).ThrowingSkillName, "Knife");
    EXPECT_EQ(records.value(12).CategoryName, "Blades");
    EXPECT_EQ(records.value(12).SourcesText, "Basic Set (p.5), Arms.");
    EXPECT_DOUBLE_EQ(records.value(1250).Weight, 9);
    EXPECT_TRUE(ui.messages().isEmpty());

    // Sources whose owner code has no index are read by the other way, to the same records.
    ASSERT_TRUE(db->findsRowsBy("possessionsources", "PossessionCode"));
    // The index names are gathered first and dropped afterwards, so the schema does not change
    // while the sqlite_master query is still stepping.
    QStringList sourceIndexes;
    db->eachRow("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'possessionsources'", {},
                [&sourceIndexes](const QSqlQuery& row) { sourceIndexes << row.value(0).toString(); });
    for (const QString& index : sourceIndexes)
        db->exec("DROP INDEX \"" + index + "\"");
    ASSERT_FALSE(db->findsRowsBy("possessionsources", "PossessionCode"));
    // These records already hold the edits above, so both ways must agree on the edited values
    // too.
    EXPECT_TRUE(lookups->LoadPossessions(codes) == records);

    // None asked, and only a code the catalog lacks.
    EXPECT_TRUE(lookups->LoadPossessions({}).isEmpty());
    // A code the catalog lacks is simply left out, and unlike LoadPossession no message is shown,
    // as the last check confirms.
    EXPECT_TRUE(lookups->LoadPossessions({5000}).isEmpty());
    EXPECT_TRUE(lookups->LoadPossessions({5000, 5001}).isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CatalogLookupsTest, PossessionHeadingsGiveNameTypeCostAndWeightOfTheCodesTheCatalogHolds) {
    // Costs are stored in ten-thousandths.
    insertRows("possessions", {"Code", "Name", "ItemType", "Cost", "Weight"},
               {{1, "Broadsword", 2, 10002500, 3.5}, {2, "Rope", 4, 1000, 0.25}});
    // Code 57 has no row and is left out, so only two headings come back.
    const auto headings = lookups->PossessionHeadings({1, 2, 57});
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings.value(1).Name, "Broadsword");
    EXPECT_EQ(headings.value(1).ItemType, 2);
    // 10002500 ten-thousandths make 1000.25.
    EXPECT_DOUBLE_EQ(headings.value(1).Cost, 1000.25);
    EXPECT_DOUBLE_EQ(headings.value(1).Weight, 3.5);
    // 1000 ten-thousandths make 0.1.
    EXPECT_DOUBLE_EQ(headings.value(2).Cost, 0.1);
    EXPECT_DOUBLE_EQ(headings.value(2).Weight, 0.25);
    EXPECT_FALSE(headings.contains(57));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CatalogLookupsTest, PossessionWeightsOfTheCodesTheCatalogHolds) {
    // Many codes read at once.
    QList<QVariantList> rows;
    QSet<int> codes;
    // Weight is code * 0.5, so code 501 weighs 250.5 and code 1200 weighs 600.
    for (int code = 1; code <= 1200; ++code) {
        rows << QVariantList{code, QStringLiteral("Item %1").arg(code), 4, code * 0.5};
        codes.insert(code);
    }
    Transaction writing(*db);
    insertRows("possessions", {"Code", "Name", "ItemType", "Weight"}, rows);
    writing.commit();
    // 5000 is added after the inserts and has no row, so 1200 weights are expected from 1201
    // codes.
    codes.insert(5000);

    const QHash<int, double> weights = lookups->PossessionWeights(codes);
    EXPECT_EQ(weights.size(), 1200);
    EXPECT_DOUBLE_EQ(weights.value(1), 0.5);
    EXPECT_DOUBLE_EQ(weights.value(501), 250.5);
    EXPECT_DOUBLE_EQ(weights.value(1200), 600);
    EXPECT_FALSE(weights.contains(5000));
    // An empty set gives an empty hash.
    EXPECT_TRUE(lookups->PossessionWeights({}).isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Possession records, weights and held entry texts read after any change of the catalog show it: made by this
// connection, by another connection to the same file, pending in a transaction and undone by its rollback, and after
// the lists were loaded again.
TEST_F(CatalogLookupsTest, RowsReadAfterEveryChangeShowIt) {
    insertRows("sources", {"Code", "Name"}, {{1, "Arms"}});
    insertRows("skills", {"Code", "Name", "Description"}, {{7, "Climbing", "Old"}});
    insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, {{1, 7, 1, 3}});
    insertRows("possessions", {"Code", "Name", "ItemType", "Weight"}, {{1, "Rope", 4, 2.0}});
    loadAll();
    // One snapshot of everything the test watches, compared as a whole so a stale field shows in
    // the failure.
    struct Seen {
        QString name;
        double weight = 0;
        QString description;
        QString sources;
        bool operator==(const Seen&) const = default;
    };
    // Each call holds skill 7's texts, reads them and releases them. The test thus shows that a
    // new hold reads the rows as they are at that moment, not as they were at an earlier hold.
    const auto seen = [this] {
        Seen now;
        PossessionRecord record;
        lookups->LoadPossession(1, record);
        now.name = record.Name;
        now.weight = lookups->PossessionWeights({1}).value(1);
        lookups->HoldEntryTexts({7}, {});
        const auto skill = lists->GetSkill("7");
        now.description = lookups->DescriptionText(*skill);
        now.sources = lookups->SourcesText(*skill);
        lookups->ReleaseEntryTexts();
        return now;
    };
    const Seen first{"Rope", 2.0, "Old", "Arms (p.3)."};
    EXPECT_EQ(seen(), first);
    // A second call with no change must give the same snapshot, so the hold and release leave
    // nothing behind.
    EXPECT_EQ(seen(), first) << "asked again, nothing changed";

    db->exec("UPDATE possessions SET Name = 'Cord', Weight = 3");
    db->exec("UPDATE skills SET Description = 'New'");
    const Seen changed{"Cord", 3.0, "New", "Arms (p.3)."};
    EXPECT_EQ(seen(), changed) << "written by this connection";

    {
        // The second connection is closed at the end of the block, before this connection reads
        // the weight.
        Database other(db->filePath());
        other.exec("UPDATE possessions SET Weight = 4");
    }
    EXPECT_EQ(seen().weight, 4.0) << "written by another connection";

    {
        // The transaction is never committed, so leaving the block rolls it back, as the check
        // after the block shows.
        Transaction transaction(*db);
        db->exec("UPDATE skillsources SET SourcePage = 9");
        // A read on the same connection sees the uncommitted page 9.
        EXPECT_EQ(seen().sources, "Arms (p.9).") << "pending in a transaction";
    }
    EXPECT_EQ(seen().sources, "Arms (p.3).") << "after the rollback";

    // The source's name comes from the lists: the new name shows once they are loaded again.
    db->exec("UPDATE sources SET Name = 'Armoury'");
    // The source name comes from the loaded lists, so renaming the row alone changes nothing.
    EXPECT_EQ(seen().sources, "Arms (p.3).");
    lists->LoadSourceList();
    EXPECT_EQ(seen().sources, "Armoury (p.3).") << "after the lists were loaded again";
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Only an optional minus sign followed by digits in the range -32768 to 32767 is read as a number.
// A plus sign, a leading space, slashes, letters, two signs, or a value out of range all give 0,
// as an empty text does.
TEST_F(CatalogLookupsTest, ParryModifierTexts) {
    const TextCase<int> cases[] = {{"", 0},          {"-2", -2},   {"2", 2},           {"+2", 0},
                                   {"0/-1", 0},      {"F", 0},     {"-5-3", 0},        {" 1", 0},
                                   {"32767", 32767}, {"32768", 0}, {"-32768", -32768}, {"99999999999", 0}};
    // Rows get codes 1 to 12 in case order.
    int code = 0;
    for (const auto& c : cases)
        insertRows("possessions", {"Code", "Name", "ParryModifier"}, {{++code, "Item", c.text}});
    // The counter restarts so that each case reads back the row inserted for it.
    code = 0;
    forEachCase(cases, [&](const auto& c) {
        PossessionRecord record;
        lookups->LoadPossession(++code, record);
        EXPECT_EQ(record.ParryModifier, c.expected);
    });
}
