#include "creation/CreationCommands.h"

#include "creation/TfrmNew.h"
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

} // namespace

void connectCreationCommands(TfrmMain& mainWindow) {
    connectNewCharacter(mainWindow);
}
