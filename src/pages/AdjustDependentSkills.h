#pragma once

#include <QList>

class TfrmMain;
class TPC;

// The points each of the character's skills costs now, in list order.
QList<float> SkillPoints(const TPC& pc);

// Re-levels the skills that default, directly or through others, from the skill at the index (or, for -1, from the
// attributes) when the main window's AutoAdjustLevels is on: each, in dependency order, gets the highest level that
// the points it had pay for, so that its cost never rises and a skill that cost nothing stays at its default. The
// points it had are `pointsBefore` (taken before an attribute changed, since the change costs every skill again) or,
// without them, its cost now. The changed skill itself keeps the level the user gave it. Then the skills page is
// refreshed, recalculating first when the option is off.
void AdjustDependentSkills(TfrmMain& mainWindow, int index, const QList<float>& pointsBefore = {});
