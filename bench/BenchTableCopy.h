#pragma once

#include "datastore/platform/ZipArchive.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"

#include <QDir>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

// The plain copying the exchange benchmarks measure their floor with: the column list of a table, and every row of
// a table copied by one prepared select and one prepared insert in one transaction.
inline QString BenchQuotedColumns(const QList<FieldDef>& fields) {
    QStringList names;
    for (const FieldDef& f : fields)
        names << SqlSyntax::quote(f.name);
    return names.join(", ");
}

inline void BenchCopyRows(const Database& from, Database& to, const QString& table) {
    const QList<FieldDef> fields = from.fields(table);
    QSqlQuery select = from.select("SELECT " + BenchQuotedColumns(fields) + " FROM " + SqlSyntax::quote(table));
    QSqlQuery insert = to.prepare("INSERT INTO " + SqlSyntax::quote(table) + " (" + BenchQuotedColumns(fields) +
                                  ") VALUES (" + QStringList(fields.size(), "?").join(", ") + ")");
    Transaction transaction(to);
    while (select.next()) {
        QVariantList values;
        for (int i = 0; i < fields.size(); ++i)
            values << select.value(i);
        Database::execPrepared(insert, values);
    }
    transaction.commit();
}

// The floor of writing a package: each table's rows copied into its own staging file, created with its table and
// filled in one transaction, nothing synced (the files are zipped and deleted), then packed by libzip.
inline void BenchStageAndZip(const Database& from, const QStringList& tables, const QString& zipPath) {
    QTemporaryDir staging;
    for (const QString& table : tables) {
        Database file(QDir(staging.path()).filePath(table + ".DAT"), Database::OpenMode::Staging);
        Transaction transaction(file);
        file.exec("CREATE TABLE " + SqlSyntax::quote(table) + " (" + BenchQuotedColumns(from.fields(table)) + ")");
        BenchCopyRows(from, file, table);
        transaction.commit();
    }
    ZipArchive archive = ZipArchive::create(zipPath);
    for (const QString& table : tables)
        archive.addFile(QDir(staging.path()).filePath(table + ".DAT"), table + ".DAT");
    archive.close();
}
