/*
 * Checks CatalogLists: loading skills, advantages, sources and quirks from catalog tables into
 * lists sorted by code text, finding entries by code, the derived spell and eidetic skill sets,
 * and the category trees. It also fixes the reload rules. A reload replaces a list's content while
 * entries already handed out keep their old data; a failed load leaves the previous list in place;
 * and a load started from inside the loaded callback returns at once. Helpers turn a list or a
 * tree into strings, so a whole result compares in one expectation.
 */
#include "CatalogFixture.h"
#include "datastore/catalog/CategoryTreeModel.h"
#include "datastore/sql/DatabaseError.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// Collects each entry's code text, the string the lists are sorted and searched by.
QStringList codeTexts(const auto& list) {
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts << list.Strings(i);
    return texts;
}

// The tree as "root: child, child" lines, with each child's code.
QStringList treeLines(const CategoryTreeModel& tree) {
    QStringList lines;
    for (int r = 0; r < tree.rowCount(); ++r) {
        const QModelIndex root = tree.index(r, 0);
        QStringList children;
        for (int c = 0; c < tree.rowCount(root); ++c) {
            const QModelIndex child = tree.index(c, 0, root);
            // Each child is shown as its display text, "=", and the code held in CodeRole.
            children << child.data().toString() + "=" + child.data(CategoryTreeModel::CodeRole).toString();
        }
        lines << root.data().toString() + ": " + children.join(", ");
    }
    return lines;
}

} // namespace

using CatalogListsTest = CatalogFixture;

TEST_F(CatalogListsTest, ListsAreSortedByCodeTextAndFoundByExactText) {
    insertRows("skills", {"Code", "Name", "Type"},
               {{9, "Nine", "PA"}, {10, "Ten", "PA"}, {100, "Hundred", "PA"}, {2, "Two", "PA"}, {12, "Twelve", "MH"}});
    insertRows("advdisad", {"Code", "Name"}, {{9, "Nine"}, {10, "Ten"}, {1, "One"}});
    insertRows("sources", {"Code", "Name"}, {{30, "Basic"}, {4, "Arms"}, {200, "Magic"}});
    loadAll();

    // Codes sort as text, not as numbers: "10", "100", "12", "2", "9".
    EXPECT_EQ(codeTexts(lists->Skills()), (QStringList{"10", "100", "12", "2", "9"}));
    EXPECT_EQ(codeTexts(lists->AdvDisads()), (QStringList{"1", "10", "9"}));
    EXPECT_EQ(codeTexts(lists->Sources()), (QStringList{"200", "30", "4"}));
    // Index 1 in text order is code 100, Hundred.
    EXPECT_EQ(lists->Skills().Items(1)->Name, "Hundred");

    // Surrounding whitespace is trimmed, but "012" does not match "12", because the lookup
    // compares the exact text.
    EXPECT_EQ(lists->GetSkill(" 12 ")->Name, "Twelve");
    // A missing skill gives an entry with code 0 and an empty name rather than a null pointer.
    EXPECT_EQ(lists->GetSkill("012")->Code, 0);
    EXPECT_EQ(lists->GetSkill("abc")->Code, 0);
    EXPECT_TRUE(lists->GetSkill("abc")->Name.isEmpty());
    EXPECT_EQ(lists->GetAdvDisad("\t10")->Name, "Ten");
    // A missing advantage gives code -1 instead, and the next line shows it is one shared object.
    EXPECT_EQ(lists->GetAdvDisad("11")->Code, -1);
    EXPECT_EQ(lists->GetAdvDisad("11"), lists->GetAdvDisad("x")); // one shared empty entry
    EXPECT_EQ(lists->GetSource(4)->Name, "Arms");
    // Sources are looked up by integer code and return nullptr when missing.
    EXPECT_EQ(lists->GetSource(5), nullptr);
}

TEST_F(CatalogListsTest, LoadedEntriesCarryTheirRows) {
    insertRows("advdisad",
               {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel", "UseComplexCosts",
                "ComplexCosts", "MaxLevel", "Modifiers", "SupportEnhancementsLimits"},
               {{5, "Wealth", 2, -10, 0, 0, 1, "-10|-15|-25|..", "4", "Money+10%|status+1", 1},
                {6, "Luck", 2, 15, 1, 15, 0, "1|2", "3", "", 0}});
    lists->LoadAdvDisadList();
    const auto wealth = lists->GetAdvDisad("5");
    EXPECT_EQ(wealth->InitCost, -10);
    EXPECT_TRUE(wealth->UseComplexCosts);
    EXPECT_TRUE(wealth->SupportEnhancementsLimits);
    // The ".." piece is not a number and is not kept as a level cost.
    EXPECT_EQ(wealth->LevelCosts, (QList<int>{-10, -15, -25}));
    // Level 5 lies past the three listed costs: -45 is the level 3 cost of -25 plus two more steps
    // of -10.
    EXPECT_EQ(wealth->CostForLevel(5), -45);
    // Modifier items are split on "|" and upper-cased.
    EXPECT_EQ(wealth->ModifierItems, (QStringList{"MONEY+10%", "STATUS+1"}));
    const auto luck = lists->GetAdvDisad("6");
    EXPECT_TRUE(luck->MultiLevel);
    EXPECT_EQ(luck->CostPerLevel, 15);
    EXPECT_TRUE(luck->LevelCosts.isEmpty());
}

TEST_F(CatalogListsTest, ClassifiesSpellsAndEideticSkills) {
    insertRows("skillcategories", {"Code", "Name"},
               {{1, "Spells: Fire"}, {2, "spells:air"}, {3, "Psi: Telepathy"}, {4, "Scholarly"}, {5, "Spells"}});
    const struct {
        int code;
        int category;
        QString type;
        QString preRequisites;
        bool spell;
        bool eidetic;
    } cases[] = {
        {1, 1, "MH", "", true, false},  // spells are never eidetic
        {2, 2, "MA", "", true, false},  // the category prefix ignores case
        {3, 3, "MH", "", false, false}, // psionic
        {4, 4, "MH", "", false, true},  // mental, hard
        {5, 4, "M", "", false, false},  // one character only
        {6, 4, "mH", "", false, false}, // the "M" must be upper case
        {7, 4, "PA", "", false, false}, // physical
        {8, 4, "MA", "Trained by a Master", false, false},
        {9, 5, "MA", "", false, true},   // "Spells" without the colon is no spell category
        {10, 99, "ME", "", false, true}, // a missing category counts as an empty name
    };
    for (const auto& c : cases)
        insertRows("skills", {"Code", "Name", "CategoryCode", "Type", "PreRequisites"},
                   {{c.code, QString("Skill %1").arg(c.code), c.category, c.type, c.preRequisites}});
    lists->LoadSkillList();
    // A second load must not duplicate any code in the derived lists.
    lists->LoadSkillList(); // loading again replaces, never adds

    EXPECT_EQ(lists->SpellSkillCodes(), (QStringList{"1", "2"}));
    // Code lists are in text order, so "10" comes before "4".
    EXPECT_EQ(lists->EideticAffectedSkillCodes(), (QStringList{"10", "4", "9"}));
    for (const auto& c : cases) {
        EXPECT_EQ(lists->IsSpellSkill(c.code), c.spell) << "skill " << c.code;
        EXPECT_EQ(lists->IsEideticAffectedSkill(c.code), c.eidetic) << "skill " << c.code;
    }
}

TEST_F(CatalogListsTest, TreesGroupEntriesUnderSortedCategories) {
    // "Combat" and "combat" name one root, so their skills share it; skill 23's category 7 is
    // missing and goes under "<<unknown category>>", which sorts first.
    insertRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Athletic"}, {3, "combat"}});
    insertRows("skills", {"Code", "Name", "CategoryCode", "Type"},
               {{20, "Sword", 1, "PA"},
                {21, "axe", 3, "PH"},
                {22, "Running", 2, "PH"},
                {23, "Lost", 7, "ME"},
                {24, "Bow", 1, "PA"}});
    insertRows("advdisadcategories", {"Code", "Name"}, {{1, "Mental"}, {2, "Physical"}});
    insertRows("advdisad", {"Code", "Name", "CategoryCode"}, {{3, "Toughness", 2}, {4, "Alertness", 1}});
    // No skill tree exists before the first load.
    EXPECT_EQ(lists->SkillTree(), nullptr);
    loadAll();

    CategoryTreeModel* skillTree = lists->SkillTree();
    ASSERT_NE(skillTree, nullptr);
    // The tester keeps checking the model's consistency for as long as it lives, including through
    // the refill below.
    QAbstractItemModelTester tester(skillTree, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(skillTree->caption(), "Skills by Category");
    // Skill children show "Name [Type]" and sort without case, so "axe" comes before "Bow".
    EXPECT_EQ(treeLines(*skillTree), (QStringList{"<<unknown category>>: Lost [ME]=23", "Athletic: Running [PH]=22",
                                                  "Combat: axe [PH]=21, Bow [PA]=24, Sword [PA]=20"}));
    EXPECT_EQ(lists->AdvDisadTree()->caption(), "Advantages/Disadvantages by Category");
    EXPECT_EQ(treeLines(*lists->AdvDisadTree()), (QStringList{"Mental: Alertness=4", "Physical: Toughness=3"}));

    // A reload refills the same tree.
    db->exec("DELETE FROM skills WHERE Code <> 22");
    lists->LoadSkillList();
    // The reload refills the same model object, so views holding the pointer stay valid.
    EXPECT_EQ(lists->SkillTree(), skillTree);
    EXPECT_EQ(treeLines(*skillTree), QStringList{"Athletic: Running [PH]=22"});
}

// Children in the order of Qt's comparison without case, then with case, then by code; non-ASCII letters included.
TEST(CategoryTreeOrder, ChildrenFollowTheTextOrderWithoutCaseThenWithCaseThenTheCode) {
    // The list holds "a" twice and pairs that differ only in case or accent, so every level of the
    // ordering is used.
    const QStringList texts{"b",          "B",       "a",           "Ab",         "ab",      "aB",      "\u00c4pfel",
                            "\u00e4pfel", "Zebra",   "\u00e9clair", "Eclair",     "a b",     "a",       "Skill 2",
                            "skill 10",   "Skill 1", "\u00dfa",     "ssa",        "a\u00e9", "A\u00c9", "Z\u00e9",
                            "z\u00c9b",   "",        "\U0001D400x", "\U0001D400X"};
    std::vector<CategoryTreeModel::Entry> entries;
    std::vector<std::pair<QString, int>> expected;
    for (int i = 0; i < texts.size(); ++i) {
        // Codes fall as the list goes on, so the code order runs opposite to the list order.
        const int code = 100 - i; // codes in no order of the texts
        entries.push_back({"Root", texts[i], code});
        expected.emplace_back(texts[i], code);
    }
    // The expected order uses the same three levels: the two "a" entries differ only in code, so
    // index 12 with code 88 comes before index 2 with code 98.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        const int folded = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        const int exact = QString::compare(a.first, b.first, Qt::CaseSensitive);
        return folded != 0 ? folded < 0 : exact != 0 ? exact < 0 : a.second < b.second;
    });
    QStringList expectedLine;
    for (const auto& [text, code] : expected)
        expectedLine << text + "=" + QString::number(code);

    CategoryTreeModel tree("Tree");
    // Refill takes the entries by move, and the entries vector is not used afterwards.
    tree.Refill(std::move(entries));
    EXPECT_EQ(treeLines(tree), QStringList{"Root: " + expectedLine.join(", ")});
}

TEST_F(CatalogListsTest, SkillCodesNamedMatchNamesWithoutCase) {
    insertRows("skills", {"Code", "Name", "Type"},
               {{7, "KARATE", "PA"},
                {3, "Karate", "PA"},
                {12, "karate", "PA"},
                {5, "\u00c4rger", "MA"},
                {6, "\u00e4RGER", "MA"},
                {8, "Judo", "PA"},
                {9, "Karate ", "PA"}});
    lists->LoadSkillList();
    // Names match whole and without case, including non-ASCII letters; "Karate " with its trailing
    // space does not match, and codes come back in ascending numeric order.
    EXPECT_EQ(lists->SkillCodesNamed("kArAtE"), (QList<int>{3, 7, 12}));
    EXPECT_EQ(lists->SkillCodesNamed("\u00e4rger"), (QList<int>{5, 6}));
    EXPECT_EQ(lists->SkillCodesNamed("judo"), (QList<int>{8}));
    EXPECT_EQ(lists->SkillCodesNamed("Boxing"), QList<int>());
    // An empty name matches nothing.
    EXPECT_EQ(lists->SkillCodesNamed(""), QList<int>());
}

TEST_F(CatalogListsTest, TheQuirkTreeIsReadFromTheCatalogAtEveryLoad) {
    insertRows("quirkcategories", {"Code", "Name"}, {{1, "Habits"}, {2, "Beliefs"}});
    insertRows("quirks", {"Code", "Name", "CategoryCode"},
               {{5, "Hums while working", 1}, {6, "Distrusts wizards", 2}, {7, "Collects buttons", 1},
                {8, "Talks to ravens", 9}});
    // LoadQuirkTree reads the catalog on every call and returns a reference to one tree held by
    // the lists.
    CategoryTreeModel& tree = lists->LoadQuirkTree();
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(tree.caption(), "Quirks by Category");
    // Quirk 8 has category 9, which does not exist, so it goes under the unknown root.
    EXPECT_EQ(treeLines(tree), (QStringList{"<<unknown category>>: Talks to ravens=8", "Beliefs: Distrusts wizards=6",
                                            "Habits: Collects buttons=7, Hums while working=5"}));

    // Catalog edits show at the next load, in the same tree; a failed read leaves it as it was.
    db->exec("UPDATE quirks SET CategoryCode = 2 WHERE Code = 8");
    db->exec("DELETE FROM quirks WHERE Code = 5");
    EXPECT_EQ(&lists->LoadQuirkTree(), &tree);
    EXPECT_EQ(treeLines(tree), (QStringList{"Beliefs: Distrusts wizards=6, Talks to ravens=8",
                                            "Habits: Collects buttons=7"}));
    db->exec("DROP TABLE quirks");
    // With the table dropped the load throws DatabaseError, and the tree keeps the contents of the
    // last good load.
    EXPECT_THROW(lists->LoadQuirkTree(), DatabaseError);
    EXPECT_EQ(treeLines(tree), (QStringList{"Beliefs: Distrusts wizards=6, Talks to ravens=8",
                                            "Habits: Collects buttons=7"}));
}

TEST_F(CatalogListsTest, EntriesHandedOutOutliveAReload) {
    insertRows("skills", {"Code", "Name", "Type"}, {{1, "Climbing", "PA"}});
    lists->LoadSkillList();
    // The held entry is an object the reload does not change; the list gets a new entry for the
    // edited row.
    const auto held = lists->GetSkill("1");
    db->exec("UPDATE skills SET Name = 'Climbing/TL' WHERE Code = 1");
    lists->LoadSkillList();
    EXPECT_EQ(held->Name, "Climbing");
    EXPECT_EQ(lists->GetSkill("1")->Name, "Climbing/TL");
}

// The compiled rule texts belong to their entry: a reload after the rows were edited gives entries whose forms are
// those of the new texts, while an entry held from before keeps the forms of its own.
TEST_F(CatalogListsTest, CompiledRuleTextsFollowTheEditedRowsOnReload) {
    insertRows("skills", {"Code", "Name", "Type", "Defaults", "Modifiers", "PreRequisites"},
               {{1, "Climbing", "PA", "DX-5 | ST-5", "[SC:Athletic] +1", "{IQ 10}{Acrobatics}"}});
    insertRows("advdisad", {"Code", "Name", "Modifiers", "PreRequisites"}, {{2, "Luck", "Dice+1|Fate+2", "ST 9"}});
    loadAll();
    const auto heldSkill = lists->GetSkill("1");
    const auto heldTrait = lists->GetAdvDisad("2");
    // Asked for once before the edit, so both forms exist when the rows change.
    EXPECT_EQ(heldSkill->DefaultItems(), (QStringList{"DX-5", "ST-5"}));
    EXPECT_EQ(heldSkill->ModifierRuleItems().at(0).category.inside, "ATHLETIC");
    EXPECT_EQ(heldTrait->ModifierRuleItems().size(), 2);

    db->exec("UPDATE skills SET Defaults = 'IQ-6', Modifiers = 'Swim+2', PreRequisites = 'DX 12' WHERE Code = 1");
    db->exec("UPDATE advdisad SET Modifiers = 'Dice+3', PreRequisites = '{HT 10}{ST 11}' WHERE Code = 2");
    loadAll();
    const auto skill = lists->GetSkill("1");
    EXPECT_EQ(skill->DefaultItems(), QStringList{"IQ-6"});
    // Without a bracketed prefix the rule has no category, and its whole text is kept upper-cased.
    EXPECT_FALSE(skill->ModifierRuleItems().at(0).category.found);
    EXPECT_EQ(skill->ModifierRuleItems().at(0).upper, "SWIM+2");
    // Braced groups become separate parts, and a text without braces is one group.
    EXPECT_EQ(skill->PreRequisiteParts().groups, QStringList{"DX 12"});
    const auto trait = lists->GetAdvDisad("2");
    EXPECT_EQ(trait->ModifierRuleItems().size(), 1);
    EXPECT_EQ(trait->PreRequisiteParts().groups, (QStringList{"HT 10", "ST 11"}));

    EXPECT_EQ(heldSkill->DefaultItems(), (QStringList{"DX-5", "ST-5"}));
    // These prerequisite parts are first asked for after the edit yet come from the old text, so
    // an entry compiles from its own copy of the row rather than from the catalog.
    EXPECT_EQ(heldSkill->PreRequisiteParts().groups, (QStringList{"IQ 10", "Acrobatics"}));
    EXPECT_EQ(heldTrait->PreRequisiteParts().groups, QStringList{"ST 9"});
}

TEST_F(CatalogListsTest, NestedLoadReturnsAtOnce) {
    insertRows("advdisad", {"Code", "Name"}, {{1, "Luck"}});
    int calls = 0;
    // The callback starts a load from inside a load; the nested call must return at once without
    // firing the callback again, or the two would recurse without end.
    lists->AdvDisadListLoaded = [&] {
        ++calls;
        lists->LoadAdvDisadList();
    };
    lists->LoadAdvDisadList();
    // One outer load fires the callback exactly once.
    EXPECT_EQ(calls, 1);
    lists->LoadAdvDisadList();
    EXPECT_EQ(calls, 2);
}

TEST_F(CatalogListsTest, FailedLoadKeepsTheListAndAllowsTheNextLoad) {
    insertRows("sources", {"Code", "Name"}, {{1, "Basic"}});
    insertRows("skills", {"Code", "Name", "Type"}, {{1, "Climbing", "PA"}});
    loadAll();
    // Renaming the tables makes the next loads fail with DatabaseError.
    db->exec("ALTER TABLE skills RENAME TO skills_away");
    db->exec("ALTER TABLE sources RENAME TO sources_away");
    EXPECT_THROW(lists->LoadSkillList(), DatabaseError);
    EXPECT_THROW(lists->LoadSourceList(), DatabaseError);
    // The failed loads keep the lists as they were.
    EXPECT_EQ(lists->GetSkill("1")->Name, "Climbing");
    EXPECT_EQ(lists->Sources().Count(), 1);

    db->exec("ALTER TABLE skills_away RENAME TO skills");
    db->exec("ALTER TABLE sources_away RENAME TO sources");
    insertRows("skills", {"Code", "Name", "Type"}, {{2, "Swimming", "PE"}});
    insertRows("sources", {"Code", "Name"}, {{2, "Travel"}});
    // After the tables are restored the next loads succeed, so a failure leaves no loading state
    // behind that blocks them.
    lists->LoadSkillList();
    lists->LoadSourceList();
    EXPECT_EQ(lists->Skills().Count(), 2);
    EXPECT_EQ(lists->Sources().Count(), 2);
}
