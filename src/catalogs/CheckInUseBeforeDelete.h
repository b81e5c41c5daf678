#pragma once

#include "datastore/catalog/TCheckTableInfo.h"

#include <QList>
#include <QString>
#include <functional>

class CurrentCharacter;
class TDM1;
class TableCursor;
class TfrmDeleteChoices;

// How the in-use check ended.
enum class InUseAnswer {
    GoOn,      // nothing refers to the row: the caller deletes it (after its own "Delete record?")
    Cancelled, // the user cancelled, or an error stopped it: nothing was changed
    Deleted,   // the references were removed or moved and the row deleted, all in one transaction
};

// Shows the dialog and answers whether the user chose OK; the program shows it modally, tests script it.
using DeleteChoicesRunner = std::function<bool(TfrmDeleteChoices&)>;

// What a catalog editor needs for the check: the data module, the main window's character and how the dialog runs.
struct InUseContext {
    TDM1& dataModule;
    CurrentCharacter& character;
    DeleteChoicesRunner runDialog; // empty: modal
};

// The check before the catalog row `code` of mainTable is deleted. The character is saved first when modified (a
// failed save stops here, the character untouched). The rows that refer to the code by the checks are listed; when
// there are none the answer is GoOn. Otherwise "Delete Choices" shows them with the other rows of mainTable (their
// nameField) as replacements. After OK the user confirms "Delete record?" (OK, Cancel); then the references are
// removed or moved and the row deleted with its source links, in one transaction that a database error rolls back
// whole (the error is shown). Every way out reloads the stored character with its pages and summary; open cursors
// on the written tables are read again; mainTable ends on the row of the code while it exists.
InUseAnswer CheckInUseBeforeDelete(int code, const QList<TCheckTableInfo>& checks, TableCursor& mainTable,
                                   const QString& nameField, const InUseContext& context);
