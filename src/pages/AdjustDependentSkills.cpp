#include "pages/AdjustDependentSkills.h"

#include "model/TPC.h"
#include "shell/TfrmMain.h"

QList<float> SkillPoints(const TPC& pc) {
    QList<float> points;
    for (int i = 0; i < pc.Skills.Count(); ++i)
        points << pc.Skills.Items(i)->Cost;
    return points;
}

void AdjustDependentSkills(TfrmMain& mainWindow, int index, const QList<float>& pointsBefore) {
    const bool autoAdjust = mainWindow.Preferences().AutoAdjustLevels;
    if (autoAdjust) {
        TPC& pc = mainWindow.PC();
        QList<int> order;
        pc.SkillDefaultOrder(order, index);
        for (const int dependent : order) {
            if (dependent == index)
                continue;
            if (const TAbility* entry = pc.Skills.Items(dependent))
                pc.BuySkillWithPoints(dependent,
                                      dependent < pointsBefore.size() ? pointsBefore[dependent] : entry->Cost);
        }
    }
    if (CharacterPage* skills = mainWindow.Page(TfrmMain::SkillsPage))
        skills->RefreshPage(!autoAdjust);
}
