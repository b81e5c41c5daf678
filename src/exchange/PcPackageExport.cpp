/*
 * Exports chosen characters as a package. Inside one read transaction, ExportTables creates the
 * character tables in a staging folder, copies the PCinfo rows of the chosen codes and of their
 * races, and then copies each character table's rows for those codes, gathering the codes of the
 * catalog entries they name. CatalogRowsExport then copies those catalog rows, and PackageWriter
 * zips the staging files after the transaction has closed. The return value is the number of codes
 * exported, races included.
 */
#include "exchange/PcPackageExport.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/Transaction.h"
#include "exchange/CatalogRowsExport.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/ExportCodeList.h"
#include "exchange/ExportTables.h"
#include "exchange/PackageError.h"
#include "exchange/PackageFormat.h"
#include "exchange/PackageWriter.h"
#include "exchange/ProgressSink.h"
#include "exchange/TemplateOptionLines.h"

#include <QTemporaryDir>

namespace {

using Kind = TemplateOptionLines::Kind;

// The codes of one kind a template's Picks or Groups text names.
QStringList codesIn(const QString& text, Kind wanted) {
    QStringList codes;
    // The callback returns each code unchanged, so the conversion only collects; an empty result
    // means the nesting was too deep.
    const auto read = TemplateOptionLines::convertTemplateOptions(text, [&](Kind kind, qint64 code) {
        if (kind == wanted)
            codes << QString::number(code);
        return std::optional<qint64>(code);
    });
    if (!read)
        throw PackageError(QStringLiteral("A template line nests lists deeper than %1 levels; no package was written.")
                               .arg(TemplateOptionLines::kMaxNesting));
    return codes;
}

QStringList advantageCodesIn(const QString& text) {
    return codesIn(text, Kind::Advantage);
}

QStringList skillCodesIn(const QString& text) {
    return codesIn(text, Kind::Skill);
}

} // namespace

int PcPackageExport::ExportPCs(Database& live, const QStringList& chosenCodes, const QString& packagePath,
                               ProgressSink& progress) {
    // The staging folder object lives until ExportPCs returns, past the writing of the package.
    const auto staging = ExchangeFolders::newStagingFolder(ExchangeFolders::exportFolder());
    CatalogRowsExport::Codes codes;
    ExportCodeList chosen;
    // Codes are trimmed before they join the list.
    for (const QString& code : chosenCodes)
        chosen.add(code.trimmed());
    {
        // One read transaction: every row comes from the same state of the setting.
        Transaction snapshot(live);
        ExportTables tables(live, staging->path(), progress);
        progress.setLabel(QStringLiteral("Preparing for export..."));
        // One step for the start and one for each character table.
        progress.setMaximum(int(PackageFormat::characterTables().size()) + 1);
        progress.step();
        for (const QString& table : PackageFormat::characterTables()) {
            tables.CreateExportTable(table);
            progress.step();
        }

        progress.setLabel(QStringLiteral("Copying basic information..."));
        // The list grows while it is walked: the race of each copied row joins it, and so does the race's race.
        progress.setMaximum(chosen.size());
        // chosen.size() is read again on every pass, so races added below are copied by this same
        // loop. Example: character 12 of race 3, whose own race is 1, adds 3 and then 1. A race
        // code that is 0, negative or not a number is not added.
        for (int i = 0; i < chosen.size(); ++i) {
            ExportCodeList race;
            tables.CopyRowsByKey(QStringLiteral("PCinfo"), QStringLiteral("Code"), chosen.at(i),
                                 {{QStringLiteral("RaceCode"), &race}});
            for (const QString& raceCode : race.items())
                if (raceCode.toLongLong() > 0)
                    chosen.add(raceCode);
            progress.step();
        }
        const QString pcCode = QStringLiteral("PCcode");
        progress.setLabel(QStringLiteral("Copying PC template options..."));
        // The entries a template's pick and group lines name come along like the bought ones.
        QList<ExportTables::Gather> templateEntries;
        // Picks and Groups are each scanned twice, once for advantage codes and once for skill
        // codes.
        for (const QString& field : {QStringLiteral("Picks"), QStringLiteral("Groups")})
            templateEntries << ExportTables::Gather{field, &codes.advantages, advantageCodesIn}
                            << ExportTables::Gather{field, &codes.skills, skillCodesIn};
        tables.CopyRowsByCodes(chosen, QStringLiteral("PCtemplateInfo"), pcCode, templateEntries);
        progress.setLabel(QStringLiteral("Copying PC adv/disads..."));
        tables.CopyRowsByCodes(chosen, QStringLiteral("PCadvDisad"), pcCode,
                               {{QStringLiteral("AdvDisadCode"), &codes.advantages}});
        progress.setLabel(QStringLiteral("Copying PC skills..."));
        // CustomDefault is scanned twice, once for skill group names and once for skill category
        // names, both of which the catalog copy later uses.
        tables.CopyRowsByCodes(
            chosen, QStringLiteral("PCskills"), pcCode,
            {{QStringLiteral("SkillCode"), &codes.skills},
             {QStringLiteral("CustomDefault"), &codes.skillGroupNames, CatalogRowsExport::skillGroupNamesIn},
             {QStringLiteral("CustomDefault"), &codes.skillCategoryNames, CatalogRowsExport::skillCategoryNamesIn}});
        progress.setLabel(QStringLiteral("Copying PC quirks..."));
        tables.CopyRowsByCodes(chosen, QStringLiteral("PCquirks"), pcCode);
        progress.setLabel(QStringLiteral("Copying PC possessions..."));
        tables.CopyRowsByCodes(chosen, QStringLiteral("PCpossessions"), pcCode,
                               {{QStringLiteral("PossessionCode"), &codes.possessions}});
        // The catalog rows are copied after every character table, so all gathered codes are known
        // by then.
        CatalogRowsExport::copy(tables, codes, progress, CatalogRowsExport::Groups::Named);
        tables.finish();
        snapshot.commit();
    }
    progress.setLabel(QStringLiteral("Wrapping export package..."));
    // The package is written after the transaction has closed, so the setting is not held while
    // the files are zipped.
    PackageWriter::write(packagePath, staging->path(), PackageFormat::characterTables(), progress);
    progress.setLabel(QString());
    // Counts every code in the list, the races added during the copy included.
    return chosen.size();
}
