#pragma once

#include "shell/UserValueLine.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QListWidgetItem;

// The user values of the current character: one "name=value" line per value, checked when the character has it, and
// disabled when its catalog row allows no value of the character's own. A double click on an enabled line, or F12
// released anywhere in the dialog, asks for the line's new value. Centred at creation, then placed as last closed
// (section "frmManageUserValues"); the placement is saved when the dialog is freed.
class TfrmManageUserValues : public QDialog {
    Q_OBJECT

public:
    explicit TfrmManageUserValues(QWidget* parent = nullptr);
    ~TfrmManageUserValues() override;

    void SetLines(const QList<UserValueLine>& lines);
    QList<UserValueLine> Lines() const;

    // Asks for the new value of the selected line when it is enabled; the answer replaces the text after "=".
    void ChangeSelectedValue();

    // After the dialog closed: on OK the lines as the user left them replace the caller's, and the result is true;
    // after Cancel the caller's lines stay as they were.
    bool TakeResult(QList<UserValueLine>& lines) const;
    // The dialog over the lines, shown modally, then TakeResult.
    static bool Execute(QList<UserValueLine>& lines, QWidget* parent);

    QListWidget* rclUserValues = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void watchKeys(QWidget* widget);
};
