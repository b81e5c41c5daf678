/*
 * Checks that Ctrl+R, the Skill Roll item's shortcut, opens the skill roll dialog on the current
 * character. whileModal sends the keystroke and, while the dialog is modal, hands it to the
 * callback. The callback records the first skill entry and accepts the dialog.
 */
#include "MainWindowFixture.h"
#include "WhileModal.h"

#include "model/TPC.h"
#include "shell/TfrmSkillRoll.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {

using MainWindowSkillRoll = MainWindowFixture;

TEST_F(MainWindowSkillRoll, ControlROpensTheSkillRollOnTheCurrentCharacter) {
    buildSetting({{1, "Alpha"}});
    TfrmMain& w = open();
    // The window is shown and activated before the key click so that the window's shortcut can
    // fire.
    showActive();
    QAction* item = w.Item("SkillRoll1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Skill Roll");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_TRUE(item->isEnabled());
    QString first;
    EXPECT_TRUE(whileModal<TfrmSkillRoll>([&] { QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier); },
                                          [&](TfrmSkillRoll& roll) {
                                              first = roll.icSkills->itemText(0);
                                              roll.accept();
                                          }));
    EXPECT_EQ(first, "[DX]");
}

} // namespace
