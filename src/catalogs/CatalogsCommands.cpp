#include "catalogs/CatalogsCommands.h"

#include "catalogs/MainWindowCharacter.h"
#include "catalogs/TfrmAdvDisadGroups.h"
#include "catalogs/TfrmCtlgQuirks.h"
#include "catalogs/TfrmCtlgSources.h"
#include "catalogs/TfrmCtlgUserValues.h"
#include "catalogs/TfrmEnhLimits.h"
#include "catalogs/TfrmSkillGroups.h"
#include "datastore/DatabaseError.h"
#include "datastore/Services.h"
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

// Opens the editor modally, made by `make`, and frees it once it has closed.
template <class Make> void connectItem(TfrmMain& mainWindow, const char* itemName, const QString& caption, Make make) {
    QObject::connect(catalogsItem(mainWindow, itemName, caption), &QAction::triggered, &mainWindow,
                     [&mainWindow, make] {
                         if (!DM1)
                             return;
                         try {
                             MainWindowCharacter character(mainWindow);
                             auto editor = make(*DM1, character, mainWindow);
                             editor->exec();
                         } catch (const DatabaseError& e) {
                             Services::error(e.message());
                         }
                     });
}

// An editor that needs only the data module.
template <class Editor> void connectEditor(TfrmMain& mainWindow, const char* itemName, const QString& caption) {
    connectItem(mainWindow, itemName, caption,
                [](TDM1& dm, CurrentCharacter&, TfrmMain& main) { return std::make_unique<Editor>(dm, &main); });
}

} // namespace

void connectCatalogsCommands(TfrmMain& mainWindow) {
    connectEditor<TfrmSkillGroups>(mainWindow, "SkillGroups1", QStringLiteral("Skill &Groups"));
    connectEditor<TfrmAdvDisadGroups>(mainWindow, "AdvantageDisadvantageGroups1",
                                      QStringLiteral("Advantage/Disadvantage Groups"));
    connectEditor<TfrmCtlgQuirks>(mainWindow, "Quirks1", QStringLiteral("Quirks"));
    connectEditor<TfrmEnhLimits>(mainWindow, "EnhancementsLimitations1", QStringLiteral("&Enhancements/Limitations"));
    connectItem(mainWindow, "SourceBooks1", QStringLiteral("S&ource Books"),
                [](TDM1& dm, CurrentCharacter& character, TfrmMain& main) {
                    return std::make_unique<TfrmCtlgSources>(dm, character, &main);
                });
    connectEditor<TfrmCtlgUserValues>(mainWindow, "Userdefinedvalues1", QStringLiteral("&User-defined values"));
}
