#pragma once

class TfrmMain;

// Connects the catalog management windows to the main window's items, handed by item name: the Catalogs editors
// ("&Skills", "S&kill Categories", "&Advantages/Disadvantages", "A&dvantage/Disadvantage Categories"), each opened
// modally on the data module with the main window's character saved and reloaded around a delete that changes it;
// Settings > "&Select..." (F11, Select1), which closes QIRO when the user wants the chosen setting at once, and
// Settings > "&Manage" (Manage1).
void connectCatalogsCommands(TfrmMain& mainWindow);
