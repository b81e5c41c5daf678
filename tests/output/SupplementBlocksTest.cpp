/*
 * Checks the optional-information blocks of the printed supplement. Each PrintOptionalInfo call
 * appends one block's lines to a QStringList. content() gathers the sections that
 * options.optionalInfo and the matching flags switch on. Tests change the fixture's character or
 * catalog rows, then compare the lines against exact texts or against the model's own InfoLines.
 * The last two tests also check what a build leaves behind: held entry texts and the Annotate
 * flag, including when the build throws.
 */
#include "SupplementFixture.h"

#include "datastore/catalog/TSkill.h"
#include "datastore/sql/Database.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"
#include "output/PrintOptionalInfo.h"

using SupplementBlocksTest = SupplementFixture;

TEST_F(SupplementBlocksTest, MiscellaneousInformationNamesTheKindOfCharacterAndItsValues) {
    pc->GameName = "Winter Campaign";
    pc->TechLevel = 3;
    pc->UseInPlay = true;
    pc->UseAsTemplate = true;
    pc->Money = 1234.5;
    QStringList lines;
    PrintOptionalInfo::AddMiscellaneousInfo(*pc, lines);
    // With both in-play and template set, those flag lines follow the tech level and game name,
    // then come the derived values. Money 1234.5 prints as "$1,234.50", with two decimals and a
    // thousands separator.
    EXPECT_EQ(lines, (QStringList{"Tech Level: 3", "Game Name: Winter Campaign", "Character is in play",
                                  "Character can be used as a Template",
                                  "Encumbrance: " + QString::number(pc->EncumbranceLevel()),
                                  "Will: " + QString::number(pc->Will()), "Hearing: " + QString::number(pc->Hearing()),
                                  "Vision: " + QString::number(pc->Vision()),
                                  "Smelling: " + QString::number(pc->Smelling()),
                                  "Tasting: " + QString::number(pc->Tasting()), "Money: $1,234.50"}));

    pc->UseInPlay = false;
    pc->UseAsTemplate = false;
    pc->UseEnhancedST = true;
    pc->UseAsRace = true;
    lines.clear();
    PrintOptionalInfo::AddMiscellaneousInfo(*pc, lines);
    // With in-play and template cleared, their lines vanish, and the enhanced ST and race lines
    // take places 2 and 3.
    EXPECT_EQ(lines.mid(2, 2), (QStringList{"Character uses Enhanced ST", "Character defines a race"}));
}

TEST_F(SupplementBlocksTest, RaceSpecificationsListDifferencesSkillsAndAdvantages) {
    ASSERT_TRUE(giveRace([](TPC& race) {
        race.ST = 13;
        race.DX = 9;
        race.Skills.Add({.code = QString::number(kBroadsword), .level = 12});
        race.Skills.Add({.code = QString::number(kKick), .level = 1});
        race.AdvDisads.Add({.code = QString::number(kToughness), .level = 2});
        race.AdvDisads.Add({.code = QString::number(kBadTemper), .level = 3});
    }));
    // Item 1 is Kick, the second skill added, which is why its line below ends in " (bonus)".
    pc->Race()->Skills.Items(1)->RacialSkillBonus = true;
    // The header names the race, "Race:" bold.
    const SupplementLine raceLine = content().race;
    ASSERT_EQ(raceLine.size(), 2);
    EXPECT_TRUE(raceLine.at(0).bold);
    EXPECT_EQ(raceLine.at(0).text + raceLine.at(1).text, "Race: " + pc->RaceSummary());

    QStringList lines;
    PrintOptionalInfo::AddRaceSpecs(*pc, lines);
    // Attributes are given as differences, so ST 13 prints "ST+3" and DX 9 prints "DX-1". Each
    // block ends in an empty line before the next.
    EXPECT_EQ(lines, (QStringList{"Attributes:", "\tST+3", "\tDX-1", "", "Skills:", "\tBroadsword: 12",
                                  "\tKick: 1 (bonus)", "", "Advantages/Disadvantages:", "\tToughness+2",
                                  "\tBad Temper"}));

    // A human race, and no race, say nothing.
    pc->Race()->Name = " human ";
    lines.clear();
    PrintOptionalInfo::AddRaceSpecs(*pc, lines);
    EXPECT_TRUE(lines.isEmpty());
    pc->Race()->Name = "Human";
    EXPECT_TRUE(content().race.isEmpty());
    pc->Race()->Name = "Orc";
    pc->Race()->ST = 10;
    pc->Race()->DX = 10;
    pc->Race()->Skills.Clear();
    lines.clear();
    PrintOptionalInfo::AddRaceSpecs(*pc, lines);
    // With ST and DX at 10 and no skills, both of those blocks and their blank separators are
    // dropped, leaving only the advantages.
    EXPECT_EQ(lines, (QStringList{"Advantages/Disadvantages:", "\tToughness+2", "\tBad Temper"}));
}

TEST_F(SupplementBlocksTest, SpecificationsSetEachEntrysGroupApart) {
    addAdvantage(kToughness, "", 1, 5);
    addAdvantage(kFlight, "", 0, 40);
    const QStringList first = pc->AdvDisads.InfoLines(0);
    const QStringList second = pc->AdvDisads.InfoLines(1);
    ASSERT_FALSE(first.isEmpty());
    QStringList lines;
    PrintOptionalInfo::AddAdvDisadSpecs(*pc, lines);
    // Consecutive entries are separated by one empty line, with none before the first entry of an
    // empty list.
    EXPECT_EQ(lines, first + QStringList{""} + second);
    // Lines already present are set apart as well.
    lines = QStringList{"before"};
    addSkill(kBroadsword, "", 12, 2);
    PrintOptionalInfo::AddSkillSpecs(*pc, lines);
    // When the list already holds lines, an empty line goes before the first entry too.
    EXPECT_EQ(lines, (QStringList{"before", ""} + pc->Skills.InfoLines(0)));
    // An entry whose catalog row is missing has no group.
    pc->Possessions.Add(77, true, true, false, 0, false, 0, 1, 0, "");
    lines.clear();
    PrintOptionalInfo::AddPossessionSpecs(*pc, lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(SupplementBlocksTest, SpecificationSectionsHoldEachEntrysCatalogDetailLines) {
    Database& db = dm->dbQIRO();
    db.insertRows("sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Arms"}});
    // The source names are reloaded after the inserts, so the references below can name "Basic
    // Set" and "Arms".
    dm->LoadSourceList();
    db.insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"},
                  {{1, kBroadsword, 1, 45}, {2, kArea, 2, QVariant()}, {3, kBroadsword, 2, 7}, {4, kKick, 9, 0}});
    db.insertRows("advdisadsources", {"Code", "AdvDisadCode", "SourceCode", "SourcePage"}, {{1, kFlight, 2, 12}});
    // Kick alone keeps its old description.
    db.exec("UPDATE \"skills\" SET \"Description\" = 'About ' || \"Name\" WHERE \"Code\" <> ?", {kKick});
    db.exec("UPDATE \"advdisad\" SET \"Description\" = 'Trait ' || \"Code\"");
    fillCharacter();
    // An entry whose catalog row has gone: its lines stay as the lookups give them.
    addSkill(kOddSkill, "", 10, 1);
    // The skill is added while its catalog row exists, then the row is deleted, so the lookups
    // during the build find nothing for it.
    db.exec("DELETE FROM \"skills\" WHERE \"Code\" = ?", {kOddSkill});
    options.optionalInfo = true;
    flags.advDisadSpecs = true;
    flags.skillsSpecs = true;

    QStringList advantages, skills;
    PrintOptionalInfo::AddAdvDisadSpecs(*pc, advantages);
    PrintOptionalInfo::AddSkillSpecs(*pc, skills);
    // What is compared holds the texts set up.
    EXPECT_TRUE(skills.contains("see Basic Set (p.45), Arms (p.7).")) << skills.join('|').toStdString();
    EXPECT_TRUE(skills.contains("see Unknown source code [9].")) << skills.join('|').toStdString();
    EXPECT_TRUE(skills.contains("description: About Broadsword")) << skills.join('|').toStdString();
    EXPECT_TRUE(skills.contains("see <<error: skill code 7 not found!>>")) << skills.join('|').toStdString();
    EXPECT_TRUE(advantages.contains("see Arms (p.12).")) << advantages.join('|').toStdString();
    EXPECT_TRUE(advantages.contains("description: Trait 13")) << advantages.join('|').toStdString();

    const SupplementContent c = content();
    EXPECT_EQ(items(c, "ADV./DISADV. SPECIFICATIONS"), advantages);
    EXPECT_EQ(items(c, "SKILL SPECIFICATIONS"), skills);
    // The texts read for the blocks are not kept past the build, unless the caller held them before.
    EXPECT_FALSE(dm->EntryTextsHeld());
    dm->HoldEntryTexts({}, {});
    EXPECT_EQ(items(content(), "SKILL SPECIFICATIONS"), skills);
    EXPECT_TRUE(dm->EntryTextsHeld());
    dm->ReleaseEntryTexts();
}

TEST_F(SupplementBlocksTest, OptionalSectionsFollowTheFlagsAfterTheSummary) {
    fillCharacter();
    options.optionalInfo = true;
    flags.miscellaneous = true;
    flags.advDisadSpecs = true;
    flags.costBreakdown = true;
    const SupplementContent c = content();
    const QStringList all = titles(c);
    // The optional sections follow SUMMARY in this fixed order, each only when its flag is set.
    EXPECT_EQ(all.mid(all.indexOf("SUMMARY")),
              (QStringList{"SUMMARY", "MISCELLANEOUS INFORMATION", "ADV./DISADV. SPECIFICATIONS",
                           "ANNOTATED COST BREAKDOWN"}));
    for (const SupplementSection& section : c.sections.mid(all.indexOf("SUMMARY"))) {
        EXPECT_FALSE(section.sortable) << section.title.toStdString();
        EXPECT_FALSE(section.indented) << section.title.toStdString();
    }
    const QStringList breakdown = items(c, "ANNOTATED COST BREAKDOWN");
    const qsizetype various = breakdown.indexOf("Various");
    ASSERT_GT(various, 0);
    // The "Various" heading has an empty line before it, and a dashed line and an empty line after
    // it.
    EXPECT_EQ(breakdown.mid(various - 1, 4), (QStringList{"", "Various", "-------", ""}));
    EXPECT_GT(breakdown.size(), various + 3); // the derived values explain themselves
    // Building the breakdown leaves the character's Annotate flag off afterwards.
    EXPECT_FALSE(pc->Annotate);

    // Without the optional information none of it.
    options.optionalInfo = false;
    EXPECT_EQ(titles(content()).last(), "SUMMARY");
}

TEST_F(SupplementBlocksTest, ABreakdownWhoseRecalculationFailsLeavesAnnotationOff) {
    addSkill(kOddSkill, "", 12, 0);
    options.optionalInfo = true;
    flags.costBreakdown = true;
    // The kOddSkill entry added above makes the breakdown's recalculation throw out of content().
    // Annotate must still be off afterwards, and the same character builds without the breakdown.
    EXPECT_ANY_THROW(content());
    EXPECT_FALSE(pc->Annotate);
    flags.costBreakdown = false;
    EXPECT_NO_THROW(content());
}
