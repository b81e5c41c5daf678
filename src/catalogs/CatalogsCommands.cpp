#include "catalogs/CatalogsCommands.h"

#include "catalogs/MainWindowCharacter.h"
#include "catalogs/TfrmCategoriesAdvDisad.h"
#include "catalogs/TfrmCategoriesSkills.h"
#include "catalogs/TfrmCtlgAdvDisad.h"
#include "catalogs/TfrmCtlgSkills.h"
#include "datastore/TDM1.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QMenu>

namespace {

// The Catalogs item of that name; created in the menu when the main window does not have it yet.
QAction* catalogsItem(TfrmMain& mainWindow, const char* name, const QString& caption) {
    const QString objectName = QString::fromLatin1(name);
    if (QAction* item = mainWindow.findChild<QAction*>(objectName))
        return item;
    QAction* item = mainWindow.Catalogs1->addAction(caption);
    item->setObjectName(objectName);
    return item;
}

// Opens the editor modally on the data module, and frees it once it has closed.
template <class Editor> void connectEditor(TfrmMain& mainWindow, const char* itemName, const QString& caption) {
    QObject::connect(catalogsItem(mainWindow, itemName, caption), &QAction::triggered, &mainWindow, [&mainWindow] {
        if (!DM1)
            return;
        MainWindowCharacter character(mainWindow);
        Editor editor(*DM1, character, &mainWindow);
        editor.exec();
    });
}

} // namespace

void connectCatalogsCommands(TfrmMain& mainWindow) {
    connectEditor<TfrmCtlgSkills>(mainWindow, "Skills1", QStringLiteral("&Skills"));
    connectEditor<TfrmCategoriesSkills>(mainWindow, "SkillCategories1", QStringLiteral("S&kill Categories"));
    connectEditor<TfrmCtlgAdvDisad>(mainWindow, "AdvantagesDisadvantages1",
                                    QStringLiteral("&Advantages/Disadvantages"));
    connectEditor<TfrmCategoriesAdvDisad>(mainWindow, "AdvantageDisadvantageCategories1",
                                          QStringLiteral("A&dvantage/Disadvantage Categories"));
}
