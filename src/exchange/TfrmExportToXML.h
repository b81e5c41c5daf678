#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class TPC;

// "Export Current Character/Race/Template to XML": Export asks for a file and writes the character there as XML;
// the window stays open until Close.
class TfrmExportToXML : public QDialog {
    Q_OBJECT
public:
    // `commitPendingEdits` hands edits still open in the pages to the character before each export.
    TfrmExportToXML(TPC& pc, std::function<void()> commitPendingEdits, QWidget* parent = nullptr);

    void Button1Click();

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

private:
    TPC& pc;
    std::function<void()> commitPendingEdits;
};
