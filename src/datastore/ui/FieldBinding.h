#pragma once

#include "datastore/catalog/NamedCode.h"
#include "datastore/sql/RecordSetListener.h"

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QWidget;
class RecordSet;

// Ties one detail control to one field of a record set's current row. The control shows the field of the current row
// (of the pending row while editing) and follows every move, post, cancel and reload. A user's edit puts the record
// set into edit state (unless it is editing already) and sets the field at once, so the grid and the navigator show
// the change as it is typed. Supported controls: QLineEdit (text, or a number kept within the field's range, empty
// meaning null), QPlainTextEdit (a memo as plain text), QCheckBox (a boolean) and QComboBox as a lookup list (the
// names shown, the code of the chosen name set in the key field, as CategoryCode behind CategoryName).
//
// The binding is a child of its control; FieldBinding::of() finds it, so a form can act on whatever control has the
// focus (Clear item).
class FieldBinding : public QObject, private RecordSetListener {
    Q_OBJECT
public:
    // Binds a line edit, plain-text edit or check box to a field. Raises a DatabaseError for an unknown field.
    static FieldBinding* bind(QWidget* control, RecordSet& recordSet, const QString& fieldName);
    // Binds a combo box as a lookup: it lists the names; choosing one sets keyField to its code.
    static FieldBinding* bindLookup(QComboBox* combo, RecordSet& recordSet, const QString& keyField,
                                    const QList<NamedCode>& entries);
    // The binding of a control, or nullptr.
    static FieldBinding* of(const QWidget* control);

    ~FieldBinding() override;

    QString fieldName() const { return field; }
    bool isLookup() const { return lookup; }
    // Replaces the names of a lookup list (the shown entry follows the key field).
    void setLookupEntries(const QList<NamedCode>& entries);
    // Puts the record set into edit state unless it is editing, then empties the field (the key field of a lookup):
    // a number or date becomes null.
    void clear();
    // Shows the field of the current row again.
    void showValue();

private:
    FieldBinding(QWidget* control, RecordSet& recordSet, const QString& fieldName, bool lookup);

    void connectControl();
    // A user's edit: edit state, then the field set; errors are shown and the control shows the field again.
    void write(const QVariant& value);
    void writeText(const QString& text);

    void aboutToReset() override {}
    void resetDone() override { showValue(); }
    void aboutToInsert(int) override {}
    void insertDone() override {}
    void aboutToRemove(int) override {}
    void removeDone() override {}
    void rowChanged(int row) override;
    void stateChanged() override { showValue(); }
    void currentRowMoved(int) override { showValue(); }

    QWidget* control;
    RecordSet& set;
    QString field;
    bool lookup = false;
    bool showing = false; // the control is being filled from the field
    bool writing = false; // the field is being set from the control
};
