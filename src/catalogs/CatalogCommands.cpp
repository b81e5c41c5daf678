/*
 * Registers four named main-window commands as lambdas that each return whether their action took
 * effect, opening the settings choices or a possessions catalog editor modally over the main
 * window.
 */
#include "catalogs/CatalogCommands.h"

#include "catalogs/MainWindowCharacter.h"
#include "catalogs/SettingsCommands.h"
#include "catalogs/TfrmCategoriesPossessions.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "shell/TfrmMain.h"

void connectCatalogCommands(TfrmMain& mainWindow) {
    mainWindow.SetCommand(QStringLiteral("Select1"), [&mainWindow] {
        // A false result from SelectSetting leaves the main window open and reports the command as
        // not done.
        if (!SettingsCommands::SelectSetting(mainWindow.DataModule(), &mainWindow))
            return false;
        mainWindow.close();
        return true;
    });
    mainWindow.SetCommand(QStringLiteral("Manage1"), [&mainWindow] {
        SettingsCommands::ManageSettings(mainWindow.DataModule(), &mainWindow);
        return true;
    });
    mainWindow.SetCommand(QStringLiteral("ArmorsWeaponsPossessions1"), [&mainWindow] {
        MainWindowCharacter character(mainWindow);
        TfrmCtlgPossessions editor(mainWindow.DataModule(), character, mainWindow.Preferences().AutoHidePossessionItems,
                                   &mainWindow);
        // Only an accepted dialog counts as done; Cancel or closing the editor returns false.
        return editor.exec() == QDialog::Accepted;
    });
    mainWindow.SetCommand(QStringLiteral("ArmorsWeaponsPossessionsCategories1"), [&mainWindow] {
        MainWindowCharacter character(mainWindow);
        TfrmCategoriesPossessions editor(mainWindow.DataModule(), character, &mainWindow);
        return editor.exec() == QDialog::Accepted;
    });
}
