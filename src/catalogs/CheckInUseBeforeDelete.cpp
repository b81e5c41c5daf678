#include "catalogs/CheckInUseBeforeDelete.h"

#include "catalogs/CurrentCharacter.h"
#include "catalogs/TfrmDeleteChoices.h"
#include "datastore/CatalogReferences.h"
#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <optional>

namespace {

const QString kCode = QStringLiteral("Code");

// Every row of the catalog but the one being deleted, in the catalog's order, read without moving it.
QList<NamedCode> replacementsOf(const TableCursor& table, int code, const QString& nameField) {
    const int codeField = table.fieldIndex(kCode);
    const int nameIndex = table.fieldIndex(nameField);
    if (codeField < 0 || nameIndex < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(codeField < 0 ? kCode : nameField));
    QList<NamedCode> entries;
    for (int row = 0; row < table.recordCount(); ++row) {
        const QVariant rowCode = table.valueAt(row, codeField);
        if (!rowCode.isNull() && rowCode.toInt() != code)
            entries << NamedCode{table.valueAt(row, nameIndex).toString(), rowCode.toInt()};
    }
    return entries;
}

bool runModal(TfrmDeleteChoices& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

InUseAnswer CheckInUseBeforeDelete(int code, const QList<TCheckTableInfo>& checks, TableCursor& mainTable,
                                   const QString& nameField, const InUseContext& context) {
    std::optional<BusyCursor> busy;
    busy.emplace();
    // A character that cannot be stored keeps its edits: nothing further happens, not even the reload.
    if (!context.character.SaveModified())
        return InUseAnswer::Cancelled;

    InUseAnswer answer = InUseAnswer::Cancelled;
    QStringList written;
    if (!Services::runShowingErrors(
            [&] {
                const CatalogReferences references(context.dataModule, checks);
                written = references.tables();
                const QStringList lines = references.listing(code);
                if (lines.isEmpty()) {
                    answer = InUseAnswer::GoOn;
                } else {
                    TfrmDeleteChoices dialog;
                    dialog.setLines(lines);
                    dialog.setReplacements(replacementsOf(mainTable, code, nameField));
                    busy.reset();
                    const bool accepted = context.runDialog ? context.runDialog(dialog) : runModal(dialog);
                    const TfrmDeleteChoices::Choice choice = dialog.choice();
                    const int newCode = dialog.replacementCode();
                    const bool chosen = choice == TfrmDeleteChoices::Choice::DeleteAll ||
                                        (choice == TfrmDeleteChoices::Choice::Replace && newCode != -1);
                    if (accepted && chosen &&
                        Services::instance().messageBox(QStringLiteral("Delete record?"),
                                                        Services::MessageKind::Confirmation,
                                                        Services::Buttons(Services::Button::Ok) |
                                                            Services::Button::Cancel) == Services::Button::Ok) {
                        const BusyCursor working;
                        Database& db = mainTable.database();
                        Transaction transaction(db);
                        if (choice == TfrmDeleteChoices::Choice::DeleteAll)
                            references.removeAll(code);
                        else
                            references.replaceAll(code, newCode);
                        if (!mainTable.locate(kCode, code))
                            throw DatabaseError(QStringLiteral("Record with code %1 not found").arg(code));
                        mainTable.deleteRecord();
                        transaction.commit();
                        answer = InUseAnswer::Deleted;
                    }
                }
            },
            [&] { busy.reset(); })) {
        answer = InUseAnswer::Cancelled;
    }
    busy.reset();

    // The common ending, on every way out.
    if (answer == InUseAnswer::Deleted)
        mainTable.database().refreshCursors(written + QStringList{mainTable.tableName()}, &mainTable);
    context.character.Reload();
    if (mainTable.isOpen() && !mainTable.isEditing())
        mainTable.locate(kCode, code);
    return answer;
}
