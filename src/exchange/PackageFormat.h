#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
struct TableDef;

// The three kinds of exchange package: ZIP archives of table files ("<Table>.DAT", one SQLite file holding one table
// of that name) and "Version.TXT". The kinds differ only in their extension and in which tables they carry.
enum class PackageKind { Character, Catalog, Book };

// The version a package was written by, compared by major, minor and release; the build number is ignored.
struct PackageVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    auto operator<=>(const PackageVersion&) const = default;
};

class PackageFormat {
public:
    static inline const QString kVersionFileName = QStringLiteral("Version.TXT");
    static inline const QString kTableFileSuffix = QStringLiteral(".DAT");

    // "EPC", "ECT", "EBK".
    static QString extension(PackageKind kind);
    // The file dialog filters of the export and of the import of a kind, patterns in both letter cases.
    static QStringList exportFilters(PackageKind kind);
    static QStringList importFilters(PackageKind kind);

    // The tables of a character and of a book package, in the order the exports create them, named as in the
    // entries.
    static const QStringList& characterTables();
    static const QStringList& bookTables();
    // The tables of a catalog package for each catalog check box ("Skills", "Advantages/Disadvantages", ...).
    struct Catalog {
        QString caption;
        QStringList tables;
    };
    static const QList<Catalog>& catalogs();

    // The setting table of a package table name ("Skills" or "Skills.DAT"), found without case; nullptr for a name
    // that is no setting table.
    static const TableDef* settingTable(const QString& tableOrFileName);

    // "Version " + the program's version + CR LF.
    static QByteArray versionFileBytes();
    // The version of a version line: the text before its last "." split at its dots, the digits of each part read
    // as a number (major, minor, release; missing parts 0). Nothing for a text without digits or with a part too
    // long to be a number.
    static std::optional<PackageVersion> versionOf(const QString& versionLine);
    // Whether a version line is "Version" and four numbers ("Version 1.1.0.130"), as every package version file starts.
    static bool isVersionLine(const QString& versionLine);
    // The running program's version.
    static PackageVersion programVersion();

    // Creates "<table>.DAT" in the folder: one table named `table` with the columns of the live table of that name
    // as they are now (upgrades included), `Code` a plain integer so rows keep their codes, no index.
    static QString createTableFile(const QString& folder, const QString& table, const Database& live);
    // The path of that file, and the table created in a file already open (a staging file being written).
    static QString tableFilePath(const QString& folder, const QString& table);
    static void createTable(Database& file, const QString& table, const Database& live);
};
