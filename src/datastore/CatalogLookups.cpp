/*
 * Runs read-only catalog queries through the Database handed out by the DatabaseSource. Table and
 * field names are formatted into the SQL, while every outside value is bound. Name lookups ORDER
 * BY "Code" LIMIT 1, so among duplicate names the lowest code wins. Group and source texts combine
 * query rows with entries from CatalogLists. A mutable RowCache, stamped with the lists' load
 * generation, keeps group membership and category names between calls and is thrown away when that
 * generation changes. LoadPossession fills a record from one row and then adds names and sources
 * through the other lookups.
 */
#include "datastore/CatalogLookups.h"

#include "datastore/CatalogLists.h"
#include "datastore/Database.h"
#include "datastore/FieldValue.h"
#include "datastore/PossessionRecord.h"
#include "datastore/Services.h"
#include "datastore/TAdvDisad.h"
#include "datastore/TSkill.h"
#include "datastore/UDFs.h"

#include <QSqlQuery>
#include <limits>

// Table and field names below are constants of this file; outside text only ever reaches a query as a bound value.

namespace {

// The catalog text of a parry modifier as a 16-bit number: an integer text gives its value, anything else 0.
int parryModifierValue(const QString& text) {
    // Non-integer text and integers outside the 16-bit range both yield 0: "40000" gives 0, "-2"
    // gives -2.
    if (!IsIntegerText(text))
        return 0;
    const int value = StrToIntOrZero(text);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 0;
    return value;
}

void reportError(const QString& text) {
    Services::instance().messageBox(text, Services::MessageKind::Error, Services::Button::Ok);
}

} // namespace

// lists is held by reference, so the CatalogLists must outlive this object.
CatalogLookups::CatalogLookups(DatabaseSource database, const CatalogLists& catalogLists)
    : connection(std::move(database)), lists(catalogLists) {}

// NOCASE compares names without regard to ASCII letter case. A null scalar, meaning no matching
// row, becomes kNotFound.
int CatalogLookups::findCodeIgnoringCase(const QString& table, const QString& name) const {
    const QVariant code =
        db().scalar(QStringLiteral("SELECT \"Code\" FROM \"%1\" WHERE \"Name\" = ? COLLATE NOCASE ORDER BY \"Code\" "
                                   "LIMIT 1")
                        .arg(table),
                    {name});
    return code.isNull() ? kNotFound : code.toInt();
}

int CatalogLookups::FindAdvDisadCode(const QString& name, bool report) const {
    const int code = findCodeIgnoringCase(QStringLiteral("advdisad"), name);
    // The error box appears only on a miss, and only when asked for.
    if (code == kNotFound && report)
        reportError(QStringLiteral("Internal error: could not find Adv/Disad/Quirk code for [") + name + u']');
    return code;
}

int CatalogLookups::FindSkillCode(const QString& name, bool report) const {
    int code = findCodeIgnoringCase(QStringLiteral("skills"), name);
    // The plain name is tried first, so "Guns" finds a skill named "Guns" if there is one and only
    // otherwise "Guns/TL".
    if (code == kNotFound)
        code = findCodeIgnoringCase(QStringLiteral("skills"), name + QStringLiteral("/TL"));
    if (code == kNotFound && report)
        reportError(QStringLiteral("Could not find Skill code for [") + name + u']');
    return code;
}

// Both bound values are the same name, and the lowest code among exact matches is returned.
int CatalogLookups::FindPossessionCode(const QString& name) const {
    // The case-blind comparison lets the name index narrow the search; the exact one decides.
    const QVariant code =
        db().scalar(QStringLiteral("SELECT \"Code\" FROM \"possessions\" WHERE \"Name\" = ? COLLATE "
                                   "NOCASE AND \"Name\" = ? COLLATE BINARY ORDER BY \"Code\" LIMIT 1"),
                    {name, name});
    return code.isNull() ? kNotFound : code.toInt();
}

QString CatalogLookups::nameByCode(const QString& table, int code, const QString& missing) const {
    QSqlQuery row = db().select(QStringLiteral("SELECT \"Name\" FROM \"%1\" WHERE \"Code\" = ?").arg(table), {code});
    // The next() result tells a missing row apart from an empty name.
    return row.next() ? row.value(0).toString() : missing;
}

QString CatalogLookups::GetSkillName(int code) const {
    return nameByCode(QStringLiteral("skills"), code, kUnknownName);
}

QString CatalogLookups::GetQuirkName(int code) const {
    return nameByCode(QStringLiteral("quirks"), code, kUnknownName);
}

// Both code and item type must match, so a code that exists only under another type gives
// kUnknownName.
QString CatalogLookups::GetPossessionCategoryName(int code, int itemType) const {
    QSqlQuery row =
        db().select(QStringLiteral("SELECT \"Name\" FROM \"possessioncategories\" WHERE \"Code\" = ? AND \"Type\" = ?"),
                    {code, itemType});
    return row.next() ? row.value(0).toString() : kUnknownName;
}

// The group description is matched case-blind, and the lowest code wins.
int CatalogLookups::groupCode(const QString& groupTable, const QString& description) const {
    const QVariant code = db().scalar(QStringLiteral("SELECT \"Code\" FROM \"%1\" WHERE \"Description\" = ? COLLATE "
                                                     "NOCASE ORDER BY \"Code\" LIMIT 1")
                                          .arg(groupTable),
                                      {description});
    return code.isNull() ? kNotFound : code.toInt();
}

// A missing group returns an empty list without querying the items table. Members come in the
// items table's code order, and nameOf is called once per member.
QList<NamedCode> CatalogLookups::groupMembers(const QString& groupTable, const QString& itemsTable,
                                              const QString& memberField, const QString& groupDescription,
                                              const std::function<QString(int)>& nameOf) const {
    QList<NamedCode> members;
    const int group = groupCode(groupTable, groupDescription);
    if (group == kNotFound)
        return members;
    QSqlQuery row = db().select(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"GroupCode\" = ? ORDER BY \"Code\"")
                                    .arg(memberField, itemsTable),
                                {group});
    while (row.next()) {
        const int member = row.value(0).toInt();
        members.append({nameOf(member), member});
    }
    return members;
}

QList<NamedCode> CatalogLookups::GetSkillGroupSkills(const QString& groupDescription) const {
    return groupMembers(QStringLiteral("skillgroups"), QStringLiteral("skillgroupsitems"), QStringLiteral("SkillCode"),
                        groupDescription, [this](int code) { return lists.GetSkill(QString::number(code))->Name; });
}

QList<NamedCode> CatalogLookups::GetAdvDisadGroupItems(const QString& groupDescription) const {
    return groupMembers(QStringLiteral("advdisadgroups"), QStringLiteral("advdisadgroupsitems"),
                        QStringLiteral("AdvDisadCode"), groupDescription,
                        [this](int code) { return lists.GetAdvDisad(QString::number(code))->Name; });
}

// Like possessions, the category name must match exactly, letter case included.
QList<NamedCode> CatalogLookups::GetSkillsInCategory(const QString& categoryName) const {
    QList<NamedCode> skills;
    const QVariant category =
        db().scalar(QStringLiteral("SELECT \"Code\" FROM \"skillcategories\" WHERE \"Name\" = ? COLLATE NOCASE AND "
                                   "\"Name\" = ? COLLATE BINARY ORDER BY \"Code\" LIMIT 1"),
                    {categoryName, categoryName});
    if (category.isNull())
        return skills;
    QSqlQuery row = db().select(
        QStringLiteral("SELECT \"Name\", \"Code\" FROM \"skills\" WHERE \"CategoryCode\" = ? ORDER BY \"Code\""),
        {category});
    while (row.next())
        skills.append({row.value(0).toString(), row.value(1).toInt()});
    return skills;
}

CatalogLookups::RowCache& CatalogLookups::cache() const {
    // Any change of the lists' load generation discards every cached row at once, then the new
    // generation is stored.
    if (rowCache.generation != lists.LoadGeneration()) {
        rowCache = RowCache();
        rowCache.generation = lists.LoadGeneration();
    }
    return rowCache;
}

QString CatalogLookups::CategoryName(const TAdvDisad& entry) const {
    QHash<int, QString>& names = cache().advDisadCategoryNames;
    // A miss is cached too, stored as kUnknownCategory, so a missing category row is not queried
    // again until the next reload.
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

QString CatalogLookups::textOfRow(const QString& table, const QString& field, int code) const {
    // A missing row gives a null scalar, which toString turns into empty text.
    return db()
        .scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"Code\" = ?").arg(field, table), {code})
        .toString();
}

QString CatalogLookups::DescriptionText(const TAdvDisad& entry) const {
    return textOfRow(QStringLiteral("advdisad"), QStringLiteral("Description"), entry.Code);
}

QString CatalogLookups::DescriptionText(const TSkill& entry) const {
    return textOfRow(QStringLiteral("skills"), QStringLiteral("Description"), entry.Code);
}

bool CatalogLookups::rowExists(const QString& table, int code) const {
    // SELECT 1 returns null exactly when no row has the code.
    return !db().scalar(QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"Code\" = ?").arg(table), {code}).isNull();
}

// Builds "Name (p.N), " for each source row in code order; a null or zero page leaves out the page
// part. An unknown source code adds its own "Unknown source code [n], " piece. For rows (A, 12)
// and (B, 0) the result is "A (p.12), B.".
QString CatalogLookups::sourcesText(const QString& sourcesTable, const QString& ownerField, int ownerCode) const {
    QSqlQuery row = db().select(QStringLiteral("SELECT \"SourceCode\", \"SourcePage\" FROM \"%1\" WHERE \"%2\" = ? "
                                               "ORDER BY \"Code\"")
                                    .arg(sourcesTable, ownerField),
                                {ownerCode});
    QString text;
    while (row.next()) {
        const int sourceCode = row.value(0).toInt();
        const auto source = lists.GetSource(sourceCode);
        if (!source) {
            text += QStringLiteral("Unknown source code [%1], ").arg(sourceCode);
            continue;
        }
        text += source->Name;
        const QVariant page = row.value(1);
        if (!page.isNull() && page.toInt() != 0)
            text += QStringLiteral(" (p.") + page.toString() + u')';
        text += QStringLiteral(", ");
    }
    // The final ", " becomes "."; with no rows the text stays empty.
    if (text.size() > 2 && text.endsWith(QLatin1String(", "))) {
        text.chop(2);
        text += u'.';
    }
    return text;
}

QString CatalogLookups::entrySourcesText(const QString& table, const QString& sourcesTable, const QString& ownerField,
                                         int code) const {
    // The entry's row is checked first, so a missing entry gives the error text rather than an
    // empty sources text.
    if (!rowExists(table, code))
        return QStringLiteral("<<error: skill code %1 not found!>>").arg(code);
    return sourcesText(sourcesTable, ownerField, code);
}

QString CatalogLookups::SourcesText(const TAdvDisad& entry) const {
    return entrySourcesText(QStringLiteral("advdisad"), QStringLiteral("advdisadsources"),
                            QStringLiteral("AdvDisadCode"), entry.Code);
}

QString CatalogLookups::SourcesText(const TSkill& entry) const {
    return entrySourcesText(QStringLiteral("skills"), QStringLiteral("skillsources"), QStringLiteral("SkillCode"),
                            entry.Code);
}

QString CatalogLookups::PossessionSourcesText(int possessionCode) const {
    return sourcesText(QStringLiteral("possessionsources"), QStringLiteral("PossessionCode"), possessionCode);
}

bool CatalogLookups::InGroup(const TSkill& entry, const QString& groupDescription) const {
    RowCache& rows = cache();
    // The group code is cached per description as asked, including kNotFound, so a missing group
    // costs one query per cache generation.
    auto code = rows.skillGroupCodes.constFind(groupDescription);
    if (code == rows.skillGroupCodes.cend())
        code =
            rows.skillGroupCodes.insert(groupDescription, groupCode(QStringLiteral("skillgroups"), groupDescription));
    if (*code == kNotFound)
        return false;
    auto members = rows.skillGroupMembers.constFind(*code);
    // A group's members are read once into a set, so later membership checks need no query.
    if (members == rows.skillGroupMembers.cend()) {
        QSet<int> skills;
        QSqlQuery row =
            db().select(QStringLiteral("SELECT \"SkillCode\" FROM \"skillgroupsitems\" WHERE \"GroupCode\" = ?"),
                        {QVariant(*code)});
        while (row.next())
            skills.insert(row.value(0).toInt());
        members = rows.skillGroupMembers.insert(*code, skills);
    }
    return members->contains(entry.Code);
}

bool CatalogLookups::PossessionExists(int code) const {
    return rowExists(QStringLiteral("possessions"), code);
}

QHash<int, double> CatalogLookups::PossessionWeights(const QSet<int>& codes) const {
    // Bound values per statement, well below the engine's limit.
    constexpr qsizetype chunkSize = 500;
    // The set's iteration order does not matter here because the results go into a hash.
    const QList<int> all(codes.cbegin(), codes.cend());
    QHash<int, double> weights;
    // For 1200 codes this runs three queries, of 500, 500 and 200 codes, each with one "?" per
    // code.
    for (qsizetype start = 0; start < all.size(); start += chunkSize) {
        const QList<int> chunk = all.mid(start, chunkSize);
        QVariantList values;
        for (int code : chunk)
            values << code;
        QStringList placeholders(chunk.size(), QStringLiteral("?"));
        QSqlQuery rows =
            db().select(QStringLiteral("SELECT \"Code\", \"Weight\" FROM \"possessions\" WHERE \"Code\" IN (") +
                            placeholders.join(u',') + u')',
                        values);
        while (rows.next())
            weights.insert(rows.value(0).toInt(), rows.value(1).toDouble());
    }
    return weights;
}

void CatalogLookups::LoadPossession(int code, PossessionRecord& record) const {
    // The record is reset before the query, so a miss leaves a default record behind.
    record = PossessionRecord();
    QSqlQuery row = db().select(
        QStringLiteral("SELECT \"Code\", \"Name\", \"TechLevel\", \"LegalityClass\", \"Cost\", \"CostPerShot\", "
                       "\"Weight\", \"PD\", \"PD vs Impaling\", \"DR\", \"DR vs Impaling\", \"DmgType\", "
                       "\"ParryModifier\", \"SnapShot\", \"Reach\", \"Accuracy\", \"HalfDamage\", \"MaxRange\", "
                       "\"RateOfFire\", \"Shots\", \"MinimumStrengthRequired\", \"RecoilPenalty\", \"Covers\", "
                       "\"RelatedSkillCode\", \"ThrowingSkillCode\", \"Description\", \"ItemType\", \"Category\", "
                       "\"MALF\" FROM \"possessions\" WHERE \"Code\" = ?"),
        {code});
    if (!row.next()) {
        reportError(QStringLiteral("Could not find possession with code ") + QString::number(code));
        return;
    }
    // The column numbers below follow the order of the SELECT list, so a column added to the query
    // must also be added here at its index.
    auto text = [&row](int column) { return row.value(column).toString(); };
    auto number = [&row](int column) { return row.value(column).toInt(); };
    record.Code = number(0);
    record.Name = text(1);
    record.TechLevel = text(2);
    record.LegalityClass = text(3);
    // Cost is stored as whole currency units and converted by FieldValue.
    record.Cost = FieldValue::currencyFromUnits(row.value(4).toLongLong());
    record.CostPerShot = text(5);
    record.Weight = row.value(6).toDouble();
    record.PD = number(7);
    record.PDvsImpaling = number(8);
    record.DR = number(9);
    record.DRvsImpaling = number(10);
    record.DmgType = text(11);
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
    // finish releases the active query before the lookups below run queries of their own.
    row.finish();

    // A skill code that is not in the catalog yields kUnknownName for the related or throwing
    // skill.
    record.RelatedSkillName = GetSkillName(record.RelatedSkillCode);
    record.ThrowingSkillName = GetSkillName(record.ThrowingSkillCode);
    record.SourcesText = PossessionSourcesText(record.Code);
    record.CategoryName = GetPossessionCategoryName(record.Category, record.ItemType);
}
