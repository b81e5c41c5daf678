/*
 * Finds, lists, removes and redirects the rows of other tables that refer to one catalog row, each
 * kind of reference described by a TCheckTableInfo check. checksOf picks the checks for a
 * catalog's main table, and the constructor checks each named field against the schema so later
 * passes can splice quoted names into SQL while the codes stay bound. listing reads the references
 * through a left join to their owner rows. removeAll and replaceAll rewrite them check by check
 * through update or mergeCharacterEntries, and every check ends with requireEmptied, which throws
 * while any reference to the old code survives. mergesOf predicts, without writing, how many
 * characters replaceAll would leave with one merged entry.
 */
#include "datastore/CatalogReferences.h"

#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>

namespace {

// Field names resolved through requireField or TableDef::field, so the SQL always uses the
// spelling the schema stores rather than these literals.
const QString kCode = QStringLiteral("Code");
const QString kLastModified = QStringLiteral("LastModified");
const QString kCategoryCode = QStringLiteral("CategoryCode");
const QString kCategorySort = QStringLiteral("CategorySort");

// Returns the schema's definition of the field, or throws DatabaseError naming both field and
// table when the table lacks it; column relies on this, so every name spliced into SQL has passed
// the schema.
const FieldDef& requireField(const TableDef& table, const QString& field) {
    const FieldDef* f = table.field(field);
    if (!f)
        throw DatabaseError(QStringLiteral("Field '%1' not found in table '%2'").arg(field, table.name));
    return *f;
}

// Quotes the field's schema name for splicing into SQL; throws through requireField when the field
// is absent.
QString column(const TableDef& table, const QString& field) {
    return SqlSyntax::quote(requireField(table, field).name);
}

// A character's entries of catalog rows: two rows of one character are the same entry when they name the same catalog
// row and, where sameText is given, hold the same text in it; summed is the field that adds up when two become one.
struct CharacterEntry {
    // Referring table, matched case-insensitively against the check's Table.
    const char* table;
    // Field that must hold equal text, NULL counting as empty text, for two rows to be one entry;
    // nullptr when the catalog code and the character alone decide.
    const char* sameText;
    // Field whose values add up when a moved row merges into a kept one; nullptr when the moved
    // row is simply dropped.
    const char* summed;
    // What a NULL summed field counts as: for possessions a NULL quantity on the kept row plus
    // quantity 3 on the moved row stores 1 + 3 = 4.
    double summedWhenNull;
};

// Returns the description for a check whose owner table is pcinfo and whose table is one of the
// three listed, else nullptr, and replaceAll then moves that check's rows with a plain update. The
// array is static, so the returned pointer stays valid after the call.
const CharacterEntry* characterEntryOf(const TCheckTableInfo& check) {
    static const CharacterEntry entries[] = {
        {"pcskills", nullptr, nullptr, 0},
        {"pcadvdisad", "Description", nullptr, 0},
        // A possession without a quantity counts as one, as the character reads it.
        {"pcpossessions", nullptr, "Quantity", 1},
    };
    if (check.OwnerTable.compare(QLatin1String("pcinfo"), Qt::CaseInsensitive) != 0)
        return nullptr;
    for (const CharacterEntry& entry : entries)
        if (check.Table.compare(QLatin1String(entry.table), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

// The SQL condition that row `other` is the same entry of the same character as row `row` (both aliases), apart
// from the catalog code.
QString sameEntryCondition(const TableDef& table, const TCheckTableInfo& check, const CharacterEntry& entry,
                           const QString& row, const QString& other) {
    // Builds, for pcskills, k.PCcode = r.PCcode with quoted names; for pcadvdisad it also compares
    // Description. The catalog code itself is left for the caller's query to compare.
    const QString owner = column(table, check.OwnerField);
    QString condition = other + "." + owner + " = " + row + "." + owner;
    if (entry.sameText) {
        const QString text = column(table, QString::fromLatin1(entry.sameText));
        // COALESCE turns NULL into empty text, so two NULL descriptions match; a plain =
        // comparison never matches NULL to NULL.
        condition += QStringLiteral(" AND COALESCE(%1.%3, '') = COALESCE(%2.%3, '')").arg(other, row, text);
    }
    return condition;
}

} // namespace

// Maps a catalog's main table, compared in lower case, to the checks of the tables whose rows
// refer to its rows. The entries flagged true are catalog rows themselves (a skill's category, a
// possession's skill), whose field is cleared instead of the row being deleted. Any other table
// gets an empty list, so the resulting object lists nothing and its passes change nothing.
QList<TCheckTableInfo> CatalogReferences::checksOf(const QString& mainTable) {
    const QString player = QStringLiteral("Player Character: ");
    const QString table = mainTable.toLower();
    if (table == QLatin1String("sources"))
        return {
            {QStringLiteral("Skills: "), "skillsources", "SourceCode", "SkillCode", "skills", "Name", false},
            {QStringLiteral("Adv/Disad: "), "advdisadsources", "SourceCode", "AdvDisadCode", "advdisad", "Name", false},
            {QStringLiteral("Possessions: "), "possessionsources", "SourceCode", "PossessionCode", "possessions",
             "Name", false}};
    if (table == QLatin1String("advdisadcategories"))
        return {{QStringLiteral("Adv/Disad: "), "advdisad", "CategoryCode", "Code", "advdisad", "Name", true}};
    if (table == QLatin1String("advdisad"))
        return {{player, "pcadvdisad", "AdvDisadCode", "PCcode", "pcinfo", "Name", false}};
    // Possessions appear twice, once per field, because a possession can name a skill through
    // RelatedSkillCode or ThrowingSkillCode; each is listed, cleared and moved on its own.
    if (table == QLatin1String("skills"))
        return {
            {player, "pcskills", "SkillCode", "PCcode", "pcinfo", "Name", false},
            {QStringLiteral("Skill Group: "), "skillgroupsitems", "SkillCode", "GroupCode", "skillgroups",
             "Description", false},
            {QStringLiteral("Possession: "), "possessions", "RelatedSkillCode", "Code", "possessions", "Name", true},
            {QStringLiteral("Possession: "), "possessions", "ThrowingSkillCode", "Code", "possessions", "Name", true}};
    if (table == QLatin1String("skillcategories"))
        return {{QStringLiteral("Skills: "), "skills", "CategoryCode", "Code", "skills", "Name", true}};
    if (table == QLatin1String("possessions"))
        return {{player, "pcpossessions", "PossessionCode", "PCcode", "pcinfo", "Name", false}};
    // The field is Category rather than CategoryCode, so update writes no CategorySort when these
    // possessions are cleared or moved.
    if (table == QLatin1String("possessioncategories"))
        return {{QStringLiteral("Possessions: "), "possessions", "Category", "Code", "possessions", "Name", true}};
    return {};
}

// Validates every check before any pass runs: the referring table's code field and owner field,
// and the owner table's Code and name fields, which listing joins and reads.
CatalogReferences::CatalogReferences(TDM1& dataModule, const QList<TCheckTableInfo>& list)
    : dm(dataModule), checks(list) {
    for (const TCheckTableInfo& check : checks) {
        const TableDef& referring = SchemaRegistry::get(check.Table);
        const TableDef& owner = SchemaRegistry::get(check.OwnerTable);
        requireField(referring, check.FieldName);
        requireField(referring, check.OwnerField);
        requireField(owner, kCode);
        requireField(owner, check.OwnerNameField);
    }
}

// One query per check, so lines are grouped by check in checksOf order and, within a check, by
// rowid. The left join keeps references whose owner row is gone; a NULL owner Code marks them,
// e.g. a pcskills row with PCcode 7 and no pcinfo row 7 yields "Player Character: code (7) not
// found in ref. table".
QStringList CatalogReferences::listing(int code) const {
    Database& db = dm.dbQIRO();
    QStringList lines;
    for (const TCheckTableInfo& check : checks) {
        const TableDef& referring = SchemaRegistry::get(check.Table);
        const TableDef& owner = SchemaRegistry::get(check.OwnerTable);
        const QString sql =
            QStringLiteral("SELECT r.%1, o.%2, o.%3 FROM %4 AS r LEFT JOIN %5 AS o ON o.%3 = r.%1 "
                           "WHERE r.%6 = ? ORDER BY r.rowid")
                .arg(column(referring, check.OwnerField), column(owner, check.OwnerNameField), column(owner, kCode),
                     SqlSyntax::quote(db.storedTableName(referring.name)),
                     SqlSyntax::quote(db.storedTableName(owner.name)), column(referring, check.FieldName));
        QSqlQuery rows = db.select(sql, {code});
        while (rows.next()) {
            if (rows.value(2).isNull())
                lines << check.Caption + QStringLiteral("code (") + rows.value(0).toString() +
                             QStringLiteral(") not found in ref. table");
            else
                lines << check.Caption + rows.value(1).toString();
        }
    }
    return lines;
}

// Sets the check's field to newValue (NULL when clearing) on every row holding code, in one
// statement. Placeholders are bound in the order the SET clause is built: newValue, then the
// LastModified time when the table has that field, then the CategorySort value, and last code for
// the WHERE clause.
void CatalogReferences::update(const TCheckTableInfo& check, int code, const QVariant& newValue) const {
    Database& db = dm.dbQIRO();
    const TableDef& referring = SchemaRegistry::get(check.Table);
    QString assignments = column(referring, check.FieldName) + QStringLiteral(" = ?");
    QVariantList values{newValue};
    if (const FieldDef* stamp = referring.field(kLastModified)) {
        assignments += QStringLiteral(", ") + SqlSyntax::quote(stamp->name) + QStringLiteral(" = ?");
        values << FieldValue::toStorage(*stamp, QDateTime::currentDateTime());
    }
    // A catalog row of another category sorts with that category, as its post would have set.
    const CategoryNameList* names = nullptr;
    // Only a CategoryCode field on skills or advdisad, with CategorySort present, gets a sort
    // value; any other check leaves names null and CategorySort untouched.
    if (check.FieldName.compare(kCategoryCode, Qt::CaseInsensitive) == 0 && referring.field(kCategorySort)) {
        if (referring.name.compare(QLatin1String("skills"), Qt::CaseInsensitive) == 0)
            names = &dm.SkillCategoryNames();
        else if (referring.name.compare(QLatin1String("advdisad"), Qt::CaseInsensitive) == 0)
            names = &dm.AdvDisadCategoryNames();
    }
    if (names) {
        assignments += QStringLiteral(", ") + column(referring, kCategorySort) + QStringLiteral(" = ?");
        // A cleared category stores kUnlisted; a moved one stores the sort value from the data
        // module's category list in memory, not read from the database.
        values << (newValue.isNull() ? CategoryNameList::kUnlisted : names->sortValue(newValue.toInt()));
    }
    values << code;
    db.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(SqlSyntax::quote(db.storedTableName(referring.name)), assignments, column(referring, check.FieldName)),
        values);
}

// Counts the rows of the check's table still holding code and throws DatabaseError with that
// count, e.g. "2 rows of table 'pcskills' still refer to code 5", when any remain.
void CatalogReferences::requireEmptied(const TCheckTableInfo& check, int code) const {
    Database& db = dm.dbQIRO();
    const TableDef& referring = SchemaRegistry::get(check.Table);
    const QVariant left =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                      .arg(SqlSyntax::quote(db.storedTableName(referring.name)), column(referring, check.FieldName)),
                  {code});
    if (left.toInt() != 0)
        throw DatabaseError(QStringLiteral("%1 rows of table '%2' still refer to code %3")
                                .arg(left.toInt())
                                .arg(referring.name)
                                .arg(code));
}

// ClearOnly checks set the field to NULL through update, so LastModified and CategorySort follow;
// other checks delete the referring rows. Each check is verified right after its own statement, so
// a failure throws before later checks run.
void CatalogReferences::removeAll(int code) const {
    Database& db = dm.dbQIRO();
    for (const TCheckTableInfo& check : checks) {
        const TableDef& referring = SchemaRegistry::get(check.Table);
        if (check.ClearOnly)
            update(check, code, QVariant());
        else
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                        .arg(SqlSyntax::quote(db.storedTableName(referring.name)), column(referring, check.FieldName)),
                    {code});
        requireEmptied(check, code);
    }
}

// Equal codes are rejected with DatabaseError before any table is touched. Character-entry checks
// merge row by row; every other check, ClearOnly ones included, is a single update to newCode.
void CatalogReferences::replaceAll(int code, int newCode) const {
    if (newCode == code)
        throw DatabaseError(QStringLiteral("A row cannot replace itself"));
    for (const TCheckTableInfo& check : checks) {
        if (characterEntryOf(check))
            mergeCharacterEntries(check, code, newCode);
        else
            update(check, code, newCode);
        requireEmptied(check, code);
    }
}

// Collects the rowids holding code, then for each looks for the lowest-rowid row of the same
// character and entry already holding newCode. Without one, the row is moved to newCode; with one,
// the summed field is added into that kept row and the moved row is deleted. E.g. possession rows
// A (code 3, quantity 2) and B (code 8, quantity NULL) of one character: replacing 3 by 8 sets B
// to 1 + 2 = 3 and deletes A.
void CatalogReferences::mergeCharacterEntries(const TCheckTableInfo& check, int code, int newCode) const {
    Database& db = dm.dbQIRO();
    const CharacterEntry& entry = *characterEntryOf(check);
    const TableDef& referring = SchemaRegistry::get(check.Table);
    const QString table = SqlSyntax::quote(db.storedTableName(referring.name));
    const QString field = column(referring, check.FieldName);
    const FieldDef* stamp = referring.field(kLastModified);
    const QString stampSql = stamp ? QStringLiteral(", ") + SqlSyntax::quote(stamp->name) + QStringLiteral(" = ?")
                                   : QString();
    // Taken once, so every row this pass touches gets the same time.
    const QVariant now = stamp ? FieldValue::toStorage(*stamp, QDateTime::currentDateTime()) : QVariant();
    // Appends the time only when the table has LastModified, then the rowid, matching the
    // placeholders of stampSql followed by WHERE rowid = ?.
    auto withStamp = [&](QVariantList values, const QVariant& rowid) {
        if (stamp)
            values << now;
        values << rowid;
        return values;
    };

    // Row by row, so that a row moved first is the entry a later row of the same character joins.
    QList<qint64> moved;
    // Rowids are read before any write, so rows this pass moves to newCode are not visited again
    // as rows to move.
    QSqlQuery rows = db.select(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid").arg(table, field),
                               {code});
    while (rows.next())
        moved << rows.value(0).toLongLong();
    for (const qint64 rowid : moved) {
        // k includes rows this loop has already moved, so two old rows of one character end as
        // one: the first is moved, the second merges into it.
        const QVariant kept = db.scalar(QStringLiteral("SELECT k.rowid FROM %1 AS k, %1 AS r WHERE r.rowid = ? AND "
                                                       "k.%2 = ? AND %3 ORDER BY k.rowid LIMIT 1")
                                            .arg(table, field, sameEntryCondition(referring, check, entry, "r", "k")),
                                        {rowid, newCode});
        if (kept.isNull()) {
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ?%3 WHERE rowid = ?").arg(table, field, stampSql),
                    withStamp({newCode}, rowid));
            continue;
        }
        if (entry.summed) {
            const QString summed = column(referring, QString::fromLatin1(entry.summed));
            db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, ?) + COALESCE((SELECT r.%2 FROM %1 AS r WHERE "
                                   "r.rowid = ?), ?)%3 WHERE rowid = ?")
                        .arg(table, summed, stampSql),
                    withStamp({entry.summedWhenNull, rowid, entry.summedWhenNull}, kept));
        }
        // Runs whether or not anything was summed, so after a merge the character holds only the
        // kept entry.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {rowid});
    }
}

// Writes nothing. For each character-entry check it selects the distinct owners of rows holding
// code that would find a kept row: one already holding newCode, or an earlier-rowid row holding
// code that replaceAll moves first. Owners go into one set across checks, so a character merging
// both skills and possessions counts once; equal codes count nothing.
CatalogReferences::Merges CatalogReferences::mergesOf(int code, int newCode) const {
    Database& db = dm.dbQIRO();
    Merges merges;
    QSet<QString> characters;
    for (const TCheckTableInfo& check : checks) {
        const CharacterEntry* entry = characterEntryOf(check);
        if (!entry || newCode == code)
            continue;
        const TableDef& referring = SchemaRegistry::get(check.Table);
        const QString table = SqlSyntax::quote(db.storedTableName(referring.name));
        const QString field = column(referring, check.FieldName);
        // A moved row joins an entry held before, or one moved before it.
        QSqlQuery rows = db.select(
            QStringLiteral("SELECT DISTINCT r.%1 FROM %2 AS r WHERE r.%3 = ? AND EXISTS (SELECT 1 FROM %2 AS k WHERE "
                           "(k.%3 = ? OR (k.%3 = ? AND k.rowid < r.rowid)) AND %4)")
                .arg(column(referring, check.OwnerField), table, field,
                     sameEntryCondition(referring, check, *entry, "r", "k")),
            {code, newCode, code});
        while (rows.next()) {
            characters.insert(rows.value(0).toString());
            if (entry->summed)
                merges.quantitiesAdded = true;
        }
    }
    merges.characters = int(characters.size());
    return merges;
}

// Distinct referring tables in check order, compared case-insensitively; the skills checks give
// pcskills, skillgroupsitems and possessions, possessions once although two checks name it.
QStringList CatalogReferences::tables() const {
    QStringList names;
    for (const TCheckTableInfo& check : checks)
        if (!names.contains(check.Table, Qt::CaseInsensitive))
            names << check.Table;
    return names;
}
