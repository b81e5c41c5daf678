/*
 * Gives each test a "Default" setting built by SettingBuilder, with a few skills, advantages and
 * possessions under the FixtureCatalog codes, and opens a TDM1 data module on it. The remaining
 * methods create characters on that module or run SQL through its connection, reached via
 * dm->dbQIRO(), so tests can inspect or alter stored rows directly.
 */
#include "CharacterFixture.h"

#include "QueryRows.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"

#include <QSqlQuery>

// The setting has to exist before TDM1 is built, since the module opens on it.
void CharacterFixture::SetUp() {
    using namespace FixtureCatalog;
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Spells: Fire"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{kBrawling, "Brawling", 1, "PE"},
                  {kGuns, "Guns/TL", 1, "PE"},
                  {kFireball, "Fireball", 2, "MH"},
                  {kBlankSkill, " ", 1, "PE"}})
        .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
        .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                 {{kAcuteHearing, "Acute Hearing", 1, 2, true},
                  {kBeamWeapons, "Beam Weapons/TL", 1, 5, false},
                  {kBadTemper, "Bad Temper", 1, -10, false}})
        .addRows("Default", "possessions", {"Code", "Name", "ItemType"},
                 {{kSword, "Broadsword", 2}, {kRope, "Rope", 4}});
    dm = std::make_unique<TDM1>();
    // The assert stops the test here if the database failed to open, before any test body runs
    // against a broken module.
    ASSERT_FALSE(dm->DatabaseOpenFailed);
}

// Releases the data module at the end of each test, before the fixture's folders and services are
// destroyed.
void CharacterFixture::TearDown() {
    dm.reset();
}

std::unique_ptr<TPC> CharacterFixture::newCharacter(const ModelPreferences& preferences) const {
    return std::make_unique<TPC>(*dm, preferences);
}

QList<QVariantList> CharacterFixture::rowsOf(const QString& table) const {
    // The table name is quoted through SqlSyntax, and ordering by Code keeps the rows in a stable
    // order for before-and-after comparisons.
    QSqlQuery query = dm->dbQIRO().select("SELECT * FROM " + SqlSyntax::quote(table) + " ORDER BY \"Code\"");
    return queryRows(query);
}

QVariantList CharacterFixture::columnOf(const QString& table, const QString& column, int pcCode) const {
    // The table and column names are quoted, and pcCode is bound as a parameter, not spliced into
    // the text.
    QSqlQuery query = dm->dbQIRO().select("SELECT " + SqlSyntax::quote(column) + " FROM " + SqlSyntax::quote(table) +
                                              " WHERE \"PCcode\" = ? ORDER BY \"Code\"",
                                          {pcCode});
    QVariantList values;
    // Collects the first column of every returned row; with no rows the list is empty.
    while (query.next())
        values << query.value(0);
    return values;
}

void CharacterFixture::exec(const QString& sql, const QVariantList& values) const {
    dm->dbQIRO().exec(sql, values);
}

QVariant CharacterFixture::scalar(const QString& sql, const QVariantList& values) const {
    return dm->dbQIRO().scalar(sql, values);
}

void CharacterFixture::insertRows(const QString& table, const QStringList& fields,
                                  const QList<QVariantList>& rows) const {
    dm->dbQIRO().insertRows(table, fields, rows);
}
