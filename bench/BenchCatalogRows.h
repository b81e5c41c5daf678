#pragma once

#include "datastore/sql/Database.h"

#include <QLatin1String>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

// Helpers of the benchmarks that fill a large catalog.

// A name whose order is unrelated to the number, as in a real catalog.
inline QString ScrambledName(const char* prefix, int i) {
    return QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg((i * 7919) % 100003, 6, 10, QLatin1Char('0'));
}

// Runs the insert once for each of count rows, with the values of row(i).
inline void FillRows(Database& db, const QString& sql, int count, const std::function<QVariantList(int)>& row) {
    QSqlQuery insert = db.prepare(sql);
    for (int i = 0; i < count; ++i)
        Database::execPrepared(insert, row(i));
    insert.finish();
}
