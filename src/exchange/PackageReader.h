#pragma once

#include "exchange/PackageFormat.h"

#include <QString>
#include <QStringList>

#include <memory>

class ProgressSink;
class QTemporaryDir;

// What a package from elsewhere may hold at most. Everything is counted as it is read, not as the archive states.
struct PackageLimits {
    static constexpr qint64 kMiB = 1024 * 1024;
    int entries = 100;
    qint64 entryBytes = 256 * kMiB;
    qint64 totalBytes = 1024 * kMiB;
    qint64 versionFileBytes = 1024;
};

// A package checked and unpacked into a private folder of its own, removed with the object.
class ExtractedPackage {
public:
    ExtractedPackage(std::unique_ptr<QTemporaryDir> folder, QStringList tableFiles, QString versionLine);
    ~ExtractedPackage();

    // The private folder that holds the files, with no trailing "/".
    QString folder() const;
    // The table files written, as named in the package ("Skills.DAT"), in archive order.
    const QStringList& tableFiles() const { return tables; }
    // The names of the written files in upper case ("VERSION.TXT", "SKILLS.DAT").
    QStringList extractedFiles() const;
    // The path of a table file, or an empty text when the package holds none of that table (any case).
    QString tableFilePath(const QString& table) const;
    // The first line of "Version.TXT" and the version it names.
    const QString& versionLine() const { return version; }
    PackageVersion packageVersion() const;

private:
    std::unique_ptr<QTemporaryDir> dir;
    QStringList tables;
    QString version;
};

// Reads a package that may come from anyone. Before anything is written the archive is checked whole: at most
// `entries` entries, each under a bare name of letters, digits and "_" with a ".DAT", ".IDX", ".BLB" or ".TXT"
// extension, no two names equal but for case, no link, no encryption, stored or deflated only. Then only
// "Version.TXT" and the ".DAT" files of setting tables are written, each into the private folder as a new file,
// with every byte counted against the limits and each entry read to its end so that its checksum is checked. Each
// table file must be an SQLite file holding exactly one table, of its name, and no view or trigger.
//
// A package that breaks any of this is refused whole with a PackageError "Cannot import <file>: <reason>", and the
// private folder is removed again.
class PackageReader {
public:
    static std::unique_ptr<ExtractedPackage> extract(const QString& packagePath, const QString& stagingFolder,
                                                     ProgressSink& progress, const PackageLimits& limits = {});

    // Text from a package, fit to be shown in a window: control characters replaced by "?", cut to 80 characters.
    static QString displayable(const QString& text);
    // The same, not cut: for names that must be told apart, bounded by the field they are stored in.
    static QString printable(const QString& text);

    // Whether the file is a table file of that table QIRO can read (the checks above); the reason when not.
    static bool isReadableTableFile(const QString& path, const QString& table, QString* reason = nullptr);
};
