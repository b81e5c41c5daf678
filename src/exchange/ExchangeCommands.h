#pragma once

class TfrmMain;

// Connects the exchange windows to the main window: File > Import > "Player Characters (PCs)...", "Books..." and
// "Catalogs..." choose a package and merge it into the current setting, and "MAKECHAR: Equipment..." (also the
// possessions editor's import button) adds the equipment of a MAKECHAR data file to the possessions, "MAKECHAR:
// Advs/Disads/Skills..." its advantages, disadvantages, quirks and skills to the catalogs, "MAKECHAR: Player
// Characters (PCs)..." and "DPX: Player Characters (PCs)..." store the character of a MAKECHAR or DPX character file
// as a new character; File > Export >
// "Player Characters (PCs)...", "Books..." and "Catalogs..." open their pickers; "XML (Current Character/Race/
// Template)" opens the XML export of the current character.
void connectExchangeCommands(TfrmMain& mainWindow);
