#pragma once

class TfrmMain;

// Connects the catalog management windows to the main window's items: Settings > "&Select..." (F11, Select1), which
// closes QIRO when the user wants the chosen setting at once, and Settings > "&Manage" (Manage1); Catalogs >
// "Armors/&Weapons/Possessions" (ArmorsWeaponsPossessions1), the possessions catalog, which hides the field groups a
// row's item type does not use while the preference AutoHidePossessionItems is on, and Catalogs >
// "A&rmors/Weapons/Possessions Categories" (ArmorsWeaponsPossessionsCategories1). The catalog editors open modally,
// with the main window's character saved and reloaded around a delete that changes it.
void connectCatalogCommands(TfrmMain& mainWindow);
