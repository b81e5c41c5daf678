#include "DataModuleFixture.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"

#include <QSqlQuery>

// Creates the data module for a test and reads columns of a setting through a separate Database
// connection, so checks see what the module wrote to the file.
TDM1& DataModuleFixture::start() {
    // Replaces any module created before.
    dm = std::make_unique<TDM1>();
    return *dm;
}

TDM1& DataModuleFixture::startWithDefault() {
    settings.addSetting("Default", "Default");
    return start();
}

QVariantList DataModuleFixture::column(const QString& table, const QString& field, const QString& directory) {
    Database db(Database::settingFilePath(SettingBuilder::settingFolder(directory)));
    QSqlQuery q =
        db.select("SELECT " + SqlSyntax::quote(field) + " FROM " + SqlSyntax::quote(table) + " ORDER BY rowid");
    QVariantList values;
    while (q.next())
        values << q.value(0);
    return values;
}
