#pragma once

class TfrmMain;

// Connects the exchange windows to the main window: File > Export > "Player Characters (PCs)...", "Books..." and
// "Catalogs..." open their pickers.
void connectExchangeCommands(TfrmMain& mainWindow);
