#pragma once

#include <QString>
#include <QStringList>

#include <array>

class Database;
class ProgressSink;

// Writes a catalog package: the whole tables of the chosen catalogs of the setting.
class CatalogPackageExport {
public:
    // One flag per catalog of PackageFormat::catalogs(), in that order (Skills, Advantages/Disadvantages,
    // Enhancements/Limitations, Armors/Weapons/Possessions, Sources, Quirks).
    using Choice = std::array<bool, 6>;

    // The tables of the chosen catalogs in catalog order, each once.
    static QStringList tablesOf(const Choice& chosen);
    // Stops at the first table it cannot copy with a PackageError "Error copying <file> (<reason>)" and writes no
    // package then.
    static void ExportCatalogs(Database& live, const Choice& chosen, const QString& packagePath,
                               ProgressSink& progress);
};
