#pragma once

#include "datastore/sql/RecordSetListener.h"

#include <QList>
#include <QWidget>
#include <functional>

class QToolButton;
class RecordSet;

// The row of buttons that moves through a record set and edits it: First, Prior, Next, Last, Insert, Delete, Edit,
// Post, Cancel and Refresh, each use showing the buttons it chooses. A button is enabled by the record set's state:
// First and Prior unless on the first row, Next and Last unless on the last row, Insert while the rows can be
// changed, Delete while they can and there is a row, Edit while browsing a row that can be changed, Post and Cancel
// while a row is being edited or inserted, Refresh while open.
//
// Pressing a button (click or press()) does nothing while it is disabled; otherwise the before-action hook runs first
// and may stop the action. Delete asks "Delete record?" (OK, Cancel) and deletes only on OK. A database error of an
// action is shown as an error box; the record set stays as the error left it (a refused post keeps the row in edit).
// An action the user declined in a question of the record events (SilentAbort) ends without a message.
class RecordNavigator : public QWidget, private RecordSetListener {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    // Returns false to stop the action of the button.
    using BeforeAction = std::function<bool(Button)>;

    static QList<Button> allButtons();
    // The buttons of the catalog editors and link grids.
    static QList<Button> editingButtons();

    explicit RecordNavigator(const QList<Button>& shown = editingButtons(), QWidget* parent = nullptr);
    ~RecordNavigator() override;

    // The record set the buttons act on (not owned; nullptr for none). It must outlive the navigator or be unset.
    void setRecordSet(RecordSet* recordSet);
    RecordSet* recordSet() const { return set; }
    void setBeforeAction(BeforeAction hook) { beforeAction = std::move(hook); }
    // Delete asks for confirmation unless this is switched off.
    void setConfirmDelete(bool confirm) { confirmDelete = confirm; }

    QToolButton* button(Button which) const;
    bool isShown(Button which) const;
    // Whether the button would act now (shown or not).
    bool isButtonEnabled(Button which) const;
    // Presses the button as a click does; true when the action ran to its end.
    bool press(Button which);
    // Reads the record set's state again and enables the buttons (also done on every change the set reports).
    void updateButtons();

Q_SIGNALS:
    // The buttons' enabled state may have changed.
    void buttonsChanged();
    // A button's action ran to its end.
    void actionDone(RecordNavigator::Button which);

private:
    void aboutToReset() override {}
    void resetDone() override { updateButtons(); }
    void aboutToInsert(int) override {}
    void insertDone() override { updateButtons(); }
    void aboutToRemove(int) override {}
    void removeDone() override { updateButtons(); }
    void rowChanged(int) override {}
    void stateChanged() override { updateButtons(); }
    void currentRowMoved(int) override { updateButtons(); }

    void run(Button which);

    RecordSet* set = nullptr;
    QList<Button> shownButtons;
    QList<QToolButton*> buttons;
    BeforeAction beforeAction;
    bool confirmDelete = true;
};
