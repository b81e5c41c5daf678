#include "RandomText.h"
#include "RulesFixture.h"

#include "datastore/text/Clipper.h"
#include "model/CoveredLocations.h"
#include "model/EnhLimitText.h"
#include "model/PreRequisiteText.h"
#include "model/SkillDefaultRules.h"

#include <cmath>
#include <exception>

namespace {

const QStringList kRuleFragments = {
    "{",        "}",        "}{",      "|",          "@",       "ST",       "DX",        "IQ",         "HT",
    "Brawling", "Guns",     "/TL",     "Fireball",   "Rune",    "Tough",    "[PICK:",    "FROM:",      " · ",
    "]",        "[SC:",     "[SG:",    "Combat",     "[SPELLS]", "[EIDETICAFFECTEDSKILLS]", "BONUS(",  "PENALTY(",
    "):",       "+",        "-",       "*",          "/",       "=",        "<",         ">",          "<=",
    "<>",       "Move",     "Dodge",   "{level}",    "[IFCASE:", "1",       "2",         "12",         "-3",
    "99999999999", " ",     "(",       ")",          ",",       ":",        "%",         "..",         "0",
    "DIVIDE",   "COST",     "TRAINED BY A MASTER", "\"", "ST@99", "Brawling@40000", "Rune@-2", "{+20%}",
};

// A stored rule text as the catalog would hand it to the model: a value, or an error with a message (the overflow of
// a cost, a conversion), never anything the rules cannot name.
void expectClearError(const std::exception& error) {
    const QString message = QString::fromUtf8(error.what());
    EXPECT_FALSE(message.trimmed().isEmpty());
    EXPECT_LE(message.size(), 300) << "a message quotes a long input";
}

using RuleTextRandomInput = RulesFixture;

// The pieces the prerequisite, default, enhancement and cover texts are split into keep their promises for any text.
TEST(RuleTextPiecesRandomInput, SplittingKeepsItsPromisesForAnyText) {
    RandomText random(kRuleFragments, 2105);
    for (int i = 0; i < 5000; ++i) {
        const QString text = random.next(i % 10 == 0 ? 300 : 15);
        SCOPED_TRACE(text.toStdString());
        const QStringList groups = PreRequisiteText::Groups(text);
        if (Trim(text).isEmpty()) {
            EXPECT_TRUE(groups.isEmpty());
        }
        for (const QString& group : groups) {
            for (const QString& item : PreRequisiteText::Items(group)) {
                EXPECT_FALSE(Trim(item).isEmpty());
                EXPECT_EQ(item, Trim(item));
                const PreRequisiteText::NameAndLevel split = PreRequisiteText::SplitLevel(item);
                EXPECT_EQ(split.name, Trim(split.name));
                EXPECT_TRUE(!split.levelRead || split.hasLevel);
                const QString attribute = PreRequisiteText::AttributePrefix(item, true);
                EXPECT_TRUE(attribute.isEmpty() || QStringList({"ST", "DX", "IQ", "HT"}).contains(attribute));
                QString count;
                QStringList pieces;
                PreRequisiteText::SplitPick(item, count, pieces);
            }
        }
        const QString item = SkillDefaultRules::DefaultItemNaming(text, QStringLiteral("Brawling"));
        EXPECT_FALSE(item.contains(u'|'));
        SkillDefaultRules::ApplyDefaultItem(text, 10);
        EXPECT_TRUE(std::isfinite(EnhLimitPercent(text)));
        EXPECT_LT(CoveredLocations::Groups(text), 1u << CoveredLocations::kGroupCount);
    }
}

// Random rule texts in the catalog entries of a skill and an advantage that a character holds: costing the character,
// its modifiers and derived values give values or clear errors, and the character stays usable.
TEST_F(RuleTextRandomInput, CatalogRuleTextsGiveValuesOrClearErrors) {
    constexpr int kSkill = 100;
    constexpr int kAdvantage = 200;
    catalogSkills({{kSkill, "Rune", 1, "MA", "", ""}});
    catalogAdvantages({{kAdvantage, "Tough", 5, ""}});
    RandomText random(kRuleFragments, 2104);
    int errors = 0;
    for (int i = 0; i < 300; ++i) {
        const int pieces = i % 10 == 0 ? 60 : 8;
        const QStringList texts = {random.next(pieces), random.next(pieces), random.next(pieces),
                                   random.next(pieces), random.next(pieces), random.next(pieces)};
        SCOPED_TRACE(texts.join(" ## ").toStdString());
        exec("UPDATE skills SET Defaults = ?, Modifiers = ?, PreRequisites = ? WHERE Code = ?",
             {texts[0], texts[1], texts[2], kSkill});
        exec("UPDATE advdisad SET Modifiers = ?, PreRequisites = ?, ComplexCosts = ?, UseComplexCosts = ?, "
             "MultiLevel = 1, CostPerLevel = 3 WHERE Code = ?",
             {texts[3], texts[4], texts[5], i % 2, kAdvantage});
        dm->LoadSkillList();
        dm->LoadAdvDisadList();

        auto character = newCharacter();
        addSkill(*character, kSkill, random.number(-5, 30));
        addSkill(*character, FixtureCatalog::kBrawling, random.number(1, 20));
        addAdvantage(*character, kAdvantage, random.number(0, 10));
        try {
            character->GetTotalCost();
            character->Modifier(QStringLiteral("Move"));
            character->Dodge();
            character->Move();
        } catch (const std::exception& error) {
            expectClearError(error);
            ++errors;
        }
        EXPECT_GE(character->Skills.Count(), 2);
    }
    // Not every text fails: the loop reached the rules beyond the first error.
    EXPECT_LT(errors, 300);
}

} // namespace
