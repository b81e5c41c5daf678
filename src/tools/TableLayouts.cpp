/*
 * Writes the table layouts as indented JSON. It creates every table and the settings list in a
 * temporary folder, applies the column upgrades to the setting there, then reads each table's
 * fields back through Database::fields. Each field becomes a name, kind, size and required object.
 * The setting tables come in SchemaRegistry::settingTables order under "settingTables", and the
 * settings list's table goes under "settingsTable". The temporary folder is removed when json()
 * returns.
 */
#include "tools/TableLayouts.h"

#include "datastore/sql/CreateAllTables.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SchemaUpgrade.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Maps a kind to its short JSON name. Blob and Graphic both break out of the switch and end on
// "blob", so a picture is written as a blob.
QString kindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::AutoInc:
        return QStringLiteral("auto");
    case FieldKind::String:
        return QStringLiteral("str");
    case FieldKind::Int16:
        return QStringLiteral("i16");
    case FieldKind::Int32:
        return QStringLiteral("i32");
    case FieldKind::Float64:
        return QStringLiteral("float");
    case FieldKind::Currency:
        return QStringLiteral("cur");
    case FieldKind::Boolean:
        return QStringLiteral("bool");
    case FieldKind::DateTime:
        return QStringLiteral("date");
    case FieldKind::Memo:
        return QStringLiteral("memo");
    case FieldKind::Blob:
    case FieldKind::Graphic:
        break;
    }
    return QStringLiteral("blob");
}

// One table as stored in the database, with the counter of its layout.
QJsonObject tableLayout(const Database& db, const TableDef& def) {
    QJsonArray fields;
    for (const FieldDef& f : db.fields(def.name))
        fields.append(QJsonObject{{QStringLiteral("name"), f.name},
                                  {QStringLiteral("kind"), kindName(f.kind)},
                                  {QStringLiteral("size"), f.size},
                                  {QStringLiteral("required"), f.required}});
    // lastAutoInc comes from the registry's TableDef, not from the database; only the fields are
    // read back.
    return {{QStringLiteral("name"), def.name},
            {QStringLiteral("lastAutoInc"), def.lastAutoInc},
            {QStringLiteral("fields"), fields}};
}

} // namespace

QByteArray TableLayouts::json() {
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw DatabaseError(QStringLiteral("No temporary folder for the table layouts: %1").arg(folder.errorString()));
    CreateAllTables(folder.path());
    CreateSettingsList(folder.path());
    QJsonObject layouts;
    {
        Database setting(Database::settingFilePath(folder.path()));
        // The setting is read after the column upgrades, so its fields include the columns those
        // upgrades add.
        SchemaUpgrade::UpgradeColumns(setting);
        QJsonArray tables;
        for (const TableDef& def : SchemaRegistry::settingTables())
            tables.append(tableLayout(setting, def));
        layouts.insert(QStringLiteral("settingTables"), tables);
    }
    {
        const TableDef& def = SchemaRegistry::settingsTable();
        // The settings list gets no column upgrade; its layout is read as CreateSettingsList made
        // it.
        const Database list(Database::settingsListPath(folder.path()));
        layouts.insert(QStringLiteral("settingsTable"), tableLayout(list, def));
    }
    return QJsonDocument(layouts).toJson(QJsonDocument::Indented);
}
