/*
 * Turns a TableDef into CREATE TABLE and CREATE INDEX statements and runs them in one transaction.
 * createTableSql places the key either on the auto-increment column or in a separate PRIMARY KEY
 * clause, never both. createIndexSql resolves each index field against the layout to pick its
 * collation. createTable joins these and then seeds the sequence.
 */
#include "datastore/sql/TableCreator.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"

QString TableCreator::createTableSql(const QString& table, const QList<FieldDef>& fields, const QStringList& primaryKey,
                                     bool autoIncAsInteger) {
    QStringList columns;
    bool keyedByAutoInc = false;
    for (const FieldDef& f : fields) {
        columns << SqlSyntax::columnDefinition(f, autoIncAsInteger);
        // Example: with an AutoInc field Code and primaryKey {Code}, the column itself carries
        // PRIMARY KEY and the table clause is dropped, since SQLite refuses a second primary key.
        keyedByAutoInc = keyedByAutoInc || (f.kind == FieldKind::AutoInc && !autoIncAsInteger);
    }
    if (!keyedByAutoInc && !primaryKey.isEmpty()) {
        QStringList quoted;
        for (const QString& name : primaryKey)
            quoted << SqlSyntax::quote(name);
        columns << QStringLiteral("PRIMARY KEY (") + quoted.join(QStringLiteral(", ")) + ')';
    }
    return QStringLiteral("CREATE TABLE ") + SqlSyntax::quote(table) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + ')';
}

QString TableCreator::createIndexSql(const QString& table, const IndexDef& index, const QList<FieldDef>& fields) {
    QStringList columns;
    for (const QString& name : index.fields) {
        const FieldDef* field = nullptr;
        // The last case-insensitive match is kept, and the column is written with the layout's
        // spelling, not the index's.
        for (const FieldDef& f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                field = &f;
        if (!field)
            throw DatabaseError(QStringLiteral("Index '%1' names the unknown field '%2'").arg(index.name, name));
        QString column = SqlSyntax::quote(field->name);
        // Only text kinds take a collation; numbers and blobs compare the same either way.
        if (isTextKind(field->kind))
            column += QStringLiteral(" COLLATE ") +
                      (index.caseSensitive ? QStringLiteral("BINARY") : SqlSyntax::kCaseInsensitiveCollation);
        columns << column;
    }
    return QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
           QStringLiteral("INDEX ") + SqlSyntax::quote(SqlSyntax::indexSqlName(table, index.name)) +
           QStringLiteral(" ON ") + SqlSyntax::quote(table) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + ')';
}

void TableCreator::createTable(Database& db, const TableDef& def, const Options& options) {
    if (db.hasTable(def.name))
        throw DatabaseError(QStringLiteral("Table \"%1\" already exists").arg(def.name));
    Transaction transaction(db);
    // When withIndexes is false, the PRIMARY KEY clause is dropped along with the named indexes;
    // an AutoInc column still keys the table unless autoIncAsInteger is set.
    const QStringList primaryKey = options.withIndexes ? def.primaryFields : QStringList();
    db.exec(createTableSql(def.name, def.fields, primaryKey, options.autoIncAsInteger));
    if (options.withIndexes)
        for (const IndexDef& index : def.indexes)
            db.exec(createIndexSql(def.name, index, def.fields));
    // Seeding applies only where AUTOINCREMENT exists, which autoIncAsInteger removes. A
    // lastAutoInc of 0 or less leaves the counter at its start.
    if (!options.autoIncAsInteger && def.autoIncField() && def.lastAutoInc > 0)
        db.setSequenceValue(def.name, def.lastAutoInc);
    transaction.commit();
}
