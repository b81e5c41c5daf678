#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// "Pick Optional Pre-requisites": the list of alternative groups of prerequisites of an entry, one to choose; OK is
// enabled exactly when a group is selected.
class TfrmPickOptionalPreReqs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPickOptionalPreReqs(QWidget* parent = nullptr);

    // The message with the entry's catalog name and the groups, one line each.
    void SetChoice(const QString& entryName, const QStringList& groups);
    // The selected group's index, or -1.
    int SelectedIndex() const;

private:
    void updateOk();

    QLabel* lblPickMsg;
    QListWidget* ListBox1;
    QPushButton* bbOk;
    QPushButton* bbCancel;
};

// Shows the dialog modally; the chosen group's index, or -1 when it is not closed with OK.
int PickOptionalPreReqGroup(const QString& entryName, const QStringList& groups, QWidget* parent = nullptr);
