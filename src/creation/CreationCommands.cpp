#include "creation/CreationCommands.h"

#include "creation/TfrmNew.h"
#include "creation/TfrmTemplateOptions.h"
#include "creation/WizardCommands.h"
#include "shell/TfrmMain.h"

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

} // namespace

void connectCreationCommands(TfrmMain& mainWindow) {
    connectNewCharacter(mainWindow);
    connectTemplateOptions(mainWindow);
    connectWizardCommands(mainWindow);
}
