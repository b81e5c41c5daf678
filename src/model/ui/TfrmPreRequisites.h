#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Pre-Requisites...": a check list of the items that can meet a pick prerequisite of an entry; OK is enabled
// exactly when at least the number to pick are checked.
class TfrmPreRequisites : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreRequisites(QWidget* parent = nullptr);

    // Stores the number of items to pick (1 at creation) and shows it.
    void SetNumberToPick(int number);
    int NumberToPick() const { return numberToPick; }
    // The entry's catalog name under the message.
    void SetItemName(const QString& name);
    // Fills the check list, nothing checked.
    void SetItems(const QStringList& items);
    // The indexes of the checked items, in list order.
    QList<int> CheckedItems() const;

    // Shows the dialog modally; the checked indexes when closed with OK, none otherwise.
    static QList<int> PickItems(const QString& entryName, const QStringList& items, int numberToPick,
                                QWidget* parent = nullptr);

private:
    void updateOk();

    QListWidget* CheckListBox1;
    QLabel* lblNumToPick;
    QLabel* lblItemName;
    QPushButton* bbOk;
    QPushButton* bbCancel;
    int numberToPick = 1;
};
