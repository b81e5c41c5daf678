/*
 * Keeps the one quick pick runner the program installs, in a function-local static that runner()
 * and available() read, and turns a category cursor into the dialog's category list.
 */
#include "pages/QuickPickChooser.h"

#include "datastore/sql/TableCursor.h"

namespace {

QuickPickChooser::Runner& stored() {
    // A function-local static is made on first use, so setting the runner works whatever the order
    // of static initialisation.
    static QuickPickChooser::Runner runner;
    return runner;
}

} // namespace

void QuickPickChooser::setRunner(Runner runner) {
    stored() = std::move(runner);
}

const QuickPickChooser::Runner& QuickPickChooser::runner() {
    return stored();
}

QList<QuickPickChooser::Category> QuickPickChooser::categoriesOf(const TableCursor& cursor, bool checked) {
    QList<Category> categories;
    if (!cursor.isOpen())
        return categories;
    // Field indexes are looked up once, and rows are read by number through valueAt.
    const int code = cursor.fieldIndex(QStringLiteral("Code"));
    const int name = cursor.fieldIndex(QStringLiteral("Name"));
    for (int row = 0; row < cursor.recordCount(); ++row)
        categories.append({cursor.valueAt(row, name).toString(), cursor.valueAt(row, code).toInt(), checked});
    return categories;
}
