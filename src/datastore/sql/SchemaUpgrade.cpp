/*
 * Upgrades a stored setting to the layouts of SchemaRegistry. Each public step first inspects the
 * stored columns through Database::fields and acts only on what is absent or of an older kind, so
 * a second run changes nothing. Column changes go through TableRestructure and row work goes
 * through TableCursor. Each step wraps its work in a Transaction of its own. The information
 * window is raised by a guard object around the slow restructures, so it is hidden again even when
 * one of them throws.
 */
#include "datastore/sql/SchemaUpgrade.h"

#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/TableRestructure.h"
#include "datastore/sql/Transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <utility>

namespace {

// Table and field names used by several steps; the field tests below compare names ignoring case,
// so the stored spelling need not match these.
const QString kUserValues = QStringLiteral("uservalues");
const QString kPossessions = QStringLiteral("possessions");
const QString kPCSkills = QStringLiteral("pcskills");
const QString kLastModified = QStringLiteral("LastModified");
const QString kCustomSortValue = QStringLiteral("CustomSortValue");
const QString kCustomName = QStringLiteral("CustomName");

// The default formulas that setFormula writes into uservalues.CALC; the \r\n line breaks are
// stored as part of the text.
const QString kBlockFormula = QStringLiteral("IIF(HasSkill(\"Shield\"), SkillLevel(\"Shield\"), \r\n"
                                             "  IIF(HasSkill(\"Buckler\"), SkillLevel(\"Buckler\"),\r\n"
                                             "    IIF(HasSkill(\"Cloak\"), SkillLevel(\"Cloak\"), DX-4))) / 2.0");
const QString kParryFormula = QStringLiteral(
    "IIF(SkillInGroup(PARRY_SKILL, \"Parry_2_3\"), SkillLevel(PARRY_SKILL)*2/3, SkillLevel(PARRY_SKILL)/2)");
// The same name appears inside kParryFormula; installParryGroup looks for and creates the group
// under this name.
const QString kParryGroup = QStringLiteral("Parry_2_3");

const QString kUpdatingText = QStringLiteral("Updating the database. This could take a few minutes. Please wait...");

// The field of a table as stored now; nullptr-like empty name when there is none.
FieldDef storedField(const Database& db, const QString& table, const QString& name) {
    // Linear scan of the stored columns, in which the first case-insensitive match wins. A default
    // FieldDef with an empty name comes back when nothing matches, and callers test its name
    // (hasField) or compare its kind with one specific kind.
    for (const FieldDef& f : db.fields(table))
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

bool hasField(const Database& db, const QString& table, const QString& name) {
    return !storedField(db, table, name).name.isEmpty();
}

// Locates the user value by name (any case) or starts a new one with the new-row defaults, and sets its formula.
void setFormula(TableCursor& userValues, const QString& name, const QString& formula) {
    // locate places the cursor on the match, and editing it keeps the user's other settings. A new
    // row gets DefaultValue 1.0 and per-character customizing instead.
    if (userValues.locate(QStringLiteral("Name"), name, RecordSet::Case::Insensitive)) {
        userValues.edit();
    } else {
        userValues.append();
        userValues.setValue(QStringLiteral("Name"), name);
        userValues.setValue(QStringLiteral("DefaultValue"), 1.0);
        userValues.setValue(QStringLiteral("CustomizePerCharacter"), true);
        userValues.setValue(QStringLiteral("Box1"), false);
        userValues.setValue(QStringLiteral("Box2"), false);
    }
    // Set after the branch so that both the edited row and the appended row get it. post writes
    // the row before the next setFormula call moves the cursor.
    userValues.setValue(QStringLiteral("CALC"), formula);
    userValues.post();
}

// Creates the skill group "Parry_2_3" with the skills Staff, Fencing and Karate of the catalog, when there is no such
// group yet; an existing group belongs to the user and is left alone.
void installParryGroup(Database& db) {
    TableCursor groups(db, QStringLiteral("skillgroups"));
    groups.open();
    // The test is by Description only; the members of an existing group are neither checked nor
    // completed.
    if (groups.locate(QStringLiteral("Description"), kParryGroup, RecordSet::Case::Insensitive))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    groups.append();
    groups.setValue(QStringLiteral("Description"), kParryGroup);
    groups.setValue(kLastModified, now);
    groups.post();
    // Read after post, so the cursor holds the row as written, including its Code, which each
    // member row then stores as GroupCode.
    const QVariant groupCode = groups.value(QStringLiteral("Code"));

    TableCursor skills(db, QStringLiteral("skills"));
    skills.setIndexFieldNames(QStringLiteral("Name"));
    skills.open();
    TableCursor members(db, QStringLiteral("skillgroupsitems"));
    members.open();
    for (const QString& skill : {QStringLiteral("Staff"), QStringLiteral("Fencing"), QStringLiteral("Karate")}) {
        // A skill missing from the catalog is skipped, so the group can end up with fewer than
        // three members, or with none.
        if (!skills.locate(QStringLiteral("Name"), skill, RecordSet::Case::Insensitive))
            continue;
        members.append();
        members.setValue(QStringLiteral("GroupCode"), groupCode);
        members.setValue(QStringLiteral("SkillCode"), skills.value(QStringLiteral("Code")));
        members.setValue(kLastModified, now);
        members.post();
    }
}

// Two codes match when both are null, or when both are non-null and equal as 64-bit integers, so
// an integer 5 and a double 5.0 match. One null code and one non-null code never match.
bool sameCode(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toLongLong() == b.toLongLong();
}

// Numbers the rows of each character 1, 2, 3 ... in PCcode order; each row is posted on its own and, in the tables
// that keep one, gets a new LastModified as any post of a character's row does.
void numberRows(Database& db, const QString& table) {
    TableCursor rows(db, table);
    // Ordering by PCcode puts each character's rows next to each other, which the running counter
    // below depends on; selectRows adds rowid after it, so rows of one character keep their stored
    // order.
    rows.setIndexFieldNames(QStringLiteral("PCcode"));
    rows.open();
    // Checked once per table, so setValue never names a field that the table does not have.
    const bool stamped = rows.hasField(kLastModified);
    const QDateTime now = QDateTime::currentDateTime();
    QVariant character;
    int number = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QVariant pcCode = rows.value(QStringLiteral("PCcode"));
        // number == 0 catches the first row, whatever its PCcode. Example: rows with PCcode 7, 7,
        // 9 get 1, 2, 1.
        if (number == 0 || !sameCode(pcCode, character)) {
            character = pcCode;
            number = 0;
        }
        rows.edit();
        rows.setValue(kCustomSortValue, ++number);
        if (stamped)
            rows.setValue(kLastModified, now);
        rows.post();
    }
}

// Shows the information window for the life of the object, also when an exception passes.
class InformationShown {
public:
    // processEvents lets the window paint before the long work that follows blocks the event loop.
    explicit InformationShown(const QString& text) {
        Services::instance().showInformation(text);
        QCoreApplication::processEvents();
    }
    ~InformationShown() { Services::instance().hideInformation(); }
    InformationShown(const InformationShown&) = delete;
    InformationShown& operator=(const InformationShown&) = delete;
};

// The fields of the layout that the stored table lacks, in the layout's order; none when the database has no such
// table (a missing table is reported by the cursor that opens it).
QList<FieldDef> missingFields(const Database& db, const TableDef& table) {
    QList<FieldDef> missing;
    // A table the database lacks yields no missing fields, so RequireFields also passes it.
    if (!db.hasTable(table.name))
        return missing;
    const QList<FieldDef> stored = db.fields(table.name);
    for (const FieldDef& field : table.fields) {
        const bool present = std::any_of(stored.begin(), stored.end(), [&field](const FieldDef& f) {
            return f.name.compare(field.name, Qt::CaseInsensitive) == 0;
        });
        if (!present)
            missing << field;
    }
    return missing;
}

// A function-local static, so the list is built once, on the first call.
const QStringList& characterDetailTables() {
    static const QStringList tables = {QStringLiteral("pcadvdisad"), QStringLiteral("pcpossessions"), kPCSkills,
                                       QStringLiteral("pcquirks")};
    return tables;
}

} // namespace

// InstallDefaultFormulas goes first and runs UpgradeUserValues itself, so CALC exists before any
// formula is written. A throw from any step leaves commit() unreached.
void SchemaUpgrade::UpgradeDatabase(Database& db) {
    Transaction transaction(db);
    InstallDefaultFormulas(db);
    UpgradePCSkillsCustomCost(db);
    UpgradePossessions(db);
    UpgradeCustomSortValues(db);
    AddMissingFields(db, SchemaRegistry::settingTables());
    transaction.commit();
}

void SchemaUpgrade::AddMissingFields(Database& db, const QList<TableDef>& tables) {
    // Collected first, so the information window and the transaction are raised only when some
    // table really needs a field.
    QList<std::pair<QString, QList<FieldDef>>> additions;
    for (const TableDef& table : tables) {
        QList<FieldDef> addable;
        // Filter example: a required field with default 0 is added, while a required field with a
        // null default, or any AutoInc field, is skipped.
        for (const FieldDef& field : missingFields(db, table))
            if (field.kind != FieldKind::AutoInc && (!field.required || !field.defaultValue.isNull()))
                addable << field;
        if (!addable.isEmpty())
            additions.append({table.name, addable});
    }
    if (additions.isEmpty())
        return;
    InformationShown information(kUpdatingText);
    Transaction transaction(db);
    // The empty list of changed fields makes each restructure append fields only.
    for (const auto& [table, fields] : additions)
        TableRestructure::changeFields(db, table, {}, fields);
    transaction.commit();
}

void SchemaUpgrade::RequireFields(const Database& db, const QList<TableDef>& tables) {
    for (const TableDef& table : tables) {
        const QList<FieldDef> missing = missingFields(db, table);
        // Tables are checked in list order, and only the first missing field of the first failing
        // table is named.
        if (!missing.isEmpty())
            throw DatabaseError(
                QStringLiteral("Field '%1' is missing from table '%2'").arg(missing.first().name, table.name));
    }
}

void SchemaUpgrade::UpgradeColumns(Database& db) {
    UpgradeUserValues(db);
    UpgradePCSkillsCustomCost(db);
    UpgradePossessions(db);
    UpgradeCustomSortValues(db);
}

void SchemaUpgrade::UpgradeUserValues(Database& db) {
    // Checked first, so the restructure runs at most once per database.
    if (!hasField(db, kUserValues, QStringLiteral("CALC")))
        TableRestructure::addField(db, kUserValues,
                                   {QStringLiteral("CALC"), FieldKind::Memo, 0, false, QStringLiteral("Calculation")});
}

void SchemaUpgrade::InstallDefaultFormulas(Database& db) {
    Transaction transaction(db);
    UpgradeUserValues(db);
    {
        TableCursor userValues(db, kUserValues);
        userValues.setIndexFieldNames(QStringLiteral("Name"));
        userValues.open();
        setFormula(userValues, QStringLiteral("Block"), kBlockFormula);
        setFormula(userValues, QStringLiteral("Parry"), kParryFormula);
    }
    installParryGroup(db);
    transaction.commit();
}

void SchemaUpgrade::UpgradePCSkillsCustomCost(Database& db) {
    // The test is on the stored kind, so a column that was already converted is left alone.
    if (storedField(db, kPCSkills, QStringLiteral("CustomCost")).kind == FieldKind::Int16)
        TableRestructure::changeFields(db, kPCSkills, {{QStringLiteral("CustomCost"), FieldKind::Float64}});
}

void SchemaUpgrade::UpgradePossessions(Database& db) {
    QList<FieldDef> changed;
    QList<FieldDef> appended;
    // A missing MALF marks the older layout. The seven fields are converted only then, together
    // with adding MALF, so a later run sees MALF and skips them.
    if (!hasField(db, kPossessions, QStringLiteral("MALF"))) {
        for (const char* name : {"TechLevel", "LegalityClass", "CostPerShot", "SnapShot", "Accuracy",
                                 "MinimumStrengthRequired", "RecoilPenalty"})
            changed << FieldDef{QString::fromLatin1(name), FieldKind::String, 20};
        appended << FieldDef{QStringLiteral("MALF"), FieldKind::String, 20, false, QStringLiteral("Malfunction")};
    }
    const FieldDef covers = storedField(db, kPossessions, QStringLiteral("Covers"));
    // Only a string column narrower than 80 is widened. Example: size 40 becomes 80, while a size
    // of 80 or more, or a non-string column, stays as it is.
    if (covers.kind == FieldKind::String && covers.size < 80)
        changed << FieldDef{QStringLiteral("Covers"), FieldKind::String, 80};
    // A single changeFields call covers both lists, so the table is rebuilt once even when both
    // parts apply.
    if (!changed.isEmpty() || !appended.isEmpty())
        TableRestructure::changeFields(db, kPossessions, changed, appended);
}

void SchemaUpgrade::UpgradeCustomSortValues(Database& db) {
    bool needed = false;
    // needed stays true once set, and the || short-circuits, so the remaining tables are not
    // inspected.
    for (const QString& table : characterDetailTables())
        needed = needed || !hasField(db, table, kCustomSortValue) || !hasField(db, table, kCustomName);
    if (!needed)
        return;
    InformationShown information(kUpdatingText);
    Transaction transaction(db);
    for (const QString& table : characterDetailTables())
        AddCustomSortFields(db, table);
    transaction.commit();
}

bool SchemaUpgrade::AddCustomSortFields(Database& db, const QString& table) {
    // Each table is judged on its own, so one that already has both fields passes through the
    // shared loop unchanged.
    const bool addSortValue = !hasField(db, table, kCustomSortValue);
    const bool addName = !hasField(db, table, kCustomName);
    if (addSortValue || addName) {
        Transaction transaction(db);
        if (addSortValue)
            TableRestructure::addField(db, table, {kCustomSortValue, FieldKind::Int32, 0, false, "Sort Value"});
        if (addName)
            TableRestructure::addField(db, table, {kCustomName, FieldKind::String, 80, false, "Custom Name"});
        // Numbering runs after both fields exist and only when CustomSortValue is new, so sort
        // values the user already has are never renumbered.
        if (addSortValue)
            numberRows(db, table);
        transaction.commit();
    }
    // Runs even when nothing changed, keeping the window responsive between tables.
    QCoreApplication::processEvents();
    return addSortValue || addName;
}
