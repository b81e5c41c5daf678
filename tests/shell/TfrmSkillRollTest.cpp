/*
 * Tests the skill roll window against a character built on a small data setting, with the locale
 * pinned to en_US and the dice and message boxes replaced by scripted fakes. The fixture writes a
 * setting with one skill category and two skills, opens the data module on it, and gives the
 * character ST 12, IQ 11 and two skills at fixed levels. Each test builds the window from that
 * character and drives it through its combo box, modifier field and buttons. It then reads back
 * the list entries, the result text and its colours, the stored ini values, and the dice and
 * message counts.
 */
#include "shell/TfrmSkillRoll.h"
#include "FakeServices.h"
#include "PinnedLocale.h"
#include "ScriptedDice.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "model/TPC.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SkillRollWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are written before the data module is made so that the skills are there when it
        // opens; the lowercase name of skill 12 lets the list order show that case is ignored.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{11, "Guns", 1, "PE"}, {12, "acrobatics", 1, "PA"}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        pc->ST = 12;
        pc->IQ = 11;
        // The ignore flags keep the target at the given 15, so the expected entries do not depend
        // on defaults, modifiers or prerequisites; the padded description shows up trimmed as
        // Guns/Pistol.
        pc->Skills.Add({.code = "11",
                        .description = " Pistol ",
                        .level = 15,
                        .ignoreDefaults = true,
                        .ignoreModifiers = true,
                        .ignorePreRequisites = true});
        pc->Skills.Add(
            {.code = "12", .level = 9, .ignoreDefaults = true, .ignoreModifiers = true, .ignorePreRequisites = true});
    }
    void TearDown() override {
        pc.reset();
        dm.reset();
    }
    // Joins each entry's text and its item data, which is the target number, as text=target in
    // list order.
    static QStringList items(const TfrmSkillRoll& w) {
        QStringList texts;
        for (int i = 0; i < w.icSkills->count(); ++i)
            texts << w.icSkills->itemText(i) + "=" + w.icSkills->itemData(i).toString();
        return texts;
    }
    // Splitting on newlines keeps the empty lines, so the indices match the result's blocks.
    static QStringList resultLines(const TfrmSkillRoll& w) {
        return w.memoResult->toPlainText().split('\n');
    }
    static IniFile ini() { return IniFile::forBasePath(IniBasePath); }

    PinnedLocale locale{QStringLiteral("en_US")};
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    ScriptedDice dice;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
};

TEST_F(SkillRollWindow, ListsAttributesSensesAndSkillsWithTheirTargetsBracketsFirst) {
    TfrmSkillRoll w(*pc);
    EXPECT_EQ(w.windowTitle(), "Skill Roll");
    const QString will = QString::number(pc->Will());
    // The bracketed attribute and sense entries come first in alphabetical order, followed by the
    // skills with case ignored; DX and HT show 10 because the fixture sets only ST and IQ.
    const QStringList expected = {
        "[DX]=10",
        "[Fright Check]=" + will,
        "[Hearing]=" + QString::number(pc->Hearing()),
        "[HT]=10",
        "[IQ]=11",
        "[Sense Roll/Perception]=" + QString::number(pc->Perception()),
        "[Smelling]=" + QString::number(pc->Smelling()),
        "[ST]=12",
        "[Tasting]=" + QString::number(pc->Tasting()),
        "[Vision]=" + QString::number(pc->Vision()),
        "[Will]=" + will,
        "acrobatics=9",
        "Guns/Pistol=15",
    };
    EXPECT_EQ(items(w), expected);
    EXPECT_EQ(w.icSkills->currentIndex(), 0);
    EXPECT_EQ(w.lblLevel->text(), "10");
    EXPECT_TRUE(w.memoResult->toPlainText().isEmpty());
    // Index 12 is the last entry, Guns/Pistol, so the level label follows the selection to 15.
    w.icSkills->setCurrentIndex(12);
    EXPECT_EQ(w.lblLevel->text(), "15");
}

TEST_F(SkillRollWindow, TheStoredChoiceAndModifierComeBackAndAreWrittenOnClose) {
    const struct {
        int stored;
        int selected;
    } cases[] = {{12, 12}, {13, 0}, {-1, 0}, {5, 5}};
    for (const auto& c : cases) {
        ini().writeInteger("Roll", "LastSkill", c.stored);
        ini().writeString("Roll", "LastModifier", "+2");
        TfrmSkillRoll w(*pc);
        EXPECT_EQ(w.icSkills->currentIndex(), c.selected) << c.stored;
        EXPECT_EQ(w.meModifier->text(), "+2");
    }
    // Closing through the button must store the current index and the modifier text as typed.
    TfrmSkillRoll w(*pc);
    w.show();
    w.icSkills->setCurrentIndex(3);
    w.meModifier->setText("-4");
    w.btnClose->click();
    EXPECT_EQ(ini().readInteger("Roll", "LastSkill", -5), 3);
    EXPECT_EQ(ini().readString("Roll", "LastModifier"), "-4");
}

TEST_F(SkillRollWindow, ARollShowsTheDiceTheVerdictAndTheDifference) {
    ini().writeInteger("Roll", "LastSkill", 12); // Guns/Pistol, 15
    TfrmSkillRoll w(*pc);
    // 6 + 6 + 5 = 17 against a target of 15 is a critical failure, 2 over the target.
    dice.queue({6, 6, 5});
    w.btnRoll->click();
    EXPECT_EQ(resultLines(w), QStringList({"Effective skill: 15", "Rolled a 17 (6 + 6 + 5).", "",
                                           "Critical failure!!!", "", " (by a difference of: 2)"}));
    // Block 3 holds the verdict, which must be red and at least bold, while the effective skill
    // line in block 0 is navy.
    const QTextBlock verdict = w.memoResult->document()->findBlockByNumber(3);
    const QTextCharFormat format = verdict.begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor("#FF0000"));
    EXPECT_GE(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(w.memoResult->document()->findBlockByNumber(0).begin().fragment().charFormat().foreground().color(),
              QColor("#000080"));

    // The surrounding spaces are accepted, so 15 + 2 gives 17, and 3 + 4 + 5 = 12 is a plain
    // success shown in blue.
    w.meModifier->setText(" +2 ");
    dice.queue({3, 4, 5});
    w.btnRoll->click();
    EXPECT_EQ(resultLines(w)[0], "Effective skill: 17");
    EXPECT_EQ(resultLines(w)[3], "Success!");
    EXPECT_EQ(w.memoResult->document()->findBlockByNumber(3).begin().fragment().charFormat().foreground().color(),
              QColor("#0000FF"));
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(SkillRollWindow, AnInvalidModifierRollsNoDiceAndKeepsTheResult) {
    TfrmSkillRoll w(*pc);
    dice.queue({1, 2, 3});
    w.btnRoll->click();
    const QString before = w.memoResult->toPlainText();
    // Neither a word nor a decimal parses as a whole number, so each click shows one message and
    // draws no dice; the roll count stays at the first roll's 3.
    for (const char* text : {"abc", "2.5"}) {
        w.meModifier->setText(text);
        w.btnRoll->click();
    }
    EXPECT_EQ(dice.rolls, 3);
    EXPECT_EQ(w.memoResult->toPlainText(), before);
    EXPECT_EQ(services.messages(), QStringList({"Invalid bonus/penalty value!  It must be a number.",
                                                "Invalid bonus/penalty value!  It must be a number."}));
}

TEST_F(SkillRollWindow, AFailedFrightCheckShowsItsOutcomeAndOnlyThen) {
    TfrmSkillRoll w(*pc);
    w.icSkills->setCurrentIndex(w.icSkills->findText("[Fright Check]"));
    const int will = pc->Will();
    // Fails by 3, then fright dice 3 + 3 + 4 = 10 and the outcome dice.
    const int roll = will + 3;
    // The first die is roll - 12, so it and two sixes add up to exactly roll; this assert keeps
    // that die at 5 or less.
    ASSERT_LE(roll, 17);
    dice.queue({roll - 12, 6, 6, 3, 3, 4, 1, 2, 3});
    w.btnRoll->click();
    ASSERT_EQ(services.messages().size(), 1);
    // The fright total is the fright dice's 10 plus the failure margin of 3.
    EXPECT_TRUE(services.messages()[0].startsWith("Fright Check Roll = 10 + difference of 3 = 13\n\n"));
    EXPECT_EQ(services.calls.back().kind, Services::MessageKind::Information);
    // Three dice for the check, three for the fright roll and three for the outcome make 9.
    EXPECT_EQ(dice.rolls, 9);

    services.calls.clear();
    // 1 + 1 + 2 succeeds, and an 18 on plain Will fails without any fright message, so the outcome
    // follows only a failed Fright Check.
    dice.queue({1, 1, 2});
    w.btnRoll->click();
    w.icSkills->setCurrentIndex(w.icSkills->findText("[Will]"));
    dice.queue({6, 6, 6});
    w.btnRoll->click();
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(SkillRollWindow, AHugePenaltyGivesTheInvalidOutcomeWithItsResult) {
    TfrmSkillRoll w(*pc);
    w.icSkills->setCurrentIndex(w.icSkills->findText("[Fright Check]"));
    w.meModifier->setText("-20000");
    dice.queue({1, 1, 1, 1, 1, 1, 1, 1, 1});
    w.btnRoll->click();
    // Three ones make the check roll 3 against Will - 20000, so the margin runs into the tens of
    // thousands. The next three ones add 3, giving a fright total that the window reports as
    // invalid.
    const qint64 difference = 3 - (pc->Will() - 20000);
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].endsWith(
        QStringLiteral("Invalid fright check result (%1) ?!").arg(3 + difference)))
        << services.messages()[0].toStdString();
}

} // namespace
