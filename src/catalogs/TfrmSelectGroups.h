#pragma once

#include "datastore/catalog/NamedCode.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <functional>

class QListWidget;
class QPushButton;

// "Select/Deselect Groups": the advantage groups by description, each carrying its code, ticked where the entry is a
// member; OK and Cancel.
class TfrmSelectGroups : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectGroups(QWidget* parent = nullptr);

    void setGroups(const QList<NamedCode>& groups, const QSet<int>& ticked);
    // The codes of the ticked groups, in list order.
    QList<int> tickedCodes() const;

    QListWidget* clbGroups = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
};

// Shows the dialog and answers whether the user chose OK; the program shows it modally, tests script it.
using SelectGroupsRunner = std::function<bool(TfrmSelectGroups&)>;
