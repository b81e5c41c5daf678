/*
 * Tests ApplyTemplatePicks and TemplatePickChoice. ApplyTemplatePicks walks a character's
 * TemplatePicks lines, offers each readable line to a TemplatePickChooser, and removes the
 * character entries of every row left unchecked. TemplatePickChoice is the per-line model behind
 * an offer: row texts, totals and level changes. The fixture builds a small Default catalog, opens
 * TDM1, and makeCharacter gives a fresh TPC holding the template's entries and TemplateGroups.
 * ScriptedPickChooser supplies the answers and records each offer. A cancel ends the run and
 * leaves later lines' entries in place; bad lines are reported through FakeServices and passed
 * over.
 */
#include "FakeServices.h"
#include "ScriptedPickChooser.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "creation/TemplatePickChoice.h"
#include "creation/TemplatePicks.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A template's entries: advantages 10 (multi-level), 12{Pistol}, 40 to 43; skills 100{Pistol}, 101, 102; the groups
// AG1 (40, 41) and PSG1 (101, 100{ Pistol }).
class TemplatePicks : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are added before the TDM1 is made, so it opens a catalog that already holds
        // them.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Traits"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                     {{10, "Alertness", 1, 5, true},
                      {12, "Patron", 1, 10, false},
                      {40, "Bad Temper", 1, -10, false},
                      {41, "Greed", 1, -15, false},
                      {42, "Honesty", 1, -10, false},
                      {43, "Sense of Duty", 1, -5, false}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{100, "Guns", 1, "PE"}, {101, "Brawling", 1, "PE"}, {102, "Stealth", 1, "PA"}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        makeCharacter();
    }
    // The template's character afresh.
    void makeCharacter() {
        // A fresh TPC on every call lets each random run start from the same character.
        pc = std::make_unique<TPC>(*dm);
        addAdvantage(10, "", 2, 10);
        addAdvantage(12, "Pistol", 1, 0);
        for (int code : {40, 41, 42, 43})
            addAdvantage(code, "", 1, 0);
        // The custom costs fix the bracketed values the row texts show; 2.6667 appears as
        // "[2.666]".
        pc->Skills.Add({.code = "100",
                        .description = "Pistol",
                        .level = 14,
                        .usesCustomCost = true,
                        .customCost = 2.6667f,
                        .ignoreDefaults = true,
                        .ignoreModifiers = true,
                        .ignorePreRequisites = true});
        pc->Skills.Add({.code = "101",
                        .level = 12,
                        .usesCustomCost = true,
                        .customCost = 4,
                        .ignoreDefaults = true,
                        .ignoreModifiers = true,
                        .ignorePreRequisites = true});
        pc->Skills.Add({.code = "102",
                        .level = 10,
                        .usesCustomCost = true,
                        .customCost = 1,
                        .ignoreDefaults = true,
                        .ignoreModifiers = true,
                        .ignorePreRequisites = true});
        // The blanks around "100{ Pistol }" show that group members are matched after trimming.
        pc->TemplateGroups = QStringList{"AG1=40|41", "PSG1=101| 100{ Pistol } "};
        // The character starts unmodified, so a test can prove an action does not mark it.
        pc->SetModified(false);
    }
    void TearDown() override {
        pc.reset();
        dm.reset();
    }

    // A custom cost of 0 means none is used, and the catalog cost applies.
    void addAdvantage(int code, const QString& description, int level, float customCost) {
        pc->AdvDisads.Add({.code = QString::number(code),
                           .description = description,
                           .level = level,
                           .usesCustomCost = customCost != 0,
                           .customCost = customCost,
                           .ignoreDefaults = true,
                           .ignoreModifiers = true,
                           .ignorePreRequisites = true});
    }
    QStringList advantages() const { return codes(pc->AdvDisads); }
    QStringList skills() const { return codes(pc->Skills); }
    static QStringList codes(const TAbilities& list) {
        QStringList result;
        for (int i = 0; i < list.Count(); ++i)
            result << list.Items(i)->Code + (list.Items(i)->Description.isEmpty() ? QString()
                                                                                   : "{" + list.Items(i)->Description + "}");
        return result;
    }
    // Each offer is recorded as "kind:elements", with the elements joined by bars.
    QStringList offeredLines() const {
        QStringList lines;
        for (const auto& offer : chooser.offers)
            lines << offer.line.kind + ":" + offer.line.elements.join("|");
        return lines;
    }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    ScriptedPickChooser chooser;
};

TEST_F(TemplatePicks, UncheckedItemsLeaveTheCharacterAndCheckedOnesStay) {
    pc->TemplatePicks = QStringList{"A(1)=10|12"};
    // Only row 1 (12{Pistol}) is checked, so 10 leaves while entries in no line stay.
    chooser.answer({1});
    ApplyTemplatePicks(*pc, chooser);
    EXPECT_EQ(advantages(), QStringList({"12{Pistol}", "40", "41", "42", "43"}));
    EXPECT_EQ(skills().size(), 3);
}

TEST_F(TemplatePicks, AnUncheckedGroupRemovesEveryMemberAlsoThoseWithADescription) {
    pc->TemplatePicks = QStringList{"PS(2)=102|PSG1"};
    // Row 0 (102) is checked. The unchecked PSG1 removes 101 and also 100{Pistol}, although the
    // group writes the description with blanks.
    chooser.answer({0});
    ApplyTemplatePicks(*pc, chooser);
    EXPECT_EQ(skills(), QStringList({"102"}));
    ASSERT_EQ(chooser.offers.size(), 1);
    // A group row joins its members' texts with ", ", each member shown as the group writes it.
    EXPECT_EQ(chooser.offers[0].rowTexts, QStringList({"Stealth-10 [1]", "Brawling-12 [4], Guns{ Pistol }-14 [2.666]"}));
}

TEST_F(TemplatePicks, ACheckedNestedListIsOfferedAfterwardsAsItsOwnLine) {
    pc->TemplatePicks = QStringList{QString::fromUtf8("D(1)=40|(1)=42\u00B743"), "A(1)=10|12"};
    chooser.answer({1});    // the nested list
    chooser.answer({0, 1}); // A line: keep both
    chooser.answer({0});    // D(1)=42|43: keep 42
    ApplyTemplatePicks(*pc, chooser);
    EXPECT_EQ(offeredLines(), QStringList({QString::fromUtf8("D:40|(1)=42\u00B743"), "A:10|12", "D:42|43"}));
    EXPECT_EQ(chooser.offers[0].rowTexts[1], "Pick (1) from Honesty [-10], Sense of Duty [-5]");
    // Traced: the D line drops unchecked 40, and the checked nested list is offered after the memo
    // lines as D:42|43, where 43 is dropped. 41 stays because no offer lists it.
    EXPECT_EQ(advantages(), QStringList({"10", "12{Pistol}", "41", "42"}));
}

TEST_F(TemplatePicks, AnUncheckedNestedListRemovesItsItemsAndTheMembersOfItsGroups) {
    pc->TemplatePicks = QStringList{QString::fromUtf8("D(COST=-10)=10|(COST=-10)=42\u00B7AG1")};
    // 10 is kept; the unchecked nested list removes 42 and the AG1 members 40 and 41.
    chooser.answer({0});
    ApplyTemplatePicks(*pc, chooser);
    EXPECT_EQ(advantages(), QStringList({"10", "12{Pistol}", "43"}));
    // The nested row names its items and ends its group's members with " and ".
    EXPECT_EQ(chooser.offers[0].rowTexts[1], "Pick (COST=-10) from Honesty [-10], Bad Temper [-10] and Greed [-15]");
}

TEST_F(TemplatePicks, CancelEndsTheRunAndLeavesTheRemainingLinesEntries) {
    pc->TemplatePicks = QStringList{"A(1)=10|12", "D(1)=40|41", "PS(1)=101|102"};
    chooser.answer({0});
    chooser.cancel();
    ApplyTemplatePicks(*pc, chooser);
    // The first line drops 12. The cancel on the D line keeps 40 and 41, and the PS line is never
    // offered.
    EXPECT_EQ(chooser.offers.size(), 2);
    EXPECT_EQ(advantages(), QStringList({"10", "40", "41", "42", "43"}));
    EXPECT_EQ(skills().size(), 3);
}

TEST_F(TemplatePicks, ABlankPickListOffersNothingAndABadLineIsReportedThenPassedOver) {
    // Blank lines are neither offered nor reported.
    pc->TemplatePicks = QStringList{"  ", ""};
    ApplyTemplatePicks(*pc, chooser);
    EXPECT_TRUE(chooser.offers.isEmpty());

    // "A(x)=10" is reported and "no bracket" is skipped silently; only the D line is offered, and
    // both rows are kept, so all six advantages stay.
    pc->TemplatePicks = QStringList{"A(x)=10", "no bracket", "D(1)=40|41"};
    chooser.answer({0, 1});
    ApplyTemplatePicks(*pc, chooser);
    EXPECT_EQ(services.messages(),
              QStringList({"The pick line \"A(x)=10\" of this template was skipped: \"x\" is not a whole number."}));
    EXPECT_EQ(offeredLines(), QStringList({"D:40|41"}));
    EXPECT_EQ(advantages().size(), 6);
}

TEST_F(TemplatePicks, ItemsMatchDescriptionsWithoutCaseAndUnknownKindsActOnSkills) {
    // "12{ pistol }" matches 12{Pistol} despite its case and blanks, so it leaves while 40 is
    // kept. The unknown kind Q acts on skills and drops 101.
    pc->TemplatePicks = QStringList{"A(1)=12{ pistol }|40", "Q(1)=101|102"};
    chooser.answer({1});
    chooser.answer({1});
    ApplyTemplatePicks(*pc, chooser);
    EXPECT_EQ(advantages(), QStringList({"10", "40", "41", "42", "43"}));
    EXPECT_EQ(skills(), QStringList({"100{Pistol}", "102"}));
}

TEST_F(TemplatePicks, RowTextsAndTotals) {
    TemplatePickLine line;
    QString problem;
    // COST mode; 99 is in neither the catalog nor the character.
    ASSERT_EQ(TemplatePickLine::Read("A(COST=15)=10|12{Pistol}|AG1|99", line, problem),
              TemplatePickLine::ReadResult::Read);
    TemplatePickChoice choice(*pc, line);
    EXPECT_FALSE(choice.CountMode());
    EXPECT_TRUE(choice.ForAdvDisads());
    EXPECT_EQ(choice.KindWord(), "advantages");
    EXPECT_EQ(choice.NumberWord(), "points worth");
    const QString patron = choice.RowText(1);
    // The multi-level advantage shows its level as "+2" and its custom cost of 10.
    EXPECT_EQ(choice.RowText(0), "Alertness+2 [10]");
    EXPECT_TRUE(patron.startsWith("Patron{Pistol} [")) << patron.toStdString();
    EXPECT_TRUE(choice.RowText(2).startsWith("Bad Temper [")) << choice.RowText(2).toStdString();
    EXPECT_TRUE(choice.RowText(2).contains("] and Greed [")) << choice.RowText(2).toStdString();
    // A code missing from the catalog and from the character: an empty name.
    EXPECT_EQ(choice.RowText(3), "");

    // The total starts at "0". In COST mode checked rows add their costs, and a group row adds all
    // its members, here 40 and 41, the character's items 2 and 3.
    EXPECT_EQ(choice.CurrentTotal(), "0");
    choice.SetChecked(0, true);
    EXPECT_EQ(choice.CurrentTotal(), "10");
    choice.SetChecked(2, true);
    const float group = pc->AdvDisads.Items(2)->Cost + pc->AdvDisads.Items(3)->Cost;
    EXPECT_EQ(choice.CurrentTotal(), QString::number(10 + group));

    TemplatePickLine count;
    ASSERT_EQ(TemplatePickLine::Read("PS(2)=100{Pistol}|101|102", count, problem), TemplatePickLine::ReadResult::Read);
    TemplatePickChoice skillsChoice(*pc, count);
    // A skill row reads name{description}-level [cost].
    EXPECT_EQ(skillsChoice.RowText(0), "Guns{Pistol}-14 [2.666]");
    EXPECT_EQ(skillsChoice.NumberWord(), "items");
    skillsChoice.SetChecked(1, true);
    skillsChoice.SetChecked(2, true);
    // In count mode the total counts checked rows: 2.
    EXPECT_EQ(skillsChoice.CurrentTotal(), "2");
}

TEST_F(TemplatePicks, NumberWordsFollowTheNumber) {
    // The singular word is used when the number is 1 or -1, the plural otherwise.
    const std::pair<const char*, const char*> cases[] = {{"A(COST=1)=10", "point worth"},
                                                         {"A(COST=-1)=10", "point worth"},
                                                         {"D(COST=-25)=40", "points worth"},
                                                         {"A(1)=10", "item"},
                                                         {"A(2)=10", "items"}};
    for (const auto& [text, word] : cases) {
        TemplatePickLine line;
        QString problem;
        ASSERT_EQ(TemplatePickLine::Read(text, line, problem), TemplatePickLine::ReadResult::Read);
        EXPECT_EQ(TemplatePickChoice(*pc, line).NumberWord(), word) << text;
    }
}

// ChangeLevel(row, step) returns whether the level changed.
TEST_F(TemplatePicks, LevelKeysRaiseAndLowerAboveZeroWithoutMarkingTheCharacter) {
    TemplatePickLine line;
    QString problem;
    ASSERT_EQ(TemplatePickLine::Read("A(1)=12{Pistol}|10|AG1", line, problem), TemplatePickLine::ReadResult::Read);
    TemplatePickChoice choice(*pc, line);
    // Row 0 is 12{Pistol}, the character's item 1.
    EXPECT_TRUE(choice.ChangeLevel(0, 1));
    EXPECT_EQ(pc->AdvDisads.Items(1)->Level, 2);
    EXPECT_TRUE(choice.ChangeLevel(0, -1));
    // Level 1 may not drop to 0, so the call is refused.
    EXPECT_FALSE(choice.ChangeLevel(0, -1));
    EXPECT_EQ(pc->AdvDisads.Items(1)->Level, 1);
    EXPECT_TRUE(choice.ChangeLevel(1, 1));
    // Alertness goes from 2 to 3 while its custom cost keeps the bracket at 10.
    EXPECT_EQ(choice.RowText(1), "Alertness+3 [10]");
    // A group row has no level to change.
    EXPECT_FALSE(choice.ChangeLevel(2, 1));
    EXPECT_FALSE(pc->Modified());
}

// Lines built at random from the format's pieces: every run ends, and every line is offered, passed over or reported.
TEST_F(TemplatePicks, RandomLinesNeverBreakTheRun) {
    // The pieces of the pick line format, drawn with a fixed seed so a failing run repeats.
    static const char* const pieces[] = {"A", "D", "PS", "Q", "(", ")", "COST=", "=", "|", "\u00B7", "{", "}",
                                         "1",  "2", "-",  "+", " ", "10", "12", "40", "AG1", "PSG1", "x", "(1)="};
    QRandomGenerator random(20261212);
    for (int run = 0; run < 300; ++run) {
        QStringList lines;
        // Each run has 1 to 4 lines of 1 to 13 pieces.
        const int count = int(random.bounded(1, 5));
        for (int l = 0; l < count; ++l) {
            QString line;
            const int length = int(random.bounded(1, 14));
            for (int p = 0; p < length; ++p)
                line += QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
            lines << line;
        }
        makeCharacter();
        pc->TemplatePicks = lines;
        ScriptedPickChooser randomChooser;
        // 20 answers, each checking a random subset of rows 0 to 7; after the last one the chooser
        // cancels.
        for (int answer = 0; answer < 20; ++answer) {
            QList<int> rows;
            for (int row = 0; row < 8; ++row)
                if (random.bounded(2))
                    rows << row;
            randomChooser.answer(rows);
        }
        // Messages are counted first so only this run's messages are examined.
        const int messagesBefore = services.messages().size();
        ApplyTemplatePicks(*pc, randomChooser);
        int expectedOffers = 0;
        int reported = 0;
        for (const QString& line : lines) {
            TemplatePickLine read;
            QString problem;
            const auto result = TemplatePickLine::Read(line, read, problem);
            // Only memo lines that read are bound to be offered.
            expectedOffers += result == TemplatePickLine::ReadResult::Read;
            reported += result == TemplatePickLine::ReadResult::Reported;
        }
        // Nested lines can add offers; a line of the memo is never lost.
        EXPECT_GE(randomChooser.offers.size(), std::min<qsizetype>(expectedOffers, 20)) << lines.join(" / ").toStdString();
        // Each memo line with a bad number is reported (lines made from nested lists may add more), and nothing else.
        const QStringList messages = services.messages().mid(messagesBefore);
        // Only when answers remain, so no cancel cut the run short, must every reported memo line
        // have been reached.
        if (!randomChooser.answers.isEmpty()) {
            EXPECT_GE(messages.size(), reported) << lines.join(" / ").toStdString();
        }
        // Every message must have the bad-number form; no other kind of message may appear.
        for (const QString& message : messages)
            EXPECT_TRUE(message.startsWith("The pick line \"") && message.endsWith("\" is not a whole number."))
                << message.toStdString();
    }
}

} // namespace
