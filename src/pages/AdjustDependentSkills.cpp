#include "pages/AdjustDependentSkills.h"

#include "model/TPC.h"
#include "shell/TfrmMain.h"

void AdjustDependentSkills(TfrmMain& mainWindow, int index) {
    const bool autoAdjust = mainWindow.Preferences().AutoAdjustLevels;
    if (autoAdjust) {
        TPC& pc = mainWindow.PC();
        QList<int> order;
        pc.SkillDefaultOrder(order, index);
        for (const int dependent : order) {
            if (dependent == index)
                continue;
            if (const TAbility* entry = pc.Skills.Items(dependent))
                pc.BuySkillWithPoints(dependent, entry->Cost);
        }
    }
    if (CharacterPage* skills = mainWindow.Page(TfrmMain::SkillsPage))
        skills->RefreshPage(!autoAdjust);
}
