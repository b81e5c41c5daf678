/*
 * Describes the fixed schema of the setting tables as TableDef values and finds them by name.
 * Small helpers build the field and index definitions, and one further Settings table is defined
 * on its own. Each definition is built once, on first use, in a function-local static, so the
 * references and pointers handed out stay valid until the program ends. find() scans the setting
 * tables in listed order and then the Settings table, comparing names without regard to case.
 * get() does the same search but throws for an unknown name.
 */
#include "datastore/sql/SchemaRegistry.h"

#include "datastore/sql/DatabaseError.h"

namespace {

// The description given to most setting tables. pcquirks, possessiontypes, quirkcategories and
// quirks pass an empty description instead, as does the Settings table.
const QString kQiroTable = QStringLiteral("QIRO Table");
// Passed as the locale only by pcquirks and quirkcategories. Every other setting table keeps
// table()'s default of 0, and the Settings table sets 0 itself.
constexpr int kUsEnglish = 1033;

// FieldDef is filled in the order name, kind, size, required, description; every helper leaves
// size 0 except str(). Only pcquirks, quirkcategories, quirks and the Settings table mark their
// auto-increment key as required.
FieldDef autoInc(const QString& name, bool required = false) {
    return {name, FieldKind::AutoInc, 0, required, {}};
}
// The only helper that takes a size, the declared length: str("Name", 40) gives a 40-long string
// field. Only possessions' MALF passes a description ("Malfunction"). Only quirks' Name and the
// Settings table's name pass required.
FieldDef str(const QString& name, int size, bool required = false, const QString& description = {}) {
    return {name, FieldKind::String, size, required, description};
}
// This helper and the ones down to graphic() each fix one kind. They build an optional field that
// has no size and no description.
FieldDef i16(const QString& name) {
    return {name, FieldKind::Int16, 0, false, {}};
}
FieldDef i32(const QString& name) {
    return {name, FieldKind::Int32, 0, false, {}};
}
FieldDef f64(const QString& name) {
    return {name, FieldKind::Float64, 0, false, {}};
}
FieldDef money(const QString& name) {
    return {name, FieldKind::Currency, 0, false, {}};
}
FieldDef flag(const QString& name) {
    return {name, FieldKind::Boolean, 0, false, {}};
}
FieldDef stamp(const QString& name) {
    return {name, FieldKind::DateTime, 0, false, {}};
}
FieldDef memo(const QString& name) {
    return {name, FieldKind::Memo, 0, false, {}};
}
FieldDef blob(const QString& name) {
    return {name, FieldKind::Blob, 0, false, {}};
}
FieldDef graphic(const QString& name) {
    return {name, FieldKind::Graphic, 0, false, {}};
}
// Both trailing IndexDef flags are left false. Only quirks' tagCODE index builds an IndexDef
// directly, with both flags set.
IndexDef idx(const QString& name, const QStringList& fields) {
    return {name, fields, false, false};
}

// Parameters are taken by value and moved into the result. Each table literal in the list below is
// therefore built in place without a further copy.
TableDef table(const QString& name, const QString& description, qint64 lastAutoInc, QList<FieldDef> fields,
               QStringList primary, QList<IndexDef> indexes, int locale = 0) {
    // The file name is the table name plus ".dat": "pcinfo" gives "pcinfo.dat". lastAutoInc is
    // stored exactly as given.
    return {name,        name + ".dat",     description,        locale,
            lastAutoInc, std::move(fields), std::move(primary), std::move(indexes)};
}

// The order of this list is the order find() searches. The names are all distinct, even ignoring
// case, so each lookup has a single possible match.
QList<TableDef> buildSettingTables() {
    // One definition is copied into each table that lists it, so every LastModified column has the
    // same name and kind. uservalues, pcquirks, pctemplateinfo, quirkcategories, quirks and test
    // have none. In tips it comes second, before the memo.
    const FieldDef lastModified = stamp("LastModified");
    // Primary keys may span several fields: uservalues uses Code and Name, and possessions uses
    // Code, Name and ItemType. Index lists may be empty, as for possessiontypes, test and tips.
    // Fields follow the order written here, so memos, blobs and the graphic appear wherever they
    // are listed, often at the end.
    return {
        table("uservalues", kQiroTable, 24,
              {autoInc("Code"), str("Name", 40), str("Abreviation", 8), f64("DefaultValue"), flag("Box1"), flag("Box2"),
               flag("CustomizePerCharacter")},
              {"Code", "Name"}, {idx("idxName", {"Name"})}),
        table("advdisadcategories", kQiroTable, 31, {autoInc("Code"), str("Name", 40), lastModified}, {"Code"},
              {idx("idxName", {"Name"})}),
        table("advdisadgroups", kQiroTable, 15,
              {autoInc("Code"), str("Description", 100), str("Modifiers", 250), lastModified}, {"Code"},
              {idx("idxDescription", {"Description"})}),
        table("advdisadgroupsitems", kQiroTable, 67,
              {autoInc("Code"), i32("GroupCode"), i32("AdvDisadCode"), lastModified}, {"Code"},
              {idx("idxGroupAdvDisadCodes", {"GroupCode", "AdvDisadCode"}), idx("idxAdvDisadCode", {"AdvDisadCode"}),
               idx("idxGroupCode", {"GroupCode"})}),
        table("advdisadsources", kQiroTable, 2848,
              {autoInc("Code"), i32("AdvDisadCode"), i32("SourceCode"), i16("SourcePage"), lastModified}, {"Code"},
              {idx("idxSourceCode", {"SourceCode"}), idx("idxAdvDisadCode", {"AdvDisadCode"}),
               idx("idxAdvDisadCodeSourceCode", {"AdvDisadCode", "SourceCode"})}),
        table("enhancementslimitations", kQiroTable, 344,
              {autoInc("Code"), str("Name", 60), i16("Percentage"), i32("SourceCode"), i16("SourcePage"), lastModified},
              {"Code"}, {idx("idxName", {"Name"})}),
        table("pcadvdisad", kQiroTable, 26879,
              {autoInc("Code"), i32("PCcode"), i32("AdvDisadCode"), str("Description", 80), i16("Level"),
               flag("UsesCustomCost"), i16("CustomCost"), memo("EnhancementsLimitations"), flag("IgnoreDefault"),
               flag("IgnoreModifiers"), lastModified},
              {"Code", "PCcode", "AdvDisadCode"},
              {idx("PCcode", {"PCcode"}), idx("idxAdvDisadCode", {"AdvDisadCode"}),
               idx("idxPCcodeAdvDisadCode", {"PCcode", "AdvDisadCode"})}),
        table("pcinfo", kQiroTable, 365,
              {autoInc("Code"),
               str("Name", 40),
               i32("RaceCode"),
               str("PlayerName", 40),
               str("Description", 200),
               str("GameName", 80),
               i32("PointTotal"),
               stamp("DateCreated"),
               i16("ST"),
               i16("DX"),
               i16("IQ"),
               i16("HT"),
               flag("UseInPlay"),
               flag("UsePossessionPointCost"),
               i16("InPlayST"),
               i16("InPlayDX"),
               i16("InPlayIQ"),
               i16("InPlayHT"),
               i16("OriginalST"),
               i16("OriginalDX"),
               i16("OriginalIQ"),
               i16("OriginalHT"),
               i16("OriginalPointTotal"),
               f64("OriginalSkillsCost"),
               f64("OriginalADCost"),
               f64("UnspentPoints"),
               f64("CustomSTcost"),
               f64("CustomDXcost"),
               f64("CustomIQcost"),
               f64("CustomHTcost"),
               flag("UseAsTemplate"),
               flag("UseAsRace"),
               flag("UseEnhancedST"),
               money("Money"),
               i16("TechLevel"),
               i16("SocietyLiteracy"),
               graphic("Picture"),
               lastModified,
               memo("UserValues"),
               blob("History"),
               blob("Personality"),
               blob("Notes")},
              {"Code"},
              {idx("ByName", {"Name"}), idx("ByPlayerName", {"PlayerName", "Name"}),
               idx("ByGameName", {"GameName", "Name"}), idx("ByGame", {"GameName"}), idx("ByPlayer", {"PlayerName"})}),
        table("pcpossessions", kQiroTable, 1120,
              {autoInc("Code"), i32("PCcode"), i32("PossessionCode"), money("CustomCostPerItem"),
               i32("CustomPointCost"), f64("CustomWeightPerItem"), flag("UseCost"), f64("Quantity"), flag("InUse"),
               flag("Carried"), i16("Quality"), lastModified, memo("Description")},
              {"Code", "PCcode", "PossessionCode"},
              {idx("PCcode", {"PCcode"}), idx("idxPossessionCode", {"PossessionCode"}),
               idx("idxPCcodePossessionCode", {"PCcode", "PossessionCode"})}),
        table(
            "pcquirks", {}, 49,
            {autoInc("Code", true), i32("PCcode"), str("Description", 100), flag("UsesCustomCost"), i16("CustomCost")},
            {"Code"}, {idx("PCcode", {"PCcode"})}, kUsEnglish),
        table("pcskills", kQiroTable, 45607,
              {autoInc("Code"), i32("PCcode"), i32("SkillCode"), str("Description", 60), i16("Level"),
               flag("RacialSkillBonus"), i16("FrozenLevel"), flag("UsesCustomCost"), i16("CustomCost"),
               i16("SuperPowerLevel"), memo("EnhancementsLimitations"), str("CustomDefault", 100),
               str("CustomModifier", 100), flag("IgnoreDefaults"), flag("IgnoreModifiers"), flag("IgnorePreRequisites"),
               lastModified},
              {"Code", "PCcode", "SkillCode"},
              {idx("PCcode", {"PCcode"}), idx("idxSkillCode", {"SkillCode"}),
               idx("idxPCcodeSkillCode", {"PCcode", "SkillCode"})}),
        table("pctemplateinfo", kQiroTable, 59, {autoInc("Code"), i32("PCcode"), memo("Groups"), memo("Picks")},
              {"Code", "PCcode"}, {idx("idxPCcode", {"PCcode"})}),
        table("possessioncategories", kQiroTable, 122, {autoInc("Code"), i16("Type"), str("Name", 40), lastModified},
              {"Code"}, {idx("idxName", {"Name"}), idx("idxTypeName", {"Type", "Name"})}),
        table("possessions", kQiroTable, 2929,
              {autoInc("Code"),
               str("Name", 120),
               i16("ItemType"),
               i32("Category"),
               str("TechLevel", 20),
               str("LegalityClass", 20),
               money("Cost"),
               str("CostPerShot", 20),
               i32("PointCost"),
               f64("Weight"),
               i16("PD"),
               i16("PD vs Impaling"),
               i16("DR"),
               i16("DR vs Impaling"),
               str("DmgType", 50),
               str("ParryModifier", 35),
               str("SnapShot", 20),
               str("Reach", 25),
               str("Accuracy", 20),
               str("HalfDamage", 10),
               str("MaxRange", 20),
               str("RateOfFire", 5),
               str("Shots", 10),
               str("MinimumStrengthRequired", 20),
               str("RecoilPenalty", 20),
               str("Covers", 15),
               i32("RelatedSkillCode"),
               i32("ThrowingSkillCode"),
               str("Modifiers", 250),
               str("PreRequisites", 250),
               i32("Sources"),
               lastModified,
               memo("Description"),
               str("MALF", 20, false, "Malfunction")},
              {"Code", "Name", "ItemType"},
              {idx("idxCategoryCode", {"Category"}), idx("idxThrowingSkillCode", {"ThrowingSkillCode"}),
               idx("idxRelatedSkillCode", {"RelatedSkillCode"}), idx("idxItemTypeName", {"ItemType", "Name"}),
               idx("idxName", {"Name"})}),
        table("possessionsources", kQiroTable, 558,
              {autoInc("Code"), i32("PossessionCode"), i32("SourceCode"), i16("SourcePage"), lastModified}, {"Code"},
              {idx("idxPossessionCodeSourceCo", {"PossessionCode", "SourceCode"}),
               idx("idxPossessionCode", {"PossessionCode"}), idx("idxSourceCode", {"SourceCode"})}),
        table("possessiontypes", {}, 4, {i16("Code"), str("Name", 10), lastModified}, {"Code"}, {}),
        table("quirkcategories", {}, 14, {autoInc("Code", true), str("Name", 40)}, {"Code"}, {idx("idxName", {"Name"})},
              kUsEnglish),
        table("quirks", {}, 491,
              {autoInc("Code", true), str("Name", 80, true), i32("CategoryCode"), memo("Description")}, {"Code"},
              {IndexDef{"tagCODE", {"Code"}, true, true}, idx("tagNAME", {"Name"})}),
        table("skillcategories", kQiroTable, 83, {autoInc("Code"), str("Name", 40), lastModified}, {"Code"},
              {idx("idxName", {"Name"})}),
        table("skillgroups", kQiroTable, 27,
              {autoInc("Code"), str("Description", 100), str("Modifiers", 250), lastModified}, {"Code"},
              {idx("idxDescription", {"Description"})}),
        table("skillgroupsitems", kQiroTable, 269, {autoInc("Code"), i32("GroupCode"), i32("SkillCode"), lastModified},
              {"Code"},
              {idx("idxGroupSkillCodes", {"GroupCode", "SkillCode"}), idx("idxSkillCode", {"SkillCode"}),
               idx("idxGroupCode", {"GroupCode"})}),
        table("skills", kQiroTable, 1711,
              {autoInc("Code"), str("Name", 60), i32("CategoryCode"), str("Type", 2), str("MaxLevel", 3),
               str("MinLevel", 3), str("LevelLimit", 200), str("Defaults", 200), str("Modifiers", 200),
               str("ReactionModifier", 100), i32("Sources"), i32("CategorySort"), lastModified, memo("PreRequisites"),
               memo("Description")},
              {"Code"},
              {idx("idxCategorySortName", {"CategorySort", "Name"}), idx("idxCategory", {"CategoryCode", "Name"}),
               idx("idxCategoryCode", {"CategoryCode"}), idx("idxName", {"Name"}), idx("idxType", {"Type", "Name"})}),
        table("skillsources", kQiroTable, 2242,
              {autoInc("Code"), i32("SkillCode"), i32("SourceCode"), i16("SourcePage"), lastModified}, {"Code"},
              {idx("idxSourceCode", {"SourceCode"}), idx("idxSkillCode", {"SkillCode"}),
               idx("idxSkillSourceCodes", {"SkillCode", "SourceCode"})}),
        table("sources", kQiroTable, 121, {autoInc("Code"), str("Name", 40), lastModified}, {"Code"},
              {idx("idxName", {"Name"})}),
        table("test", kQiroTable, 10, {autoInc("Test"), str("Test2", 20)}, {"Test"}, {}),
        table("tips", kQiroTable, 23, {autoInc("Code"), lastModified, memo("Description")}, {"Code"}, {}),
        table("advdisad", kQiroTable, 1262,
              {autoInc("Code"), str("Name", 60), i32("CategoryCode"), i16("InitCost"), flag("MultiLevel"),
               i16("CostPerLevel"), str("MinLevel", 3), str("MaxLevel", 3), str("PreRequisites", 200),
               str("Modifiers", 200), str("ReactionModifier", 100), flag("Visible"), flag("SupportEnhancementsLimits"),
               i32("Sources"), i32("CategorySort"), lastModified, flag("UseComplexCosts"), memo("ComplexCosts"),
               memo("Description")},
              {"Code"},
              {idx("idxInitCost", {"InitCost", "Name"}), idx("idxCategory", {"CategoryCode", "Name"}),
               idx("idxName", {"Name"}), idx("idxCategoryCode", {"CategoryCode"}),
               idx("idxCategorySortName", {"CategorySort", "Name"})}),
    };
}

TableDef buildSettingsTable() {
    // Unlike the setting tables, this definition is written out in full. Its file name
    // "Settings.DAT" is given directly rather than derived by table(). Its description is empty,
    // and its locale and last auto-increment value are both 0. It has setting_id as its only
    // primary key and no indexes.
    TableDef def{"Settings",
                 "Settings.DAT",
                 {},
                 0,
                 0,
                 {autoInc("setting_id", true), str("name", 80, true), str("default_tl", 10), memo("techlevels"),
                  memo("description"), str("directory", 250), str("default_start_money", 10)},
                 {"setting_id"},
                 {}};
    return def;
}

} // namespace

// The list is built on the first call only; C++ guarantees a function-local static is initialised
// once, even with concurrent first calls. Later calls return the same list.
const QList<TableDef>& SchemaRegistry::settingTables() {
    static const QList<TableDef> tables = buildSettingTables();
    return tables;
}

// Built once, like the setting tables, and kept apart from them. Callers that only want the
// Settings table do not scan the list.
const TableDef& SchemaRegistry::settingsTable() {
    static const TableDef def = buildSettingsTable();
    return def;
}

// Example: "PCINFO" matches "pcinfo" and "settings" matches "Settings". An unknown name returns
// nullptr. A setting table is always tried before the Settings table.
const TableDef* SchemaRegistry::find(const QString& tableName) {
    for (const TableDef& def : settingTables())
        if (def.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &def;
    if (settingsTable().name.compare(tableName, Qt::CaseInsensitive) == 0)
        return &settingsTable();
    return nullptr;
}

// The thrown message quotes the name exactly as the caller gave it.
const TableDef& SchemaRegistry::get(const QString& tableName) {
    if (const TableDef* def = find(tableName))
        return *def;
    throw DatabaseError(QStringLiteral("Unknown table \"%1\"").arg(tableName));
}
