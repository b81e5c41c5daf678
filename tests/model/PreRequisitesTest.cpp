/*
 * Checks how prerequisite texts are parsed and applied to a character. The parser is tested alone
 * first; then each fixture test writes a rule into the catalog table, reloads the list, puts
 * entries on the character and clears the recorded service calls. It then checks one entry or
 * costs the skills. The recorded choices and messages, and the levels left on the character, show
 * the outcome. Answers to choice dialogs are queued on the fake services before the check that
 * asks for them.
 */
#include "model/PreRequisites.h"
#include "RulesFixture.h"
#include "model/PreRequisiteText.h"

#include <stdexcept>

using namespace FixtureCatalog;

namespace pre_requisites_test {

// Catalog codes added by this fixture next to those of FixtureCatalog; skillLevel and
// advantageLevel look entries up by these codes.
constexpr int kJudo = 41;
constexpr int kKarate = 42;
constexpr int kFencing = 43;
constexpr int kCombatReflexes = 51;
// The middle dot separates the offers of a PICK item in the texts below.
const QString kDot = QString(QChar(0x00B7));

class PreRequisitesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        catalogSkills({{kJudo, "Judo", 1, "PH", "", ""},
                       {kKarate, "Karate", 1, "PH", "", ""},
                       {kFencing, "Fencing", 1, "PA", "", ""}});
        catalogAdvantages({{kCombatReflexes, "Combat Reflexes", 15, ""}});
    }

    // The prerequisite text of a catalog skill or advantage; the list is reloaded.
    void skillPreReqs(int code, const QString& text) {
        // The reload follows the update so that checks made afterwards read the new text.
        exec("UPDATE skills SET PreRequisites = ? WHERE Code = ?", {text, code});
        dm->LoadSkillList();
    }
    void advantagePreReqs(int code, const QString& text) {
        exec("UPDATE advdisad SET PreRequisites = ? WHERE Code = ?", {text, code});
        dm->LoadAdvDisadList();
    }
    // Checks the character's skill (or advantage) entry of that code.
    void checkSkill(int code) {
        // The entry must already be on the character, since the index found is used without a
        // check.
        TAbility& entry = *pc->Skills.Items(pc->Skills.IndexOfCode(QString::number(code)));
        pc->CheckPreReq(pc->Skills, entry, PreRequisites::kSkill);
    }
    void checkAdvantage(int code) {
        TAbility& entry = *pc->AdvDisads.Items(pc->AdvDisads.IndexOfCode(QString::number(code)));
        pc->CheckPreReq(pc->AdvDisads, entry, PreRequisites::kAdvDisad);
    }
    // A new character with Fencing at the level, nothing recorded yet.
    void freshCharacterWithFencing(int level) {
        // The fresh character drops what an earlier loop case added, and clearing the calls means
        // choices() and messages() see only this case.
        pc = newCharacter();
        services.calls.clear();
        addSkill(kFencing, level);
    }
    int skillLevel(int code) const {
        const int index = pc->Skills.IndexOfCode(QString::number(code));
        // -1 for a missing entry keeps comparisons such as ">= 12" false when the entry was never
        // added.
        return index < 0 ? -1 : pc->Skills.Items(index)->Level;
    }
    int advantageLevel(int code) const {
        const int index = pc->AdvDisads.IndexOfCode(QString::number(code));
        return index < 0 ? -1 : pc->AdvDisads.Items(index)->Level;
    }
    // Filters the recorded service calls by kind, such as "chooseGroup" or "chooseItems".
    QList<FakeServices::Call> choices(const QString& what) const {
        QList<FakeServices::Call> found;
        for (const auto& call : services.calls)
            if (call.what == what)
                found << call;
        return found;
    }
};

// Groups come from braces with outer blanks trimmed, text without braces is one group, and blank
// text gives none. Items split at bars, trimmed, with empty ones dropped.
TEST(PreRequisiteText, SplitsGroupsItemsLevelsAndPicks) {
    EXPECT_EQ(PreRequisiteText::Groups(" {Brawling@12}{Judo} "), QStringList({"Brawling@12", "Judo"}));
    EXPECT_EQ(PreRequisiteText::Groups("Brawling|ST@12"), QStringList({"Brawling|ST@12"}));
    EXPECT_TRUE(PreRequisiteText::Groups("  ").isEmpty());
    EXPECT_EQ(PreRequisiteText::Items(" Brawling@12 | [AD:Combat Reflexes] |"),
              QStringList({"Brawling@12", "[AD:Combat Reflexes]"}));

    const auto levelled = PreRequisiteText::SplitLevel("Guns/TL @ 14");
    EXPECT_EQ(levelled.name, "Guns/TL");
    EXPECT_TRUE(levelled.hasLevel && levelled.levelRead);
    EXPECT_EQ(levelled.level, 14);
    // An "@" with an unreadable level still counts as having a level, but as not read.
    const auto unreadable = PreRequisiteText::SplitLevel("Judo@x");
    EXPECT_TRUE(unreadable.hasLevel);
    EXPECT_FALSE(unreadable.levelRead);
    EXPECT_FALSE(PreRequisiteText::SplitLevel("Judo").hasLevel);

    QString count;
    QStringList pieces;
    ASSERT_TRUE(
        PreRequisiteText::SplitPick("[PICK: 2 from:Brawling " + kDot + " SG:Unarmed" + kDot + "ST@12]", count, pieces));
    EXPECT_EQ(count, "2");
    EXPECT_EQ(pieces, QStringList({"Brawling", "SG:Unarmed", "ST@12"}));
    // Without "from" the text is no pick and SplitPick returns false.
    EXPECT_FALSE(PreRequisiteText::SplitPick("[PICK:2 Brawling]", count, pieces));
    EXPECT_EQ(PreRequisiteText::AttributePrefix("dx@11", true), "DX");
    EXPECT_EQ(PreRequisiteText::AttributePrefix("dx@11", false), "");
}

// The character has no Brawling, so only the second group holds. One holding group is enough:
// nothing is asked and nothing is added.
TEST_F(PreRequisitesTest, AGroupThatHoldsChangesNothingAndAsksNothing) {
    skillPreReqs(kFencing, "{Brawling@12}{Judo}");
    addSkill(kFencing, 12);
    addSkill(kJudo, 12); // a plain skill item without a level asks for 12
    services.calls.clear();
    checkSkill(kFencing);
    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_EQ(pc->Skills.Count(), 2);
    EXPECT_TRUE(pc->Skills.Items(0)->PreReqsChecked);
}

// Neither group holds, so one group choice is asked, showing the entry's name and the group texts.
// The answer is the index of the group to fulfil, and -1 cancels, adding nothing while the entry
// is still marked checked.
TEST_F(PreRequisitesTest, SeveralGroupsAskForOneAndFulfilTheChosenGroup) {
    skillPreReqs(kFencing, "{Brawling@12}{Judo}");
    const struct {
        const char* what;
        int answer;
        bool brawling;
        bool judo;
    } cases[] = {{"first group", 0, true, false}, {"second group", 1, false, true}, {"cancel", -1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshCharacterWithFencing(12);
        services.answerGroupNext(c.answer);
        checkSkill(kFencing);

        const auto asked = choices("chooseGroup");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text, "Fencing");
        EXPECT_EQ(asked[0].choices, QStringList({"Brawling@12", "Judo"}));
        // An added skill starts at the level asked for and is raised further only when it costs too little.
        EXPECT_EQ(skillLevel(kBrawling) >= 12, c.brawling);
        EXPECT_EQ(skillLevel(kJudo) >= 12, c.judo);
        EXPECT_TRUE(pc->Skills.Items(0)->PreReqsChecked);
    }
}

// DX stands at 10, so "dx@9" holds and only ST is reported. The second cost run gives no second
// message because the entry is already marked checked after the first.
TEST_F(PreRequisitesTest, ALowAttributeIsReportedOnceAndNotRaised) {
    skillPreReqs(kFencing, "ST@12|dx@9");
    addSkill(kFencing, 12);
    services.calls.clear();
    pc->GetTotalCost();
    pc->GetTotalCost();
    EXPECT_EQ(services.messages(),
              QStringList({"Skill [Fencing] requires that your ST be at least 12.\r\nST is currently only at 10"}));
    EXPECT_EQ(pc->ST, 10);
    EXPECT_TRUE(pc->Skills.Items(0)->PreReqsChecked);

    // An unreadable level is reported as 12, the same level an item without one asks for.
    advantagePreReqs(kCombatReflexes, "iq@x");
    services.calls.clear();
    addAdvantage(kCombatReflexes, 0);
    checkAdvantage(kCombatReflexes);
    EXPECT_EQ(services.messages(), QStringList({"Adv./Disad. [Combat Reflexes] requires that your IQ be at least "
                                                "12.\r\nIQ is currently only at 10"}));
}

// Acute Hearing is raised from 1 to 3, Brawling from 10 to 14 and Judo added; Nowhere is not in
// the catalog, so nothing comes of it and nothing is said. Judo, added by an advantage's text, is
// left unchecked itself.
TEST_F(PreRequisitesTest, AdvantageTextAddsRaisesAndAcceptsPresentEntries) {
    // Acute Hearing is multi-level, Bad Temper is not (present at level 0 it holds).
    advantagePreReqs(kCombatReflexes, "Acute Hearing@3|Bad Temper|[SKILL:Judo]|[SKILL:Brawling@14]|[SKILL:Nowhere]");
    addAdvantage(kCombatReflexes, 0);
    addAdvantage(kAcuteHearing, 1);
    addAdvantage(kBadTemper, 0);
    addSkill(kBrawling, 10);
    services.calls.clear();
    checkAdvantage(kCombatReflexes);

    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_EQ(advantageLevel(kAcuteHearing), 3);
    EXPECT_EQ(advantageLevel(kBadTemper), 0);
    EXPECT_EQ(pc->AdvDisads.Count(), 3);
    EXPECT_GE(skillLevel(kJudo), 12);
    EXPECT_EQ(skillLevel(kBrawling), 14);
    EXPECT_EQ(pc->Skills.Count(), 2);
    EXPECT_FALSE(pc->Skills.Items(1)->PreReqsChecked);
}

// A lower-case "ad:" is read the same way, and "Guns" matches the catalog's "Guns/TL".
TEST_F(PreRequisitesTest, SkillTextAddsOtherKindAtItsLevelOrNone) {
    skillPreReqs(kFencing, "[AD:Acute Hearing@2]|[ad:Beam Weapons]|Guns@11");
    addSkill(kFencing, 12);
    checkSkill(kFencing);
    EXPECT_EQ(advantageLevel(kAcuteHearing), 2);
    EXPECT_EQ(advantageLevel(kBeamWeapons), 0); // not multi-level: added at 0
    EXPECT_GE(skillLevel(kGuns), 11);           // found with its "/TL"
}

// Judo is already present and counts toward the two, so one more is asked for, offered from the
// two missing skills. Each answer holds indexes into that offer, and an empty answer cancels.
TEST_F(PreRequisitesTest, PickAsksForTheMissingNumberAndAddsTheCheckedItems) {
    skillPreReqs(kFencing, "[PICK:2FROM:Brawling" + kDot + "Judo" + kDot + "Karate]");
    const struct {
        const char* what;
        QList<int> answer;
        bool brawling;
        bool karate;
    } cases[] = {
        {"pick the second", {1}, false, true}, {"pick both", {0, 1}, true, true}, {"cancel", {}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshCharacterWithFencing(12);
        addSkill(kJudo, 12);
        services.answerItemsNext(c.answer);
        checkSkill(kFencing);

        const auto asked = choices("chooseItems");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text, "Fencing");
        EXPECT_EQ(asked[0].numberToPick, 1);
        EXPECT_EQ(asked[0].choices, QStringList({"Add skill Brawling", "Add skill Karate"}));
        EXPECT_EQ(skillLevel(kBrawling) >= 12, c.brawling);
        EXPECT_EQ(skillLevel(kKarate) >= 12, c.karate);
    }
}

// SG and SC items are expanded into their skills (Brawling and Karate, then Fireball). The answer
// 4 picks the fifth offer, raising ST to 13, and the advantage is not added.
TEST_F(PreRequisitesTest, PickOffersSkillsThenAdvantagesThenAttributes) {
    catalogSkillGroup(1, "Unarmed", {kBrawling, kKarate});
    skillPreReqs(kFencing, "[PICK:1 FROM: ST@13 " + kDot + " AD:Acute Hearing@2 " + kDot + " SG:Unarmed " + kDot +
                               " Fencing " + kDot + " SC:Spells: Fire]");
    addSkill(kFencing, 10);
    services.answerItemsNext({4});
    checkSkill(kFencing);

    const auto asked = choices("chooseItems");
    ASSERT_EQ(asked.size(), 1);
    // The entry itself (Fencing) is not offered.
    EXPECT_EQ(asked[0].choices, QStringList({"Add skill Brawling", "Add skill Karate", "Add skill Fireball",
                                             "Add adv./disadv. Acute Hearing@2", "Raise attribute ST at 13"}));
    EXPECT_EQ(asked[0].numberToPick, 1);
    EXPECT_EQ(pc->ST, 13);
    EXPECT_EQ(advantageLevel(kAcuteHearing), -1);
}

// A pick whose only offer is the entry itself cannot be met by a choice, so only a message quoting
// the item is given.
TEST_F(PreRequisitesTest, PickWithoutOfferOrCountAsksNothingOrSaysWhatMustBeMatched) {
    const QString selfOnly = "[PICK:1FROM:Fencing]";
    skillPreReqs(kFencing, selfOnly);
    addSkill(kFencing, 10);
    checkSkill(kFencing);
    EXPECT_EQ(services.messages(), QStringList({"This pre-requisite must be matched: " + selfOnly}));
    EXPECT_TRUE(choices("chooseItems").isEmpty());

    // The count "two" is not a number, so that item is passed over silently; Karate already meets
    // the second pick, so nothing is asked and no skill is added.
    skillPreReqs(kFencing, "[PICK:twoFROM:Judo]|[PICK:1FROM:Judo" + kDot + "Karate]");
    freshCharacterWithFencing(10);
    addSkill(kKarate, 12);
    checkSkill(kFencing);
    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_EQ(pc->Skills.Count(), 2);
}

// An entry marked to ignore prerequisites, or already checked, is skipped, so Judo is never added.
TEST_F(PreRequisitesTest, IgnoredOrCheckedEntriesAreNotCheckedAndAnUnknownKindIsRefused) {
    skillPreReqs(kFencing, "Judo");
    addSkill(kFencing, 12);
    pc->Skills.Items(0)->IgnorePreRequisites = true;
    checkSkill(kFencing);
    pc->Skills.Items(0)->IgnorePreRequisites = false;
    pc->Skills.Items(0)->PreReqsChecked = true;
    checkSkill(kFencing);
    EXPECT_EQ(pc->Skills.Count(), 1);

    pc->Skills.Items(0)->PreReqsChecked = false;
    try {
        // Only the skill and advantage kinds are known; any other kind throws.
        pc->CheckPreReq(pc->Skills, *pc->Skills.Items(0), 2);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown ability type in TAbilities.CheckPreReq.  Contact company.");
    }
}

// Karate enters through Judo's own rule during the same cost run, and both are named in one
// message. The lists-changed callback runs once, and a second run with nothing to add neither
// speaks nor calls it.
TEST_F(PreRequisitesTest, SkillsAddedByTheSkillsRunAreReportedOnceAndMarkTheCharacterModified) {
    // Fencing needs Judo, which needs Karate: both come in the same run.
    skillPreReqs(kFencing, "Judo@11");
    skillPreReqs(kJudo, "Karate@11");
    addSkill(kFencing, 12);
    pc->SetModified(false);
    int listsChanged = 0;
    pc->OnListsChanged = [&](TPC&) { ++listsChanged; };
    services.calls.clear();

    pc->SkillsCost();
    EXPECT_GE(skillLevel(kJudo), 11);
    EXPECT_GE(skillLevel(kKarate), 11);
    EXPECT_EQ(services.messages(),
              QStringList({"The following pre-requisite skills were automatically added: Judo, Karate"}));
    EXPECT_TRUE(pc->Modified());
    EXPECT_EQ(listsChanged, 1);

    // Nothing more to add: nothing more to say.
    services.calls.clear();
    pc->SkillsCost();
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_EQ(listsChanged, 1);
}

// Entries added while Fencing is costed lower its cost level in that same run: 14 - 2 for Combat
// Reflexes - 1 for Karate = 11. Judo at index 0 was costed earlier and stays at 12.
TEST_F(PreRequisitesTest, EntriesAddedWhileTheSkillsAreCostedGiveTheirModifiersInTheSameRun) {
    // Judo is costed first; Fencing then needs Combat Reflexes and Karate, which lower the level it is paid for.
    exec("UPDATE advdisad SET Modifiers = 'Fencing+2' WHERE Code = ?", {kCombatReflexes});
    dm->LoadAdvDisadList();
    exec("UPDATE skills SET Modifiers = 'Fencing+1' WHERE Code = ?", {kKarate});
    skillPreReqs(kFencing, "[AD:Combat Reflexes]|Karate@11");
    addSkill(kJudo, 12);
    addSkill(kFencing, 14);
    services.calls.clear();

    pc->SkillsCost();
    ASSERT_EQ(advantageLevel(kCombatReflexes), 0);
    ASSERT_GE(skillLevel(kKarate), 11);
    EXPECT_EQ(pc->Skills.Items(1)->CostLevel, 14 - 2 - 1);
    EXPECT_EQ(pc->Skills.Items(0)->CostLevel, 12);
}

// 40000 does not fit the -32768 to 32767 range of a stored level, so a missing Judo is not added
// and an existing Judo keeps 12. The entry's fields stay storable, which the save checks.
TEST_F(PreRequisitesTest, ALevelNoEntryCanHoldIsABadRuleTextAndIsNotApplied) {
    const QString bad =
        "Skill [Fencing] has a bad pre-requisite text: the level 40000 asked of [Judo] is outside -32768 to 32767, so "
        "it was not applied.";
    const struct {
        const char* what;
        int judoBefore; // -1: the character has no Judo
        int judoAfter;
    } cases[] = {{"missing skill", -1, -1}, {"skill to raise", 12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        skillPreReqs(kFencing, "{Judo@40000}");
        freshCharacterWithFencing(12);
        if (c.judoBefore >= 0)
            addSkill(kJudo, c.judoBefore);
        checkSkill(kFencing);
        EXPECT_EQ(skillLevel(kJudo), c.judoAfter);
        EXPECT_EQ(services.messages(), QStringList({bad}));
        // What is stored stays within the fields, so saving still works.
        pc->Name = "Stored";
        pc->SetModified(true);
        EXPECT_NO_THROW(pc->Save());
    }

    // A picked attribute outside 1 to 99 is not set either.
    skillPreReqs(kFencing, "[PICK:1 FROM: ST@400]");
    freshCharacterWithFencing(12);
    services.answerItemsNext({0});
    checkSkill(kFencing);
    EXPECT_EQ(pc->ST, 10);
    EXPECT_EQ(services.messages(), QStringList({"Skill [Fencing] has a bad pre-requisite text: the value 400 asked of "
                                                "ST is outside 1 to 99, so it was not applied."}));
}

// Up to 20 warnings are listed in full; past that, a last line counts the rest, so 2000 items give
// 20 warnings plus "... and 1980 more.", which is 41 lines.
TEST_F(PreRequisitesTest, TheWarningsOfOneCheckComeInOneMessageOfAtMostAScreenful) {
    const QString low = "Skill [Fencing] requires that your ST be at least 99.\r\nST is currently only at 10";
    const struct {
        int items;
        int listed;
        QString last;
    } cases[] = {{1, 1, low}, {20, 20, low}, {2000, 20, "... and 1980 more."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        QStringList items;
        for (int i = 0; i < c.items; ++i)
            items << "ST@99";
        skillPreReqs(kFencing, items.join("|"));
        freshCharacterWithFencing(12);
        checkSkill(kFencing);
        const QStringList messages = services.messages();
        ASSERT_EQ(messages.size(), 1);
        const QStringList lines = messages[0].split("\r\n");
        // Each warning takes two lines; the note of the ones left out one more.
        EXPECT_EQ(lines.size(), 2 * c.listed + (c.items > c.listed ? 1 : 0));
        EXPECT_TRUE(messages[0].endsWith(c.last));
        EXPECT_EQ(pc->ST, 10);
    }
}

} // namespace pre_requisites_test
