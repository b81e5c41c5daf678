#pragma once

#include <QString>
#include <QStringList>

class Database;
class ProgressSink;

// Writes a character package: the chosen characters, races and templates, the races they are built on, all their
// entries, and every catalog row those entries and the templates' pick and group lines name, with its categories and
// sources; and the skill groups (with their members) and skill categories the rule texts of those rows name.
class PcPackageExport {
public:
    // The chosen codes as decimal texts. Returns the number of rows exported (the chosen ones and their races).
    // Raises a DatabaseError or PackageError and writes no package when anything fails; a package file of that name
    // is replaced only by a complete one.
    static int ExportPCs(Database& live, const QStringList& chosenCodes, const QString& packagePath,
                         ProgressSink& progress);
};
