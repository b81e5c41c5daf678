#include "catalogs/MainWindowCharacter.h"

#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

bool MainWindowCharacter::SaveModified() {
    main.CommitPendingEdits();
    if (!main.PC().Modified())
        return true;
    try {
        main.PC().Save();
    } catch (const DatabaseError& e) {
        Services::error(e.message());
        return false;
    }
    return true;
}

void MainWindowCharacter::Reload() {
    const int code = main.PC().Code;
    if (code == -1)
        return;
    try {
        main.PC().Load(code);
    } catch (const DatabaseError& e) {
        Services::error(e.message());
    }
    main.RefreshCalculations1Click();
}
