#include "SettingFixture.h"

#include "datastore/CreateAllTables.h"
#include "datastore/SqlSyntax.h"

#include <QDir>
#include <QSqlQuery>

void SettingFixture::SetUp() {
    QDir().mkpath(settingFolder());
    CreateAllTables(settingFolder());
    db = std::make_unique<Database>(Database::settingFilePath(settingFolder()));
}

void SettingFixture::TearDown() {
    db.reset();
}

QString SettingFixture::settingFolder() const {
    return home.file("Settings/Default");
}

void SettingFixture::insertRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted << SqlSyntax::quote(f);
    const QString sql = "INSERT INTO " + SqlSyntax::quote(table) + " (" + quoted.join(", ") + ") VALUES (" +
                        QStringList(fields.size(), "?").join(", ") + ")";
    for (const QVariantList& row : rows)
        db->exec(sql, row);
}

QVariantList SettingFixture::column(const QString& table, const QString& field) {
    QSqlQuery q =
        db->select("SELECT " + SqlSyntax::quote(field) + " FROM " + SqlSyntax::quote(table) + " ORDER BY rowid");
    QVariantList values;
    while (q.next())
        values << q.value(0);
    return values;
}
