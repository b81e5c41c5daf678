/*
 * Unpacks a package archive into a new staging folder in two passes. First checkEntries and the
 * stated-size loop judge the archive from its directory alone. Then the write loop copies only the
 * version file and the setting table files, counting every real byte against PackageLimits as it
 * arrives. Each refusal inside extract is thrown as a Refusal or a ZipArchive::Error and rewrapped
 * once into a PackageError at the end. A finished package hands its staging folder, its written
 * table names and its first version line to an ExtractedPackage, which owns the folder from then
 * on.
 */
#include "exchange/PackageReader.h"

#include "datastore/platform/ZipArchive.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/PackageError.h"
#include "exchange/ProgressSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

namespace {

// Longest text displayable() returns; longer text keeps 77 characters plus "...", exactly 80 in
// all.
constexpr qsizetype kShownCharacters = 80;

// A refusal of the package: the reason as the user reads it after "Cannot import <file>: ".
struct Refusal {
    QString reason;
};

// Quotes an entry name for a refusal, cut to 80 characters so that a long or odd name in the
// archive cannot flood the message.
QString entryText(const QString& name) {
    return QStringLiteral("\"") + PackageReader::displayable(name) + QStringLiteral("\"");
}

// A bare file name only: 1 to 64 letters, digits or underscores, one dot and one of four
// extensions in any case. A slash, backslash or second dot fails, so "a.b.DAT" or a name with a
// folder part never reaches a file path.
bool acceptedName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}\\.(DAT|IDX|BLB|TXT)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// The file mode sits in the upper 16 bits of the external attributes only for entries made on
// Unix; type bits equal to S_IFLNK mark a symbolic link. Entries from other systems are never
// taken for links.
bool isLink(const ZipArchive::Entry& entry) {
    return entry.hostSystem == ZIP_OPSYS_UNIX && ((entry.externalAttributes >> 16) & S_IFMT) == S_IFLNK;
}

// Checks what the archive states about its entries before anything is written.
void checkEntries(const QList<ZipArchive::Entry>& entries, const PackageLimits& limits) {
    // The count is checked before any name, so 101 entries under the default limit of 100 are
    // refused at once.
    if (entries.size() > limits.entries)
        throw Refusal{QStringLiteral("it holds %1 entries; a package holds at most %2.")
                          .arg(entries.size())
                          .arg(limits.entries)};
    QSet<QString> seen;
    for (const ZipArchive::Entry& entry : entries) {
        const QString name = QString::fromLatin1(entry.rawName);
        if (!acceptedName(name))
            throw Refusal{QStringLiteral("the entry %1 is not a file name a package holds.").arg(entryText(name))};
        // Names are compared upper-cased, so "Skills.DAT" and "SKILLS.dat" count as one entry; on
        // a folder that ignores case they would be written to one file.
        if (seen.contains(name.toUpper()))
            throw Refusal{QStringLiteral("it holds the entry %1 twice.").arg(entryText(name))};
        seen.insert(name.toUpper());
        if (isLink(entry))
            throw Refusal{QStringLiteral("the entry %1 is a link.").arg(entryText(name))};
        // Encryption and compression are judged from the archive directory, so such an entry is
        // refused before any of its bytes is read.
        if (entry.encryptionMethod != ZIP_EM_NONE)
            throw Refusal{QStringLiteral("the entry %1 is encrypted.").arg(entryText(name))};
        if (entry.compressionMethod != ZIP_CM_STORE && entry.compressionMethod != ZIP_CM_DEFLATE)
            throw Refusal{QStringLiteral("the entry %1 is compressed by a method QIRO cannot read.").arg(entryText(name))};
    }
}

// The setting table an entry is written for, or an empty text for the version file; nothing for entries that are
// not written.
std::optional<QString> writtenAs(const QString& name) {
    // The version file answers with an empty text, which tells it apart from a table. A ".DAT"
    // entry counts only when PackageFormat::settingTable accepts its name, so ".IDX", ".BLB",
    // other ".TXT" and unknown ".DAT" entries pass the checks but are never written. Example:
    // "Skills.DAT" gives "Skills".
    if (name.compare(PackageFormat::kVersionFileName, Qt::CaseInsensitive) == 0)
        return QString();
    if (!name.endsWith(PackageFormat::kTableFileSuffix, Qt::CaseInsensitive))
        return std::nullopt;
    if (!PackageFormat::settingTable(name))
        return std::nullopt;
    return name.chopped(PackageFormat::kTableFileSuffix.size());
}

// A package without a version line the import can compare is not read at all.
QString unreadableVersion() {
    return QStringLiteral("its %1 cannot be read.").arg(PackageFormat::kVersionFileName);
}

// Limits that are whole MiB read as such: 268435456 shows as "256 MiB", 1024 as "1024 bytes".
QString sizeText(qint64 bytes) {
    return bytes % PackageLimits::kMiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / PackageLimits::kMiB)
                                            : QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

ExtractedPackage::ExtractedPackage(std::unique_ptr<QTemporaryDir> folder, QStringList tableFiles, QString versionLine)
    : dir(std::move(folder)), tables(std::move(tableFiles)), version(std::move(versionLine)) {}

ExtractedPackage::~ExtractedPackage() = default;

QString ExtractedPackage::folder() const {
    return dir->path();
}

QStringList ExtractedPackage::extractedFiles() const {
    QStringList names{PackageFormat::kVersionFileName.toUpper()};
    for (const QString& table : tables)
        names << table.toUpper();
    return names;
}

// Takes the table with or without its suffix and compares whole file names ignoring case, so
// "skills" and "SKILLS.DAT" both find "Skills.DAT". The path uses the name as stored, the same
// name extract wrote the file under.
QString ExtractedPackage::tableFilePath(const QString& table) const {
    const QString wanted = table.endsWith(PackageFormat::kTableFileSuffix, Qt::CaseInsensitive)
                               ? table
                               : table + PackageFormat::kTableFileSuffix;
    for (const QString& file : tables)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return QDir(dir->path()).filePath(file);
    return QString();
}

PackageVersion ExtractedPackage::packageVersion() const {
    // A line versionOf cannot parse gives a default-built PackageVersion instead of failing.
    return PackageFormat::versionOf(version).value_or(PackageVersion{});
}

QString PackageReader::printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    // Each character that is neither printable nor a plain space becomes one "?", so the length
    // stays that of the input; tabs and line breaks become "?" too.
    for (const QChar c : text)
        shown += c.isPrint() || c == u' ' ? c : QChar(u'?');
    return shown;
}

QString PackageReader::displayable(const QString& text) {
    QString shown = printable(text);
    // Example: a 100-character name keeps its first 77 characters and gains "..."; an 80-character
    // name stays whole.
    if (shown.size() > kShownCharacters)
        shown = shown.left(kShownCharacters - 3) + QStringLiteral("...");
    return shown;
}

bool PackageReader::isReadableTableFile(const QString& path, const QString& table, QString* reason) {
    // Every failure goes through refuse, which fills reason only when the caller passed one and
    // always returns false.
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // The first 16 bytes must be the SQLite header text with its closing zero byte; a shorter or
    // different file is refused before SQLite opens it.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        return refuse(QStringLiteral("no SQLite database"));
    file.close();
    try {
        Database db(path, Database::OpenMode::ReadOnly);
        // quick_check gives the single row "ok" for an intact file; any other first row means
        // damage was found.
        if (db.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            return refuse(QStringLiteral("the database is damaged"));
        QSqlQuery schema = db.select(QStringLiteral("SELECT type, name FROM sqlite_master"));
        int tables = 0;
        bool ownTable = false;
        while (schema.next()) {
            const QString type = schema.value(0).toString();
            const QString name = schema.value(1).toString();
            // A view or trigger refuses the file wherever it stands in sqlite_master; indexes and
            // the internal "sqlite_" tables are passed over.
            if (type == QLatin1String("view") || type == QLatin1String("trigger"))
                return refuse(QStringLiteral("it holds a %1").arg(type));
            if (type != QLatin1String("table") || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue;
            ++tables;
            ownTable = ownTable || name.compare(table, Qt::CaseInsensitive) == 0;
        }
        // Exactly one user table, named as the file's table in any case: a file holding a second
        // table, or only another table, fails.
        if (tables != 1 || !ownTable)
            return refuse(QStringLiteral("it does not hold exactly the table %1").arg(table));
    } catch (const DatabaseError& error) {
        // Errors from opening or querying the file become the reason instead of leaving the
        // method.
        return refuse(error.message());
    }
    return true;
}

std::unique_ptr<ExtractedPackage> PackageReader::extract(const QString& packagePath, const QString& stagingFolder,
                                                         ProgressSink& progress, const PackageLimits& limits) {
    // Only the file name, not its folder, appears in the message, cut like any other package text.
    const QString fileName = QFileInfo(packagePath).fileName();
    const auto refused = [&](const QString& reason) {
        return PackageError(QStringLiteral("Cannot import ") + displayable(fileName) + QStringLiteral(": ") + reason);
    };
    try {
        ZipArchive archive = ZipArchive::openForReading(packagePath);
        const QList<ZipArchive::Entry> entries = archive.entries();
        checkEntries(entries, limits);

        // What will be written, with the sizes the archive states, checked before any byte is written.
        qint64 statedTotal = 0;
        // Only entries that writtenAs accepts are counted, so the stated sizes of skipped entries
        // never reach the total.
        bool hasVersion = false;
        for (const ZipArchive::Entry& entry : entries) {
            const QString name = QString::fromLatin1(entry.rawName);
            const std::optional<QString> table = writtenAs(name);
            if (!table)
                continue;
            // With the defaults, a 2 KiB version file exceeds its 1024-byte cap and a 300 MiB
            // table exceeds its 256 MiB cap.
            const qint64 cap = table->isEmpty() ? limits.versionFileBytes : limits.entryBytes;
            if (entry.size > cap)
                throw Refusal{QStringLiteral("the entry %1 is larger than %2.").arg(entryText(name), sizeText(cap))};
            statedTotal += entry.size;
            hasVersion = hasVersion || table->isEmpty();
        }
        // A package without a version entry is refused here, before the staging folder exists.
        if (!hasVersion)
            throw Refusal{unreadableVersion()};
        // These are stated sizes only; the write loop counts the real bytes again, since an
        // archive can state less than it holds.
        if (statedTotal > limits.totalBytes)
            throw Refusal{QStringLiteral("its files are larger than %1 together.").arg(sizeText(limits.totalBytes))};

        std::unique_ptr<QTemporaryDir> dir = ExchangeFolders::newStagingFolder(stagingFolder);
        const QStorageInfo storage(dir->path());
        // Free space is compared only when the volume reports it; otherwise the copy goes on, and
        // a full disk then fails as a write error.
        if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < statedTotal)
            throw Refusal{QStringLiteral("there is not enough free space in \"%1\".")
                              .arg(QDir::toNativeSeparators(stagingFolder))};

        // The gauge counts every entry, skipped ones too, with one step at the start of each pass.
        progress.setMaximum(int(entries.size()));
        qint64 total = 0;
        QStringList tables;
        QByteArray versionBytes;
        for (int i = 0; i < entries.size(); ++i) {
            progress.step();
            const ZipArchive::Entry& entry = entries[i];
            const QString name = QString::fromLatin1(entry.rawName);
            const std::optional<QString> table = writtenAs(name);
            if (!table)
                continue;
            const bool isVersion = table->isEmpty();
            // The cap is the smaller of the limit and the stated size, so an entry that yields
            // more than it states stops at the first chunk past its stated size.
            const qint64 cap = qMin(isVersion ? limits.versionFileBytes : limits.entryBytes, entry.size);
            // The version file is stored under the standard name whatever its case in the archive;
            // tables keep the archive's name, which tableFilePath later matches ignoring case.
            const QString target =
                QDir(dir->path()).filePath(isVersion ? PackageFormat::kVersionFileName : name);
            QFile out(target);
            // NewOnly will not open a file that already exists in the new folder, so no entry can
            // overwrite another.
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw Refusal{QStringLiteral("cannot write %1: %2").arg(entryText(name), out.errorString())};
            qint64 written = 0;
            bool writeFailed = false;
            // Returning false stops the reading and makes complete false. Bytes are counted before
            // they are written, so a chunk that crosses a limit is never written.
            const bool complete = archive.readEntry(i, [&](const char* data, qint64 size) {
                written += size;
                total += size;
                if (written > cap || total > limits.totalBytes)
                    return false;
                if (isVersion)
                    versionBytes.append(data, size);
                if (out.write(data, size) != size) {
                    writeFailed = true;
                    return false;
                }
                return true;
            });
            // A write failure is reported as such first; the size check below would also fail,
            // because reading stopped early.
            if (writeFailed)
                throw Refusal{QStringLiteral("cannot write %1: %2").arg(entryText(name), out.errorString())};
            // Too long and too short are both refused: a stop at the cap gives !complete, and an
            // early end leaves written below the stated size.
            if (!complete || written != entry.size)
                throw Refusal{QStringLiteral("the entry %1 does not hold the size it states.").arg(entryText(name))};
            // Closing flushes buffered bytes; a failure there, such as a full disk, is caught by
            // the check that follows.
            out.close();
            if (out.error() != QFileDevice::NoError)
                throw Refusal{QStringLiteral("cannot write %1: %2").arg(entryText(name), out.errorString())};
            if (!isVersion) {
                // Each table file is checked right after it is written, so a bad one refuses the
                // package before later entries are read.
                if (!isReadableTableFile(target, *table))
                    throw Refusal{displayable(name) + QStringLiteral(" is not a table file QIRO can read.")};
                tables << name;
            }
            progress.fileExtracted(isVersion ? PackageFormat::kVersionFileName : name);
        }

        // Only the first line counts: the bytes are read as Latin-1 and cut at the first CR or LF,
        // so a file holding "A\r\nB" gives "A".
        const QString versionLine =
            QString::fromLatin1(versionBytes).section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        if (!PackageFormat::isVersionLine(versionLine))
            throw Refusal{unreadableVersion()};
        return std::make_unique<ExtractedPackage>(std::move(dir), tables, versionLine);
    } catch (const Refusal& refusal) {
        throw refused(refusal.reason);
    } catch (const ZipArchive::Error& error) {
        throw refused(error.displayText());
    }
}
