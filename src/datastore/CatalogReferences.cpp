#include "datastore/CatalogReferences.h"

#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

const QString kCode = QStringLiteral("Code");
const QString kLastModified = QStringLiteral("LastModified");
const QString kCategoryCode = QStringLiteral("CategoryCode");
const QString kCategorySort = QStringLiteral("CategorySort");

const FieldDef& requireField(const TableDef& table, const QString& field) {
    const FieldDef* f = table.field(field);
    if (!f)
        throw DatabaseError(QStringLiteral("Field '%1' not found in table '%2'").arg(field, table.name));
    return *f;
}

QString column(const TableDef& table, const QString& field) {
    return SqlSyntax::quote(requireField(table, field).name);
}

} // namespace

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
    if (table == QLatin1String("possessioncategories"))
        return {{QStringLiteral("Possessions: "), "possessions", "Category", "Code", "possessions", "Name", true}};
    return {};
}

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
    if (check.FieldName.compare(kCategoryCode, Qt::CaseInsensitive) == 0 && referring.field(kCategorySort)) {
        if (referring.name.compare(QLatin1String("skills"), Qt::CaseInsensitive) == 0)
            names = &dm.SkillCategoryNames();
        else if (referring.name.compare(QLatin1String("advdisad"), Qt::CaseInsensitive) == 0)
            names = &dm.AdvDisadCategoryNames();
    }
    if (names) {
        assignments += QStringLiteral(", ") + column(referring, kCategorySort) + QStringLiteral(" = ?");
        values << (newValue.isNull() ? CategoryNameList::kUnlisted : names->sortValue(newValue.toInt()));
    }
    values << code;
    db.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(SqlSyntax::quote(db.storedTableName(referring.name)), assignments, column(referring, check.FieldName)),
        values);
}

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

void CatalogReferences::replaceAll(int code, int newCode) const {
    if (newCode == code)
        throw DatabaseError(QStringLiteral("A row cannot replace itself"));
    for (const TCheckTableInfo& check : checks) {
        update(check, code, newCode);
        requireEmptied(check, code);
    }
}

QStringList CatalogReferences::tables() const {
    QStringList names;
    for (const TCheckTableInfo& check : checks)
        if (!names.contains(check.Table, Qt::CaseInsensitive))
            names << check.Table;
    return names;
}
