/*
 * Gives a list page's grid special editors per field. Pages register fields under lower-cased
 * names, and createEditor, setEditorData and setModelData look up the cell's column name in the
 * model. That name picks a spin box, a nullable number line, a combo box or a dialog cell. Cells
 * of other models or unregistered fields fall back to the stock editors. Each write-back sets the
 * model only when the value differs, so untouched cells leave their rows as they were.
 */
#include "pages/ListPageDelegate.h"

#include "datastore/sql/MemTableModel.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>

namespace {

// A spin box that tells after each step of its arrows (or arrow keys).
class StepSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // Set by the delegate when it builds the editor; when empty, a step runs nothing extra.
    std::function<void()> afterStep;

    // Arrow buttons, arrow keys and the wheel come through here; typed text does not.
    void stepBy(int steps) override {
        QSpinBox::stepBy(steps);
        if (afterStep)
            afterStep();
    }
};

// The read-only text of a dialog cell with its button.
class DialogCell : public QWidget {
public:
    explicit DialogCell(QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        text = new QLineEdit(this);
        text->setReadOnly(true);
        button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        layout->addWidget(text, 1);
        layout->addWidget(button);
        // Focus given to the cell goes to its text, so the view's focus handling reaches the line
        // edit.
        setFocusProxy(text);
    }
    QLineEdit* text;
    QToolButton* button;
};

QString fieldNameOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const MemTableModel*>(index.model());
    // Lower case matches the keys the add methods store; a model of another type gives an empty
    // name.
    return model ? model->fieldName(index.column()).toLower() : QString();
}

} // namespace

ListPageDelegate::ListPageDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ListPageDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A check box is drawn in the cell's own colours: its square filled like the cell (not in the grid's base colour,
    // which the colour scheme may make dark), its mark in the cell's text colour.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>() && background.value<QBrush>().style() != Qt::NoBrush)
        option->palette.setBrush(QPalette::Base, background.value<QBrush>());
}

void ListPageDelegate::addSpinField(const QString& fieldName, const QString& editorName, int minimum, int maximum,
                                    std::function<void()> stepped) {
    Field field;
    field.kind = Kind::Spin;
    field.editorName = editorName;
    field.minimum = minimum;
    field.maximum = maximum;
    field.stepped = std::move(stepped);
    // A second registration under the same name, in any case, replaces the first.
    fields.insert(fieldName.toLower(), field);
}

void ListPageDelegate::addNullableNumberField(const QString& fieldName) {
    Field field;
    field.kind = Kind::NullableNumber;
    fields.insert(fieldName.toLower(), field);
}

void ListPageDelegate::addChoiceField(const QString& fieldName, const QString& editorName, const QStringList& texts) {
    Field field;
    field.kind = Kind::Choice;
    field.editorName = editorName;
    field.texts = texts;
    fields.insert(fieldName.toLower(), field);
}

void ListPageDelegate::addDialogField(const QString& fieldName, const QString& editorName,
                                      std::function<QString(const QModelIndex&)> edit) {
    Field field;
    field.kind = Kind::Dialog;
    field.editorName = editorName;
    field.edit = std::move(edit);
    fields.insert(fieldName.toLower(), field);
}

const ListPageDelegate::Field* ListPageDelegate::fieldOf(const QModelIndex& index) const {
    const auto found = fields.constFind(fieldNameOf(index));
    return found == fields.cend() ? nullptr : &found.value();
}

QWidget* ListPageDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const Field* field = fieldOf(index);
    if (!field)
        return QStyledItemDelegate::createEditor(parent, option, index);
    // The step callback must emit commitData, which is a signal of the non-const delegate.
    auto* self = const_cast<ListPageDelegate*>(this);
    switch (field->kind) {
    case Kind::Spin: {
        auto* spin = new StepSpinBox(parent);
        spin->setObjectName(field->editorName);
        spin->setRange(field->minimum, field->maximum);
        spin->setSingleStep(1);
        spin->setFrame(false);
        const std::function<void()> stepped = field->stepped;
        // Each step commits the spin box's value to the model before the page's callback runs, so
        // the callback sees the new value.
        spin->afterStep = [self, spin, stepped] {
            Q_EMIT self->commitData(spin);
            if (stepped)
                stepped();
        };
        return spin;
    }
    case Kind::NullableNumber: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        auto* validator = new QDoubleValidator(edit);
        // Standard notation refuses exponents; the validator uses the default locale, as the
        // reading in setModelData does.
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
        return edit;
    }
    case Kind::Choice: {
        auto* list = new QComboBox(parent);
        list->setObjectName(field->editorName);
        list->addItems(field->texts);
        list->setFrame(false);
        return list;
    }
    case Kind::Dialog: {
        auto* cell = new DialogCell(parent);
        cell->setObjectName(field->editorName);
        // The persistent index follows the row if rows move while the dialog is open. The guard
        // stops a write into a cell editor destroyed meanwhile.
        const QPersistentModelIndex persistent(index);
        const std::function<QString(const QModelIndex&)> edit = field->edit;
        QPointer<DialogCell> guard(cell);
        QObject::connect(cell->button, &QToolButton::clicked, cell, [guard, persistent, edit] {
            // A row removed meanwhile makes the index invalid, and the click then does nothing.
            if (!edit || !persistent.isValid())
                return;
            const QString text = edit(persistent);
            if (guard)
                guard->text->setText(text);
        });
        return cell;
    }
    }
    return nullptr;
}

void ListPageDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const Field* field = fieldOf(index);
    if (!field) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(Qt::EditRole);
    switch (field->kind) {
    case Kind::Spin:
        static_cast<QSpinBox*>(editor)->setValue(value.toInt());
        break;
    case Kind::NullableNumber:
        // Null shows as an empty text; numbers are written in the default locale, so 2.5 reads
        // "2,5" where the comma is the decimal sign.
        static_cast<QLineEdit*>(editor)->setText(value.isNull() ? QString() : QLocale().toString(value.toDouble()));
        break;
    case Kind::Dialog:
        static_cast<DialogCell*>(editor)->text->setText(value.toString());
        break;
    case Kind::Choice:
        // Null selects nothing (index -1); the stored value is the text's index, not the text.
        static_cast<QComboBox*>(editor)->setCurrentIndex(value.isNull() ? -1 : value.toInt());
        break;
    }
}

void ListPageDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const Field* field = fieldOf(index);
    if (!field) {
        // A cell left as it was does not put the row into edit state (which would write it back when posted).
        const QMetaProperty property = editor->metaObject()->userProperty();
        if (property.isValid() && property.read(editor) == index.data(Qt::EditRole))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    switch (field->kind) {
    case Kind::Spin: {
        auto* spin = static_cast<QSpinBox*>(editor);
        // interpretText takes in text typed but not yet accepted, so value() is current.
        spin->interpretText();
        // A null cell is always written, even when the spin value equals the 0 that null's toInt
        // gives.
        if (index.data(Qt::EditRole).toInt() != spin->value() || index.data(Qt::EditRole).isNull())
            model->setData(index, spin->value(), Qt::EditRole);
        break;
    }
    case Kind::NullableNumber: {
        const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
        if (text.isEmpty()) {
            // An empty text stores null, and does so only when the cell was not null already.
            if (!index.data(Qt::EditRole).isNull())
                model->setData(index, QVariant(), Qt::EditRole);
            break;
        }
        bool ok = false;
        const double number = QLocale().toDouble(text, &ok);
        // Text the locale cannot read as a number leaves the cell unchanged.
        if (ok && (index.data(Qt::EditRole).isNull() || index.data(Qt::EditRole).toDouble() != number))
            model->setData(index, number, Qt::EditRole);
        break;
    }
    case Kind::Dialog:
        // The dialog itself has put its result into the row.
        break;
    case Kind::Choice: {
        const int chosen = static_cast<QComboBox*>(editor)->currentIndex();
        // No choice (-1) never clears the cell.
        if (chosen >= 0 && (index.data(Qt::EditRole).isNull() || index.data(Qt::EditRole).toInt() != chosen))
            model->setData(index, chosen, Qt::EditRole);
        break;
    }
    }
}
