/*
 * Sets up the advantages and disadvantages quick pick on the shared base, with its own object
 * name, window title and *.qpa pick-set filter.
 */
#include "creation/TfrmQuickPickAdvDisads.h"

TfrmQuickPickAdvDisads::TfrmQuickPickAdvDisads(TDM1& dm, int prevSelectionOption, QWidget* parent)
    : TfrmQuickPick(dm, Catalog::AdvDisads, prevSelectionOption, parent) {
    setObjectName(QStringLiteral("frmQuickPickAdvDisads"));
    setWindowTitle(QStringLiteral("Quick Pick - Adv./Disadv."));
    finishCreation();
}

QString TfrmQuickPickAdvDisads::GetFileFilter() const {
    return QStringLiteral("Adv/Disads Quick Pick (*.qpa)|*.qpa");
}
