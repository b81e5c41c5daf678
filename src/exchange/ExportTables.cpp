/*
 * Writes a package's table files. CreateExportTable opens one staging database per table, inside a
 * transaction of its own, and prepares an insert over the live table's columns. The Copy methods
 * then read rows through the live connection and feed them to that insert. Meanwhile Gather pairs
 * collect codes that later CopyRowsByCodes calls follow in turn. Files are looked up by lower-case
 * name, so a table must be created, in any letter case, before rows are copied into it. finish()
 * commits and closes them in creation order, and the destructor releases whatever finish() did
 * not.
 */
#include "exchange/ExportTables.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "exchange/ExportCodeList.h"
#include "exchange/PackageFormat.h"
#include "exchange/ProgressSink.h"

#include <QSqlQuery>
#include <QSqlRecord>

// One open table file: its connection and transaction, the live column names in order (shared by
// the select and the insert, so values line up by position), and the prepared statements that use
// them.
struct ExportTables::File {
    std::unique_ptr<Database> db;
    std::unique_ptr<Transaction> transaction;
    QStringList fields;
    QString selectColumns;
    QSqlQuery insert;
    std::map<QString, QSqlQuery> byKey; // prepared selects of the live rows, by lower-case key field
};

ExportTables::ExportTables(const Database& liveDb, const QString& stagingFolder, ProgressSink& sink)
    : live(liveDb), folder(stagingFolder), progress(sink) {}

ExportTables::~ExportTables() {
    // Statements go before their connections; an unfinished file is rolled back with its transaction.
    for (auto& [name, f] : files) {
        f->byKey.clear();
        f->insert = QSqlQuery();
        f->transaction.reset();
        f->db.reset();
    }
}

void ExportTables::CreateExportTable(const QString& table) {
    // Written once, in one transaction with its table, and never synced: the files are zipped whole and deleted.
    auto f = std::make_unique<File>();
    f->db = std::make_unique<Database>(PackageFormat::tableFilePath(folder, table), Database::OpenMode::Staging);
    f->transaction = std::make_unique<Transaction>(*f->db);
    PackageFormat::createTable(*f->db, table, live);
    // The columns come from the live table, so for fields A and B the insert becomes INSERT INTO T
    // (A, B) VALUES (?, ?), each name quoted by SqlSyntax::quote.
    for (const FieldDef& field : live.fields(table))
        f->fields << field.name;
    QStringList quoted;
    for (const QString& name : f->fields)
        quoted << SqlSyntax::quote(name);
    f->selectColumns = quoted.join(QStringLiteral(", "));
    f->insert = f->db->prepare(QStringLiteral("INSERT INTO ") + SqlSyntax::quote(table) + QStringLiteral(" (") +
                               f->selectColumns + QStringLiteral(") VALUES (") +
                               QStringList(f->fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                               QStringLiteral(")"));
    // Kept by lower-case name, so file() finds it whatever case later calls use.
    files[table.toLower()] = std::move(f);
    created << table;
}

ExportTables::File& ExportTables::file(const QString& table) {
    const auto it = files.find(table.toLower());
    // Copying into a table before CreateExportTable raises a DatabaseError.
    if (it == files.end())
        throw DatabaseError(QStringLiteral("The export table \"%1\" was not created").arg(table));
    return *it->second;
}

void ExportTables::CopyRowsByKey(const QString& table, const QString& keyField, const QString& code,
                                 const QList<Gather>& pairs) {
    File& f = file(table);
    // Selects are prepared on first use, one per key field, and reused, so copying many codes of
    // one table prepares the statement once.
    auto select = f.byKey.find(keyField.toLower());
    if (select == f.byKey.end()) {
        const QString key = SqlSyntax::quote(keyField);
        // Ordering by rowid after the key keeps rows with equal keys in their stored order.
        select = f.byKey
                     .emplace(keyField.toLower(),
                              live.prepare(QStringLiteral("SELECT ") + f.selectColumns + QStringLiteral(" FROM ") +
                                           SqlSyntax::quote(live.storedTableName(table)) + QStringLiteral(" WHERE ") +
                                           key + QStringLiteral(" = ? ORDER BY ") + key +
                                           QStringLiteral(", rowid")))
                     .first;
    }
    QSqlQuery& query = select->second;
    Database::execPrepared(query, {code});
    // Which pairs gather which column, found once per call.
    QList<QPair<int, const Gather*>> gathering;
    for (const Gather& pair : pairs)
        for (int column = 0; column < f.fields.size(); ++column)
            if (f.fields[column].compare(pair.field, Qt::CaseInsensitive) == 0)
                gathering.append({column, &pair});
    while (query.next()) {
        QVariantList values;
        values.reserve(f.fields.size());
        for (int column = 0; column < f.fields.size(); ++column)
            values << query.value(column);
        for (const auto& [column, pair] : gathering) {
            // With a values function, every text it returns is added as it is, without the
            // trimming or the 0 check below.
            if (pair->values) {
                for (const QString& value : pair->values(values[column].toString()))
                    pair->codes->add(value);
                continue;
            }
            // A code field holding 0 names no row ("no related skill"), like a blank one.
            const QString text = values[column].toString().trimmed();
            if (!text.isEmpty() && text != QStringLiteral("0"))
                pair->codes->add(text);
        }
        // The row is written after its codes are gathered; ExportCodeList keeps each code once, so
        // a code met in many rows is followed once.
        Database::execPrepared(f.insert, values);
    }
    // Releases the result set so the same prepared select can run again for the next code.
    query.finish();
}

void ExportTables::CopyRowsByCodes(const ExportCodeList& codes, const QString& table, const QString& keyField,
                                   const QList<Gather>& pairs, int from) {
    // The gauge counts the codes from `from` on: with 5 codes and from 3 the maximum is 2. If a
    // pair gathers into this same list, the codes it adds are copied in this loop too, since the
    // size is read each turn, but the gauge set here does not count them.
    progress.setMaximum(codes.size() - from);
    for (int i = from; i < codes.size(); ++i) {
        CopyRowsByKey(table, keyField, codes.at(i), pairs);
        progress.step();
    }
}

void ExportTables::AddCodesByName(const QString& table, const QString& nameField, const ExportCodeList& foldedNames,
                                  ExportCodeList& codes) {
    // An empty name list returns at once, without scanning the table.
    if (foldedNames.isEmpty())
        return;
    QSqlQuery query = live.select(QStringLiteral("SELECT ") + SqlSyntax::quote(QStringLiteral("Code")) +
                                  QStringLiteral(", ") + SqlSyntax::quote(nameField) + QStringLiteral(" FROM ") +
                                  SqlSyntax::quote(live.storedTableName(table)) + QStringLiteral(" ORDER BY rowid"));
    // Every row is scanned in rowid order and its name trimmed and folded before the lookup, so a
    // stored name with trailing spaces or other letter case still matches.
    while (query.next())
        if (foldedNames.contains(FieldValue::foldCase(query.value(1).toString().trimmed())))
            codes.add(query.value(0).toString());
}

void ExportTables::CopyWholeTable(const QString& table) {
    File& f = file(table);
    const QString from = SqlSyntax::quote(live.storedTableName(table));
    // The maximum is the row count read before the select runs.
    progress.setMaximum(live.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + from).toInt());
    QSqlQuery query = live.select(QStringLiteral("SELECT ") + f.selectColumns + QStringLiteral(" FROM ") + from +
                                  QStringLiteral(" ORDER BY rowid"));
    while (query.next()) {
        QVariantList values;
        values.reserve(f.fields.size());
        for (int column = 0; column < f.fields.size(); ++column)
            values << query.value(column);
        Database::execPrepared(f.insert, values);
        progress.step();
    }
}

void ExportTables::finish() {
    for (const QString& table : created) {
        File& f = file(table);
        // Statements are dropped before the commit and the connection closed after it, the same
        // order the destructor keeps.
        f.byKey.clear();
        f.insert = QSqlQuery();
        // If a commit raises, `files` is not cleared, and the destructor closes this file and the
        // later ones.
        f.transaction->commit();
        f.transaction.reset();
        f.db.reset();
    }
    // Cleared so file() refuses further copies; `created` stays, so tables() still lists them.
    files.clear();
}
