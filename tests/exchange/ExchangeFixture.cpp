/*
 * Builds the ground for package import and export tests: a temporary data folder with an upgraded
 * "Default" setting open as live, package table files made from the live layout and filled with
 * rows, and ZIP archives assembled from them with libzip. It also has helpers that read tables
 * back as rows or text. makePackage chains the steps: tableFileBytes for each table, then
 * packageEntries to prepend Version.TXT, then writeArchive to store package.ECT, and finally
 * PackageReader::extract into importFolder. ZipPatch edits the raw bytes of a finished archive so
 * tests can feed altered headers.
 */
#include "ExchangeFixture.h"

#include "QueryRows.h"
#include "SettingBuilder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "exchange/PackageFormat.h"
#include "exchange/ProgressSink.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <zip.h>

// The paths are initialised before the setting folder is made and its database opened. The schema
// is then upgraded so live holds current tables.
void ExchangeFixture::SetUp() {
    AppPaths::initialise();
    SettingBuilder().createSettingFolder("Default");
    live = std::make_unique<Database>(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
    SchemaUpgrade::UpgradeDatabase(*live);
}

void ExchangeFixture::TearDown() {
    live.reset();
}

QString ExchangeFixture::importFolder() const {
    return home.path() + "Import";
}

QStringList ExchangeFixture::filesBelow(const QString& folder) {
    QStringList files;
    // Hidden and system files are listed too, and subfolders are walked. Sorting makes the list
    // comparable whatever order the directory yields.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray ExchangeFixture::tableFileBytes(const QString& table, const QStringList& fields,
                                           const QList<QVariantList>& rows, bool onlyTheseFields) {
    // The table file lives in a temporary folder that is removed on return, which is why its bytes
    // rather than its path are returned.
    QTemporaryDir dir;
    const QString path = PackageFormat::createTableFile(dir.path(), table, *live);
    {
        // The inner scope ends the transaction and closes the database before the file is read, so
        // the bytes hold every committed change.
        Database file(path);
        Transaction transaction(file);
        if (!rows.isEmpty())
            file.insertRows(table, fields, rows);
        if (onlyTheseFields) {
            QStringList kept;
            for (const QString& field : fields)
                kept << SqlSyntax::quote(field);
            // Narrowing copies only the listed columns into a new table, drops the stored table
            // and renames the copy to the stored name. This leaves a file that lacks every other
            // column.
            const QString stored = file.storedTableName(table);
            file.exec("CREATE TABLE narrowed AS SELECT " + kept.join(", ") + " FROM " + SqlSyntax::quote(stored));
            file.exec("DROP TABLE " + SqlSyntax::quote(stored));
            file.exec("ALTER TABLE narrowed RENAME TO " + SqlSyntax::quote(stored));
        }
        transaction.commit();
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString ExchangeFixture::writeArchive(const QString& fileName, const QList<QPair<QByteArray, QByteArray>>& entries) {
    const QString path = home.file(fileName);
    // Any earlier archive of that name is removed, and ZIP_TRUNCATE starts it empty.
    QFile::remove(path);
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        throw std::runtime_error("cannot create the archive");
    // The buffers must live until zip_close.
    QList<QByteArray> buffers;
    for (const auto& [name, bytes] : entries)
        buffers << bytes;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        zip_source_t* source = zip_source_buffer(za, buffers[i].constData(), zip_uint64_t(buffers[i].size()), 0);
        // ZIP_FL_ENC_RAW stores the name bytes as given, and a failed add throws with libzip's
        // message.
        const zip_int64_t index = zip_file_add(za, entries[i].first.constData(), source, ZIP_FL_ENC_RAW);
        if (index < 0)
            throw std::runtime_error(zip_strerror(za));
    }
    if (zip_close(za) != 0)
        throw std::runtime_error("cannot write the archive");
    return path;
}

QList<QPair<QByteArray, QByteArray>>
ExchangeFixture::packageEntries(const QList<QPair<QString, QByteArray>>& tables) {
    // Version.TXT comes first, then one entry per table named by appending ".DAT", so "Skills"
    // becomes "Skills.DAT".
    QList<QPair<QByteArray, QByteArray>> entries{{"Version.TXT", PackageFormat::versionFileBytes()}};
    for (const auto& [table, bytes] : tables)
        entries.append({(table + ".DAT").toLatin1(), bytes});
    return entries;
}

namespace {

struct Offsets {
    int local;
    int central;
};

// The offset of a field in the local and in the central header.
Offsets offsetsOf(ZipPatch::Field field) {
    // UncompressedSize leaves the switch and takes the final return: 22 in the local header, 24 in
    // the central one.
    switch (field) {
    case ZipPatch::Field::Flags:
        return {6, 8};
    case ZipPatch::Field::Crc:
        return {14, 16};
    case ZipPatch::Field::UncompressedSize:
        break;
    }
    return {22, 24};
}

// Flags is a 2-byte field, while the CRC and the uncompressed size take 4 bytes each.
int widthOf(ZipPatch::Field field) {
    return field == ZipPatch::Field::Flags ? 2 : 4;
}

// The start of every header of the entry: local headers have the name at 30, central headers at 46.
QList<QPair<int, int>> headersOf(const QByteArray& archive, const QByteArray& name, Offsets offsets) {
    QList<QPair<int, int>> found;
    for (const auto& [signature, nameAt, fieldAt] :
         {std::tuple{QByteArray("PK\x03\x04", 4), 30, offsets.local},
          std::tuple{QByteArray("PK\x01\x02", 4), 46, offsets.central}}) {
        // Every occurrence of each signature is checked, comparing only as many bytes as the name
        // has. Local headers are collected before central ones.
        for (qsizetype at = archive.indexOf(signature); at >= 0; at = archive.indexOf(signature, at + 1))
            if (archive.mid(at + nameAt, name.size()) == name)
                found.append({int(at), fieldAt});
    }
    return found;
}

} // namespace

// Writes the value little-endian into every matching header, cut to 16 bits for Flags.
void ZipPatch::apply(QByteArray& archive, const QByteArray& entryName, Field field, quint32 value) {
    for (const auto& [at, fieldAt] : headersOf(archive, entryName, offsetsOf(field))) {
        char* p = archive.data() + at + fieldAt;
        if (widthOf(field) == 2)
            qToLittleEndian<quint16>(quint16(value), p);
        else
            qToLittleEndian<quint32>(value, p);
    }
}

// Reads from the first matching header, which is a local one whenever any exists. The entry must
// be present, since first() is taken on the list as found.
quint32 ZipPatch::read(const QByteArray& archive, const QByteArray& entryName, Field field) {
    const auto headers = headersOf(archive, entryName, offsetsOf(field));
    const char* p = archive.constData() + headers.first().first + headers.first().second;
    return widthOf(field) == 2 ? qFromLittleEndian<quint16>(p) : qFromLittleEndian<quint32>(p);
}

std::unique_ptr<ExtractedPackage> ExchangeFixture::makePackage(const QList<PackageTable>& tables) {
    QList<QPair<QString, QByteArray>> files;
    for (const PackageTable& t : tables)
        files.append({t.table, tableFileBytes(t.table, t.fields, t.rows, t.onlyTheseFields)});
    const QString path = writeArchive("package.ECT", packageEntries(files));
    // The archive is unpacked into importFolder with no progress reported.
    return PackageReader::extract(path, importFolder(), ProgressSink::none());
}

QList<QVariantList> tableRows(const Database& db, const QString& table, const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted << SqlSyntax::quote(f);
    // Rows come back ordered by Code, so the table needs that column.
    QSqlQuery q = db.select("SELECT " + quoted.join(", ") + " FROM " + SqlSyntax::quote(table) + " ORDER BY Code");
    return queryRows(q);
}

QStringList databaseSnapshot(const Database& db) {
    QStringList lines;
    // Tables are taken in name order and rows in rowid order, so equal contents give equal
    // snapshots. A row (1, Judo) of Skills becomes "Skills: 1 Judo".
    QSqlQuery tables = db.select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString& table : names) {
        QSqlQuery rows = db.select("SELECT * FROM " + SqlSyntax::quote(table) + " ORDER BY rowid");
        while (rows.next()) {
            QString line = table + ":";
            for (int i = 0; i < rows.record().count(); ++i)
                line += " " + rows.value(i).toString();
            lines << line;
        }
    }
    return lines;
}

QStringList ExchangeFixture::liveSnapshot() const {
    return databaseSnapshot(*live);
}

QList<QVariantList> ExchangeFixture::liveRows(const QString& table, const QStringList& fields) {
    return tableRows(*live, table, fields);
}

QString fixturePath(const QString& name) {
    return QStringLiteral(QIRO_EXCHANGE_FIXTURES) + u'/' + name;
}

QStringList rowTexts(const QList<QVariantList>& rows) {
    QStringList texts;
    for (const QVariantList& row : rows) {
        QStringList values;
        for (const QVariant& value : row)
            values << (value.isNull() ? QStringLiteral("-") : value.toString());
        texts << values.join(u'|');
    }
    return texts;
}

void clickWhenReady(QWidget& window, const std::function<bool()>& ready, QAbstractButton& button) {
    // The timer is owned by the window, which is also the connection's context, so polling ends
    // with the window. It checks every 5 ms and stops before clicking, so the button is clicked
    // only once.
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [ready, poll, &button] {
        if (!ready())
            return;
        poll->stop();
        button.click();
    });
    poll->start(5);
}
