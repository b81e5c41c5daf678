// The shipped settings' catalogs hold texts the sheet, the model and the grimoire read.
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "output/SpellLists.h"
#include "output/TPrintUtility.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Both the damage modes and the reaches are read through this split, so the nth reach part lines
// up with the nth mode.
QStringList splitModes(const QString& text) {
    QStringList parts;
    SplitTextTrim(text, QStringLiteral("|"), parts);
    return parts;
}

// The settings the program ships, by name.
QStringList shippedSettings(const TDM1& dm) {
    // The names come from the settings table of the settings database, looked up under the stored
    // name the schema registry maps its table name to.
    QStringList names;
    const Database& list = dm.dbQIROSettings();
    list.eachRow(
        QStringLiteral("SELECT \"name\" FROM \"%1\"").arg(list.storedTableName(SchemaRegistry::settingsTable().name)),
        {}, [&](const QSqlQuery& row) { names << row.value(0).toString(); });
    return names;
}

} // namespace

// SetUp seeds the shipped settings into the temporary home before TDM1 is constructed, so the data
// module opens the seeded files. home and services are declared before dm, so they are built first
// and outlive it.
class ShippedCatalogs : public ::testing::Test {
protected:
    void SetUp() override {
        AppPaths::seedSettings(home.path());
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        settings = shippedSettings(*dm);
        // At least two settings must be found, so the per-setting loops below cover more than one
        // catalog.
        ASSERT_GE(settings.size(), 2);
    }

    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    QStringList settings;
};

// Every attack mode is "type/amount" (the sheet prints the two in their own columns), the amount a swing or thrust
// or dice with an optional add; every reach is one per mode at most, of close ("C") and yard numbers; every range is
// a number or an attribute with an add, which the model turns into yards short enough for the sheet's column.
TEST_F(ShippedCatalogs, EveryWeaponsDamageReachAndRangeTextsParse) {
    // The pattern is anchored, so every listed type must match whole: "Pi+" matches, "Pi++" does
    // not.
    static const QRegularExpression type(QStringLiteral("^(Cut|Imp|Cr|Pi-|Pi|Pi\\+|Burn|Tox|Fat|Aff)$"));
    // Examples: "sw+2", "thr" and "2d-1" match; "2d+" and "sw+" do not, because an add needs
    // digits.
    static const QRegularExpression amount(QStringLiteral("^(sw|thr|\\d+d)([+-]\\d+)?$"));
    // Examples: "C", "1,2" and "C,1" match; "C,,1" and "C, 1" do not.
    static const QRegularExpression reach(QStringLiteral("^(C|\\d+)(,(C|\\d+))*$"));
    int weapons = 0;
    for (const QString& setting : settings) {
        // Switching the setting folder makes dbQIRO read that setting's catalog for the query
        // below.
        dm->SelectSettingFolder(setting, true);
        TPC pc(*dm);
        // A fixed strength gives ranges written as an attribute with an add a fixed number of
        // yards on every run.
        pc.ST = 10;
        // A row counts as a weapon if its item type is 2 or if it has any non-blank damage type,
        // so a mistyped item with damage is still checked.
        dm->dbQIRO().eachRow(
            QStringLiteral("SELECT \"Name\", \"DmgType\", \"Reach\", \"SnapShot\", \"HalfDamage\", \"MaxRange\" "
                           "FROM \"possessions\" WHERE \"ItemType\" = 2 OR TRIM(COALESCE(\"DmgType\", '')) <> ''"),
            {}, [&](const QSqlQuery& row) {
                ++weapons;
                const QString where = QString(setting + ": " + row.value(0).toString());
                // The trace names the setting and item, so a failing expectation points at the
                // catalog row.
                SCOPED_TRACE(where.toStdString());
                const QStringList modes = splitModes(row.value(1).toString());
                EXPECT_FALSE(modes.isEmpty());
                for (const QString& mode : modes) {
                    // Exactly one slash per mode lets BeforeSlash and AfterSlash split it without
                    // ambiguity.
                    EXPECT_EQ(mode.count(u'/'), 1) << mode.toStdString();
                    EXPECT_TRUE(type.match(TPrintUtility::BeforeSlash(mode).trimmed()).hasMatch())
                        << mode.toStdString();
                    EXPECT_TRUE(amount.match(TPrintUtility::AfterSlash(mode).trimmed()).hasMatch())
                        << mode.toStdString();
                }
                const QString reachText = row.value(2).toString().trimmed();
                // An empty reach gives no parts, rather than one empty part that the reach pattern
                // would reject.
                const QStringList reaches = reachText.isEmpty() ? QStringList() : splitModes(reachText);
                // There may be fewer reaches than modes but not more: two modes with "C|1" pass,
                // while three reach parts would fail.
                EXPECT_LE(reaches.size(), modes.size());
                for (const QString& item : reaches)
                    EXPECT_TRUE(reach.match(item).hasMatch()) << item.toStdString();
                const QString snapShot = row.value(3).toString().trimmed();
                // A snap shot that is filled in and not "0" marks a thrown or shot weapon. Both
                // range columns must then be filled, and both must be empty otherwise.
                const bool thrownOrShot = !snapShot.isEmpty() && snapShot != QLatin1String("0");
                for (int column : {4, 5}) {
                    const QString range = row.value(column).toString().trimmed();
                    EXPECT_EQ(range.isEmpty(), !thrownOrShot) << range.toStdString();
                    if (range.isEmpty())
                        continue;
                    bool number = false;
                    const QString yards = pc.AttributeText(range);
                    // The converted range must be a positive whole number of at most four
                    // characters: "9999" fits the sheet's column, "10000" does not.
                    EXPECT_GT(yards.toInt(&number), 0) << range.toStdString();
                    EXPECT_TRUE(number && yards.size() <= 4) << range.toStdString() << " gives " << yards.toStdString();
                }
            });
    }
    // Requiring more than 20 weapons across all settings keeps the checks above from passing on an
    // empty query.
    EXPECT_GT(weapons, 20);
}

// Every shipped spell fills the grimoire's columns: casting time, duration, energy cost and a book page.
TEST_F(ShippedCatalogs, EverySpellHasItsCastingDataAndABookTheGrimoireLists) {
    int spells = 0;
    for (const QString& setting : settings) {
        dm->SelectSettingFolder(setting, true);
        // Spell rows are those whose category name starts with "SPELL" in any case, so "Spells:
        // Fire" and "spells: Water" both count.
        dm->dbQIRO().eachRow(QStringLiteral("SELECT s.\"Code\", s.\"Name\", s.\"Modifiers\" FROM \"skills\" s JOIN "
                                            "\"skillcategories\" c ON c.\"Code\" = s.\"CategoryCode\" "
                                            "WHERE UPPER(SUBSTR(c.\"Name\", 1, 5)) = 'SPELL'"),
                             {}, [&](const QSqlQuery& row) {
                                 ++spells;
                                 SCOPED_TRACE(QString(setting + ": " + row.value(1).toString()).toStdString());
                                 const QString modifiers = row.value(2).toString();
                                 for (const char* marker : {"T:", "D:", "E:"})
                                     EXPECT_NE(SpellFieldText(QString::fromLatin1(marker), modifiers), " ") << marker;
                                 // A single space is also what SpellPageReference gives when no
                                 // book page is found.
                                 EXPECT_NE(SpellPageReference(*dm, row.value(0).toInt()), " ");
                             });
    }
    EXPECT_GT(spells, 5);
}
