#pragma once

#include "creation/TfrmQuickPick.h"

class QCheckBox;
class QComboBox;

// The quick pick of possessions: items "Name (TechLevel)", pick sets *.qpp, categories sorted by name, and the
// tech-level range "TL from" ... "to" over the 17 tech-level lines, started around the character's tech level.
class TfrmQuickPickPossessions : public TfrmQuickPick {
    Q_OBJECT

public:
    // A tech level of 0 to 16 starts the range one line below to one line above it (kept within the lines); any
    // other starts it at "0" to "7".
    TfrmQuickPickPossessions(TDM1& dm, int prevSelectionOption, int techLevel, QWidget* parent = nullptr);

    QString GetFileFilter() const override;

    QCheckBox* cbUseTL = nullptr;
    QComboBox* icTLfrom = nullptr;
    QComboBox* icTLto = nullptr;

protected:
    QuickPickQuery::Filter queryFilter() const override;
    void RestoreRememberedSelections() override;
    void SaveRememberedSelections() override;
};
