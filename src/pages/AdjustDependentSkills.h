#pragma once

class TfrmMain;

// Re-levels the skills that default, directly or through others, from the skill at the index (or, for -1, from the
// attributes) when the main window's AutoAdjustLevels is on: each, in dependency order, gets the level its current
// cost pays for, so that it keeps what it costs now. The changed skill itself keeps the level the user gave it. Then
// the skills page is refreshed, recalculating first when the option is off.
void AdjustDependentSkills(TfrmMain& mainWindow, int index);
