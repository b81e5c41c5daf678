#pragma once

#include "TempDataFolder.h"
#include "datastore/sql/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

// A test with a freshly created setting folder ("Settings/Default" in a temporary data folder) and its database open.
class SettingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString settingFolder() const;
    // Inserts rows straight into a table (bypassing cursors): one list of values per row, in the order of `fields`.
    void insertRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows);
    // One column of a table in row id order, read straight from the database.
    QVariantList column(const QString& table, const QString& field);

    TempDataFolder home;
    std::unique_ptr<Database> db;
};
