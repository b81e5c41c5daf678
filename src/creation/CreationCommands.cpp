#include "creation/CreationCommands.h"

#include "creation/TfrmNew.h"
#include "creation/TfrmQuickPick.h"
#include "creation/TfrmTemplateOptions.h"
#include "creation/WizardCommands.h"
#include "pages/QuickPickChooser.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QToolButton>

namespace {

// File > New: the pages hand their pending edits to the character first, so that the save question sees them.
void connectNewCharacter(TfrmMain& mainWindow) {
    mainWindow.SetCommand(QStringLiteral("New1"), [&mainWindow] {
        mainWindow.CommitPendingEdits();
        TfrmNew dialog(mainWindow);
        return dialog.exec() == QDialog::Accepted;
    });
}

// The template options of the basic page's "Options" button; its changes stay on the character until it is saved.
void connectTemplateOptions(TfrmMain& mainWindow) {
    mainWindow.SetCommand(QStringLiteral("SetTemplateOptions1"), [&mainWindow] {
        mainWindow.CommitPendingEdits();
        TfrmTemplateOptions dialog(mainWindow.PC(), &mainWindow);
        dialog.exec();
        return true;
    });
}

// The quick pick behind "Buy Many" (F9) on the list pages and "Pick" in the group editors, remembering selections
// as the preferences say at each opening.
void connectQuickPick(TfrmMain& mainWindow) {
    QuickPickChooser::setRunner([&mainWindow](QWidget& owner, const QuickPickChooser::Request& request) {
        return TfrmQuickPick::Run(owner, mainWindow.DataModule(), request,
                                  mainWindow.Preferences().prevSelectionOption);
    });
    // The runner belongs to this main window: it goes with it.
    QObject::connect(&mainWindow, &QObject::destroyed, [] { QuickPickChooser::setRunner({}); });
    // The pages were made before there was a dialog to run.
    for (const int tab : {TfrmMain::AdvDisadsPage, TfrmMain::SkillsPage, TfrmMain::PossessionsPage})
        if (CharacterPage* page = mainWindow.Page(tab))
            if (auto* button = page->findChild<QToolButton*>(QStringLiteral("sbQuickPick")))
                button->setEnabled(true);
}

} // namespace

void connectCreationCommands(TfrmMain& mainWindow) {
    connectNewCharacter(mainWindow);
    connectTemplateOptions(mainWindow);
    connectWizardCommands(mainWindow);
    connectQuickPick(mainWindow);
}
