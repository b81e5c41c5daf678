/*
 * Registers the catalog, settings and reference windows with the main window by item name. Each
 * command builds its window on the stack when the item runs, shows it modally and destroys it as
 * the command returns, so nothing stays open between runs. Editors that can take a character get a
 * MainWindowCharacter made for that one run. The possessions catalog also reads
 * AutoHidePossessionItems at each opening.
 */
#include "catalogs/CatalogsCommands.h"

#include "catalogs/MainWindowCharacter.h"
#include "catalogs/SettingsCommands.h"
#include "catalogs/TfrmAdvDisadGroups.h"
#include "catalogs/TfrmAttributeCosts.h"
#include "catalogs/TfrmCategoriesAdvDisad.h"
#include "catalogs/TfrmCategoriesPossessions.h"
#include "catalogs/TfrmCategoriesSkills.h"
#include "catalogs/TfrmCtlgAdvDisad.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "catalogs/TfrmCtlgQuirks.h"
#include "catalogs/TfrmCtlgSkills.h"
#include "catalogs/TfrmCtlgSources.h"
#include "catalogs/TfrmCtlgUserValues.h"
#include "catalogs/TfrmEnhLimits.h"
#include "catalogs/TfrmSkillCosts.h"
#include "catalogs/TfrmSkillGroups.h"
#include "catalogs/TfrmSourceCodes.h"
#include "datastore/TDM1.h"
#include "shell/TfrmMain.h"

#include <type_traits>

namespace {

// Opens the editor modally on the data module (with the main window's character when its deletes can change it),
// and frees it once it has closed.
template <class Editor> void connectEditor(TfrmMain& mainWindow, const QString& itemName) {
    mainWindow.SetCommand(itemName, [&mainWindow] {
        // Chosen at compile time: an editor constructible from the data module, a character and a
        // parent gets the character; any other editor gets only the data module and the parent.
        if constexpr (std::is_constructible_v<Editor, TDM1&, CurrentCharacter&, QWidget*>) {
            // Lives on the stack until the dialog has closed, so the editor's reference to it
            // stays valid for the whole exec().
            MainWindowCharacter character(mainWindow);
            Editor editor(mainWindow.DataModule(), character, &mainWindow);
            editor.exec();
        } else {
            Editor editor(mainWindow.DataModule(), &mainWindow);
            editor.exec();
        }
        return true;
    });
}

} // namespace

void connectCatalogsCommands(TfrmMain& mainWindow) {
    connectEditor<TfrmCtlgSkills>(mainWindow, QStringLiteral("Skills1"));
    connectEditor<TfrmCategoriesSkills>(mainWindow, QStringLiteral("SkillCategories1"));
    connectEditor<TfrmCtlgAdvDisad>(mainWindow, QStringLiteral("AdvantagesDisadvantages1"));
    connectEditor<TfrmCategoriesAdvDisad>(mainWindow, QStringLiteral("AdvantageDisadvantageCategories1"));
    mainWindow.SetCommand(QStringLiteral("ArmorsWeaponsPossessions1"), [&mainWindow] {
        MainWindowCharacter character(mainWindow);
        // Connected by hand because its constructor also takes the preference value, which is read
        // again each time the item runs, so a changed preference applies at the next opening.
        TfrmCtlgPossessions editor(mainWindow.DataModule(), character, mainWindow.Preferences().AutoHidePossessionItems,
                                   &mainWindow);
        editor.exec();
        return true;
    });
    connectEditor<TfrmCategoriesPossessions>(mainWindow, QStringLiteral("ArmorsWeaponsPossessionsCategories1"));
    connectEditor<TfrmSkillGroups>(mainWindow, QStringLiteral("SkillGroups1"));
    connectEditor<TfrmAdvDisadGroups>(mainWindow, QStringLiteral("AdvantageDisadvantageGroups1"));
    connectEditor<TfrmCtlgQuirks>(mainWindow, QStringLiteral("Quirks1"));
    connectEditor<TfrmEnhLimits>(mainWindow, QStringLiteral("EnhancementsLimitations1"));
    connectEditor<TfrmCtlgSources>(mainWindow, QStringLiteral("SourceBooks1"));
    connectEditor<TfrmCtlgUserValues>(mainWindow, QStringLiteral("Userdefinedvalues1"));

    // Passes on Execute's own result instead of always true.
    mainWindow.SetCommand(QStringLiteral("QuickSourceAbbreviations1"),
                          [&mainWindow] { return TfrmSourceCodes::Execute(&mainWindow); });
    mainWindow.SetCommand(QStringLiteral("AttributeCostsTables1"), [&mainWindow] {
        TfrmAttributeCosts window(&mainWindow);
        window.exec();
        return true;
    });
    mainWindow.SetCommand(QStringLiteral("SkillCostsTables1"), [&mainWindow] {
        TfrmSkillCosts window(&mainWindow);
        window.exec();
        return true;
    });

    mainWindow.SetCommand(QStringLiteral("Select1"), [&mainWindow] {
        // A false from SelectSetting is returned unchanged and the main window stays open; only a
        // true closes it.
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
