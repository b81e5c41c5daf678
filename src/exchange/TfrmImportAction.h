#pragma once

#include "exchange/ConflictAsker.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

// "Import item with same name already exists": asks what becomes of a package item whose name is stored with other
// data. OK and closing the window answer the selected item; All answers it for every later conflict of the table;
// Help shows the help page of the exchange packages.
class TfrmImportAction : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportAction(QWidget* parent = nullptr);

    // Shows the item (the table file and the whole name, as plain text wrapped to the window) and preselects a
    // choice.
    void setConflict(const QString& itemText, int preselected);
    // The selected choice, and whether the dialog was closed with All.
    ConflictAsker::Answer answer() const;

    QLabel* lblConflict = nullptr;
    QGroupBox* rgImportAction = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    QButtonGroup* choices = nullptr;
    bool all = false;
};

// Asks through the dialog, shown modally over the given window.
class ImportActionAsker : public ConflictAsker {
public:
    explicit ImportActionAsker(QWidget* parent) : parent(parent) {}
    Answer ask(const QString& itemText, int preselected) override;

private:
    QWidget* parent;
};
