#pragma once

class TfrmMain;

// Connects the catalog editors to the main window's Catalogs menu: "&Skills", "S&kill Categories",
// "&Advantages/Disadvantages" and "A&dvantage/Disadvantage Categories" each open their editor modally on the data
// module, with the main window's character saved and reloaded around a delete that changes it.
void connectCatalogsCommands(TfrmMain& mainWindow);
