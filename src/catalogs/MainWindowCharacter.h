#pragma once

#include "catalogs/CurrentCharacter.h"

class TfrmMain;

// The current character of the main window.
class MainWindowCharacter : public CurrentCharacter {
public:
    explicit MainWindowCharacter(TfrmMain& mainWindow) : main(mainWindow) {}

    bool SaveModified() override;
    void Reload() override;

private:
    TfrmMain& main;
};
