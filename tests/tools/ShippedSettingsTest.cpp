// The settings the build laid out in the program folder, seeded into a fresh data folder as a first start does, and
// opened through the data module.
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/SettingSelection.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/AttributeCostTables.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/CsvReader.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Pairs a setting's display name with the folder name it lives under; both come straight from one
// row of the seeded list's Settings table.
struct ShippedSetting {
    QString name;
    QString directory;
};

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to another missing or empty file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects the first column of every row as a 64-bit integer; because the result is a set, row
// order and repeats are lost.
QSet<qint64> codes(const Database& db, const QString& sql) {
    QSet<qint64> result;
    QSqlQuery q = db.select(sql);
    while (q.next())
        result << q.value(0).toLongLong();
    return result;
}

// Sorting first makes equal sets always render the same text, e.g. {7, 2, 10} gives "2, 7, 10"; an
// empty set gives "", which is what the reference test expects.
QString joined(const QSet<qint64>& values) {
    QList<qint64> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (qint64 v : sorted)
        texts << QString::number(v);
    return texts.join(", ");
}

// Each test gets a new temporary data folder, seeded in SetUp, and a FakeServices instance whose
// recorded calls the tests inspect and clear.
class ShippedSettings : public ::testing::Test {
protected:
    // Seeding runs before every test, so each one starts from the state of a first start rather
    // than from what an earlier test left behind.
    void SetUp() override { AppPaths::seedSettings(home.path()); }

    // The settings as laid out under the program folder, which seeding copies from; the trailing
    // slash lets callers append relative paths directly.
    static QString builtSettings() { return AppPaths::programFolder() + "Settings/"; }
    // Folder of the CSV text under the build-defined QIRO_DATA_FOLDER, with one subfolder per
    // setting directory and one file per table.
    static QString textFolder() { return QStringLiteral(QIRO_DATA_FOLDER "/settings/"); }

    // The rows of the seeded settings list.
    static QList<ShippedSetting> settings() {
        // The list is opened afresh on each call; ordering by setting_id is why the list test can
        // expect Default at index 0.
        Database list(SettingBuilder::settingsListPath());
        QSqlQuery q = list.select("SELECT name, directory FROM Settings ORDER BY setting_id");
        QList<ShippedSetting> result;
        while (q.next())
            result << ShippedSetting{q.value(0).toString(), q.value(1).toString()};
        return result;
    }
    // Opens the database file inside the seeded folder that SettingBuilder gives for the directory
    // name; the caller owns the returned handle.
    static std::unique_ptr<Database> open(const ShippedSetting& setting) {
        return std::make_unique<Database>(Database::settingFilePath(SettingBuilder::settingFolder(setting.directory)));
    }

    TempDataFolder home;
    FakeServices services;
};

TEST_F(ShippedSettings, AFirstStartCopiesThemIntoTheDataFolderOnce) {
    QStringList built;
    // Walks files only, recursing into each setting's subfolder, so relative paths come out like
    // "Default/setting.db".
    QDirIterator it(builtSettings(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        built << QDir(builtSettings()).relativeFilePath(it.next());
    // Without these two checks, an empty build folder would let the loop below pass with nothing
    // compared.
    ASSERT_TRUE(built.contains("Settings.DAT"));
    ASSERT_TRUE(built.contains("Default/setting.db"));
    for (const QString& file : built) {
        SCOPED_TRACE(file.toStdString());
        const QString copy = home.file("Settings/" + file);
        // A byte-for-byte comparison; since readFile yields empty on failure, a missing copy
        // passes only if the built file is also unreadable or empty.
        EXPECT_TRUE(readFile(copy) == readFile(builtSettings() + file));
        // Beyond matching bytes, each copy must carry the owner's write permission.
        EXPECT_TRUE(QFileInfo(copy).permissions().testFlag(QFile::WriteOwner));
    }

    // A data folder that has its settings is not seeded again: a removed setting stays removed.
    ASSERT_TRUE(QDir(home.file("Settings/Default")).removeRecursively());
    // Seeding again must notice the existing Settings folder and leave the removed Default folder
    // absent.
    AppPaths::seedSettings(home.path());
    EXPECT_FALSE(QFileInfo::exists(home.file("Settings/Default")));
}

TEST_F(ShippedSettings, TheListHoldsDefaultAndOneMoreEachWithItsTables) {
    const QList<ShippedSetting> list = settings();
    // Exactly two rows, with Default first because settings() orders by setting_id.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, "Default");
    EXPECT_EQ(list[0].directory, "Default");
    for (const ShippedSetting& setting : list) {
        SCOPED_TRACE(setting.name.toStdString());
        EXPECT_TRUE(QFileInfo::exists(Database::settingFilePath(SettingBuilder::settingFolder(setting.directory))));
        // A NULL description also converts to an empty string, so it fails the check just as an
        // empty one does.
        Database list(SettingBuilder::settingsListPath());
        EXPECT_FALSE(
            list.scalar("SELECT description FROM Settings WHERE name = ?", {setting.name}).toString().isEmpty());
    }
}

TEST_F(ShippedSettings, TheDataModuleOpensEachWithoutAMessage) {
    for (const ShippedSetting& setting : settings()) {
        SCOPED_TRACE(setting.name.toStdString());
        // Clearing the recorded calls makes the messages and the splash count below belong only to
        // this setting's start.
        services.calls.clear();
        // The setting is chosen before the data module is built, and the checks below expect the
        // constructor to have opened it.
        SettingBuilder().startWith(setting.name);
        TDM1 dm;
        EXPECT_EQ(services.messages(), QStringList());
        EXPECT_FALSE(dm.DatabaseOpenFailed);
        // The constructor must report exactly 33 splash steps, so adding or removing a startup
        // step changes this number.
        EXPECT_EQ(services.count("splashStep"), 33);
        EXPECT_EQ(CurrentSettingDirectory, setting.directory);
        EXPECT_EQ(dm.settingFolder(), SettingSelection::settingFolder(setting.directory));
        // Beyond the global CurrentSettingDirectory and the folder, the possessions table must
        // have loaded rows.
        EXPECT_FALSE(dm.tblPossessions->isEmpty());
        // The reference lists hold every catalog row.
        const auto rows = [&dm](const char* table) {
            // Counts raw table rows so each in-memory list can be compared with its table; the
            // name is spliced into the SQL, so only literal table names are passed.
            return dm.dbQIRO().scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt();
        };
        // Checking for more than zero first keeps an empty table and an empty list from passing
        // the equality together; sources has only the equality, so zero sources passes.
        EXPECT_GT(dm.Skills().Count(), 0);
        EXPECT_EQ(dm.Skills().Count(), rows("skills"));
        EXPECT_GT(dm.AdvDisads().Count(), 0);
        EXPECT_EQ(dm.AdvDisads().Count(), rows("advdisad"));
        EXPECT_EQ(dm.Sources().Count(), rows("sources"));

        // The derived CategorySort of the catalog rows is what the record events would have written.
        for (const auto& [table, names] :
             {std::pair{"skills", &dm.SkillCategoryNames()}, std::pair{"advdisad", &dm.AdvDisadCategoryNames()}}) {
            // For every catalog row, CategorySort must equal the sort value that the category-name
            // list gives for its CategoryCode, and a failure names the row.
            QSqlQuery q = dm.dbQIRO().select(QString("SELECT Name, CategoryCode, CategorySort FROM %1").arg(table));
            while (q.next())
                EXPECT_EQ(q.value(2).toInt(), names->sortValue(q.value(1).toInt()))
                    << q.value(0).toString().toStdString();
        }
    }
}

// Imported MAKECHAR quirk lines are stored as this advantage, one point off each.
TEST_F(ShippedSettings, DefaultHoldsTheQuirksAdvantage) {
    SettingBuilder().startWith("Default");
    TDM1 dm;
    // The assertion treats a negative code as "not found".
    const int code = dm.FindAdvDisadCode("Quirks", false);
    ASSERT_GE(code, 0);
    QSqlQuery q = dm.dbQIRO().select("SELECT InitCost, MultiLevel, CostPerLevel, UseComplexCosts FROM advdisad "
                                     "WHERE Code = ?",
                                     {code});
    ASSERT_TRUE(q.next());
    // The columns in select order give a flat cost of -1, no multiple levels, zero per level and
    // no complex costs.
    EXPECT_EQ(q.value(0).toInt(), -1);
    EXPECT_FALSE(q.value(1).toBool());
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_FALSE(q.value(3).toBool());
}

TEST_F(ShippedSettings, CostFilesRiseWithEveryLevelFromZeroAtTen) {
    // The tables must be filled from the shipped cost files before they are read.
    LoadAttributeCostTables();
    struct Table {
        const char* name;
        const float* costs;
        int size;
        float slope;
    };
    // The enhanced ST table has its own size constant, while the four attributes share one.
    const Table tables[] = {{"ST", CostTableST.data(), AttributeCostTableSize, CostSlopeST},
                            {"DX", CostTableDX.data(), AttributeCostTableSize, CostSlopeDX},
                            {"IQ", CostTableIQ.data(), AttributeCostTableSize, CostSlopeIQ},
                            {"HT", CostTableHT.data(), AttributeCostTableSize, CostSlopeHT},
                            {"EnhST", CostTableEnhST.data(), EnhancedSTCostTableSize, CostSlopeEnhST}};
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        // Index i holds level i + 1, as the failure message prints, so costs[9] is level 10 and
        // must be exactly zero.
        EXPECT_EQ(t.costs[9], 0.0f);
        // Each level must cost strictly more than the one below it, from the first entry to the
        // last.
        for (int i = 1; i < t.size; ++i)
            EXPECT_LT(t.costs[i - 1], t.costs[i]) << "level " << i + 1;
        EXPECT_GT(t.slope, 0.0f);
    }
}

// Every row of the text is in the built setting with its code, and the only other rows are those the upgrade adds
// after the counters the creation set.
TEST_F(ShippedSettings, HoldEveryRowOfTheTextWithItsCodeAndTheCreationsCounters) {
    for (const ShippedSetting& setting : settings()) {
        SCOPED_TRACE(setting.name.toStdString());
        const auto db = open(setting);
        for (const TableDef& def : SchemaRegistry::settingTables()) {
            // A table with no autoincrement field has no codes to compare, so it is skipped.
            const FieldDef* code = def.autoIncField();
            if (!code)
                continue;
            SCOPED_TRACE(def.name.toStdString());
            QSet<qint64> written;
            // A missing CSV reads as empty: no header is found, written stays empty, and the table
            // may then hold no rows at or below lastAutoInc.
            const QString text =
                QString::fromUtf8(readFile(textFolder() + setting.directory + "/" + def.name + ".csv"));
            CsvReader reader(text);
            QStringList cells;
            // The first record is the header, where the code column is found by name; every later
            // record adds its code.
            if (reader.readRecord(cells)) {
                const int column = cells.indexOf(code->name);
                ASSERT_GE(column, 0);
                while (reader.readRecord(cells))
                    written << cells[column].toLongLong();
            }
            const QString table = SqlSyntax::quote(def.name);
            const QString field = SqlSyntax::quote(code->name);
            // Rows with codes up to lastAutoInc must match the text exactly, no more and no fewer.
            const QSet<qint64> below =
                codes(*db, QString("SELECT %1 FROM %2 WHERE %1 <= %3").arg(field, table).arg(def.lastAutoInc));
            EXPECT_EQ(joined(below), joined(written));
            // Rows above the creation counter are the ones the upgrade added.
            const qint64 above =
                db->scalar(QString("SELECT count(*) FROM %1 WHERE %2 > %3").arg(table, field).arg(def.lastAutoInc))
                    .toLongLong();
            // The sequence must equal the counter plus the added rows, e.g. 120 + 2 = 122, as when
            // each added row took the next code.
            EXPECT_EQ(db->sequenceValue(def.name), def.lastAutoInc + above);
        }
    }
}

TEST_F(ShippedSettings, TheUpgradeAddedBlockParryAndTheParryGroupOfStaffFencingAndKarate) {
    const auto db = open({"Default", "Default"});
    // The creation counters from the registry split the rows the creation wrote from those added
    // afterwards.
    const qint64 userValues = SchemaRegistry::get("uservalues").lastAutoInc;
    const qint64 groups = SchemaRegistry::get("skillgroups").lastAutoInc;
    const qint64 members = SchemaRegistry::get("skillgroupsitems").lastAutoInc;
    // Ordering by code means Block must have been added before Parry, and each added value must
    // have a non-empty CALC.
    QSqlQuery q = db->select("SELECT Name, CALC FROM uservalues WHERE Code > ? ORDER BY Code", {userValues});
    QStringList added;
    while (q.next()) {
        added << q.value(0).toString();
        EXPECT_FALSE(q.value(1).toString().isEmpty()) << added.last().toStdString();
    }
    EXPECT_EQ(added, (QStringList{"Block", "Parry"}));
    EXPECT_EQ(db->scalar("SELECT Description FROM skillgroups WHERE Code > ?", {groups}), "Parry_2_3");
    // Joins the added members to their group and skill, keeping only the Parry_2_3 group, and
    // sorts the result by skill name.
    q = db->select("SELECT s.Name FROM skillgroupsitems i JOIN skillgroups g ON g.Code = i.GroupCode "
                   "JOIN skills s ON s.Code = i.SkillCode WHERE g.Description = 'Parry_2_3' AND i.Code > ? "
                   "ORDER BY s.Name",
                   {members});
    QStringList skills;
    while (q.next())
        skills << q.value(0).toString();
    EXPECT_EQ(skills, (QStringList{"Fencing", "Karate", "Staff"}));
}

TEST_F(ShippedSettings, EveryCodeARowNamesExists) {
    struct Reference {
        const char* table;
        const char* column;
        const char* target; // rows of this table ...
        const char* where;  // ... that pass this condition
        bool noneAllowed;   // -1 names nothing
    };
    // Each entry requires that table.column hold a Code of target that passes where; "1" means no
    // filter, and pcinfo.RaceCode points back into pcinfo at race rows only.
    const Reference references[] = {
        {"skills", "CategoryCode", "skillcategories", "1", false},
        {"advdisad", "CategoryCode", "advdisadcategories", "1", false},
        {"quirks", "CategoryCode", "quirkcategories", "1", false},
        {"possessions", "Category", "possessioncategories", "1", false},
        {"possessions", "ItemType", "possessiontypes", "1", false},
        {"possessioncategories", "Type", "possessiontypes", "1", false},
        {"possessions", "RelatedSkillCode", "skills", "1", true},
        {"possessions", "ThrowingSkillCode", "skills", "1", true},
        {"skillsources", "SkillCode", "skills", "1", false},
        {"skillsources", "SourceCode", "sources", "1", false},
        {"advdisadsources", "AdvDisadCode", "advdisad", "1", false},
        {"advdisadsources", "SourceCode", "sources", "1", false},
        {"possessionsources", "PossessionCode", "possessions", "1", false},
        {"possessionsources", "SourceCode", "sources", "1", false},
        {"enhancementslimitations", "SourceCode", "sources", "1", false},
        {"skillgroupsitems", "GroupCode", "skillgroups", "1", false},
        {"skillgroupsitems", "SkillCode", "skills", "1", false},
        {"advdisadgroupsitems", "GroupCode", "advdisadgroups", "1", false},
        {"advdisadgroupsitems", "AdvDisadCode", "advdisad", "1", false},
        {"pcskills", "PCcode", "pcinfo", "1", false},
        {"pcskills", "SkillCode", "skills", "1", false},
        {"pcadvdisad", "PCcode", "pcinfo", "1", false},
        {"pcadvdisad", "AdvDisadCode", "advdisad", "1", false},
        {"pcpossessions", "PCcode", "pcinfo", "1", false},
        {"pcpossessions", "PossessionCode", "possessions", "1", false},
        {"pcquirks", "PCcode", "pcinfo", "1", false},
        {"pctemplateinfo", "PCcode", "pcinfo", "UseAsTemplate = 1", false},
        {"pcinfo", "RaceCode", "pcinfo", "UseAsRace = 1", true},
    };
    for (const ShippedSetting& setting : settings()) {
        SCOPED_TRACE(setting.name.toStdString());
        const auto db = open(setting);
        for (const Reference& r : references) {
            SCOPED_TRACE(std::string(r.table) + "." + r.column);
            // Selects the offending values: NULL, or not among the target codes; with noneAllowed,
            // the -1 exclusion goes inside the parentheses, e.g. "... OR (RelatedSkillCode NOT IN
            // (SELECT Code FROM skills WHERE 1) AND RelatedSkillCode <> -1)", so NULL still fails.
            const QString sql =
                QString("SELECT %2 FROM %1 WHERE %2 IS NULL OR (%2 NOT IN (SELECT Code FROM %3 WHERE %4)")
                    .arg(r.table, r.column, r.target, r.where) +
                (r.noneAllowed ? QString(" AND %1 <> -1)").arg(r.column) : QString(")"));
            // Joining puts every failing code into the message; an empty string means no row names
            // a missing code.
            EXPECT_EQ(joined(codes(*db, sql)), "");
        }
    }
}

TEST_F(ShippedSettings, EveryRowKeepsTheBuildTime) {
    // The macro is parsed as an ISO date and formatted as FieldValue writes dates, so it compares
    // as text with the stored values.
    const QString buildTime =
        FieldValue::dateTimeText(QDateTime::fromString(QStringLiteral(QIRO_SETTINGS_BUILD_TIME), Qt::ISODate));
    for (const ShippedSetting& setting : settings()) {
        SCOPED_TRACE(setting.name.toStdString());
        const auto db = open(setting);
        for (const TableDef& def : SchemaRegistry::settingTables()) {
            if (!def.field("LastModified"))
                continue;
            const QString table = SqlSyntax::quote(def.name);
            // IS NOT treats NULL as different, so a row with no LastModified is counted as well.
            EXPECT_EQ(db->scalar("SELECT count(*) FROM " + table + " WHERE LastModified IS NOT ?", {buildTime}).toInt(),
                      0)
                << def.name.toStdString();
        }
    }
}

} // namespace

TEST_F(ShippedSettings, TheSourceAbbreviationsNameEveryShippedSourceOnce) {
    const QByteArray bytes = readFile(AppPaths::programFolder() + "Abbrevs.List");
    ASSERT_FALSE(bytes.isEmpty());
    // The whole file uses CRLF line ends, so it must end with one.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList meanings;
    QSet<QString> abbreviations;
    // Splitting on LF leaves each line with its CR, which chopped(1) removes; the empty piece
    // after the final LF is skipped.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        const QString text = QString::fromUtf8(line).chopped(1);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(line.endsWith('\r'));
        const qsizetype equals = text.indexOf(u'=');
        // A position above zero means each line must have a non-empty abbreviation before the '='.
        ASSERT_GT(equals, 0);
        // Abbreviations are compared upper-cased, so two that differ only in case count as
        // duplicates.
        EXPECT_FALSE(abbreviations.contains(text.left(equals).toUpper()));
        abbreviations << text.left(equals).toUpper();
        meanings << text.mid(equals + 1);
    }
    for (const ShippedSetting& setting : settings()) {
        SCOPED_TRACE(setting.name.toStdString());
        QSqlQuery q = open(setting)->select("SELECT Name FROM sources");
        while (q.next())
            EXPECT_EQ(meanings.count(q.value(0).toString()), 1) << q.value(0).toString().toStdString();
    }
}
