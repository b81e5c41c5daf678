/*
 * Imports an extracted package into the live database table by table, in the fixed order of
 * steps(), so that each table's codes can be remapped through maps filled by earlier steps.
 * mergeAll first checks each present table file for the columns the import needs. The catalog
 * steps then run once in an outer transaction. The character steps run in a nested transaction
 * that is repeated, each time leaving out more characters, until no character has refused rows.
 */
#include "exchange/PackageMerge.h"

#include "datastore/DataModuleCursors.h"
#include "datastore/RecordEvents.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableDef.h"
#include "datastore/sql/Transaction.h"
#include "exchange/PackageError.h"
#include "exchange/PackageFormat.h"
#include "exchange/PackageReader.h"
#include "exchange/ProgressSink.h"
#include "exchange/TableMerge.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// The enumerators must keep the order of the entries of steps(), since they index both that list
// and the array of code maps in mergeAll.
enum StepIndex {
    kSources, kSkillCategories, kSkills, kSkillGroups, kSkillGroupsItems, kSkillSources, kAdvDisadCategories,
    kQuirkCategories, kQuirks, kAdvDisad, kAdvDisadGroups, kAdvDisadGroupsItems, kAdvDisadSources,
    kEnhancementsLimitations, kPossessionCategories, kPossessions, kPossessionSources, kPCinfo, kPCTemplateInfo,
    kPCQuirks, kPCskills, kPCadvDisad, kPCpossessions, kStepCount
};

} // namespace

const QList<PackageMerge::Step>& PackageMerge::steps() {
    using S = QString;
    // Each entry gives a progress label, the package table file, the fields a package row is
    // matched on, and the fields remapped through a named step's map; apart from PCinfo's
    // RaceCode, which uses its own map, every remap names an earlier step, whose map is filled
    // first.
    static const QList<Step> list = {
        {S("Importing sources..."), S("Sources.DAT"), {S("Name")}, {}},
        {S("Importing skill categories..."), S("SkillCategories.DAT"), {S("Name")}, {}},
        {S("Importing skills..."), S("Skills.DAT"), {S("Name")}, {{S("CategoryCode"), kSkillCategories}}},
        {S("Importing skill groups..."), S("SkillGroups.DAT"), {S("Description")}, {}},
        {S("Importing skill groups items..."), S("SkillGroupsItems.DAT"), {S("GroupCode"), S("SkillCode")},
         {{S("GroupCode"), kSkillGroups}, {S("SkillCode"), kSkills}}},
        {S("Importing skill sources..."), S("SkillSources.DAT"), {S("SkillCode"), S("SourceCode")},
         {{S("SkillCode"), kSkills}, {S("SourceCode"), kSources}}},
        {S("Importing adv/disad categories..."), S("AdvDisadCategories.DAT"), {S("Name")}, {}},
        {S("Importing quirks categories..."), S("QuirkCategories.DAT"), {S("Name")}, {}},
        {S("Importing quirks..."), S("Quirks.DAT"), {S("Name")}, {{S("CategoryCode"), kQuirkCategories}}},
        {S("Importing adv/disads..."), S("AdvDisad.DAT"), {S("Name")}, {{S("CategoryCode"), kAdvDisadCategories}}},
        {S("Importing adv/disad groups..."), S("advDisadGroups.DAT"), {S("Description")}, {}},
        {S("Importing adv/disad groups items..."), S("advDisadGroupsItems.DAT"), {S("GroupCode"), S("advDisadCode")},
         {{S("GroupCode"), kAdvDisadGroups}, {S("advDisadCode"), kAdvDisad}}},
        {S("Importing adv/disad sources..."), S("AdvDisadSources.DAT"), {S("advDisadCode"), S("SourceCode")},
         {{S("advDisadCode"), kAdvDisad}, {S("SourceCode"), kSources}}},
        // The source of an enhancement names a source row like every other source link.
        {S("Importing enhancements/limitations groups..."), S("EnhancementsLimitations.DAT"), {S("Name")},
         {{S("SourceCode"), kSources}}},
        {S("Importing possession categories..."), S("possessionCategories.DAT"), {S("Name")}, {}},
        {S("Importing possessions..."), S("Possessions.DAT"), {S("Name")},
         {{S("Category"), kPossessionCategories},
          {S("RelatedSkillCode"), kSkills},
          {S("ThrowingSkillCode"), kSkills}}},
        {S("Importing possession sources..."), S("possessionSources.DAT"), {S("possessionCode"), S("SourceCode")},
         {{S("possessionCode"), kPossessions}, {S("SourceCode"), kSources}}},
        {S("Importing PC basic info..."), S("PCinfo.DAT"), {S("Name")}, {{S("RaceCode"), kPCinfo}}},
        {S("Importing PC template options..."), S("PCTemplateInfo.DAT"), {S("PCcode")}, {{S("PCcode"), kPCinfo}}},
        {S("Importing PC quirks options..."), S("PCQuirks.DAT"), {S("PCcode")}, {{S("PCcode"), kPCinfo}}},
        {S("Importing PC skills info..."), S("PCskills.DAT"), {S("PCcode"), S("SkillCode")},
         {{S("PCcode"), kPCinfo}, {S("SkillCode"), kSkills}}},
        {S("Importing PC adv/disad info..."), S("PCadvDisad.DAT"), {S("PCcode"), S("AdvDisadCode")},
         {{S("PCcode"), kPCinfo}, {S("AdvDisadCode"), kAdvDisad}}},
        {S("Importing PC possessions info..."), S("PCpossessions.DAT"), {S("PCcode"), S("PossessionCode")},
         {{S("PCcode"), kPCinfo}, {S("PossessionCode"), kPossessions}}},
    };
    return list;
}

QString PackageMerge::missingColumn(const ExtractedPackage& package) {
    // Only steps whose table file the package holds and that name a setting table are checked; the
    // rest are skipped.
    for (const Step& step : steps()) {
        const QString path = package.tableFilePath(step.tableFile);
        const TableDef* def = PackageFormat::settingTable(step.tableFile);
        if (path.isEmpty() || !def)
            continue;
        // The needed columns are Code, every required field that the new-row defaults leave
        // unfilled, and the step's match fields, all compared without case.
        QStringList needed{QStringLiteral("Code")};
        const QList<QPair<QString, QVariant>> filled = RecordEvents::newRowValues(def->name);
        for (const QString& field : DataModuleCursors::requiredFields(def->name)) {
            const bool newRowFills = std::any_of(filled.cbegin(), filled.cend(), [&](const auto& value) {
                return value.first.compare(field, Qt::CaseInsensitive) == 0;
            });
            if (!newRowFills)
                needed << field;
        }
        needed << step.matchFields;
        const QList<FieldDef> columns = Database(path, Database::OpenMode::ReadOnly).fields(def->name);
        for (const QString& field : needed) {
            const bool present = std::any_of(columns.cbegin(), columns.cend(), [&](const FieldDef& column) {
                return column.name.compare(field, Qt::CaseInsensitive) == 0;
            });
            if (!present) {
                const QString file = QFileInfo(path).fileName();
                // Reports only the first missing column, naming the file and, through its base
                // name, the table: "Skills.DAT" gives "Skills".
                return QStringLiteral("its table file %1 lacks the column \"%2\" that every row of %3 needs, so the "
                                      "package is damaged.")
                    .arg(file, def->field(field) ? def->field(field)->name : field, QFileInfo(file).baseName());
            }
        }
    }
    return QString();
}

PackageMerge::Result PackageMerge::mergeAll(Database& live, const ExtractedPackage& package, ConflictAsker& asker,
                                            ProgressSink& progress, bool confirmAction) {
    // The check runs before any transaction opens, so a damaged package changes nothing.
    if (const QString missing = missingColumn(package); !missing.isEmpty())
        throw PackageError(QStringLiteral("The package cannot be imported: ") + missing);
    // One code map per step, filled by that step's import and read by later remaps; std::array
    // never moves, so the pointers handed to TableMerge stay valid.
    std::array<CodeMap, kStepCount> maps;
    QHash<qint64, TableMerge::Fate> characterFates;
    TableMerge merge(live, package, asker, progress, confirmAction);
    merge.setTemplateMaps(&maps[kSkills], &maps[kAdvDisad]);
    Result result;
    result.added.resize(kStepCount);
    Transaction transaction(live);
    // Only the PCinfo step runs with racesFirst and fills characterFates; every later character
    // step reads those fates.
    const auto runSteps = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const Step& step = steps()[i];
            progress.setLabel(step.label);
            TableMerge::Table table;
            table.tableFile = step.tableFile;
            table.matchFields = step.matchFields;
            table.racesFirst = i == kPCinfo;
            for (const auto& [field, mapStep] : step.remaps)
                table.remaps.append({field, &maps[size_t(mapStep)]});
            if (i > kPCinfo)
                table.characterFates = &characterFates;
            result.added[i] = merge.importTable(table, maps[size_t(i)], i == kPCinfo ? &characterFates : nullptr);
        }
    };
    // The catalog steps run once, and their rows are kept whatever happens to the characters.
    runSteps(0, kPCinfo);

    // The characters' tables: a character, race or template some of whose rows are refused is left out whole, with
    // whatever is built on it. Its rows are rolled back and the tables merged again without it, the questions
    // answered already not asked again.
    const TableMerge::Mark beforeCharacters = merge.mark();
    QList<const CodeMap*> characterMaps;
    for (int i = kPCinfo; i < kStepCount; ++i)
        characterMaps << &maps[size_t(i)];
    QSet<qint64> leftOut;
    QHash<qint64, QStringList> reasons;
    // Each pass leaves out every character found incomplete so far; a failing pass adds at least
    // one new code, so leftOut only grows, and the loop ends when a pass finds none beyond it.
    for (;;) {
        Transaction characters(live);
        merge.leaveOut(leftOut);
        runSteps(kPCinfo, kStepCount);
        const QSet<qint64> incomplete = merge.incompleteCharacters() - leftOut;
        if (incomplete.isEmpty()) {
            characters.commit();
            break;
        }
        // The reasons are recorded from the pass that found the character incomplete.
        for (const qint64 code : incomplete)
            reasons.insert(code, merge.characterErrors().value(code));
        leftOut += incomplete;
        characters.rollback();
        // Rewinding with the character maps and clearing the fates and maps starts the next pass
        // as if no character step had run, while the catalog maps stay filled.
        merge.rewind(beforeCharacters, characterMaps);
        characterFates.clear();
        for (int i = kPCinfo; i < kStepCount; ++i)
            maps[size_t(i)].clear();
    }

    progress.setLabel(QStringLiteral("Fixing groups and possession types... Please wait"));
    // These run after the last character pass, inside the outer transaction that is committed
    // next.
    merge.deleteOrphanGroupItems();
    merge.addDefaultPossessionTypes();
    transaction.commit();
    result.errors = merge.errors();
    QList<qint64> leftOutCodes(leftOut.cbegin(), leftOut.cend());
    // Sorting the codes gives the left-out names and their messages a stable order.
    std::sort(leftOutCodes.begin(), leftOutCodes.end());
    for (const qint64 code : leftOutCodes) {
        const QString name = PackageReader::printable(merge.characterName(code));
        // A character whose printable name is blank is shown by its code, e.g. "(no name, code
        // 42)".
        result.leftOut << (name.trimmed().isEmpty() ? QStringLiteral("(no name, code %1)").arg(code) : name);
        result.errors << reasons.value(code);
        result.errors << QStringLiteral("PCinfo.DAT: \"%1\" was left out whole: some of its rows could not be "
                                        "imported.")
                             .arg(result.leftOut.last());
    }
    result.duplicates = merge.duplicates();
    // characterFates holds only the last, successful pass; a Replaced character is reported by the
    // code its PCinfo map gives it, and one without a map entry is skipped.
    for (auto it = characterFates.cbegin(); it != characterFates.cend(); ++it) {
        const auto found = maps[kPCinfo].find(it.key());
        if (it.value() == TableMerge::Fate::Replaced && found != maps[kPCinfo].end())
            result.replacedCharacters.insert(found->second);
    }
    return result;
}
