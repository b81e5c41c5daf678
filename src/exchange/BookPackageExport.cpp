/*
 * Builds a book package in a fresh staging folder. Inside one transaction on the live database it
 * creates each book table, gathers the codes of the advantages, skills and possessions linked to
 * the chosen sources, and copies their rows through CatalogRowsExport::copy, which fills the
 * remaining code lists as it copies. Only after that transaction is committed is the staging
 * folder wrapped into the package file.
 */
#include "exchange/BookPackageExport.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/ExportTables.h"
#include "exchange/PackageFormat.h"
#include "exchange/PackageWriter.h"
#include "exchange/ProgressSink.h"

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

void BookPackageExport::CollectBookItemCodes(const Database& live, const QStringList& sourceCodes,
                                             CatalogRowsExport::Codes& codes) {
    QSet<qint64> chosen;
    // Codes are compared as numbers; a code text that does not parse gives 0, so it matches links
    // whose source is 0.
    for (const QString& code : sourceCodes)
        chosen.insert(code.trimmed().toLongLong());
    const struct {
        const char* table;
        const char* itemField;
        ExportCodeList& list;
    } walks[] = {
        {"AdvDisadSources", "AdvDisadCode", codes.advantages},
        {"SkillSources", "SkillCode", codes.skills},
        {"PossessionSources", "PossessionCode", codes.possessions},
    };
    for (const auto& walk : walks) {
        const QString table = QString::fromLatin1(walk.table);
        QSqlQuery links = live.select(QStringLiteral("SELECT ") + SqlSyntax::quote(QStringLiteral("SourceCode")) +
                                      QStringLiteral(", ") + SqlSyntax::quote(QString::fromLatin1(walk.itemField)) +
                                      QStringLiteral(" FROM ") + SqlSyntax::quote(live.storedTableName(table)) +
                                      QStringLiteral(" ORDER BY rowid"));
        // Rows whose source or item code is null are skipped, and reading by rowid keeps the link
        // tables' stored order.
        while (links.next())
            if (!links.value(0).isNull() && chosen.contains(links.value(0).toLongLong()) && !links.value(1).isNull())
                walk.list.add(links.value(1).toString());
    }
}

void BookPackageExport::ExportBooks(Database& live, const QStringList& sourceCodes, const QString& packagePath,
                                    ProgressSink& progress) {
    const auto staging = ExchangeFolders::newStagingFolder(ExchangeFolders::exportFolder());
    {
        // Everything read and copied here lies inside one transaction, committed only once all
        // tables are finished; an exception leaves the block without the commit.
        Transaction snapshot(live);
        ExportTables tables(live, staging->path(), progress);
        progress.setLabel(QStringLiteral("Preparing for export..."));
        const QStringList& bookTables = PackageFormat::bookTables();
        // One step for the preparation and one per book table: for example, 9 tables give a
        // maximum of 10.
        progress.setMaximum(int(bookTables.size()) + 1);
        progress.step();
        for (const QString& table : bookTables) {
            tables.CreateExportTable(table);
            progress.step();
        }
        CatalogRowsExport::Codes codes;
        CollectBookItemCodes(live, sourceCodes, codes);
        CatalogRowsExport::copy(tables, codes, progress, CatalogRowsExport::Groups::Whole);
        tables.finish();
        snapshot.commit();
    }
    progress.setLabel(QStringLiteral("Wrapping export package..."));
    // Packaging runs after the block, so the staging tables are finished and the transaction is
    // closed first.
    PackageWriter::write(packagePath, staging->path(), PackageFormat::bookTables(), progress);
    progress.setLabel(QString());
}
