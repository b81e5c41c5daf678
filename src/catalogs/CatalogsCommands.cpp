#include "catalogs/CatalogsCommands.h"

#include "catalogs/MainWindowCharacter.h"
#include "catalogs/SettingsCommands.h"
#include "catalogs/TfrmCategoriesAdvDisad.h"
#include "catalogs/TfrmCategoriesSkills.h"
#include "catalogs/TfrmCtlgAdvDisad.h"
#include "catalogs/TfrmCtlgSkills.h"
#include "datastore/TDM1.h"
#include "shell/TfrmMain.h"

namespace {

// Opens the editor modally on the data module, and frees it once it has closed.
template <class Editor> void connectEditor(TfrmMain& mainWindow, const QString& itemName) {
    mainWindow.SetCommand(itemName, [&mainWindow] {
        MainWindowCharacter character(mainWindow);
        Editor editor(mainWindow.DataModule(), character, &mainWindow);
        editor.exec();
        return true;
    });
}

} // namespace

void connectCatalogsCommands(TfrmMain& mainWindow) {
    connectEditor<TfrmCtlgSkills>(mainWindow, QStringLiteral("Skills1"));
    connectEditor<TfrmCategoriesSkills>(mainWindow, QStringLiteral("SkillCategories1"));
    connectEditor<TfrmCtlgAdvDisad>(mainWindow, QStringLiteral("AdvantagesDisadvantages1"));
    connectEditor<TfrmCategoriesAdvDisad>(mainWindow, QStringLiteral("AdvantageDisadvantageCategories1"));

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
