/*
 * Edits the source-name column of a link grid with a combo over the sources given by setSources,
 * writing the chosen code into the link record set directly rather than through the model.
 * setEditorData selects the entry whose code the row's SourceCode holds. setModelData moves the
 * record set to that row, opens an edit and stores the code. Any other column falls through to the
 * base delegate.
 */
#include "catalogs/LinkSourceDelegate.h"

#include "datastore/DatabaseError.h"
#include "datastore/RecordSet.h"
#include "datastore/Services.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {
const QString kSourceCode = QStringLiteral("SourceCode");
}

LinkSourceDelegate::LinkSourceDelegate(RecordSet& linkSet, int nameColumn, QObject* parent)
    : QStyledItemDelegate(parent), links(linkSet), column(nameColumn) {}

QWidget* LinkSourceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    if (index.column() != column)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cbSourceName"));
    for (const NamedCode& source : sources)
        combo->addItem(source.name, source.code);
    return combo;
}

void LinkSourceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (index.column() != column || !combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const int codeField = links.fieldIndex(kSourceCode);
    const QVariant code = links.valueAt(index.row(), codeField);
    // A null SourceCode selects nothing (-1); a code absent from the list also gives -1 from
    // findData.
    combo->setCurrentIndex(code.isNull() ? -1 : combo->findData(code.toInt()));
}

void LinkSourceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (index.column() != column || !combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (combo->currentIndex() < 0)
        return;
    try {
        // While inserting, the row one past the last is the pending new row and has no record
        // number to move to. Any other row moves the cursor unless it is already there: recNo is
        // 1-based, so row 2 is recNo 3.
        const bool pendingRow = links.state() == RecordSet::State::Insert && index.row() == links.recordCount();
        if (!pendingRow && links.recNo() - 1 != index.row())
            links.setRecNo(index.row() + 1);
        if (!links.isEditing())
            links.edit();
        links.setValue(kSourceCode, combo->currentData());
    } catch (const DatabaseError& e) {
        Services::error(e.message());
    }
    // The name is read from the row being edited: show it.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent()))
        view->viewport()->update();
}
