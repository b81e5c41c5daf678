#pragma once

#include "output/SheetValues.h"

class TfrmMain;

// Fills the sheet's values from the windows open at the moment: the basic page, the main window's available points,
// the summary and additional-information windows (each found by its object name; a window that does not exist leaves
// its values empty), and the story and notes as the pages hold them and as plain text, when the character's row exists.
class LiveSheetValues {
public:
    static SheetValues read(TfrmMain& mainWindow);
};
