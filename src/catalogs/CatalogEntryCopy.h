#pragma once

#include <QString>
#include <QStringList>

class Database;
class RecordSet;

// "Add Copy" of a catalog entry with its source links: the pending edits of the entry and of its links are stored
// first; then a new entry with the copied fields of the current one, and a copy of each of its links that names a
// source, are stored together in one transaction. When anything fails nothing of the copy is kept and the entries
// stand on the entry copied again; the error goes to the caller.
class CatalogEntryCopy {
public:
    struct Fields {
        QStringList copied; // the fields of the entry that the copy takes
        QString linkField;  // the links' field holding the entry's code
        QString name;       // the copy's name; a null text leaves it empty
    };

    // False when there is no entry to copy. The entries end on the copy.
    static bool copy(Database& db, RecordSet& entries, RecordSet& links, const Fields& fields);
};
