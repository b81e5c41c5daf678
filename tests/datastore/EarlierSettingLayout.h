#pragma once

#include "datastore/sql/Database.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A setting database in the layout the program created in December 2026, from the statements kept in
// data/SettingTables-2026-12.sql: the data folder a user has when the layouts change after it.
inline void createSettingOfDecember2026(const QString& databaseFile) {
    QFile::remove(databaseFile);
    QFile statements(QStringLiteral(QIRO_DATASTORE_TEST_DATA "/SettingTables-2026-12.sql"));
    ASSERT_TRUE(statements.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(statements.fileName());
    Database db(databaseFile, Database::OpenMode::CreateIfMissing);
    int tables = 0;
    while (!statements.atEnd()) {
        const QString line = QString::fromUtf8(statements.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        db.exec(line);
        tables += line.startsWith(QStringLiteral("CREATE TABLE")) ? 1 : 0;
    }
    ASSERT_EQ(tables, 27);
}
