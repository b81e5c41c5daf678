#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;

// "Additional Output Information": the eight flags of the optional information blocks. It reads them from QIRO.INI
// when created and writes them back when freed.
class TfrmPrintAdditionalOptions : public QDialog {
    Q_OBJECT

public:
    explicit TfrmPrintAdditionalOptions(QWidget* parent = nullptr);
    ~TfrmPrintAdditionalOptions() override;

    QCheckBox* cbMiscellaneous = nullptr;
    QCheckBox* cbAdvDisadSpecs = nullptr;
    QCheckBox* cbSkillsSpecs = nullptr;
    QCheckBox* cbPossessionsSpecs = nullptr;
    QCheckBox* cbShowCostBreakdown = nullptr;
    QCheckBox* cbShowStory = nullptr;
    QCheckBox* cbShowNote = nullptr;
    QCheckBox* cbShowRace = nullptr;

private:
    QList<QCheckBox*> boxes;
};
