#pragma once

#include "datastore/catalog/TCheckTableInfo.h"

#include <QList>
#include <QStringList>

class TDM1;

// The rows of a setting that refer to one catalog row, by the checks of its catalog: their listing and the two
// passes that remove them or move them to another catalog row. Names come only from the checks, which are validated
// against the schema; codes are bound. The passes write straight to the database: run them inside a Transaction
// and refresh the cursors on tables() afterwards.
class CatalogReferences {
public:
    // The checks of the catalog whose main table is named (sources, advdisadcategories, advdisad, skills,
    // skillcategories, possessions, possessioncategories); none for any other table.
    static QList<TCheckTableInfo> checksOf(const QString& mainTable);

    // Raises a DatabaseError when a check names a table or field the schema does not have.
    CatalogReferences(TDM1& dataModule, const QList<TCheckTableInfo>& checks);

    // One line per referring row, check by check, each in the order of the rows: Caption + the owner's name, or
    // Caption + "code (" + the owner code + ") not found in ref. table" when the owner row is missing.
    QStringList listing(int code) const;

    // Deletes every referring row (or, for ClearOnly checks, empties its field); the rows changed get
    // LastModified, and catalog rows whose category is emptied the sort value of no category.
    void removeAll(int code) const;
    // Moves every reference to the row of newCode (ClearOnly plays no part); the rows changed get LastModified, and
    // catalog rows moved to another category that category's sort value. A character never ends with two entries of
    // one catalog row: where it already holds newCode (an advantage with the same description), the moved entry goes
    // and the one it held stays as it was, a possession taking the moved entry's quantity as well.
    void replaceAll(int code, int newCode) const;

    // What replaceAll(code, newCode) would do to characters that already hold newCode.
    struct Merges {
        int characters = 0;           // characters left with one entry where they would have had two
        bool quantitiesAdded = false; // some of those entries are possessions, whose quantities add up
    };
    Merges mergesOf(int code, int newCode) const;

    // The tables the passes write.
    QStringList tables() const;

private:
    // Raises a DatabaseError (so that the caller's transaction rolls back) when a row of the check still refers.
    void requireEmptied(const TCheckTableInfo& check, int code) const;
    void update(const TCheckTableInfo& check, int code, const QVariant& newValue) const;
    // Moves a character entry check's rows one by one, each into the entry its character already holds when there is
    // one.
    void mergeCharacterEntries(const TCheckTableInfo& check, int code, int newCode) const;

    TDM1& dm;
    QList<TCheckTableInfo> checks;
};
