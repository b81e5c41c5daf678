#pragma once

class TfrmMain;

// Connects the possession editors to the main window's Catalogs menu: "Armors/&Weapons/Possessions" opens the
// possessions catalog (hiding the field groups a row's item type does not use when the preference
// AutoHidePossessionItems is on), "A&rmors/Weapons/Possessions Categories" the possession categories; each modally,
// with the main window's character saved and reloaded around a delete that changes it.
void connectPossessionsCommands(TfrmMain& mainWindow);
