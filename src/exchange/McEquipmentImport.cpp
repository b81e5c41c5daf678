/*
 * Writes the checked MAKECHAR equipment items into the possessions catalog. add first loads the
 * code of every stored category, keyed by type and name, and the key of every stored possession.
 * It then prepares one INSERT for categories and one for possessions through BoundInsert. Each
 * item is checked against those keys and written in its own nested transaction. The caches are
 * updated only after that commit, so they hold only rows that stayed.
 */
#include "exchange/McEquipmentImport.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "datastore/text/Clipper.h"
#include "exchange/ProgressSink.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

const QString kPossessions = QStringLiteral("possessions");
const QString kCategories = QStringLiteral("possessioncategories");

// An INSERT of these fields into the stored table, and the values of a row converted as each field stores them.
struct BoundInsert {
    // The schema definition of the table; its field definitions give both the column spelling and
    // the storage conversion.
    const TableDef& def;
    QStringList fields;
    QSqlQuery query;

    BoundInsert(Database& db, const QString& table, const QStringList& fieldNames)
        : def(SchemaRegistry::get(table)), fields(fieldNames) {
        QStringList columns;
        for (const QString& field : fields)
            columns << SqlSyntax::quote(def.field(field)->name);
        query = db.prepare(QStringLiteral("INSERT INTO ") + SqlSyntax::quote(db.storedTableName(def.name)) +
                           QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                           QStringLiteral(")"));
    }

    // values must hold one entry per field, in the constructor's order; each is converted by its
    // field's definition before binding, and the new row's code comes back from lastInsertId.
    qint64 insert(const QVariantList& values) {
        QVariantList stored;
        for (qsizetype i = 0; i < fields.size(); ++i)
            stored << FieldValue::toStorage(*def.field(fields[i]), values[i]);
        Database::execPrepared(query, stored);
        return query.lastInsertId().toLongLong();
    }
};

// The type and the name joined by a separator character, so type 1 and "Sword" give "1\x1fSword";
// matching is exact, so "sword" is a different key.
QString key(int type, const QString& name) {
    return QString::number(type) + u'\x1f' + name;
}

} // namespace

QString McEquipmentImport::categoryNameOf(const TMcEquipment& item) {
    const QString name = Trim(item.categoryName);
    if (!name.isEmpty())
        return name;
    const QString type = Trim(item.typeText);
    // Without a category name, weapons, shields, armour and items with no type text share
    // "Miscellaneous"; any other type text becomes its own category, e.g. "Gear" files under
    // "Gear".
    if (type.isEmpty() || type == QLatin1String("Weapons") || type == QLatin1String("Shield") ||
        type == QLatin1String("Armor"))
        return QStringLiteral("Miscellaneous");
    return type;
}

McEquipmentImport::Result McEquipmentImport::add(Database& db, const QList<McEquipmentReader::Item>& items,
                                                 const QList<bool>& checked, const QString& techLevel,
                                                 ProgressSink& progress, const Refused& refused) {
    Result result;
    // What the catalog holds: categories by type and name, possessions by item type and name (exact).
    QHash<QString, qint64> categories;
    QSqlQuery stored = db.select(QStringLiteral("SELECT \"Code\", \"Type\", \"Name\" FROM ") +
                                 SqlSyntax::quote(db.storedTableName(kCategories)));
    while (stored.next())
        categories.insert(key(stored.value(1).toInt(), stored.value(2).toString()), stored.value(0).toLongLong());
    QSet<QString> possessions;
    stored = db.select(QStringLiteral("SELECT \"ItemType\", \"Name\" FROM ") +
                       SqlSyntax::quote(db.storedTableName(kPossessions)));
    while (stored.next())
        possessions.insert(key(stored.value(0).toInt(), stored.value(1).toString()));

    BoundInsert addCategory(db, kCategories, {"Type", "Name", "LastModified"});
    BoundInsert addPossession(db, kPossessions,
                              {"Name", "ItemType", "Category", "TechLevel", "Cost", "Weight", "PD", "DR", "SnapShot",
                               "Accuracy", "MaxRange", "RecoilPenalty", "RateOfFire", "HalfDamage", "DmgType", "Covers",
                               "Description", "LastModified"});
    const QDateTime now = QDateTime::currentDateTime();

    // Progress counts every item, checked or not, so the bar reaches its maximum.
    progress.setMaximum(int(items.size()));
    Transaction transaction(db);
    for (qsizetype i = 0; i < items.size(); ++i) {
        progress.step();
        // checked.value gives false past the end of the list, so an item with no flag is passed
        // over.
        if (!checked.value(i))
            continue;
        const TMcEquipment& item = items[i].equipment;
        const int type = McEquipmentReader::McPossessionType(item.typeText);
        const QString name = Trim(item.name);
        // The set also gains each item added in this run, so a second item of the same type and
        // name in the list counts as skipped.
        if (possessions.contains(key(type, name))) {
            ++result.skipped;
            continue;
        }
        const QString categoryName = categoryNameOf(item);
        const QString categoryKey = key(type, categoryName);
        // This row's transaction covers the category insert too, so a refused possession takes
        // back a category it created.
        Transaction row(db);
        try {
            bool newCategory = false;
            qint64 category = categories.value(categoryKey, -1);
            if (category < 0) {
                category = addCategory.insert({type, categoryName, now});
                newCategory = true;
            }
            addPossession.insert({name, type, category, techLevel, item.cost, item.weight, Trim(item.pd), Trim(item.dr),
                                  Trim(item.snapShot), Trim(item.accuracy), Trim(item.maxRange),
                                  Trim(item.recoilPenalty), Trim(item.rateOfFire), Trim(item.halfDamage),
                                  Trim(item.damageTypes), Trim(item.covers), Trim(item.description), now});
            row.commit();
            // The category cache is filled only after the row commits; filling it earlier would
            // let later items use a category code that a rollback removed.
            if (newCategory) {
                categories.insert(categoryKey, category);
                ++result.categoriesAdded;
            }
            possessions.insert(key(type, name));
            ++result.added;
        } catch (const DatabaseError& error) {
            row.rollback();
            ++result.refused;
            // The callback is told after the rollback and gets the trimmed name.
            refused(name, error.message());
        }
    }
    transaction.commit();
    return result;
}
