/*
 * Hooks two Catalogs-menu actions to modal possession editors, reusing an action the main window
 * already has under the object name or else adding one to the Catalogs menu. Each trigger builds a
 * MainWindowCharacter for the editor and runs the dialog with exec. A database error from building
 * or running it is shown instead of leaving the slot.
 */
#include "catalogs/PossessionsCommands.h"

#include "catalogs/MainWindowCharacter.h"
#include "catalogs/TfrmCategoriesPossessions.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "datastore/DatabaseError.h"
#include "datastore/Services.h"
#include "datastore/TDM1.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QMenu>

namespace {

// The Catalogs item of that name; made in the Catalogs menu while the main window does not have it.
QAction* catalogsItem(TfrmMain& mainWindow, const char* name, const QString& caption) {
    const QString objectName = QString::fromLatin1(name);
    // findChild searches the whole window, so an item placed anywhere under that object name is
    // reused rather than duplicated.
    if (QAction* item = mainWindow.findChild<QAction*>(objectName))
        return item;
    QAction* item = mainWindow.Catalogs1->addAction(caption);
    item->setObjectName(objectName);
    return item;
}

} // namespace

void connectPossessionsCommands(TfrmMain& mainWindow) {
    QObject::connect(
        catalogsItem(mainWindow, "ArmorsWeaponsPossessions1", QStringLiteral("Armors/&Weapons/Possessions")),
        &QAction::triggered, &mainWindow, [&mainWindow] {
            // The connection has the main window as its context object, so it ends with the window
            // and the slot never runs after the window is gone.
            MainWindowCharacter character(mainWindow);
            try {
                TfrmCtlgPossessions editor(mainWindow.DataModule(), character,
                                           mainWindow.Preferences().AutoHidePossessionItems, &mainWindow);
                editor.exec();
            } catch (const DatabaseError& e) {
                Services::error(e.message());
            }
        });
    QObject::connect(catalogsItem(mainWindow, "ArmorsWeaponsPossessionsCategories1",
                                  QStringLiteral("A&rmors/Weapons/Possessions Categories")),
                     &QAction::triggered, &mainWindow, [&mainWindow] {
                         MainWindowCharacter character(mainWindow);
                         try {
                             TfrmCategoriesPossessions editor(mainWindow.DataModule(), character, &mainWindow);
                             editor.exec();
                         } catch (const DatabaseError& e) {
                             Services::error(e.message());
                         }
                     });
}
