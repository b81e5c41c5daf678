#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class CatalogLists;
class CatalogLookups;
class Database;

// The verification report of the catalogs: for the advantages, the skills and the possessions, the number of entries,
// the names that occur more than once (exactly, letter case counting), and for skills the prerequisites that name no
// catalog skill or, for a spell, a skill that is neither a spell nor of the category "Magical". Every read is a
// read-only query of its own; no cursor of the data module moves.
class CatalogReport {
public:
    // Told when a catalog's check starts (its title and row count) and after each of its rows (the rows done).
    struct Progress {
        std::function<void(const QString& title, int rowCount)> catalogStarted;
        std::function<void(int rowsDone)> rowChecked;
    };

    // The lists answer which codes are spells; the lookups find a prerequisite's skill and its category.
    CatalogReport(Database& setting, const CatalogLists& lists, const CatalogLookups& lookups);

    // The report's lines, dated with that day in the locale's long format.
    QStringList Lines(const QDate& today, const Progress& progress = {}) const;

    // The findings of one skill's prerequisite text.
    QStringList PrerequisiteFindings(int skillCode, const QString& skillName, const QString& preRequisites) const;

private:
    void checkCatalog(QStringList& lines, const QString& table, const QString& title, bool skills,
                      const Progress& progress) const;

    Database& db;
    const CatalogLists& lists;
    const CatalogLookups& lookups;
};
