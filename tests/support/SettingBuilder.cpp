/*
 * Writes settings for tests directly on disk. addSetting combines a row of the settings list with
 * a folder holding all tables, and each of the other methods handles one of these parts. Every
 * method returns the builder so calls chain, and each opens its own Database for that call only.
 * Paths come from SettingSelection, so they follow whatever data folder is current.
 */
#include "SettingBuilder.h"

#include "datastore/SettingSelection.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/CreateAllTables.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SchemaRegistry.h"

#include <QDir>

SettingBuilder& SettingBuilder::addSetting(const QString& name, const QString& directory,
                                           const QString& defaultTechLevel) {
    addListRow(name, directory, defaultTechLevel);
    return createSettingFolder(directory);
}

SettingBuilder& SettingBuilder::addListRow(const QString& name, const QString& directory,
                                           const QString& defaultTechLevel) {
    // The settings folder is made first, so the list can be created and opened inside it.
    QDir().mkpath(SettingSelection::settingsFolder());
    CreateSettingsList(SettingSelection::settingsFolder());
    Database list(settingsListPath());
    list.insertRows(SchemaRegistry::settingsTable().name, {"name", "directory", "default_tl"},
                    {{name, directory, defaultTechLevel.isNull() ? QVariant() : QVariant(defaultTechLevel)}});
    return *this;
}

SettingBuilder& SettingBuilder::createSettingFolder(const QString& directory) {
    QDir().mkpath(settingFolder(directory));
    CreateAllTables(settingFolder(directory));
    return *this;
}

SettingBuilder& SettingBuilder::addRows(const QString& directory, const QString& table, const QStringList& fields,
                                        const QList<QVariantList>& rows) {
    // The named table must already exist in this database, as createSettingFolder or addSetting
    // makes every table.
    Database db(Database::settingFilePath(settingFolder(directory)));
    db.insertRows(table, fields, rows);
    return *this;
}

SettingBuilder& SettingBuilder::startWith(const QString& settingName) {
    IniFile::forBasePath(IniBasePath).writeString("Settings", "Start", settingName);
    return *this;
}

QString SettingBuilder::settingFolder(const QString& directory) {
    return SettingSelection::settingFolder(directory);
}

QString SettingBuilder::settingsListPath() {
    return Database::settingsListPath(SettingSelection::settingsFolder());
}
