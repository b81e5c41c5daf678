/*
 * Guards the deletion of a catalog row that other tables still refer to. It saves the current
 * character first, then asks CatalogReferences which rows refer to the code. If there are any, it
 * shows the Delete Choices dialog with the catalog's other rows as replacements. After the user
 * picks "delete all" or a replacement and confirms, the references are removed or moved and the
 * row is deleted inside one Transaction. An error thrown inside the guarded lambda is shown by
 * Services::runShowingErrors and turns the answer into Cancelled. Whatever the outcome after the
 * save, the character is reloaded and the cursor is put back on the code's row.
 */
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
    // Both indexes are checked before the loop, so a missing column fails at once; when both are
    // missing, the message names Code.
    const int codeField = table.fieldIndex(kCode);
    const int nameIndex = table.fieldIndex(nameField);
    if (codeField < 0 || nameIndex < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(codeField < 0 ? kCode : nameField));
    QList<NamedCode> entries;
    for (int row = 0; row < table.recordCount(); ++row) {
        const QVariant rowCode = table.valueAt(row, codeField);
        // Rows with a null code are skipped along with the deleted code. For example, codes 3,
        // null and 5, with code 5 being deleted, give only the row with code 3.
        if (!rowCode.isNull() && rowCode.toInt() != code)
            entries << NamedCode{table.valueAt(row, nameIndex).toString(), rowCode.toInt()};
    }
    return entries;
}

// "Delete record?", and for a replacement that some characters already hold, what happens to them.
QString confirmation(const CatalogReferences::Merges& merges, const QString& replacement) {
    QString text = QStringLiteral("Delete record?");
    // With no characters merged the text is only the plain question; a default Merges, as used for
    // "delete all", always takes this path.
    if (merges.characters == 0)
        return text;
    const bool one = merges.characters == 1;
    // Example: 2 characters without quantitiesAdded and replacement X read: 2 characters already
    // have "X": each keeps its own entry, with its level and points, in place of the replaced one.
    text += QStringLiteral("\n\n%1 %2 already %3 \"%4\": %5 its own entry, %6, in place of the replaced one.")
                .arg(merges.characters)
                .arg(one ? QStringLiteral("character") : QStringLiteral("characters"),
                     one ? QStringLiteral("has") : QStringLiteral("have"), replacement,
                     one ? QStringLiteral("it keeps") : QStringLiteral("each keeps"),
                     merges.quantitiesAdded ? QStringLiteral("with the quantity of the replaced one added")
                                            : QStringLiteral("with its level and points"));
    return text;
}

bool runModal(TfrmDeleteChoices& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

InUseAnswer CheckInUseBeforeDelete(int code, const QList<TCheckTableInfo>& checks, TableCursor& mainTable,
                                   const QString& nameField, const InUseContext& context) {
    // Held in an optional so the wait cursor can be dropped before the dialog or on an error, and
    // dropped again at the end whichever way the lambda left.
    std::optional<BusyCursor> busy;
    busy.emplace();
    // A character that cannot be stored keeps its edits: nothing further happens, not even the reload.
    if (!context.character.SaveModified())
        return InUseAnswer::Cancelled;

    // Starts as Cancelled, so every path that does not set GoOn or Deleted reports Cancelled.
    InUseAnswer answer = InUseAnswer::Cancelled;
    QStringList written;
    if (!Services::runShowingErrors(
            [&] {
                const CatalogReferences references(context.dataModule, checks);
                // Kept outside the lambda so the cursors on these tables can be re-read after a
                // deletion.
                written = references.tables();
                const QStringList lines = references.listing(code);
                if (lines.isEmpty()) {
                    answer = InUseAnswer::GoOn;
                } else {
                    TfrmDeleteChoices dialog;
                    dialog.setLines(lines);
                    const QList<NamedCode> replacements = replacementsOf(mainTable, code, nameField);
                    dialog.setReplacements(replacements);
                    // The wait cursor goes away before the dialog, so the user chooses with a
                    // normal pointer.
                    busy.reset();
                    // A runner from the context replaces the modal exec, which lets tests drive
                    // the dialog.
                    const bool accepted = context.runDialog ? context.runDialog(dialog) : runModal(dialog);
                    const TfrmDeleteChoices::Choice choice = dialog.choice();
                    const int newCode = dialog.replacementCode();
                    // Replace counts as a choice only with a chosen code; -1 stands for none
                    // chosen.
                    const bool chosen = choice == TfrmDeleteChoices::Choice::DeleteAll ||
                                        (choice == TfrmDeleteChoices::Choice::Replace && newCode != -1);
                    CatalogReferences::Merges merges;
                    QString replacement;
                    // Merges and the replacement's name are looked up only for an accepted
                    // Replace. For "delete all" they stay default, so the confirmation is the
                    // plain question.
                    if (accepted && choice == TfrmDeleteChoices::Choice::Replace && newCode != -1) {
                        merges = references.mergesOf(code, newCode);
                        for (const NamedCode& entry : replacements)
                            if (entry.code == newCode)
                                replacement = entry.name;
                    }
                    // The confirmation box appears only after OK with a usable choice; pressing
                    // its Cancel leaves the answer Cancelled.
                    if (accepted && chosen &&
                        Services::instance().messageBox(confirmation(merges, replacement),
                                                        Services::MessageKind::Confirmation,
                                                        Services::Buttons(Services::Button::Ok) |
                                                            Services::Button::Cancel) == Services::Button::Ok) {
                        // A new wait cursor covers the writes.
                        const BusyCursor working;
                        Database& db = mainTable.database();
                        // The references and the row change in one transaction. Commit is reached
                        // only when every step before it succeeded; a throw leaves the transaction
                        // uncommitted.
                        Transaction transaction(db);
                        if (choice == TfrmDeleteChoices::Choice::DeleteAll)
                            references.removeAll(code);
                        else
                            references.replaceAll(code, newCode);
                        // locate moves the cursor onto the code's row before deleteRecord. A row
                        // that is gone throws, so nothing is committed.
                        if (!mainTable.locate(kCode, code))
                            throw DatabaseError(QStringLiteral("Record with code %1 not found").arg(code));
                        mainTable.deleteRecord();
                        transaction.commit();
                        answer = InUseAnswer::Deleted;
                    }
                }
            },
            [&] { busy.reset(); })) {
        // A false return means an error escaped the lambda, so the answer is forced to Cancelled.
        answer = InUseAnswer::Cancelled;
    }
    busy.reset();

    // The common ending, on every way out.
    if (answer == InUseAnswer::Deleted)
        mainTable.database().refreshCursors(written + QStringList{mainTable.tableName()}, &mainTable);
    // Runs on every outcome past the save, so the character shows what the tables now hold.
    context.character.Reload();
    // After a deletion the row no longer exists, so this locate finds nothing and its result is
    // ignored.
    if (mainTable.isOpen() && !mainTable.isEditing())
        mainTable.locate(kCode, code);
    return answer;
}
