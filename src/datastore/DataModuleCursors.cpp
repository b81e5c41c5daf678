/*
 * Creates, owns and orders the table cursors of the data module in two groups: the open setting's
 * tables, and the list of settings. Each group's vector of unique_ptr owns its cursors, while the
 * public raw pointers only point into it; destroying a group nulls the pointers, then clears the
 * vector. The create functions give each cursor its order, lookup fields, required fields,
 * read-only flag and master link. openingOrder and closingOrder give the sequence in which a
 * caller opens and closes them, and leave out a group not yet created.
 */
#include "datastore/DataModuleCursors.h"

#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/TableCursor.h"

#include <QHash>

namespace {

using Owned = std::vector<std::unique_ptr<TableCursor>>;

// Hands the new cursor to the owning vector and returns a raw pointer to it; the cursor itself
// does not move when the vector grows, so the pointer holds until the vector is cleared. An empty
// orderFields keeps the cursor's default order, and a value like "Type;Name" is passed through
// whole.
TableCursor* add(Owned& owned, Database& db, const QString& table, const QString& orderFields = QString()) {
    owned.push_back(std::make_unique<TableCursor>(db, table));
    TableCursor* cursor = owned.back().get();
    if (!orderFields.isEmpty())
        cursor->setIndexFieldNames(orderFields);
    return cursor;
}

// Like add, but orders by a named index instead of by field names.
TableCursor* addIndexed(Owned& owned, Database& db, const QString& table, const QString& indexName) {
    TableCursor* cursor = add(owned, db, table);
    cursor->setIndexName(indexName);
    return cursor;
}

// A lookup field giving the `Name` of the row of `table` whose `Code` equals this cursor's `keyField`.
void nameLookup(TableCursor* cursor, const QString& field, const QString& keyField, const QString& table) {
    cursor->addLookupField(field, keyField, table, QStringLiteral("Code"), QStringLiteral("Name"));
}

// Gives the cursor a SourceName field looked up from sources by its SourceCode; used for
// enhancements and for all six source-link cursors.
void sourceNameLookup(TableCursor* cursor) {
    nameLookup(cursor, QStringLiteral("SourceName"), QStringLiteral("SourceCode"), QStringLiteral("sources"));
}

} // namespace

// Looks the table up in a static map built on the first call; a table not in the map gets an empty
// list.
QStringList DataModuleCursors::requiredFields(const QString& table) {
    const QString name = QStringLiteral("Name");
    static const QHash<QString, QStringList> required = {
        {QStringLiteral("advdisadcategories"), {name}},
        {QStringLiteral("advdisad"),
         {name, QStringLiteral("CategoryCode"), QStringLiteral("InitCost"), QStringLiteral("MultiLevel")}},
        {QStringLiteral("pcinfo"),
         {name, QStringLiteral("ST"), QStringLiteral("DX"), QStringLiteral("IQ"), QStringLiteral("HT"),
          QStringLiteral("PointTotal")}},
        {QStringLiteral("sources"), {name}},
        {QStringLiteral("skillcategories"), {name}},
        {QStringLiteral("skills"), {name, QStringLiteral("CategoryCode"), QStringLiteral("Type")}},
        {QStringLiteral("enhancementslimitations"), {name}},
        {QStringLiteral("skillgroupsitems"), {QStringLiteral("GroupCode"), QStringLiteral("SkillCode")}},
        {QStringLiteral("advdisadsources"), {QStringLiteral("AdvDisadCode"), QStringLiteral("SourceCode")}},
        {QStringLiteral("pctemplateinfo"), {QStringLiteral("PCcode")}},
        {QStringLiteral("quirks"), {QStringLiteral("Code"), name}},
        {QStringLiteral("quirkcategories"), {QStringLiteral("Code")}},
    };
    // Lower-casing lets callers pass any case, since every key is lower case.
    return required.value(table.toLower());
}

// Pointers start null and both vectors empty, so the order functions return nothing until a create
// call.
DataModuleCursors::DataModuleCursors() = default;

// Both groups are released through their destroy functions, which null each pointer before the
// cursors go.
DataModuleCursors::~DataModuleCursors() {
    destroySettingCursors();
    destroySettingsListCursors();
}

// Destroys any previous setting group first, so a second call replaces the whole group without
// leaving a pointer to a freed cursor.
void DataModuleCursors::createSettingCursors(Database& db) {
    destroySettingCursors();
    // c is the owning vector; every cursor below enters it through add or addIndexed.
    Owned& c = settingCursors;
    const QString name = QStringLiteral("Name");

    tblAdvDisadCategories = add(c, db, QStringLiteral("advdisadcategories"));
    tblAdvDisadCategories->setRequiredFields(requiredFields(QStringLiteral("advdisadcategories")));

    tblAdvDisad = add(c, db, QStringLiteral("advdisad"), name);
    nameLookup(tblAdvDisad, QStringLiteral("CategoryName"), QStringLiteral("CategoryCode"),
               QStringLiteral("advdisadcategories"));
    // Kept in a local so tblQuickAdvDisad below receives the same list.
    const QStringList advDisadRequired = requiredFields(QStringLiteral("advdisad"));
    tblAdvDisad->setRequiredFields(advDisadRequired);

    // Character detail cursors are ordered by PCcode and, at the end, linked to tblPCinfo so they
    // show only the current character's rows.
    tblPCadvDisad = add(c, db, QStringLiteral("pcadvdisad"), QStringLiteral("PCcode"));

    tblPCinfo = add(c, db, QStringLiteral("pcinfo"), name);
    tblPCinfo->setRequiredFields(requiredFields(QStringLiteral("pcinfo")));

    tblSources = add(c, db, QStringLiteral("sources"), name);
    tblSources->setRequiredFields(requiredFields(QStringLiteral("sources")));

    tblPCskills = add(c, db, QStringLiteral("pcskills"), QStringLiteral("PCcode"));

    tblSkillCategories = add(c, db, QStringLiteral("skillcategories"), name);
    tblSkillCategories->setRequiredFields(requiredFields(QStringLiteral("skillcategories")));

    tblSkills = add(c, db, QStringLiteral("skills"), name);
    nameLookup(tblSkills, QStringLiteral("CategoryName"), QStringLiteral("CategoryCode"),
               QStringLiteral("skillcategories"));
    const QStringList skillRequired = requiredFields(QStringLiteral("skills"));
    tblSkills->setRequiredFields(skillRequired);

    // A second pcinfo cursor, ordered by Code, with its own required list that leaves out
    // PointTotal.
    workPCinfo = add(c, db, QStringLiteral("pcinfo"), QStringLiteral("Code"));
    workPCinfo->setRequiredFields(
        {name, QStringLiteral("ST"), QStringLiteral("DX"), QStringLiteral("IQ"), QStringLiteral("HT")});

    tblEnhancementsLimitations = add(c, db, QStringLiteral("enhancementslimitations"), name);
    sourceNameLookup(tblEnhancementsLimitations);
    tblEnhancementsLimitations->setRequiredFields(requiredFields(QStringLiteral("enhancementslimitations")));

    tblPossessions = add(c, db, QStringLiteral("possessions"), name);
    tblPCpossessions = add(c, db, QStringLiteral("pcpossessions"), QStringLiteral("PCcode"));

    // Ordered by Type, then Name, with TypeName looked up from possessiontypes by Type; it is
    // linked below to the current possession.
    tblPossessionCategories = add(c, db, QStringLiteral("possessioncategories"), QStringLiteral("Type;Name"));
    nameLookup(tblPossessionCategories, QStringLiteral("TypeName"), QStringLiteral("Type"),
               QStringLiteral("possessiontypes"));

    tblSkillGroups = add(c, db, QStringLiteral("skillgroups"), QStringLiteral("Description"));

    tblSkillGroupsItems = add(c, db, QStringLiteral("skillgroupsitems"), QStringLiteral("GroupCode"));
    nameLookup(tblSkillGroupsItems, QStringLiteral("SkillName"), QStringLiteral("SkillCode"), QStringLiteral("skills"));
    tblSkillGroupsItems->setRequiredFields(requiredFields(QStringLiteral("skillgroupsitems")));

    // possessiontypes is only read through this cursor.
    tblPossessionTypes = add(c, db, QStringLiteral("possessiontypes"), QStringLiteral("Code"));
    tblPossessionTypes->setReadOnly(true);

    // Two cursors per source-link table: the indexed one is linked below to its catalog's current
    // row, while the All one, ordered by another field and left without a master link, sees every
    // row.
    tblSkillSources = addIndexed(c, db, QStringLiteral("skillsources"), QStringLiteral("idxSkillCode"));
    sourceNameLookup(tblSkillSources);
    tblSkillAllSources = add(c, db, QStringLiteral("skillsources"), QStringLiteral("SourceCode"));
    sourceNameLookup(tblSkillAllSources);

    // One list shared by both advdisadsources cursors.
    const QStringList advDisadSourceRequired = requiredFields(QStringLiteral("advdisadsources"));
    tblAdvDisadSources = addIndexed(c, db, QStringLiteral("advdisadsources"), QStringLiteral("idxAdvDisadCode"));
    sourceNameLookup(tblAdvDisadSources);
    tblAdvDisadSources->setRequiredFields(advDisadSourceRequired);
    tblAdvDisadAllSources = add(c, db, QStringLiteral("advdisadsources"), QStringLiteral("AdvDisadCode"));
    sourceNameLookup(tblAdvDisadAllSources);
    tblAdvDisadAllSources->setRequiredFields(advDisadSourceRequired);

    tblPossessionSources = addIndexed(c, db, QStringLiteral("possessionsources"), QStringLiteral("idxPossessionCode"));
    sourceNameLookup(tblPossessionSources);
    tblPossessionAllSources = add(c, db, QStringLiteral("possessionsources"), QStringLiteral("PossessionCode"));
    sourceNameLookup(tblPossessionAllSources);

    // Read-only cursors on advdisad and skills in default order, apart from the editable catalog
    // cursors, with the same required fields as those.
    tblQuickAdvDisad = add(c, db, QStringLiteral("advdisad"));
    tblQuickAdvDisad->setReadOnly(true);
    tblQuickAdvDisad->setRequiredFields(advDisadRequired);

    tblQuickSkills = add(c, db, QStringLiteral("skills"));
    tblQuickSkills->setReadOnly(true);
    nameLookup(tblQuickSkills, QStringLiteral("CategoryName"), QStringLiteral("CategoryCode"),
               QStringLiteral("skillcategories"));
    tblQuickSkills->setRequiredFields(skillRequired);

    tblPCTemplateInfo = add(c, db, QStringLiteral("pctemplateinfo"), QStringLiteral("PCcode"));
    tblPCTemplateInfo->setRequiredFields(requiredFields(QStringLiteral("pctemplateinfo")));

    tblUserValues = add(c, db, QStringLiteral("uservalues"), name);

    tblAdvDisadGroups = add(c, db, QStringLiteral("advdisadgroups"), QStringLiteral("Description"));
    tblAdvDisadGroupsItems = addIndexed(c, db, QStringLiteral("advdisadgroupsitems"), QStringLiteral("idxGroupCode"));
    nameLookup(tblAdvDisadGroupsItems, QStringLiteral("AdvDisadName"), QStringLiteral("AdvDisadCode"),
               QStringLiteral("advdisad"));

    workPossessionCategories = add(c, db, QStringLiteral("possessioncategories"), QStringLiteral("Code"));
    workPossessionCategories->setReadOnly(true);

    tblQuirks = add(c, db, QStringLiteral("quirks"), name);
    nameLookup(tblQuirks, QStringLiteral("CategoryName"), QStringLiteral("CategoryCode"),
               QStringLiteral("quirkcategories"));
    tblQuirks->setRequiredFields(requiredFields(QStringLiteral("quirks")));

    tblQuirkCategories = add(c, db, QStringLiteral("quirkcategories"), QStringLiteral("Code"));
    tblQuirkCategories->setRequiredFields(requiredFields(QStringLiteral("quirkcategories")));

    // Ordered by the index named PCcode, unlike the other character detail cursors, which order by
    // field name.
    tblPCquirks = addIndexed(c, db, QStringLiteral("pcquirks"), QStringLiteral("PCcode"));

    // Detail cursors show the rows of their master's current row.
    const QString code = QStringLiteral("Code");
    // Each character detail cursor matches its PCcode to the Code of tblPCinfo's current row.
    for (TableCursor* detail : {tblPCadvDisad, tblPCskills, tblPCpossessions, tblPCquirks})
        detail->setMasterLink(tblPCinfo, QStringLiteral("PCcode"), code);
    // Possession categories follow the current possession, matching their Type to its ItemType.
    tblPossessionCategories->setMasterLink(tblPossessions, QStringLiteral("Type"), QStringLiteral("ItemType"));
    tblSkillSources->setMasterLink(tblSkills, QStringLiteral("SkillCode"), code);
    tblAdvDisadSources->setMasterLink(tblAdvDisad, QStringLiteral("AdvDisadCode"), code);
    tblPossessionSources->setMasterLink(tblPossessions, QStringLiteral("PossessionCode"), code);
    tblAdvDisadGroupsItems->setMasterLink(tblAdvDisadGroups, QStringLiteral("GroupCode"), code);
}

// Nulls every setting pointer, then destroys the cursors by clearing the vector; it works whether
// or not the group exists, which is why createSettingCursors can call it first. A cursor added to
// createSettingCursors must be listed here too, or its pointer outlives its cursor.
void DataModuleCursors::destroySettingCursors() {
    for (TableCursor** cursor : {&tblAdvDisadCategories,
                                 &tblAdvDisad,
                                 &tblPCadvDisad,
                                 &tblPCinfo,
                                 &tblSources,
                                 &tblPCskills,
                                 &tblSkillCategories,
                                 &tblSkills,
                                 &workPCinfo,
                                 &tblEnhancementsLimitations,
                                 &tblPossessions,
                                 &tblPCpossessions,
                                 &tblPossessionCategories,
                                 &tblSkillGroups,
                                 &tblSkillGroupsItems,
                                 &tblPossessionTypes,
                                 &tblSkillSources,
                                 &tblSkillAllSources,
                                 &tblAdvDisadSources,
                                 &tblAdvDisadAllSources,
                                 &tblPossessionSources,
                                 &tblPossessionAllSources,
                                 &tblQuickAdvDisad,
                                 &tblQuickSkills,
                                 &tblPCTemplateInfo,
                                 &tblUserValues,
                                 &tblAdvDisadGroups,
                                 &tblAdvDisadGroupsItems,
                                 &workPossessionCategories,
                                 &tblQuirks,
                                 &tblQuirkCategories,
                                 &tblPCquirks})
        *cursor = nullptr;
    settingCursors.clear();
}

// Two cursors on the settings table the schema names, replacing any earlier pair; only tblSettings
// requires name and setting_id.
void DataModuleCursors::createSettingsListCursors(Database& db) {
    destroySettingsListCursors();
    const QString table = SchemaRegistry::settingsTable().name;
    tblSettings = add(settingsListCursors, db, table);
    tblSettings->setRequiredFields({QStringLiteral("name"), QStringLiteral("setting_id")});
    workSettings = add(settingsListCursors, db, table);
}

// Same order as destroySettingCursors: pointers first, then the owning vector.
void DataModuleCursors::destroySettingsListCursors() {
    tblSettings = nullptr;
    workSettings = nullptr;
    settingsListCursors.clear();
}

// The sequence in which the setting cursors are opened, each paired with the flag of its step;
// empty when the setting group has not been created. tblPossessionTypes is not among the steps.
QList<DataModuleCursors::OpeningStep> DataModuleCursors::openingOrder() const {
    if (settingCursors.empty())
        return {};
    return {{tblUserValues, true},
            {tblSources, true},
            {tblAdvDisadCategories, true},
            {tblAdvDisad, true},
            {tblQuickAdvDisad, true},
            {workPCinfo, true},
            {tblPCadvDisad, false},
            {tblPCquirks, true},
            {tblAdvDisadSources, true},
            {tblAdvDisadAllSources, true},
            {tblSkillCategories, true},
            {tblSkills, true},
            {tblQuickSkills, true},
            {tblSkillSources, true},
            {tblSkillAllSources, true},
            {tblPCskills, true},
            {tblPossessionCategories, false},
            {workPossessionCategories, true},
            {tblPossessions, true},
            {tblPCpossessions, true},
            {tblPossessionSources, true},
            {tblPossessionAllSources, true},
            {tblSkillGroups, true},
            {tblSkillGroupsItems, true},
            {tblAdvDisadGroups, true},
            {tblAdvDisadGroupsItems, false},
            {tblQuirkCategories, false},
            {tblQuirks, true},
            {tblPCinfo, true},
            {tblEnhancementsLimitations, true},
            {tblPCTemplateInfo, true}};
}

// Setting cursors come first, starting with workPCinfo; each group is added only when created, so
// with neither the list is empty.
QList<TableCursor*> DataModuleCursors::closingOrder() const {
    QList<TableCursor*> order;
    if (!settingCursors.empty())
        order = {workPCinfo,
                 tblUserValues,
                 tblSources,
                 tblAdvDisadCategories,
                 tblAdvDisad,
                 tblQuickAdvDisad,
                 tblPCadvDisad,
                 tblPCquirks,
                 tblSkillCategories,
                 tblSkills,
                 tblQuickSkills,
                 tblSkillSources,
                 tblSkillAllSources,
                 tblPCskills,
                 tblPossessionCategories,
                 workPossessionCategories,
                 tblPossessions,
                 tblPCpossessions,
                 tblQuirks,
                 tblQuirkCategories,
                 tblSkillGroups,
                 tblSkillGroupsItems,
                 tblAdvDisadGroups,
                 tblAdvDisadGroupsItems,
                 tblPCinfo,
                 tblEnhancementsLimitations,
                 tblPCTemplateInfo};
    // The settings list pair always closes after every setting cursor.
    if (!settingsListCursors.empty())
        order << tblSettings << workSettings;
    return order;
}
