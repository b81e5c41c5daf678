/*
 * Gives each test a new "Default" setting folder built by SettingBuilder, with its database open,
 * and closes the database in TearDown. The helpers write and read rows straight through that
 * database.
 */
#include "SettingFixture.h"

#include "SettingBuilder.h"
#include "datastore/sql/SqlSyntax.h"

#include <QSqlQuery>

void SettingFixture::SetUp() {
    SettingBuilder().createSettingFolder("Default");
    db = std::make_unique<Database>(Database::settingFilePath(settingFolder()));
}

void SettingFixture::TearDown() {
    db.reset();
}

QString SettingFixture::settingFolder() const {
    return SettingBuilder::settingFolder("Default");
}

void SettingFixture::insertRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows) {
    db->insertRows(table, fields, rows);
}

QVariantList SettingFixture::column(const QString& table, const QString& field) {
    QSqlQuery q =
        db->select("SELECT " + SqlSyntax::quote(field) + " FROM " + SqlSyntax::quote(table) + " ORDER BY rowid");
    QVariantList values;
    while (q.next())
        values << q.value(0);
    return values;
}
