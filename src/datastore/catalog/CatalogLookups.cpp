/*
 * Answers the model's catalog questions: it finds codes by name, finds names by code, builds
 * sources texts, lists group and category members, and loads possession records in bulk.
 * Name-to-code maps, group members and category names sit in a RowCache, which cache() empties
 * whenever CatalogLists reports a new load generation, so they follow rebuilds of the lists.
 * HoldEntryTexts reads the descriptions and sources of many skills and advantages at once, and
 * DescriptionText and SourcesText serve from that hold until it is released or dropped. Codes
 * outside the hold fall back to one-row queries. Bulk reads go through forRowsOfCodes, which binds
 * a whole set of codes as one JSON array.
 */
#include "datastore/catalog/CatalogLookups.h"

#include "datastore/catalog/CatalogLists.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/Transaction.h"
#include "datastore/text/UDFs.h"

#include <QSqlQuery>
#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

// Table and field names below are constants of this file; outside text only ever reaches a query as a bound value.

namespace {

// One row of a sources table: the source book's code and the page (null or 0 for none).
struct SourceLine {
    int sourceCode = 0;
    // Kept as a variant so that both a null page and a page of 0 can be treated as no page.
    QVariant page;
};

// The sources text of an entry's source rows in their order ("Book (p.12), Other book.").
QString sourcesTextOf(const CatalogLists& lists, const QList<SourceLine>& lines) {
    // Example: the lines (3, page 12) and (5, null), with source 3 named "Basic" and source 5
    // named "Compendium", build "Basic (p.12), Compendium, ", which ends as "Basic (p.12),
    // Compendium.". An empty list gives an empty text.
    QString text;
    for (const SourceLine& line : lines) {
        const auto source = lists.GetSource(line.sourceCode);
        // A code that is not in the source list still takes its place and its separator, so the
        // reader sees which code is missing.
        if (!source) {
            text += QStringLiteral("Unknown source code [%1], ").arg(line.sourceCode);
            continue;
        }
        text += source->Name;
        if (!line.page.isNull() && line.page.toInt() != 0)
            text += QStringLiteral(" (p.") + line.page.toString() + u')';
        text += QStringLiteral(", ");
    }
    // The last separator becomes a period. A text that is only ", " (one source with an empty name
    // and no page) is left as it is.
    if (text.size() > 2 && text.endsWith(QLatin1String(", "))) {
        text.chop(2);
        text += u'.';
    }
    return text;
}

// The catalog text of a parry modifier as a 16-bit number: an integer text gives its value, anything else 0.
int parryModifierValue(const QString& text) {
    // Text that IsIntegerText rejects gives 0.
    if (!IsIntegerText(text))
        return 0;
    const int value = StrToIntOrZero(text);
    // A value outside -32768..32767, such as 40000, also gives 0 instead of being cut down to 16
    // bits.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 0;
    return value;
}

// The sources text of an advantage or skill whose row is missing.
QString missingEntrySourcesText(int code) {
    return QStringLiteral("<<error: skill code %1 not found!>>").arg(code);
}

// Shows a modal error box with only an OK button.
void reportError(const QString& text) {
    Services::instance().messageBox(text, Services::MessageKind::Error, Services::Button::Ok);
}

} // namespace

// Texts read ahead by HoldEntryTexts, by code. Skills and advantages are kept apart because the
// two lookups take codes from different tables.
struct CatalogLookups::HeldTexts {
    QHash<int, EntryText> skills;
    QHash<int, EntryText> advDisads;
};

// Only a reference to the lists is kept, so the lists must outlive this object.
CatalogLookups::CatalogLookups(DatabaseGetter database, const CatalogLists& catalogLists)
    : connection(std::move(database)), lists(catalogLists) {}

CatalogLookups::~CatalogLookups() = default;

QString CatalogLookups::foldedName(const QString& name) {
    // The case-blind comparison of the database folds the letters A to Z only.
    QString folded = name;
    // Example: "ÉPÉE Fencing" becomes "Épée fencing" in the É but "ÉPÉe" stays unchanged only for
    // the É, so non-ASCII capitals keep their case exactly as the database's comparison does.
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

// Maps each non-null name to the lowest code that carries it. With exact false the key is folded,
// so callers must fold the name they look up in the same way. Example: the rows (4, "Jumping") and
// (9, "jumping") give the single key "jumping" with code 4.
QHash<QString, int> CatalogLookups::codesByName(const QString& table, const QString& nameField, bool exact) const {
    QHash<QString, int> codes;
    QSqlQuery row = db().select(QStringLiteral("SELECT \"Code\", \"%1\" FROM \"%2\" WHERE \"%1\" IS NOT NULL ORDER BY "
                                               "\"Code\"")
                                    .arg(nameField, table));
    while (row.next()) {
        const QString key = exact ? row.value(1).toString() : foldedName(row.value(1).toString());
        // Rows come by code, so the first one of a name holds the lowest code.
        if (!codes.contains(key))
            codes.insert(key, FieldValue::intOf(row.value(0)));
    }
    return codes;
}

int CatalogLookups::codeIn(const QHash<QString, int>& codes, const QString& name) {
    // A name with no key gives kNotFound.
    return codes.value(name, kNotFound);
}

int CatalogLookups::FindAdvDisadCode(const QString& name, bool report) const {
    // The map is built by the first call after each new load generation and reused until the next
    // one.
    RowCache& rows = cache();
    if (!rows.advDisadCodes)
        rows.advDisadCodes = codesByName(QStringLiteral("advdisad"), QStringLiteral("Name"), false);
    const int code = codeIn(*rows.advDisadCodes, foldedName(name));
    if (code == kNotFound && report)
        reportError(QStringLiteral("Internal error: could not find Adv/Disad/Quirk code for [") + name + u']');
    return code;
}

int CatalogLookups::FindSkillCode(const QString& name, bool report) const {
    RowCache& rows = cache();
    if (!rows.skillCodes)
        rows.skillCodes = codesByName(QStringLiteral("skills"), QStringLiteral("Name"), false);
    const QString folded = foldedName(name);
    // Lookup is by the folded name, which is why the suffix tried next is written in lower case.
    int code = codeIn(*rows.skillCodes, folded);
    // Example: "Armoury" is not a key, so "armoury/tl" is tried and its code is returned.
    if (code == kNotFound)
        code = codeIn(*rows.skillCodes, folded + QStringLiteral("/tl"));
    if (code == kNotFound && report)
        reportError(QStringLiteral("Could not find Skill code for [") + name + u']');
    return code;
}

// Not cached: each call runs a query. Among rows with the same exact name, the lowest code wins.
int CatalogLookups::FindPossessionCode(const QString& name) const {
    // The case-blind comparison lets the name index narrow the search; the exact one decides.
    const QVariant code =
        db().scalar(QStringLiteral("SELECT \"Code\" FROM \"possessions\" WHERE \"Name\" = ? COLLATE "
                                   "NOCASE AND \"Name\" = ? COLLATE BINARY ORDER BY \"Code\" LIMIT 1"),
                    {name, name});
    return code.isNull() ? kNotFound : code.toInt();
}

// Takes the name of the first row with that code. A missing row gives `missing`, while a row whose
// name is null gives an empty text.
QString CatalogLookups::nameByCode(const QString& table, int code, const QString& missing) const {
    QSqlQuery row = db().select(QStringLiteral("SELECT \"Name\" FROM \"%1\" WHERE \"Code\" = ?").arg(table), {code});
    return row.next() ? row.value(0).toString() : missing;
}

QString CatalogLookups::GetSkillName(int code) const {
    return nameByCode(QStringLiteral("skills"), code, kUnknownName);
}

QString CatalogLookups::GetQuirkName(int code) const {
    return nameByCode(QStringLiteral("quirks"), code, kUnknownName);
}

// The row must match both the code and the type. A category of another type gives kUnknownName.
QString CatalogLookups::GetPossessionCategoryName(int code, int itemType) const {
    QSqlQuery row =
        db().select(QStringLiteral("SELECT \"Name\" FROM \"possessioncategories\" WHERE \"Code\" = ? AND \"Type\" = ?"),
                    {code, itemType});
    return row.next() ? row.value(0).toString() : kUnknownName;
}

// Returns a reference into the row cache. It holds only until the next insert into the same hash
// or the next cache reset, so the public callers copy it or use it at once. The group description
// is matched folded, and an unknown group gives the shared empty list.
const QList<NamedCode>& CatalogLookups::cachedGroupMembers(bool skills, const QString& groupDescription) const {
    static const QList<NamedCode> none;
    RowCache& rows = cache();
    std::optional<QHash<QString, int>>& groupCodes = skills ? rows.skillGroupCodes : rows.advDisadGroupCodes;
    const QString groupTable = skills ? QStringLiteral("skillgroups") : QStringLiteral("advdisadgroups");
    if (!groupCodes)
        groupCodes = codesByName(groupTable, QStringLiteral("Description"), false);
    const int group = codeIn(*groupCodes, foldedName(groupDescription));
    if (group == kNotFound)
        return none;
    QHash<int, QList<NamedCode>>& known = skills ? rows.skillGroupMembers : rows.advDisadGroupMembers;
    if (const auto found = known.constFind(group); found != known.cend())
        return *found;
    QList<NamedCode> members;
    QSqlQuery row =
        db().select(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"GroupCode\" = ? ORDER BY \"Code\"")
                        .arg(skills ? QStringLiteral("SkillCode") : QStringLiteral("AdvDisadCode"),
                             skills ? QStringLiteral("skillgroupsitems") : QStringLiteral("advdisadgroupsitems")),
                    {group});
    while (row.next()) {
        const int member = FieldValue::intOf(row.value(0));
        const QString code = QString::number(member);
        // Member names come from the in-memory lists, not from the tables. A code that is absent
        // from the lists gets the name of the shared empty entry.
        members.append({skills ? lists.GetSkill(code)->Name : lists.GetAdvDisad(code)->Name, member});
    }
    return *known.insert(group, members);
}

QList<NamedCode> CatalogLookups::GetSkillGroupSkills(const QString& groupDescription) const {
    return cachedGroupMembers(true, groupDescription);
}

QList<NamedCode> CatalogLookups::GetAdvDisadGroupItems(const QString& groupDescription) const {
    return cachedGroupMembers(false, groupDescription);
}

// Unlike group descriptions, the category name must match exactly, letter case included. Each
// category's skills are queried once per generation, in code order.
QList<NamedCode> CatalogLookups::GetSkillsInCategory(const QString& categoryName) const {
    RowCache& rows = cache();
    if (!rows.skillCategoryCodes)
        rows.skillCategoryCodes = codesByName(QStringLiteral("skillcategories"), QStringLiteral("Name"), true);
    const int category = codeIn(*rows.skillCategoryCodes, categoryName);
    if (category == kNotFound)
        return {};
    if (const auto found = rows.skillsOfCategory.constFind(category); found != rows.skillsOfCategory.cend())
        return *found;
    QList<NamedCode> skills;
    QSqlQuery row = db().select(
        QStringLiteral("SELECT \"Name\", \"Code\" FROM \"skills\" WHERE \"CategoryCode\" = ? ORDER BY \"Code\""),
        {category});
    while (row.next())
        skills.append({row.value(0).toString(), FieldValue::intOf(row.value(1))});
    return *rows.skillsOfCategory.insert(category, skills);
}

// Any completed load of any list clears every cached map, so no cached row outlives the catalog it
// was read from.
CatalogLookups::RowCache& CatalogLookups::cache() const {
    if (rowCache.generation != lists.LoadGeneration()) {
        rowCache = RowCache();
        rowCache.generation = lists.LoadGeneration();
    }
    return rowCache;
}

// The unknown-category marker is cached too, so a missing category row is queried only once per
// generation.
QString CatalogLookups::CategoryName(const TAdvDisad& entry) const {
    QHash<int, QString>& names = cache().advDisadCategoryNames;
    if (const auto found = names.constFind(entry.CategoryCode); found != names.cend())
        return *found;
    return names[entry.CategoryCode] =
               nameByCode(QStringLiteral("advdisadcategories"), entry.CategoryCode, CatalogLists::kUnknownCategory);
}

QString CatalogLookups::CategoryName(const TSkill& entry) const {
    QHash<int, QString>& names = cache().skillCategoryNames;
    if (const auto found = names.constFind(entry.CategoryCode); found != names.cend())
        return *found;
    return names[entry.CategoryCode] =
               nameByCode(QStringLiteral("skillcategories"), entry.CategoryCode, CatalogLists::kUnknownCategory);
}

// A missing row or a null field gives an empty text.
QString CatalogLookups::textOfRow(const QString& table, const QString& field, int code) const {
    return db()
        .scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"Code\" = ?").arg(field, table), {code})
        .toString();
}

QString CatalogLookups::DescriptionText(const TAdvDisad& entry) const {
    // A held text is used first. Otherwise one query reads the field.
    if (const EntryText* held = heldText(false, entry.Code))
        return held->description;
    return textOfRow(QStringLiteral("advdisad"), QStringLiteral("Description"), entry.Code);
}

QString CatalogLookups::DescriptionText(const TSkill& entry) const {
    if (const EntryText* held = heldText(true, entry.Code))
        return held->description;
    return textOfRow(QStringLiteral("skills"), QStringLiteral("Description"), entry.Code);
}

bool CatalogLookups::rowExists(const QString& table, int code) const {
    return !db().scalar(QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"Code\" = ?").arg(table), {code}).isNull();
}

// The rows are taken in the order of their own Code, which is the order the text lists the books
// in.
QString CatalogLookups::sourcesText(const QString& sourcesTable, const QString& ownerField, int ownerCode) const {
    QList<SourceLine> lines;
    db().eachRow(QStringLiteral("SELECT \"SourceCode\", \"SourcePage\" FROM \"%1\" WHERE \"%2\" = ? ORDER BY \"Code\"")
                     .arg(sourcesTable, ownerField),
                 {ownerCode}, [&lines](const QSqlQuery& row) {
                     lines.append({FieldValue::intOf(row.value(0)), row.value(1)});
                 });
    return sourcesTextOf(lists, lines);
}

QString CatalogLookups::entrySourcesText(const QString& table, const QString& sourcesTable, const QString& ownerField,
                                         int code) const {
    // A missing entry gives the error marker. An entry that exists but has no source rows gives an
    // empty text.
    if (!rowExists(table, code))
        return missingEntrySourcesText(code);
    return sourcesText(sourcesTable, ownerField, code);
}

QString CatalogLookups::SourcesText(const TAdvDisad& entry) const {
    // A held code whose row was not found gives the same marker as the unheld path, so holding
    // never changes the answer.
    if (const EntryText* held = heldText(false, entry.Code))
        return held->found ? held->sources : missingEntrySourcesText(entry.Code);
    return entrySourcesText(QStringLiteral("advdisad"), QStringLiteral("advdisadsources"),
                            QStringLiteral("AdvDisadCode"), entry.Code);
}

QString CatalogLookups::SourcesText(const TSkill& entry) const {
    if (const EntryText* held = heldText(true, entry.Code))
        return held->found ? held->sources : missingEntrySourcesText(entry.Code);
    return entrySourcesText(QStringLiteral("skills"), QStringLiteral("skillsources"), QStringLiteral("SkillCode"),
                            entry.Code);
}

QString CatalogLookups::PossessionSourcesText(int possessionCode) const {
    return sourcesText(QStringLiteral("possessionsources"), QStringLiteral("PossessionCode"), possessionCode);
}

// Member sets are cached by the description as given, not folded. Two spellings of one group
// therefore build two sets with the same members. An unknown group gives an empty set, so the
// result is false.
bool CatalogLookups::InGroup(const TSkill& entry, const QString& groupDescription) const {
    RowCache& rows = cache();
    auto codes = rows.skillGroupMemberSets.constFind(groupDescription);
    if (codes == rows.skillGroupMemberSets.cend()) {
        QSet<int> skills;
        for (const NamedCode& member : cachedGroupMembers(true, groupDescription))
            skills.insert(member.code);
        codes = rows.skillGroupMemberSets.insert(groupDescription, skills);
    }
    return codes->contains(entry.Code);
}

void CatalogLookups::DropCatalogRows() const {
    // Clears everything, held texts included, whatever the load generation.
    rowCache = RowCache();
    heldTexts.reset();
}

bool CatalogLookups::PossessionExists(int code) const {
    return rowExists(QStringLiteral("possessions"), code);
}

namespace {

// Runs "SELECT <key>, <columns> FROM <table> WHERE <key> IN (<codes>) [ORDER BY <order>]" and hands each row to
// `row`. The codes are bound as one value, a JSON array that the engine's json_each reads: the statement's text does
// not depend on how many codes there are, so it is prepared once and kept, binding costs one value however many codes
// are asked, and no limit on bound values applies. Where the key finds its rows through an index (the row id of the
// catalog tables), the array is joined to the table in rising order of the codes, each row found a step on from the
// last one, instead of the codes being put into a list of their own first; a key without one keeps the list, which
// reads the table once rather than once for every code.
void forRowsOfCodes(Database& db, const QString& table, const QString& key, const QSet<int>& codes,
                    const QString& columns, const QString& order,
                    const std::function<void(const QSqlQuery& row)>& row) {
    // No codes means no query at all.
    if (codes.isEmpty())
        return;
    // Sorting makes the array rise, which the joined form needs in order to step through the
    // index. It also means the same set always gives the same text.
    QList<int> sorted(codes.cbegin(), codes.cend());
    std::sort(sorted.begin(), sorted.end());
    std::string list = "[";
    list.reserve(sorted.size() * 12 + 2);
    for (const int code : sorted) {
        // Twelve characters fit every int: the longest, -2147483648, takes eleven.
        char digits[12];
        // Every code except the first is preceded by a comma. Example: the set {7, 3} becomes
        // "[3,7]".
        if (list.size() > 1)
            list += ',';
        list.append(digits, std::to_chars(digits, digits + sizeof digits, code).ptr);
    }
    list += ']';
    // In the engine's SQL, CROSS JOIN keeps the left side as the outer loop, so the codes drive
    // the lookups into the table in their rising order.
    QString sql =
        db.findsRowsBy(table, key)
            ? QStringLiteral("SELECT \"%1\", %2 FROM (SELECT \"value\" AS \"wanted code\" FROM json_each(?)) "
                             "CROSS JOIN \"%3\" ON \"%1\" = \"wanted code\"")
                  .arg(key, columns, table)
            : QStringLiteral("SELECT \"%1\", %2 FROM \"%3\" WHERE \"%1\" IN (SELECT \"value\" FROM json_each(?))")
                  .arg(key, columns, table);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    // The array is bound as a single text value.
    db.eachRow(sql, {QString::fromLatin1(list)}, row);
}

void forPossessionRows(Database& db, const QSet<int>& codes, const QString& columns,
                       const std::function<void(const QSqlQuery& row)>& row) {
    // No ORDER BY, so callers that collect into hashes do not depend on row order.
    forRowsOfCodes(db, QStringLiteral("possessions"), QStringLiteral("Code"), codes, columns, QString(), row);
}

// The columns of a possession's record after its Code, in the order readPossessionRow reads them.
const QString possessionColumns = QStringLiteral(
    "\"Name\", \"TechLevel\", \"LegalityClass\", \"Cost\", \"CostPerShot\", \"Weight\", \"PD\", \"PD vs Impaling\", "
    "\"DR\", \"DR vs Impaling\", \"DmgType\", \"ParryModifier\", \"SnapShot\", \"Reach\", \"Accuracy\", "
    "\"HalfDamage\", \"MaxRange\", \"RateOfFire\", \"Shots\", \"MinimumStrengthRequired\", \"RecoilPenalty\", "
    "\"Covers\", \"RelatedSkillCode\", \"ThrowingSkillCode\", \"Description\", \"ItemType\", \"Category\", \"MALF\"");

// The record's catalog fields from a row of "SELECT Code, <possessionColumns>"; the names looked up in other tables
// stay as they are.
void readPossessionRow(const QSqlQuery& row, PossessionRecord& record) {
    // Column 0 is Code, and column n is the nth name in possessionColumns. A new field has to be
    // added at the same place in both.
    auto text = [&row](int column) { return row.value(column).toString(); };
    auto number = [&row](int column) { return FieldValue::intOf(row.value(column)); };
    record.Code = number(0);
    record.Name = text(1);
    record.TechLevel = text(2);
    record.LegalityClass = text(3);
    // Cost is stored as whole currency units and converted here.
    record.Cost = FieldValue::currencyFromUnits(row.value(4).toLongLong());
    record.CostPerShot = text(5);
    record.Weight = row.value(6).toDouble();
    record.PD = number(7);
    record.PDvsImpaling = number(8);
    record.DR = number(9);
    record.DRvsImpaling = number(10);
    record.DmgType = text(11);
    // Parry text that is not a 16-bit integer gives 0.
    record.ParryModifier = parryModifierValue(text(12));
    record.SnapShot = text(13);
    record.Reach = text(14);
    record.Accuracy = text(15);
    record.HalfDamage = text(16);
    record.MaxRange = text(17);
    record.RateOfFire = text(18);
    record.Shots = text(19);
    record.MinimumStrengthRequired = text(20);
    record.RecoilPenalty = text(21);
    record.Covers = text(22);
    record.RelatedSkillCode = number(23);
    record.ThrowingSkillCode = number(24);
    record.Description = text(25);
    record.ItemType = number(26);
    record.Category = number(27);
    record.MALF = text(28);
}

} // namespace

// Codes with no possession row are simply absent from the result.
QHash<int, double> CatalogLookups::PossessionWeights(const QSet<int>& codes) const {
    QHash<int, double> weights;
    // No codes, no query: a character without possessions needs no open setting (a failed start shows none).
    if (codes.isEmpty())
        return weights;
    forPossessionRows(db(), codes, QStringLiteral("\"Weight\""), [&weights](const QSqlQuery& row) {
        weights.insert(FieldValue::intOf(row.value(0)), row.value(1).toDouble());
    });
    return weights;
}

QHash<int, CatalogLookups::PossessionHeading> CatalogLookups::PossessionHeadings(const QSet<int>& codes) const {
    QHash<int, PossessionHeading> headings;
    if (codes.isEmpty())
        return headings;
    forPossessionRows(
        db(), codes, QStringLiteral("\"Name\", \"ItemType\", \"Cost\", \"Weight\""), [&](const QSqlQuery& row) {
            // The heading takes Name, ItemType, Cost and Weight in the order of the selected
            // columns.
            headings.insert(FieldValue::intOf(row.value(0)),
                            {row.value(1).toString(), FieldValue::intOf(row.value(2)),
                             FieldValue::currencyFromUnits(row.value(3).toLongLong()), row.value(4).toDouble()});
        });
    return headings;
}

// A code with no row resets the record to its default and shows an error box. The caller still
// gets a filled-in record.
void CatalogLookups::LoadPossession(int code, PossessionRecord& record) const {
    const QHash<int, PossessionRecord> records = LoadPossessions({code});
    const auto found = records.constFind(code);
    if (found == records.cend()) {
        record = PossessionRecord();
        reportError(QStringLiteral("Could not find possession with code ") + QString::number(code));
        return;
    }
    record = *found;
}

// Only codes that have a row appear in the result. The queries after the first ask only for what
// those rows name.
QHash<int, PossessionRecord> CatalogLookups::LoadPossessions(const QSet<int>& codes) const {
    QHash<int, PossessionRecord> records;
    if (codes.isEmpty())
        return records;
    records.reserve(codes.size());
    Database& database = db();
    // The queries of all the tables in one read of the file: it is locked and checked once, not for each query.
    Transaction reading(database);
    forPossessionRows(database, codes, possessionColumns, [&records](const QSqlQuery& row) {
        readPossessionRow(row, records[FieldValue::intOf(row.value(0))]);
    });
    // When nothing was found, the name and source queries are skipped and the read is still
    // committed.
    if (records.isEmpty()) {
        reading.commit();
        return records;
    }

    // The names and sources of all records, one query per table.
    QSet<int> skillCodes;
    QSet<int> categoryCodes;
    for (const PossessionRecord& record : std::as_const(records)) {
        // Related and throwing skills share one set, so a skill named by many records is read only
        // once.
        skillCodes << record.RelatedSkillCode << record.ThrowingSkillCode;
        categoryCodes << record.Category;
    }
    QHash<int, QString> skillNames;
    forRowsOfCodes(
        database, QStringLiteral("skills"), QStringLiteral("Code"), skillCodes, QStringLiteral("\"Name\""), QString(),
        [&](const QSqlQuery& row) { skillNames.insert(FieldValue::intOf(row.value(0)), row.value(1).toString()); });
    struct Category {
        QVariant type;
        QString name;
    };
    QHash<int, Category> categories;
    forRowsOfCodes(database, QStringLiteral("possessioncategories"), QStringLiteral("Code"), categoryCodes,
                   QStringLiteral("\"Type\", \"Name\""), QString(), [&](const QSqlQuery& row) {
                       categories.insert(FieldValue::intOf(row.value(0)), {row.value(1), row.value(2).toString()});
                   });
    // Sources are asked only for the records that were found. The ORDER BY on the source rows'
    // Code keeps each record's lines in catalog order.
    QHash<int, QList<SourceLine>> sources;
    const QList<int> found = records.keys();
    forRowsOfCodes(database, QStringLiteral("possessionsources"), QStringLiteral("PossessionCode"),
                   QSet<int>(found.cbegin(), found.cend()), QStringLiteral("\"SourceCode\", \"SourcePage\""),
                   QStringLiteral("\"Code\""), [&](const QSqlQuery& row) {
                       sources[FieldValue::intOf(row.value(0))].append({FieldValue::intOf(row.value(1)), row.value(2)});
                   });

    for (PossessionRecord& record : records) {
        // A skill code with no row, including the one a record leaves unset, gives kUnknownName.
        record.RelatedSkillName = skillNames.value(record.RelatedSkillCode, kUnknownName);
        record.ThrowingSkillName = skillNames.value(record.ThrowingSkillCode, kUnknownName);
        record.SourcesText = sourcesTextOf(lists, sources.value(record.Code));
        // The category counts only when it is one of the item's type.
        const auto category = categories.constFind(record.Category);
        // Example: category 5 has Type 2 while the item's ItemType is 1, so CategoryName becomes
        // kUnknownName. A category with a null Type never matches.
        const bool sameType =
            category != categories.cend() && !category->type.isNull() && category->type.toInt() == record.ItemType;
        record.CategoryName = sameType ? category->name : kUnknownName;
    }
    reading.commit();
    return records;
}

// Every asked code gets an entry. It counts as found only when its row exists, and only found
// codes get their sources read.
QHash<int, CatalogLookups::EntryText> CatalogLookups::readEntryTexts(bool skills, const QSet<int>& codes) const {
    QHash<int, EntryText> texts;
    if (codes.isEmpty())
        return texts;
    texts.reserve(codes.size());
    for (int code : codes)
        texts.insert(code, EntryText());
    const QString table = skills ? QStringLiteral("skills") : QStringLiteral("advdisad");
    const QString sourcesTable = skills ? QStringLiteral("skillsources") : QStringLiteral("advdisadsources");
    const QString ownerField = skills ? QStringLiteral("SkillCode") : QStringLiteral("AdvDisadCode");
    Database& database = db();
    QSet<int> found;
    found.reserve(codes.size());
    // As the one-row query, the first row of a code counts.
    forRowsOfCodes(database, table, QStringLiteral("Code"), codes, QStringLiteral("\"Description\""), QString(),
                   [&](const QSqlQuery& row) {
                       const int code = FieldValue::intOf(row.value(0));
                       EntryText& text = texts[code];
                       // A repeated code keeps its first row and ignores the later ones.
                       if (text.found)
                           return;
                       found.insert(code);
                       text.found = true;
                       text.description = row.value(1).toString();
                   });
    QHash<int, QList<SourceLine>> lines;
    forRowsOfCodes(database, sourcesTable, ownerField, found, QStringLiteral("\"SourceCode\", \"SourcePage\""),
                   QStringLiteral("\"Code\""), [&lines](const QSqlQuery& row) {
                       lines[FieldValue::intOf(row.value(0))].append({FieldValue::intOf(row.value(1)), row.value(2)});
                   });
    // A found code with no source rows gets an empty sources text.
    for (int code : std::as_const(found))
        texts[code].sources = sourcesTextOf(lists, lines.value(code));
    return texts;
}

void CatalogLookups::HoldEntryTexts(const QSet<int>& skillCodes, const QSet<int>& advDisadCodes) const {
    // The new hold replaces the old one even when both sets are empty. An empty hold sends every
    // lookup back to one-row queries.
    auto held = std::make_unique<HeldTexts>();
    if (!skillCodes.isEmpty() || !advDisadCodes.isEmpty()) {
        // The queries of all the tables in one read of the file, as LoadPossessions reads.
        Transaction reading(db());
        held->skills = readEntryTexts(true, skillCodes);
        held->advDisads = readEntryTexts(false, advDisadCodes);
        reading.commit();
    }
    // heldTexts changes only after both reads have finished, so a read that fails by throwing
    // leaves the earlier hold in place.
    heldTexts = std::move(held);
}

void CatalogLookups::ReleaseEntryTexts() const {
    heldTexts.reset();
}

// Gives nullptr when nothing is held or the code was not asked for. The pointer holds until the
// hold is replaced or released.
const CatalogLookups::EntryText* CatalogLookups::heldText(bool skill, int code) const {
    if (!heldTexts)
        return nullptr;
    const QHash<int, EntryText>& texts = skill ? heldTexts->skills : heldTexts->advDisads;
    const auto found = texts.constFind(code);
    return found == texts.cend() ? nullptr : &*found;
}
