/*
 * Exports the whole tables of the chosen catalogs. tablesOf turns the flags into a list of
 * distinct table names. ExportCatalogs copies each of those tables into a staging folder inside
 * one transaction, and PackageWriter then wraps them into the package.
 */
#include "exchange/CatalogPackageExport.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/Transaction.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/ExportTables.h"
#include "exchange/PackageError.h"
#include "exchange/PackageFormat.h"
#include "exchange/PackageWriter.h"
#include "exchange/ProgressSink.h"

#include <QTemporaryDir>

QStringList CatalogPackageExport::tablesOf(const Choice& chosen) {
    QStringList tables;
    const auto& catalogs = PackageFormat::catalogs();
    // Flags beyond the catalog list are ignored. A table shared by two catalogs is listed once,
    // matched without regard to case.
    for (size_t i = 0; i < chosen.size() && i < size_t(catalogs.size()); ++i)
        if (chosen[i])
            for (const QString& table : catalogs[qsizetype(i)].tables)
                if (!tables.contains(table, Qt::CaseInsensitive))
                    tables << table;
    return tables;
}

void CatalogPackageExport::ExportCatalogs(Database& live, const Choice& chosen, const QString& packagePath,
                                          ProgressSink& progress) {
    const QStringList files = tablesOf(chosen);
    const auto staging = ExchangeFolders::newStagingFolder(ExchangeFolders::exportFolder());
    progress.setLabel(QStringLiteral("Preparing export..."));
    {
        Transaction snapshot(live);
        // Table copying reports no progress of its own; progress steps once per table here
        // instead.
        ExportTables tables(live, staging->path(), ProgressSink::none());
        progress.setMaximum(int(files.size()));
        for (const QString& table : files) {
            try {
                tables.CreateExportTable(table);
                tables.CopyWholeTable(table);
            } catch (const DatabaseError& error) {
                // The database error is rewrapped with the table's file name, so the message says
                // which table file failed.
                throw PackageError(QStringLiteral("Error copying ") + table + PackageFormat::kTableFileSuffix +
                                   QStringLiteral(" (") + error.message() + QStringLiteral(")"));
            }
            progress.step();
        }
        tables.finish();
        snapshot.commit();
    }
    progress.setLabel(QStringLiteral("Exporting catalogs..."));
    PackageWriter::write(packagePath, staging->path(), files, progress);
    progress.setLabel(QString());
}
