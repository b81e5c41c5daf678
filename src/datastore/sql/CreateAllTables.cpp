/*
 * Creates a setting's database file with its tables, and the settings list file, inside folders
 * that must already exist. Database opens or creates each file, and TableCreator builds each
 * missing table from the definitions SchemaRegistry returns. Each missing setting table, with its
 * seed rows if it has any, is made inside its own Transaction and committed on its own, so a later
 * failure leaves the earlier tables in place. A table counts as existing by Database::hasTable,
 * which compares names with ASCII case folded.
 */
#include "datastore/sql/CreateAllTables.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCreator.h"
#include "datastore/sql/Transaction.h"

#include <QDateTime>
#include <QDir>

namespace {

void requireFolder(const QString& folder) {
    if (!QDir(folder).exists())
        throw DatabaseError(QStringLiteral("Folder \"%1\" does not exist").arg(QDir::toNativeSeparators(folder)));
}

void addPossessionTypes(Database& db, const TableDef& def) {
    static const QStringList names = {QStringLiteral("Armor"), QStringLiteral("Weapon"), QStringLiteral("Shield"),
                                      QStringLiteral("Other")};
    // One timestamp is taken for all four rows, so they all carry the same LastModified text.
    const QString now = FieldValue::dateTimeText(QDateTime::currentDateTime());
    // Codes follow the list order starting at 1: Armor 1, Weapon 2, Shield 3, Other 4.
    for (int i = 0; i < names.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO ") + SqlSyntax::quote(def.name) +
                    QStringLiteral(" (\"Code\", \"Name\", \"LastModified\") VALUES (?, ?, ?)"),
                {i + 1, names[i], now});
}

} // namespace

void CreateAllTables(const QString& folder) {
    requireFolder(folder);
    Database db(Database::settingFilePath(folder), Database::OpenMode::CreateIfMissing);
    for (const TableDef& def : SchemaRegistry::settingTables()) {
        if (db.hasTable(def.name))
            continue;
        Transaction transaction(db);
        TableCreator::createTable(db, def);
        // The seed rows go in inside the same transaction as the CREATE and are committed together
        // with it.
        if (def.name == QLatin1String("possessiontypes"))
            addPossessionTypes(db, def);
        transaction.commit();
    }
}

void CreateSettingsList(const QString& settingsFolder) {
    requireFolder(settingsFolder);
    Database db(Database::settingsListPath(settingsFolder), Database::OpenMode::CreateIfMissing);
    // A single CREATE with no seed rows, so no transaction is opened.
    if (!db.hasTable(SchemaRegistry::settingsTable().name))
        TableCreator::createTable(db, SchemaRegistry::settingsTable());
}
