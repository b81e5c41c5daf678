#include "catalogs/CatalogCommands.h"

#include "catalogs/SettingsCommands.h"
#include "shell/TfrmMain.h"

void connectCatalogCommands(TfrmMain& mainWindow) {
    mainWindow.SetCommand(QStringLiteral("Select1"), [&mainWindow] {
        if (!SettingsCommands::SelectSetting(mainWindow.DataModule(), &mainWindow))
            return false;
        mainWindow.close();
        return true;
    });
    mainWindow.SetCommand(QStringLiteral("Manage1"), [&mainWindow] {
        SettingsCommands::ManageSettings(mainWindow.DataModule(), &mainWindow);
        return true;
    });
}
