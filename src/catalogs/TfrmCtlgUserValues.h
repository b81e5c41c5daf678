#pragma once

#include "catalogs/TfrmAttributes.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class TDM1;
class TableCursor;

// The user-defined values with their formulas over the data module's cursor. A splitter under the detail panel sizes
// it; its height is kept (section CtlgUserValues, key TopSize) from one opening to the next. A delete asks only
// "Delete record?".
class TfrmCtlgUserValues : public TfrmAttributes {
    Q_OBJECT
public:
    explicit TfrmCtlgUserValues(TDM1& dataModule, QWidget* parent = nullptr);
    ~TfrmCtlgUserValues() override;

    // Opens the help page about the form.
    void SpeedButton1Click();
    void ExplorerButton4Click() { close(); }

    QSplitter* Splitter1 = nullptr;
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeDefaultValue = nullptr;
    QCheckBox* dbcbCustomizePerCharacter = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* dbeAbreviation = nullptr;
    QCheckBox* dbcbBox1 = nullptr;
    QCheckBox* dbcbBox2 = nullptr;
    QPlainTextEdit* dbmCALC = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* ExplorerButton4 = nullptr;

public Q_SLOTS:
    void setVisible(bool visible) override;

private:
    int topSize = 0;
    bool sized = false;
};
