#pragma once

#include "shell/PageLibrary.h"

#include <memory>

class CharacterPage;
class TfrmMain;

// The pages library as the program hands it to the main window: the page of each tab where it exists (an empty page
// otherwise), and the user-values dialog.
class CharacterPages {
public:
    static std::unique_ptr<CharacterPage> create(int tabIndex, TfrmMain& mainWindow);
    static PageLibrary library();
};
