/*
 * Sets up two settings for the import tests: Default, the live one the data module opens in start,
 * and Source, a separate database the package writers export from into files in the temporary home
 * folder. start installs its data module as the global DM1 and builds the main window with the
 * exchange commands on it; TearDown takes them down in reverse order and puts the previous DM1
 * back. The remaining helpers read the live database through the data module, list the Import
 * folder, or rebuild a package with a different Version.TXT.
 */
#include "ImportFixture.h"

#include "ExchangeFixture.h"
#include "SettingBuilder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/ZipArchive.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/SqlSyntax.h"
#include "exchange/CatalogPackageExport.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/PackageReader.h"
#include "exchange/PcPackageExport.h"
#include "exchange/ProgressSink.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

void ImportFixture::SetUp() {
    AppPaths::initialise();
    SettingBuilder().addSetting("Default", "Default").createSettingFolder("Source");
    // Source has its own settings database file, upgraded to the current schema before any test
    // inserts rows into it or exports from it.
    source = std::make_unique<Database>(Database::settingFilePath(SettingBuilder::settingFolder("Source")));
    SchemaUpgrade::UpgradeDatabase(*source);
}

void ImportFixture::TearDown() {
    // The main window was built on the data module, so it goes first. DM1 is put back only when
    // start ran, because only then was the global replaced.
    main.reset();
    if (dm)
        DM1 = previousDM1;
    dm.reset();
    source.reset();
}

void ImportFixture::start() {
    dm = std::make_unique<TDM1>();
    ASSERT_FALSE(dm->DatabaseOpenFailed);
    // The global is saved so TearDown can restore it once this data module is gone.
    previousDM1 = DM1;
    DM1 = dm.get();
    main = std::make_unique<TfrmMain>(*dm);
    connectExchangeCommands(*main);
}

void ImportFixture::addLiveRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows) {
    SettingBuilder().addRows("Default", table, fields, rows);
}

void ImportFixture::addSourceRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows) {
    source->insertRows(table, fields, rows);
}

QString ImportFixture::exportCatalogs(const std::array<bool, 6>& chosen, const QString& fileName) {
    const QString path = home.file(fileName);
    CatalogPackageExport::ExportCatalogs(*source, chosen, path, ProgressSink::none());
    return path;
}

QString ImportFixture::exportCharacters(const QStringList& codes, const QString& fileName) {
    const QString path = home.file(fileName);
    PcPackageExport::ExportPCs(*source, codes, path, ProgressSink::none());
    return path;
}

QString ImportFixture::withVersionLine(const QString& package, const QByteArray& versionLine, const QString& fileName) {
    const auto extracted = PackageReader::extract(package, home.path() + "unpacked", ProgressSink::none());
    QFile version(QDir(extracted->folder()).filePath("Version.TXT"));
    // Truncate leaves Version.TXT holding only the given line and its CRLF, not the rest of the
    // earlier file.
    version.open(QIODevice::WriteOnly | QIODevice::Truncate);
    version.write(versionLine + "\r\n");
    version.close();
    const QString path = home.file(fileName);
    // The new archive gets the rewritten Version.TXT first, then each table file of the extracted
    // package under its own name.
    ZipArchive archive = ZipArchive::create(path);
    archive.addFile(version.fileName(), "Version.TXT");
    for (const QString& table : extracted->tableFiles())
        archive.addFile(QDir(extracted->folder()).filePath(table), table);
    archive.close();
    return path;
}

Database& ImportFixture::live() const {
    return dm->dbQIRO();
}

QList<QVariantList> ImportFixture::liveRows(const QString& table, const QStringList& fields) const {
    return tableRows(live(), table, fields);
}

QStringList ImportFixture::liveSnapshot() const {
    return databaseSnapshot(live());
}

QStringList ImportFixture::importFiles() const {
    return ExchangeFixture::filesBelow(ExchangeFolders::importFolder());
}
