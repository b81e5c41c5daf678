#pragma once

class SkillLevelSnapshot;
class TfrmMain;

// Re-levels the skills that default, directly or through others, from the skill at the index (or, for -1, from the
// attributes) when the main window's AutoAdjustLevels is on: each, in dependency order, gets the highest level that
// the points it had pay for, so that its cost never rises and a skill that cost nothing stays at its default. The
// changed skill itself keeps the level the user gave it. Then the skills page is refreshed, recalculating first when
// the option is off.
//
// Without `before` the points a skill had are its cost now. With it (an edit of an attribute) every skill first goes
// back to its level in it and the points are those it held: the levels then depend on the attributes now alone, not
// on the values the edit passed through; attributes back at their values in it leave the skills at those levels.
void AdjustDependentSkills(TfrmMain& mainWindow, int index, const SkillLevelSnapshot* before = nullptr);
