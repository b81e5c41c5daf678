/*
 * Rebuilds the shipped Settings folder from CSV sources: it guards and clears the target, creates
 * the settings list from Settings.csv, and builds one setting database per listed directory. Each
 * setting's database gets its tables, its CSV rows and its schema upgrades, and the build time is
 * written into LastModified for the rows it adds. A manifest of SHA-1 checksums beside the folder
 * records the finished build. The next build compares the folder against that manifest: a changed
 * folder is moved aside and an unchanged one is removed. When any step fails, the partly built
 * folder and its manifest are both removed.
 */
#include "tools/ShippedSettingsBuild.h"

#include "datastore/SettingsListEvents.h"
#include "datastore/sql/CreateAllTables.h"
#include "datastore/sql/CsvTableLoader.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/SqlSyntax.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

namespace {

const QString kSettingsListText = QStringLiteral("Settings.csv");
const QString kLastModified = QStringLiteral("LastModified");

// The highest row id of every table of the setting that keeps LastModified.
QHash<QString, qint64> lastRowIds(Database& db) {
    QHash<QString, qint64> ids;
    for (const TableDef& def : SchemaRegistry::settingTables())
        if (def.field(kLastModified))
            ids[def.name] =
                db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ") + SqlSyntax::quote(def.name))
                    .toLongLong();
    return ids;
}

// Gives the build time to the rows added after the row ids noted (every row when none was noted).
void stampRowsAfter(Database& db, const QHash<QString, qint64>& noted, const QDateTime& buildTime) {
    // Example: for a table noted at 120, rows 121 to 125 added after noting get the build time; a
    // table missing from the hash uses 0.
    for (const TableDef& def : SchemaRegistry::settingTables())
        if (const FieldDef* field = def.field(kLastModified))
            db.exec(QStringLiteral("UPDATE ") + SqlSyntax::quote(def.name) + QStringLiteral(" SET ") +
                        SqlSyntax::quote(field->name) + QStringLiteral(" = ? WHERE rowid > ?"),
                    {FieldValue::toStorage(*field, buildTime), noted.value(def.name, 0)});
}

// The files below a folder with their checksums, one "path<TAB>sha1" line each, in path order.
QByteArray folderManifest(const QString& folder) {
    QStringList lines;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // A file that cannot be opened still gets a line, with the checksum of no data.
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        lines << QDir(folder).relativeFilePath(path) + u'\t' + QString::fromLatin1(hash.result().toHex());
    }
    // Sorted because QDirIterator's order is not fixed, so the same files always give the same
    // bytes.
    lines.sort();
    return lines.join(u'\n').toUtf8();
}

// Kept beside the Settings folder, so that a copy of the folder does not carry it along.
QString manifestPath(const QString& targetFolder) {
    // cleanPath drops a trailing slash, so "Settings/" gives "Settings.manifest" beside the folder
    // rather than a file inside it.
    return QDir::cleanPath(targetFolder) + QStringLiteral(".manifest");
}

bool isUnchangedBuild(const QString& targetFolder) {
    QFile manifest(manifestPath(targetFolder));
    return manifest.open(QIODevice::ReadOnly) && manifest.readAll() == folderManifest(targetFolder);
}

// Moves an earlier Settings folder aside under a name that is not taken yet and returns that name.
QString moveAside(const QString& targetFolder) {
    const QString base = QDir::cleanPath(targetFolder) + QStringLiteral(".saved-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    // Numbering starts at 2: the first clash becomes base-2, then base-3, and so on.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);
    if (!QDir().rename(targetFolder, aside))
        throw DatabaseError(QStringLiteral("cannot move the old %1 aside").arg(QDir::toNativeSeparators(targetFolder)));
    return aside;
}

// The data module's rule for a setting's folder name: one plain folder name.
bool isPlainFolderName(const QString& name) {
    try {
        // checkFolderName raises a DatabaseError for a name it rejects; that becomes false here.
        SettingsListEvents::checkFolderName(name);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

} // namespace

QString ShippedSettingsBuild::build(const QString& sourceFolder, const QString& targetFolder,
                                    const QDateTime& buildTime) {
    QDir target(targetFolder);
    // Only an earlier build's folder (or an empty one) is removed, never a folder named by mistake.
    if (target.exists() && !target.isEmpty() && !QFileInfo(target.filePath(Database::kSettingsListFileName)).isFile())
        throw DatabaseError(QStringLiteral("%1 holds no %2: it is not removed")
                                .arg(QDir::toNativeSeparators(targetFolder), Database::kSettingsListFileName));
    // In a build tree the program folder is also the data folder: settings that were changed since the last build
    // (characters saved, catalogs edited) are kept aside, never deleted.
    QString savedCopy;
    // A non-empty folder that no longer matches its manifest, or has none, is moved aside; an
    // empty folder or an unchanged build is removed.
    if (target.exists() && !target.isEmpty() && !isUnchangedBuild(targetFolder))
        savedCopy = moveAside(targetFolder);
    else if (target.exists() && !target.removeRecursively())
        throw DatabaseError(QStringLiteral("cannot remove the old %1").arg(QDir::toNativeSeparators(targetFolder)));
    // Removed before building, so a failed build leaves no manifest that could match the next
    // time.
    QFile::remove(manifestPath(targetFolder));
    try {
        if (!QDir().mkpath(targetFolder))
            throw DatabaseError(QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(targetFolder)));
        CreateSettingsList(targetFolder);
        {
            // The block closes this connection before settingDirectories opens the list again.
            Database list(Database::settingsListPath(targetFolder));
            CsvTableLoader(list, buildTime)
                .loadFile(SchemaRegistry::settingsTable().name, QDir(sourceFolder).filePath(kSettingsListText));
        }
        // Settings are built in setting_id order, each from the source subfolder of the same name.
        for (const QString& directory : settingDirectories(targetFolder))
            buildSetting(QDir(sourceFolder).filePath(directory), target.filePath(directory), buildTime);
        // Written last, so the manifest only ever describes a finished folder.
        QFile manifest(manifestPath(targetFolder));
        if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            manifest.write(folderManifest(targetFolder)) < 0)
            throw DatabaseError(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(manifest.fileName())));
    } catch (...) {
        // A copy moved aside earlier stays where it was moved; it is not moved back.
        target.removeRecursively();
        QFile::remove(manifestPath(targetFolder));
        throw;
    }
    return savedCopy;
}

QStringList ShippedSettingsBuild::settingDirectories(const QString& settingsFolder) {
    Database list(Database::settingsListPath(settingsFolder));
    QSqlQuery rows = list.select(QStringLiteral("SELECT \"name\", \"directory\" FROM ") +
                                 SqlSyntax::quote(list.storedTableName(SchemaRegistry::settingsTable().name)) +
                                 QStringLiteral(" ORDER BY \"setting_id\""));
    QStringList directories;
    while (rows.next()) {
        const QString name = rows.value(0).toString();
        const QString directory = rows.value(1).toString();
        if (!isPlainFolderName(directory))
            throw DatabaseError(QStringLiteral("%1: the directory \"%2\" of setting \"%3\" is not a folder name")
                                    .arg(kSettingsListText, directory, name));
        // Case-insensitive, so "Fantasy" and "fantasy" together are rejected.
        if (directories.contains(directory, Qt::CaseInsensitive))
            throw DatabaseError(QStringLiteral("%1: the directory \"%2\" is named by more than one setting")
                                    .arg(kSettingsListText, directory));
        directories << directory;
    }
    return directories;
}

void ShippedSettingsBuild::buildSetting(const QString& sourceFolder, const QString& targetFolder,
                                        const QDateTime& buildTime) {
    const QDir source(sourceFolder);
    if (!source.exists())
        throw DatabaseError(
            QStringLiteral("the setting folder %1 is missing").arg(QDir::toNativeSeparators(sourceFolder)));
    QDir().mkpath(targetFolder);
    // The empty tables come first, then the rows CreateAllTables put in get the build time (an
    // empty hash means every row).
    CreateAllTables(targetFolder);
    Database db(Database::settingFilePath(targetFolder));
    stampRowsAfter(db, {}, buildTime);

    // The columns are brought up to date before any CSV file is loaded.
    SchemaUpgrade::UpgradeColumns(db);

    const CsvTableLoader loader(db, buildTime);
    // Only the folder's own .csv files load, in name order; subfolders are not searched.
    for (const QString& file : source.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        // Drops ".csv", so "Skills.csv" loads into the table "Skills".
        const QString table = file.chopped(4);
        const TableDef* def = SchemaRegistry::find(table);
        // A name that matches no table, or one that matches the settings list's table, stops the
        // build.
        if (!def || def == &SchemaRegistry::settingsTable())
            throw DatabaseError(QStringLiteral("%1: a setting has no table \"%2\"")
                                    .arg(QDir::toNativeSeparators(source.filePath(file)), table));
        loader.loadFile(def->name, source.filePath(file));
    }

    // Row ids are noted after loading, so only rows added by UpgradeDatabase get stamped by the
    // next call.
    const QHash<QString, qint64> loaded = lastRowIds(db);
    SchemaUpgrade::UpgradeDatabase(db);
    stampRowsAfter(db, loaded, buildTime);
}
