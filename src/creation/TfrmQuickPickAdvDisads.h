#pragma once

#include "creation/TfrmQuickPick.h"

// The quick pick of advantages and disadvantages: items "Name (InitCost)", pick sets *.qpa.
class TfrmQuickPickAdvDisads : public TfrmQuickPick {
    Q_OBJECT

public:
    TfrmQuickPickAdvDisads(TDM1& dm, int prevSelectionOption, QWidget* parent = nullptr);

    QString GetFileFilter() const override;
};
