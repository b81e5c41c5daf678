#include "exchange/PackageMerge.h"

#include "datastore/sql/Transaction.h"
#include "exchange/ProgressSink.h"
#include "exchange/TableMerge.h"

#include <array>

namespace {

enum StepIndex {
    kSources, kSkillCategories, kSkills, kSkillGroups, kSkillGroupsItems, kSkillSources, kAdvDisadCategories,
    kQuirkCategories, kQuirks, kAdvDisad, kAdvDisadGroups, kAdvDisadGroupsItems, kAdvDisadSources,
    kEnhancementsLimitations, kPossessionCategories, kPossessions, kPossessionSources, kPCinfo, kPCTemplateInfo,
    kPCQuirks, kPCskills, kPCadvDisad, kPCpossessions, kStepCount
};

} // namespace

const QList<PackageMerge::Step>& PackageMerge::steps() {
    using S = QString;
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

PackageMerge::Result PackageMerge::mergeAll(Database& live, const ExtractedPackage& package, ConflictAsker& asker,
                                            ProgressSink& progress, bool confirmAction) {
    std::array<CodeMap, kStepCount> maps;
    QHash<qint64, TableMerge::Fate> characterFates;
    TableMerge merge(live, package, asker, progress, confirmAction);
    merge.setTemplateMaps(&maps[kSkills], &maps[kAdvDisad]);
    Result result;
    Transaction transaction(live);
    for (int i = 0; i < steps().size(); ++i) {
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
        result.added << merge.importTable(table, maps[size_t(i)], i == kPCinfo ? &characterFates : nullptr);
    }
    progress.setLabel(QStringLiteral("Fixing groups and possession types... Please wait"));
    merge.deleteOrphanGroupItems();
    merge.addDefaultPossessionTypes();
    transaction.commit();
    result.errors = merge.errors();
    result.duplicates = merge.duplicates();
    for (auto it = characterFates.cbegin(); it != characterFates.cend(); ++it) {
        const auto found = maps[kPCinfo].find(it.key());
        if (it.value() == TableMerge::Fate::Replaced && found != maps[kPCinfo].end())
            result.replacedCharacters.insert(found->second);
    }
    return result;
}
