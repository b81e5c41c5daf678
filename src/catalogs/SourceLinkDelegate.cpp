/*
 * Edits the source-name column of a scheme grid with an editable combo that completes inline and
 * ignores case, over the list given by setSources. The chosen code is written through the model.
 * Other columns go to SchemeGridDelegate.
 */
#include "catalogs/SourceLinkDelegate.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

SourceLinkDelegate::SourceLinkDelegate(int nameColumn, QObject* parent)
    : SchemeGridDelegate(parent), column(nameColumn) {}

QWidget* SourceLinkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    if (index.column() != column)
        return SchemeGridDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("icSourceName"));
    combo->setEditable(true);
    // NoInsert keeps typed text that names no source from becoming a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    for (const NamedCode& entry : sources)
        combo->addItem(entry.name, entry.code);
    return combo;
}

void SourceLinkDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || index.column() != column) {
        SchemeGridDelegate::setEditorData(editor, index);
        return;
    }
    // The cell's edit value is taken as the code; a null or unknown code leaves the combo
    // unselected.
    const QVariant code = index.data(Qt::EditRole);
    combo->setCurrentIndex(code.isNull() ? -1 : combo->findData(code.toInt()));
    if (combo->currentIndex() < 0)
        combo->setEditText(QString());
}

void SourceLinkDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || index.column() != column) {
        SchemeGridDelegate::setModelData(editor, model, index);
        return;
    }
    // Only a name of the list is stored; other text leaves the link as it was.
    const int chosen = combo->findText(combo->currentText(), Qt::MatchFixedString);
    if (chosen < 0)
        return;
    // MatchFixedString compares the whole text ignoring case, so a name typed in another case
    // still picks its entry.
    const QVariant code = combo->itemData(chosen);
    // Writing only on a real change leaves the row untouched when the editor closes on the name it
    // opened with.
    if (index.data(Qt::EditRole) != code)
        model->setData(index, code, Qt::EditRole);
}
