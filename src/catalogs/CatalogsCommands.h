#pragma once

class TfrmMain;

// Connects the catalog management windows to the main window's items, handed by item name: the Catalogs editors
// ("&Skills", "S&kill Categories", "Skill &Groups", "&Advantages/Disadvantages", "A&dvantage/Disadvantage
// Categories", "Advantage/Disadvantage Groups", "Quirks", "&Enhancements/Limitations", "Armors/&Weapons/Possessions",
// "A&rmors/Weapons/Possessions Categories", "S&ource Books", "&User-defined values"), each opened modally on the data
// module with the main window's character saved and reloaded around a delete that changes it (the possessions
// catalog hides the field groups a row's item type does not use while the preference AutoHidePossessionItems is on);
// Settings > "&Select..." (F11, Select1), which closes QIRO when the user wants the chosen setting at once,
// Settings > "&Manage" (Manage1), and the reference windows of the Tools menu: "Quick Source Abbreviations"
// (Ctrl+Alt+C), "Attribute Costs Tables" and "Skill Costs Tables".
void connectCatalogsCommands(TfrmMain& mainWindow);
