#pragma once

class TfrmMain;

// Connects the catalog management windows to the main window's items: Settings > "&Select..." (F11, Select1), which
// closes QIRO when the user wants the chosen setting at once, and Settings > "&Manage" (Manage1).
void connectCatalogCommands(TfrmMain& mainWindow);
