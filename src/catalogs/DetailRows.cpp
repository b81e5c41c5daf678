/*
 * Helpers for catalog detail panels. They append a label-and-control row to a grid, build a
 * bold-blue grid delegate on SchemeGridDelegate, and list a table's rows by name with one SQL
 * query.
 */
#include "catalogs/DetailRows.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "shell/SchemeGridDelegate.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QStyledItemDelegate>

namespace {

// The scheme's grid colours, with the text in bold blue (a selected cell keeps the highlight's text colour).
class BoldBlueDelegate : public SchemeGridDelegate {
public:
    using SchemeGridDelegate::SchemeGridDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base runs first so the scheme's colours apply; then bold and blue text are set over
        // them.
        SchemeGridDelegate::initStyleOption(option, index);
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, Qt::blue);
    }
};

} // namespace

QLabel* DetailRows::add(QGridLayout& grid, const QString& caption, QWidget* control, const QString& labelName) {
    // The label is parented to the control's parent, so the control should already sit in its
    // widget.
    auto* label = new QLabel(caption, control->parentWidget());
    if (!labelName.isEmpty())
        label->setObjectName(labelName);
    label->setBuddy(control);
    // rowCount, read before adding, gives the row that label and control share.
    const int row = grid.rowCount();
    grid.addWidget(label, row, 0);
    grid.addWidget(control, row, 1);
    return label;
}

QStyledItemDelegate* DetailRows::boldBlue(QWidget* parent) {
    return new BoldBlueDelegate(parent);
}

QList<NamedCode> DetailRows::namesByName(const Database& database, const QString& table) {
    // The table name is quoted. Names sort without case, and the code breaks ties, so duplicate
    // names keep a stable order.
    QSqlQuery q = database.select(QStringLiteral("SELECT Code, Name FROM ") + SqlSyntax::quote(table) +
                                  QStringLiteral(" ORDER BY Name COLLATE NOCASE, Code"));
    QList<NamedCode> names;
    while (q.next())
        names.append({q.value(1).toString(), q.value(0).toInt()});
    return names;
}
