/*
 * Re-levels the skills that follow the changed one in the character's default order when the
 * AutoAdjustLevels preference is on. Each skill is paid with its earlier points, and the skills
 * page is refreshed afterwards.
 */
#include "pages/AdjustDependentSkills.h"

#include "model/SkillLevelSnapshot.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

void AdjustDependentSkills(TfrmMain& mainWindow, int index, const SkillLevelSnapshot* before) {
    const bool autoAdjust = mainWindow.Preferences().AutoAdjustLevels;
    if (autoAdjust) {
        TPC& pc = mainWindow.PC();
        bool rebuy = true;
        if (before) {
            before->RestoreLevels(pc);
            // When the snapshot's attributes match the character's, rebuy stays false and the
            // order stays empty, so the restored levels stand unchanged.
            rebuy = !before->AttributesAsTaken(pc);
            // The dependency order follows the defaults the skills take at these levels and the attributes now.
            pc.SkillsCostCache = -1;
            pc.SkillsCost();
        }
        QList<int> order;
        if (rebuy)
            pc.SkillDefaultOrder(order, index);
        for (const int dependent : order) {
            if (dependent == index)
                continue;
            if (const TAbility* entry = pc.Skills.Items(dependent))
                pc.BuySkillWithPoints(dependent, before ? before->PointsOf(*entry) : entry->Cost);
        }
    }
    if (CharacterPage* skills = mainWindow.Page(TfrmMain::SkillsPage))
        skills->RefreshPage(!autoAdjust);
}
