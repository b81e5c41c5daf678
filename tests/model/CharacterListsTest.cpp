/*
 * Tests the list operations that the skill and advantage lists share, and those of the quirk list,
 * without any catalog or database. Entries are added through Add with designated arguments. The
 * tests then move, exchange, reorder, delete and look them up, and check codes, sort values and
 * fields. Helpers read a list back as comma-joined codes or descriptions, so each expected order
 * fits in one literal. The tests also pin down which operations keep an entry's CurrentDefault:
 * Reorder keeps it, while Move, Exchange and Assign clear it.
 */
#include "model/TAbilities.h"
#include "model/TPCQuirks.h"

#include "CaseTable.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The list operations that need no catalog, on the common base of the skill and advantage lists.
class PlainAbilities : public TAbilities {};

// Adds an entry at level 1 and returns its index; every other argument keeps its default.
int addCode(TAbilities& list, const QString& code, const QString& description = QString()) {
    return list.Add({.code = code, .description = description, .level = 1});
}

// The codes of the list in order, joined with ",".
QString codesOf(const TAbilities& list) {
    QStringList codes;
    for (int i = 0; i < list.Count(); ++i)
        codes << list.Items(i)->Code;
    return codes.join(',');
}

// Every field of the two entries but CurrentDefault is equal.
void expectSameFields(const TAbility& actual, const TAbility& expected) {
    EXPECT_EQ(actual.Code, expected.Code);
    EXPECT_EQ(actual.Description, expected.Description);
    EXPECT_EQ(actual.Level, expected.Level);
    EXPECT_EQ(actual.CostLevel, expected.CostLevel);
    EXPECT_EQ(actual.UsesCustomCost, expected.UsesCustomCost);
    EXPECT_EQ(actual.CustomCost, expected.CustomCost);
    EXPECT_EQ(actual.Cost, expected.Cost);
    EXPECT_EQ(actual.SuperPowerLevel, expected.SuperPowerLevel);
    EXPECT_EQ(actual.EnhancementsLimitations, expected.EnhancementsLimitations);
    EXPECT_EQ(actual.CustomDefault, expected.CustomDefault);
    EXPECT_EQ(actual.CustomModifier, expected.CustomModifier);
    EXPECT_EQ(actual.PreReqsChecked, expected.PreReqsChecked);
    EXPECT_EQ(actual.RacialSkillBonus, expected.RacialSkillBonus);
    EXPECT_EQ(actual.IgnoreDefaults, expected.IgnoreDefaults);
    EXPECT_EQ(actual.IgnoreModifiers, expected.IgnoreModifiers);
    EXPECT_EQ(actual.IgnorePreRequisites, expected.IgnorePreRequisites);
    EXPECT_EQ(actual.CustomSortValue, expected.CustomSortValue);
    EXPECT_EQ(actual.CustomName, expected.CustomName);
}

// An entry with every field set away from its default.
TAbility fullEntry() {
    TAbility entry;
    entry.Code = "7";
    entry.Description = "Dwarven";
    entry.Level = 3;
    entry.CostLevel = 2;
    entry.UsesCustomCost = true;
    entry.CustomCost = 1.5f;
    entry.Cost = 4;
    entry.SuperPowerLevel = 5;
    entry.EnhancementsLimitations = {"A{+10%}", "B{-5}"};
    entry.CustomDefault = "IQ-2";
    entry.CustomModifier = "Move+1";
    entry.PreReqsChecked = true;
    entry.RacialSkillBonus = true;
    entry.IgnoreDefaults = true;
    entry.IgnoreModifiers = true;
    entry.IgnorePreRequisites = true;
    entry.CustomSortValue = 8;
    entry.CustomName = "Mine";
    // CurrentDefault is set as well, so the tests can check that copies leave it out.
    entry.CurrentDefault = "IQ-2";
    return entry;
}

// Joins the quirk descriptions in list order with commas, as codesOf does for codes.
QString descriptionsOf(const TPCQuirks& quirks) {
    QStringList texts;
    for (int i = 0; i < quirks.Count(); ++i)
        texts << quirks.Items(i)->Description;
    return texts.join(',');
}

TEST(CharacterLists, AddFillsTheEntryFromItsArguments) {
    PlainAbilities list;
    const int index = list.Add({.code = "12",
                                .description = "Rifles",
                                .level = 14,
                                .superPowerLevel = 3,
                                .usesCustomCost = true,
                                .customCost = 2.5f,
                                .enhLimitsText = "Extra range{+20%}|Only at night{-25}",
                                .customDefault = "DX-4",
                                .customModifier = "Stealth+1",
                                .ignoreDefaults = true,
                                .ignorePreRequisites = true});
    // The first entry of an empty list lands at index 0.
    ASSERT_EQ(index, 0);
    const TAbility& entry = *list.Items(index);
    EXPECT_EQ(entry.Code, "12");
    EXPECT_EQ(entry.Description, "Rifles");
    EXPECT_EQ(entry.Level, 14);
    // CostLevel starts equal to Level, while Cost stays 0 because Add computes no cost.
    EXPECT_EQ(entry.CostLevel, 14);
    EXPECT_EQ(entry.SuperPowerLevel, 3);
    EXPECT_TRUE(entry.UsesCustomCost);
    EXPECT_FLOAT_EQ(entry.CustomCost, 2.5f);
    EXPECT_FLOAT_EQ(entry.Cost, 0);
    // The text is split at each | into one line per enhancement or limitation, each kept verbatim.
    EXPECT_EQ(entry.EnhancementsLimitations, QStringList({"Extra range{+20%}", "Only at night{-25}"}));
    EXPECT_EQ(entry.CustomDefault, "DX-4");
    EXPECT_EQ(entry.CustomModifier, "Stealth+1");
    EXPECT_TRUE(entry.IgnoreDefaults);
    // Arguments that were not passed leave IgnoreModifiers, RacialSkillBonus and PreReqsChecked
    // false, and CustomName and CurrentDefault empty.
    EXPECT_FALSE(entry.IgnoreModifiers);
    EXPECT_TRUE(entry.IgnorePreRequisites);
    EXPECT_FALSE(entry.RacialSkillBonus);
    EXPECT_FALSE(entry.PreReqsChecked);
    EXPECT_TRUE(entry.CustomName.isEmpty());
    EXPECT_TRUE(entry.CurrentDefault.isEmpty());

    // An empty enhancement/limitation text leaves one empty line.
    const TAbility& plain = *list.Items(addCode(list, "13"));
    EXPECT_EQ(plain.EnhancementsLimitations, QStringList({""}));
}

TEST(CharacterLists, NewEntriesTakeTheNextSortValueInEveryKindOfList) {
    PlainAbilities abilities;
    TPCQuirks quirks;
    // Sort values start at 2 on an empty list and rise by one for each entry added.
    EXPECT_EQ(abilities.Items(addCode(abilities, "1"))->CustomSortValue, 2);
    EXPECT_EQ(abilities.Items(addCode(abilities, "2"))->CustomSortValue, 3);
    EXPECT_EQ(quirks.Items(quirks.Add(1, "Hums", false, 0))->CustomSortValue, 2);

    // Keys set by loading count: the largest is taken, whatever its position.
    abilities.Items(0)->CustomSortValue = 9;
    abilities.Items(1)->CustomSortValue = 5;
    // With 9 and 5 present, the new entry takes 9 + 1 = 10.
    EXPECT_EQ(abilities.Items(addCode(abilities, "3"))->CustomSortValue, 10);
    quirks.Items(0)->CustomSortValue = -4;
    // With the only quirk at -4, the new one gets 2, the same as on an empty list.
    EXPECT_EQ(quirks.Items(quirks.Add(2, "Whistles", false, 0))->CustomSortValue, 2);
}

TEST(CharacterLists, IndexesOutsideTheListReadNothingAndChangeNothing) {
    PlainAbilities list;
    for (const char* code : {"a", "b", "c"})
        addCode(list, code);
    // -1 lies below the list, and 3 and 100 lie past its end. Every call with such an index must
    // return without reading, reordering or removing anything.
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.Items(index), nullptr);
        list.Delete(index);
        list.Move(index, 0);
        list.Move(0, index);
        list.Exchange(index, 1);
        list.Exchange(1, index);
        EXPECT_EQ(codesOf(list), "a,b,c");
    }
    // The quirk list keeps the same rule: a bad index in Delete or Move leaves its single quirk in
    // place.
    TPCQuirks quirks;
    quirks.Add(1, "Hums", false, 0);
    quirks.Delete(-1);
    quirks.Delete(1);
    quirks.Move(-1, 0);
    EXPECT_EQ(quirks.Count(), 1);
    EXPECT_EQ(quirks.Items(1), nullptr);
}

TEST(CharacterLists, MoveAndExchangeReorderTheEntries) {
    struct Case {
        const char* operation; // "move" or "exchange"
        int first;
        int second;
        const char* order;
    };
    // Move takes the entry out at the first index and inserts it at the second, so moving 0 to 3
    // in a,b,c,d gives b,c,d,a. Exchange swaps the two entries, and equal indexes change nothing.
    const Case cases[] = {
        {"move", 0, 3, "b,c,d,a"}, {"move", 3, 0, "d,a,b,c"},     {"move", 1, 2, "a,c,b,d"},
        {"move", 2, 2, "a,b,c,d"}, {"exchange", 0, 3, "d,b,c,a"}, {"exchange", 2, 2, "a,b,c,d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.first) + " " + std::to_string(c.second));
        PlainAbilities list;
        for (const char* code : {"a", "b", "c", "d"})
            addCode(list, code);
        if (QString(c.operation) == "move")
            list.Move(c.first, c.second);
        else
            list.Exchange(c.first, c.second);
        EXPECT_EQ(codesOf(list), c.order);
    }
}

TEST(CharacterLists, ReorderPutsTheSameEntriesIntoANewOrderOrChangesNothing) {
    // Each element of the order is the old index of the entry that goes to that position, so
    // {2,0,3,1} gives c,a,d,b. An order of the wrong length, with a repeat, or with an index
    // outside 0..3 is refused with false and leaves the list as it was.
    const struct {
        std::vector<int> order;
        bool done;
        const char* codes;
    } cases[] = {
        {{2, 0, 3, 1}, true, "c,a,d,b"}, {{0, 1, 2, 3}, true, "a,b,c,d"}, {{3, 2, 1, 0}, true, "d,c,b,a"},
        {{0, 1, 2}, false, "a,b,c,d"},   {{0, 0, 1, 2}, false, "a,b,c,d"}, {{0, 1, 2, 4}, false, "a,b,c,d"},
        {{-1, 1, 2, 3}, false, "a,b,c,d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        PlainAbilities list;
        for (const char* code : {"a", "b", "c", "d"})
            addCode(list, code);
        // The first entry is marked so it can be followed to wherever it lands.
        TAbility* const first = list.Items(0);
        first->PreReqsChecked = true;
        first->CurrentDefault = "DX-4";
        EXPECT_EQ(list.Reorder(c.order), c.done);
        EXPECT_EQ(codesOf(list), c.codes);
        // The entry keeps every field, the checked prerequisites and its default among them.
        const int moved = int(std::find(c.order.begin(), c.order.end(), 0) - c.order.begin());
        const TAbility* a = list.Items(c.done ? moved : 0);
        // The pointer must match, because Reorder moves the entry objects themselves.
        EXPECT_EQ(a, first);
        EXPECT_TRUE(a->PreReqsChecked);
        EXPECT_EQ(a->CurrentDefault, "DX-4");
    }
}

TEST(CharacterLists, MovedAndExchangedAbilitiesKeepTheirFieldsButLoseTheirCurrentDefault) {
    PlainAbilities list;
    addCode(list, "a");
    addCode(list, "b");
    const TAbility full = fullEntry();
    list.Items(1)->Assign(full);
    list.Items(1)->CurrentDefault = "IQ-2";

    // After the move, entry 0 has every field of full but an empty CurrentDefault.
    list.Move(1, 0);
    expectSameFields(*list.Items(0), full);
    EXPECT_TRUE(list.Items(0)->CurrentDefault.isEmpty());

    list.Items(0)->CurrentDefault = "IQ-2";
    list.Items(1)->CurrentDefault = "DX";
    // Move left 7,a, so the swap gives a,7. It clears the CurrentDefault of both entries, not only
    // the one that was set.
    list.Exchange(0, 1);
    EXPECT_EQ(codesOf(list), "a,7");
    expectSameFields(*list.Items(1), full);
    EXPECT_TRUE(list.Items(0)->CurrentDefault.isEmpty());
    EXPECT_TRUE(list.Items(1)->CurrentDefault.isEmpty());
}

TEST(CharacterLists, SetCodeClearsTheCheckedPrerequisitesOnlyForAnotherCode) {
    TAbility entry;
    entry.SetCode("12");
    entry.PreReqsChecked = true;
    // Setting the same code again keeps the checked flag; only a different code resets it.
    entry.SetCode("12");
    EXPECT_TRUE(entry.PreReqsChecked);
    entry.SetCode("13");
    EXPECT_EQ(entry.Code, "13");
    EXPECT_FALSE(entry.PreReqsChecked);
}

TEST(CharacterLists, AssignCopiesEveryFieldButTheCurrentDefault) {
    const TAbility source = fullEntry();
    TAbility target;
    target.CurrentDefault = "DX";
    // Neither value survives: the target's own DX is cleared and the source's IQ-2 is not copied.
    target.Assign(source);
    expectSameFields(target, source);
    EXPECT_TRUE(target.CurrentDefault.isEmpty());
}

TEST(CharacterLists, LookupByCodeAndDescription) {
    PlainAbilities list;
    // The entries are 0: 12 Sailing, 1: 12 with no description, 2: 120 Boats, 3: 12 with " boats
    // ".
    addCode(list, "12", "Sailing");
    addCode(list, "12", "");
    addCode(list, "120", "Boats");
    addCode(list, "12", " boats ");
    struct Case {
        const char* code;
        const char* description;
        int byCode;
        int byCodeAndDescription;
    };
    // A code must match as a whole string, so 1, 012 and an empty code find nothing and 12 never
    // finds 120. A blank description, even one of spaces, gives the first entry of the code. Any
    // other description matches trimmed and in any case, so BOATS finds entry 3, while Ships gives
    // -1 although the code exists.
    const Case cases[] = {
        {"12", "", 0, 0},    {"12", "   ", 0, 0},    {"12", "BOATS", 0, 3},  {"12", "sailing ", 0, 0},
        {"120", "", 2, 2},   {"120", "boats", 2, 2}, {"12", "Ships", 0, -1}, {"1", "", -1, -1},
        {"012", "", -1, -1}, {"", "", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " / " + c.description);
        EXPECT_EQ(list.IndexOfCode(c.code), c.byCode);
        EXPECT_EQ(list.IndexOfCodeAndDescription(c.code, c.description), c.byCodeAndDescription);
    }
}

// The first entry of the code and every entry of it, by walking the list.
int firstOfCode(const TAbilities& list, const QString& code) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Code == code)
            return i;
    return -1;
}

TEST(CharacterLists, LookupsByCodeFollowEveryChangeOfTheList) {
    PlainAbilities list;
    TAbility other;
    other.SetCode("9");
    // The steps run in order on one list, so each expected string builds on the one before; for
    // example, Move(0, 2) turns 5,7,5 into 7,5,5.
    const struct {
        const char* what;
        std::function<void()> change;
        QString codes; // the list's codes after the change
    } steps[] = {
        {"added", [&] { addCode(list, "5"), addCode(list, "7"), addCode(list, "5"); }, "5,7,5"},
        {"moved", [&] { list.Move(0, 2); }, "7,5,5"},
        {"exchanged", [&] { list.Exchange(0, 1); }, "5,7,5"},
        {"deleted", [&] { list.Delete(0); }, "7,5"},
        {"code set", [&] { list.Items(0)->SetCode("8"); }, "8,5"},
        {"assigned", [&] { list.Items(1)->Assign(other); }, "8,9"},
        {"added again", [&] { addCode(list, "8"); }, "8,9,8"},
        {"cleared", [&] { list.Clear(); }, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_EQ(codesOf(list), step.codes);
        // Code 10 never occurs, so it checks the not-found answer. Each lookup is compared with a
        // plain walk of the list: the first index by text, the same by number, and every index in
        // order.
        for (const int number : {5, 7, 8, 9, 10}) {
            const QString code = QString::number(number);
            EXPECT_EQ(list.IndexOfCode(code), firstOfCode(list, code)) << number;
            EXPECT_EQ(list.IndexOfCatalogCode(number), firstOfCode(list, code)) << number;
            QList<int> every;
            for (int i = 0; i < list.Count(); ++i)
                if (list.Items(i)->Code == code)
                    every << i;
            EXPECT_EQ(list.IndicesOfCode(code), every) << number;
        }
    }
}

TEST(CharacterLists, QuirksAreFoundByTheirTextTrimmedInAnyCase) {
    TPCQuirks quirks;
    quirks.Add(4, "Hums off key", false, 0);
    quirks.Add(5, " Likes cats ", true, -2);
    // Both sides are trimmed and case is ignored, but the whole text must match, so Likes alone
    // gives -1.
    const TextCase<int> cases[] = {
        {"hums off key", 0},
        {"  LIKES CATS", 1},
        {"Likes", -1},
        {"", -1},
    };
    forEachCase(cases, [&quirks](const TextCase<int>& c) { EXPECT_EQ(quirks.IndexOfText(c.text), c.expected); });
}

TEST(CharacterLists, AMovedQuirkKeepsEveryField) {
    TPCQuirks quirks;
    quirks.Add(4, "Hums off key", false, 0);
    quirks.Add(5, "Likes cats", true, -2);
    // Cost and sort value are set by hand, so the move must carry values that Add did not give.
    quirks.Items(1)->Cost = -2;
    quirks.Items(1)->CustomSortValue = 40;
    quirks.Move(1, 0);
    EXPECT_EQ(descriptionsOf(quirks), "Likes cats,Hums off key");
    const TQuirk& moved = *quirks.Items(0);
    // The third and fourth Add arguments show up as UsesCustomCost and CustomCost.
    EXPECT_EQ(moved.Code, 5);
    EXPECT_TRUE(moved.UsesCustomCost);
    EXPECT_EQ(moved.CustomCost, -2);
    EXPECT_EQ(moved.Cost, -2);
    EXPECT_EQ(moved.CustomSortValue, 40);
}

} // namespace
