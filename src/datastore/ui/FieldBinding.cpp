/*
 * Binds a widget to one field of a RecordSet. bind and bindLookup create the binding as a child of
 * the widget, connect the control's edit signal and fill the control. User edits go through
 * writeText, or the combo's activation, into write, which puts the set into edit state and sets
 * the field. The set's listener callbacks come back through showValue. The showing and writing
 * flags keep each direction from setting off the other.
 */
#include "datastore/ui/FieldBinding.h"

#include "datastore/platform/ScopedValue.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <limits>

namespace {

// Gives nullptr for an index outside fields(), such as a negative one for an unknown name.
const FieldDef* storedField(const RecordSet& set, const QString& name) {
    const int i = set.fieldIndex(name);
    return i >= 0 && i < set.fields().size() ? &set.fields()[i] : nullptr;
}

// A validator that keeps a number edit within its field's range; nullptr for other fields.
QValidator* rangeValidator(const FieldDef& f, QObject* parent) {
    // Int16 accepts -32768 to 32767 and Int32 the full 32-bit range; strings, booleans and other
    // kinds get no validator.
    switch (f.kind) {
    case FieldKind::Int16:
        return new QIntValidator(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), parent);
    case FieldKind::Int32:
        return new QIntValidator(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), parent);
    case FieldKind::Float64:
    case FieldKind::Currency: {
        auto* v = new QDoubleValidator(parent);
        v->setNotation(QDoubleValidator::StandardNotation);
        // Only Currency is bounded, to ±9.2e14 with at most 4 decimals; Float64 keeps the
        // validator's default range.
        if (f.kind == FieldKind::Currency)
            v->setRange(-9.2e14, 9.2e14, 4);
        return v;
    }
    default:
        return nullptr;
    }
}

} // namespace

// Being a child of the widget, the binding is deleted with it, and the destructor then removes it
// from the set's listeners.
FieldBinding::FieldBinding(QWidget* widget, RecordSet& recordSet, const QString& fieldName, bool isLookup)
    : QObject(widget), control(widget), set(recordSet), field(fieldName), lookup(isLookup) {
    setObjectName(QStringLiteral("binding_") + fieldName);
    set.addListener(this);
}

FieldBinding::~FieldBinding() {
    set.removeListener(this);
}

FieldBinding* FieldBinding::bind(QWidget* control, RecordSet& recordSet, const QString& fieldName) {
    // The check runs before any binding exists, so an unknown field leaves the control unbound.
    if (recordSet.fieldIndex(fieldName) < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(fieldName));
    auto* binding = new FieldBinding(control, recordSet, fieldName, false);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (const FieldDef* f = storedField(recordSet, fieldName)) {
            if (QValidator* validator = rangeValidator(*f, edit))
                edit->setValidator(validator);
            // A string field of size 40 lets 40 characters in; size 0 leaves the length open.
            if (f->kind == FieldKind::String && f->size > 0)
                edit->setMaxLength(f->size);
        }
    }
    // The signal is connected first; showValue holds showing while filling, so a memo's
    // textChanged from that fill writes nothing.
    binding->connectControl();
    binding->showValue();
    return binding;
}

FieldBinding* FieldBinding::bindLookup(QComboBox* combo, RecordSet& recordSet, const QString& keyField,
                                       const QList<NamedCode>& entries) {
    if (!storedField(recordSet, keyField))
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(keyField));
    auto* binding = new FieldBinding(combo, recordSet, keyField, true);
    // setLookupEntries ends with showValue, so the combo already shows the key field here.
    binding->setLookupEntries(entries);
    binding->connectControl();
    return binding;
}

FieldBinding* FieldBinding::of(const QWidget* control) {
    // Only direct children are searched, so a parent widget does not yield the binding of a
    // control inside it.
    return control ? control->findChild<FieldBinding*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void FieldBinding::setLookupEntries(const QList<NamedCode>& entries) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo)
        return;
    {
        // showing is held through the clear and refill so write ignores anything they set off; it
        // closes before showValue, which sets it itself.
        ScopedValue<bool> scope(showing, true);
        combo->clear();
        for (const NamedCode& entry : entries)
            combo->addItem(entry.name, entry.code);
    }
    showValue();
}

void FieldBinding::connectControl() {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textEdited, this, &FieldBinding::writeText);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        // textChanged also fires on setPlainText, so the showing check keeps showValue's refill
        // from being written back.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
            if (!showing)
                writeText(memo->toPlainText());
        });
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        connect(box, &QCheckBox::clicked, this, [this](bool checked) { write(checked); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The item data of the chosen index, the code, is written, not the shown name.
        connect(combo, &QComboBox::activated, this, [this, combo](int index) { write(combo->itemData(index)); });
    }
}

void FieldBinding::writeText(const QString& text) {
    const FieldDef* f = storedField(set, field);
    // Boolean is left out of the number handling, so its text is written as it is.
    if (f && isNumberKind(f->kind) && f->kind != FieldKind::Boolean) {
        // A partly typed number ("-", "1e") waits for the rest; empty means null.
        if (text.trimmed().isEmpty()) {
            write(QVariant());
            return;
        }
        bool ok = false;
        // Parsed in the same locale showValue formats with; a text it rejects returns without
        // writing, so the field keeps its last value.
        const double number = QLocale().toDouble(text.trimmed(), &ok);
        if (!ok)
            return;
        if (f->kind == FieldKind::Float64 || f->kind == FieldKind::Currency)
            write(number);
        else
            write(qlonglong(number));
        return;
    }
    write(text);
}

void FieldBinding::write(const QVariant& value) {
    if (showing)
        return;
    // writing is held across edit and setValue so the callbacks they set off leave the control as
    // the user has it; on failure the control is refilled from the field.
    const bool written = Services::runShowingErrors([&] {
        ScopedValue<bool> scope(writing, true);
        if (!set.isEditing())
            set.edit();
        set.setValue(field, value);
    });
    if (!written)
        showValue();
}

void FieldBinding::clear() {
    // A closed set is left alone; unlike write, clear does not check showing and refills the
    // control at once.
    if (!set.isOpen())
        return;
    if (!set.isEditing())
        set.edit();
    set.clearValue(field);
    showValue();
}

void FieldBinding::rowChanged(int row) {
    // A new row is listed after the last one while it is inserted.
    const int shown = set.state() == RecordSet::State::Insert ? set.recordCount() : set.recNo() - 1;
    if (!writing && row == shown)
        showValue();
}

void FieldBinding::showValue() {
    if (writing)
        return;
    ScopedValue<bool> scope(showing, true);
    // A closed set, or an empty set not being edited, shows null: an empty text, an unchecked box,
    // no combo selection.
    const bool hasRow = set.isOpen() && (set.isEditing() || !set.isEmpty());
    const QVariant value = hasRow ? set.value(field) : QVariant();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const FieldDef* f = storedField(set, field);
        QString text = value.toString();
        if (f && (f->kind == FieldKind::Float64 || f->kind == FieldKind::Currency) && !value.isNull())
            text = QLocale().toString(value.toDouble(), 'g', 15);
        // Setting only on a difference leaves the line edit alone when it already shows the field.
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        if (memo->toPlainText() != value.toString())
            memo->setPlainText(value.toString());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value.toBool());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The key is compared as an int; findData gives -1 for a code not listed, so it shows no
        // selection, as null does.
        combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(value.toInt()));
    }
}
