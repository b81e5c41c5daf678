#pragma once

class TfrmMain;

// Connects the exchange windows to the main window: File > Export > "XML (Current Character/Race/Template)" opens
// the XML export of the current character.
void connectExchangeCommands(TfrmMain& mainWindow);
