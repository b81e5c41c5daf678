/*
 * Commits pending edits before checking Modified, so unposted edits count; a failed save shows its
 * error and returns false. Reload skips code -1 and then recalculates.
 */
#include "catalogs/MainWindowCharacter.h"

#include "datastore/platform/Services.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

bool MainWindowCharacter::SaveModified() {
    main.CommitPendingEdits();
    if (!main.PC().Modified())
        return true;
    if (!Services::runShowingErrors([&] { main.PC().Save(); }))
        return false;
    return true;
}

void MainWindowCharacter::Reload() {
    const int code = main.PC().Code;
    if (code == -1)
        return;
    Services::runShowingErrors([&] { main.PC().Load(code); });
    main.RefreshCalculations1Click();
}
