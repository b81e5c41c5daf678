#pragma once

class TfrmMain;

// Connects the catalog editors to the main window's Catalogs menu: "Skill &Groups", "Advantage/Disadvantage Groups",
// "Quirks", "&Enhancements/Limitations", "S&ource Books" and "&User-defined values" each open their editor modally on
// the data module, with the main window's character saved and reloaded around a delete that changes it.
void connectCatalogsCommands(TfrmMain& mainWindow);
