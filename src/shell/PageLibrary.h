#pragma once

#include "shell/TfrmMain.h"
#include "shell/UserValueLine.h"

// What the program hands the main window from the pages library, which the shell does not know: the page of each
// tab, and the user-values dialog. Without it the main window has empty pages and no user-values dialog.
struct PageLibrary {
    TfrmMain::PageFactory createPage = &TfrmMain::createEmptyPage;
    ManageUserValuesDialog manageUserValues;
};
