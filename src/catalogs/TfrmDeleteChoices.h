#pragma once

#include "datastore/catalog/NamedCode.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Delete Choices": lists the rows that refer to a catalog row about to be deleted and lets the user delete (or
// clear) every reference, or move every reference to another row of the same catalog, or cancel. OK is enabled once
// "Delete all occurances of Item" is chosen, or "Replace Item with this one:" with an entry of the list named in the
// combo; the replacement's code always comes from that entry.
class TfrmDeleteChoices : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, DeleteAll, Replace };

    explicit TfrmDeleteChoices(QWidget* parent = nullptr);

    // The lines of the listing, shown in lbPCs.
    void setLines(const QStringList& lines);
    // The rows a reference may move to, in the catalog's order.
    void setReplacements(const QList<NamedCode>& entries);

    Choice choice() const;
    // The code of the replacement entry the combo names; -1 when its text names none.
    int replacementCode() const;

    // Enables OK by the choice (bound to both radio buttons and to the combo's text).
    void rbDeleteItemClick();

    QLabel* lblText = nullptr;
    QListWidget* lbPCs = nullptr;
    QGroupBox* gbAction = nullptr;
    QRadioButton* rbDeleteItem = nullptr;
    QRadioButton* rbReplaceItem = nullptr;
    QComboBox* icNewChoice = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

private:
    QList<NamedCode> replacements;
};
