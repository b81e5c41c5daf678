#pragma once

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

class Database;
class ProgressSink;

// Reads the advantages, disadvantages, quirks and skills of a MAKECHAR data file (".DTA", Windows-1252) and adds
// them to the advantage and skill catalogs of a setting, or replaces the rows of the same name, adding categories as
// needed and keeping a report. Quirks become advantages of a "Quirks: ..." category.
//
// The catalogs are written with bound statements of their own; every row written gets LastModified. The import is
// one transaction, the lines written in groups: a line the database refuses goes back alone (its new category with
// it), the report naming the file and the line, and the others go on.
class McCatalogImport {
public:
    // One entry line of the file: its kind ("Adv", "Disad", "Quirk", "Skill"), category and text.
    struct Entry {
        QString kind;
        QString category;
        QString line;
        int lineNumber = 0; // in the file, from 1
    };
    // The entries of a file; a ForeignFileError names the file when it cannot be read.
    static QList<Entry> LoadDataFile(const QString& path);
    static QList<Entry> read(const QStringList& physicalLines);

    // The catalog type code of a MAKECHAR skill type ("M/A(HT)" gives "IA"); empty for a type it does not know.
    static QString skillTypeCode(const QString& makecharType);
    // A modifier list of MAKECHAR ("+1 Fast Draw bonus, Brawling") as a modifier list of the catalog
    // ("Fast-Draw+1 | Brawling").
    static QString ConvertMcModifiers(const QString& text);

    McCatalogImport(Database& db, QString fileName, bool autoReplace);

    // Imports the entries with one step of progress each; the report gets a line for every entry. A failure of the
    // transaction itself raises a DatabaseError: then nothing is imported.
    void importAll(const QList<Entry>& entries, ProgressSink& progress);

    // The report: its head, then the lines of the entries imported so far.
    const QStringList& report() const { return lines; }

    // The lines of one savepoint, unless one is refused.
    static constexpr qsizetype kLinesPerGroup = 256;

private:
    // A line the database refused: its position among the entries and the reason.
    struct Refusal {
        qsizetype index = 0;
        QString message;
    };
    // Imports the entries from begin to end (not included) under one savepoint. When one is refused, the savepoint
    // goes back with everything the group added to the known names and the report, and the refusal is returned.
    std::optional<Refusal> importGroup(const QList<Entry>& entries, qsizetype begin, qsizetype end,
                                       ProgressSink& progress);
    void importEntry(const Entry& entry);
    void ImportMcAdvDisad(const QString& kindLabel, const QString& category, const QString& line);
    void ImportMcQuirk(const QString& category, const QString& line);
    void ImportMcSkill(const QString& category, const QString& line);
    // The name as the catalog editors store it: at most the field's size, noted in the report when it is cut. A name
    // of nothing but blanks and control characters raises the DatabaseError of an empty required field.
    QString storedName(const QString& table, const QString& name);
    qint64 FindOrAddCategory(const QString& table, const QString& name);
    // Runs a statement, prepared once per text, with the values bound; the code of the row it inserted.
    qint64 run(const QString& sql, const QVariantList& values);
    // Adds or replaces the catalog row of the name, with the report line of the kind label.
    void writeEntry(const QString& table, const QString& reportLabel, const QString& name, const QStringList& fields,
                    const QVariantList& values);

    Database& db;
    QString fileName;
    bool autoReplace;
    QStringList lines;
    QHash<QString, QHash<QString, qint64>> codes; // table -> folded (or exact, categories) name -> first code
    QList<QPair<QString, QString>> insertedNames; // by the group being imported: table and name
    QHash<QString, QSqlQuery> statements;
    QVariant stamp; // LastModified of the rows written, as stored
    qsizetype steppedEntries = 0; // the entries the progress has stepped for
};
