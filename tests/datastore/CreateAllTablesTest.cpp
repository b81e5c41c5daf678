/*
 * Checks CreateAllTables and CreateSettingsList against the SchemaRegistry definitions. The
 * fixture's setting folder holds a freshly created database, and each test reads back its columns,
 * indexes, counters and seeded rows through Database. Running the routine again on a full or
 * partial folder must add only the missing tables, and a failure must keep the tables already
 * made. Tests that rerun it first release their Database with db.reset() and open a new one
 * afterward.
 */
#include "datastore/sql/CreateAllTables.h"
#include "SettingFixture.h"
#include "TempDataFolder.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/TableCursor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Puts name, kind as a number, size and required flag on one line, so a mismatch shows every
// property at once.
QString describe(const FieldDef& f) {
    return QStringLiteral("%1 kind=%2 size=%3 required=%4").arg(f.name).arg(int(f.kind)).arg(f.size).arg(f.required);
}

// Stored and expected indexes are both described with the registry's field list, so only the
// index's own flags can differ.
QString describe(const IndexDef& i, const QList<FieldDef>& fields) {
    // Only text fields carry a case rule; an index over numbers compares the same either way.
    bool hasText = false;
    for (const QString& name : i.fields)
        for (const FieldDef& f : fields)
            if (f.name == name && isTextKind(f.kind))
                hasText = true;
    return QStringLiteral("%1(%2) unique=%3 caseSensitive=%4")
        .arg(i.name, i.fields.join(';'))
        .arg(i.unique)
        .arg(hasText && i.caseSensitive);
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

using CreateAllTablesTest = SettingFixture;

TEST_F(CreateAllTablesTest, CreatesTheTwentySevenTablesWithTheirColumnsAndIndexes) {
    QStringList expectedNames;
    for (const TableDef& def : SchemaRegistry::settingTables())
        expectedNames << def.name;
    // The registry count is pinned, so a table added to or dropped from the registry fails here.
    ASSERT_EQ(expectedNames.size(), 27);
    EXPECT_EQ(db->tableNames(), sorted(expectedNames));

    for (const TableDef& def : SchemaRegistry::settingTables()) {
        SCOPED_TRACE(def.name.toStdString());
        const QList<FieldDef> stored = db->fields(def.name);
        // Fields are compared position by position, so column order counts; indexes are compared
        // as sorted sets.
        ASSERT_EQ(stored.size(), def.fields.size());
        for (int i = 0; i < def.fields.size(); ++i)
            EXPECT_EQ(describe(stored[i]), describe(def.fields[i]));

        QStringList expectedIndexes;
        for (const IndexDef& index : def.indexes)
            expectedIndexes << describe(index, def.fields);
        QStringList storedIndexes;
        for (const IndexDef& index : db->indexes(def.name))
            storedIndexes << describe(index, def.fields);
        EXPECT_EQ(sorted(storedIndexes), sorted(expectedIndexes));
    }
}

TEST_F(CreateAllTablesTest, DeclaredTypesKeepTheirKindsReadable) {
    const QList<FieldDef> possessions = db->fields("possessions");
    const auto find = [&](const QString& name) {
        for (const FieldDef& f : possessions)
            if (f.name == name)
                return f;
        return FieldDef{};
    };
    EXPECT_EQ(find("Code").kind, FieldKind::AutoInc);
    EXPECT_EQ(find("Name").kind, FieldKind::String);
    EXPECT_EQ(find("Name").size, 120);
    // A column name with spaces still maps back to its declared kind.
    EXPECT_EQ(find("PD vs Impaling").kind, FieldKind::Int16);
    EXPECT_EQ(find("Cost").kind, FieldKind::Currency);
    EXPECT_EQ(find("Weight").kind, FieldKind::Float64);
    EXPECT_EQ(find("Description").kind, FieldKind::Memo);
    EXPECT_EQ(find("MALF").size, 20);
    EXPECT_EQ(db->primaryKeyFields("possessiontypes"), QStringList{"Code"});
}

TEST_F(CreateAllTablesTest, CountersContinueAfterTheLastAutoIncrementValue) {
    // Each counter is preset: skills' sequence stands at 1711 (see the partial-folder test), so
    // its first appended row gets 1712.
    for (const auto& [table, nameField, expected] :
         {std::tuple{"skills", "Name", 1712}, {"pcskills", "Description", 45608}, {"uservalues", "Name", 25}}) {
        TableCursor cursor(*db, table);
        cursor.open();
        cursor.append();
        cursor.setValue(nameField, "first");
        cursor.post();
        EXPECT_EQ(cursor.asInt("Code"), expected) << table;
    }
    // These counters are read with no row inserted into advdisad or test.
    EXPECT_EQ(db->sequenceValue("advdisad"), 1262);
    EXPECT_EQ(db->sequenceValue("test"), 10);
}

TEST_F(CreateAllTablesTest, PossessionTypesHoldExactlyTheFourFixedRows) {
    EXPECT_EQ(column("possessiontypes", "Code"), (QVariantList{1, 2, 3, 4}));
    EXPECT_EQ(column("possessiontypes", "Name"), (QVariantList{"Armor", "Weapon", "Shield", "Other"}));
    for (const QVariant& stamp : column("possessiontypes", "LastModified"))
        EXPECT_FALSE(stamp.toString().isEmpty());
    for (const TableDef& def : SchemaRegistry::settingTables())
        if (def.name != "possessiontypes") {
            EXPECT_EQ(db->scalar("SELECT count(*) FROM \"" + def.name + "\"").toInt(), 0) << def.name.toStdString();
        }
}

TEST_F(CreateAllTablesTest, RunningAgainChangesNothing) {
    // The extra skill, the deleted fixed row 4 and the advanced counter must all survive the
    // rerun, so fixed rows are not written back into an existing table.
    insertRows("skills", {"Name"}, {{"Staff"}});
    db->exec("DELETE FROM \"possessiontypes\" WHERE \"Code\" = 4");
    const qint64 counter = db->sequenceValue("skills");
    // Closes this connection so that CreateAllTables can open the file itself.
    db.reset();

    CreateAllTables(settingFolder());

    db = std::make_unique<Database>(Database::settingFilePath(settingFolder()));
    EXPECT_EQ(column("skills", "Name"), QVariantList{"Staff"});
    EXPECT_EQ(column("possessiontypes", "Code"), (QVariantList{1, 2, 3}));
    EXPECT_EQ(db->sequenceValue("skills"), counter);
}

TEST_F(CreateAllTablesTest, APartialFolderGetsOnlyTheMissingTablesEmpty) {
    // An existing table keeps whatever layout and rows it has; the missing ones are created empty.
    db->exec("DROP TABLE \"skills\"");
    db->exec("DROP TABLE \"possessiontypes\"");
    db->exec("DROP TABLE \"sources\"");
    // sources comes back with a layout unlike the registry's and a row of its own, to show that an
    // existing table is not rebuilt.
    db->exec("CREATE TABLE \"sources\" (\"Code\" INTEGER PRIMARY KEY, \"Other\" TEXT)");
    insertRows("sources", {"Other"}, {{"kept"}});
    db.reset();

    CreateAllTables(settingFolder());

    db = std::make_unique<Database>(Database::settingFilePath(settingFolder()));
    EXPECT_EQ(db->tableNames().size(), 27);
    EXPECT_EQ(db->fields("sources").size(), 2);
    EXPECT_EQ(column("sources", "Other"), QVariantList{"kept"});
    EXPECT_EQ(db->scalar("SELECT count(*) FROM \"skills\"").toInt(), 0);
    // The recreated table gets its preset counter again.
    EXPECT_EQ(db->sequenceValue("skills"), 1711);
    EXPECT_EQ(column("possessiontypes", "Code").size(), 4);
}

TEST(CreateAllTables, AnErrorStopsTheRoutineAndKeepsWhatWasCreated) {
    TempDataFolder home;
    const QString folder = home.file("Broken");
    QDir().mkpath(folder);
    {
        // An index name the creation of `skills` needs is taken, so that table fails.
        Database db(Database::settingFilePath(folder), Database::OpenMode::CreateIfMissing);
        db.exec("CREATE TABLE \"other\" (\"x\" TEXT)");
        // Index names are stored as table_index, the same form the case test below queries.
        db.exec("CREATE INDEX \"skills_idxName\" ON \"other\" (\"x\")");
    }
    EXPECT_THROW(CreateAllTables(folder), DatabaseError);

    Database db(Database::settingFilePath(folder));
    EXPECT_TRUE(db.hasTable("skillgroupsitems")); // 21st, before skills
    EXPECT_FALSE(db.hasTable("skills"));          // 22nd, failed and rolled back
    EXPECT_FALSE(db.hasTable("skillsources"));    // 23rd, never reached
}

TEST(CreateAllTables, AMissingFolderIsAnErrorAndNothingIsCreated) {
    TempDataFolder home;
    // The routine throws without creating the folder.
    EXPECT_THROW(CreateAllTables(home.file("Nowhere")), DatabaseError);
    EXPECT_FALSE(QDir(home.file("Nowhere")).exists());
}

TEST_F(CreateAllTablesTest, RequiredFieldsRefuseEmptyValues) {
    TableCursor quirks(*db, "quirks");
    quirks.open();
    quirks.append();
    quirks.setValue("Name", "");
    try {
        quirks.post();
        FAIL() << "an empty required name was stored";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "Field 'Name' must have a value");
    }
    quirks.setValue("Name", "Likes cats");
    quirks.post();

    // An empty table first gets one default row so there is a row to edit. Clearing Code must then
    // fail on post, and cancel drops the edit before the next table.
    for (const QString table : {"pcquirks", "quirkcategories", "quirks"}) {
        TableCursor cursor(*db, table);
        cursor.open();
        if (cursor.isEmpty()) {
            cursor.append();
            cursor.post();
        }
        cursor.edit();
        cursor.clearValue("Code");
        EXPECT_THROW(cursor.post(), DatabaseError) << table.toStdString();
        cursor.cancel();
    }
    // SQLite itself refuses NULL in a NOT NULL column as well.
    EXPECT_THROW(db->exec("INSERT INTO \"quirks\" (\"Name\") VALUES (NULL)"), DatabaseError);
}

TEST_F(CreateAllTablesTest, IndexCaseRules) {
    // tagCODE on quirks is declared both unique and case-sensitive, and the stored index must be
    // unique as well.
    const IndexDef* tagCode = SchemaRegistry::get("quirks").index("tagCODE");
    ASSERT_NE(tagCode, nullptr);
    EXPECT_TRUE(tagCode->unique);
    EXPECT_TRUE(tagCode->caseSensitive);
    bool foundTagCode = false;
    for (const IndexDef& index : db->indexes("quirks"))
        if (index.name == "tagCODE")
            foundTagCode = index.unique;
    EXPECT_TRUE(foundTagCode);

    // Every text column of every other index compares without case.
    for (const TableDef& def : SchemaRegistry::settingTables()) {
        for (const IndexDef& index : def.indexes) {
            if (index.name == "tagCODE")
                continue;
            QSqlQuery q = db->select("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1",
                                     {QVariant(def.name + "_" + index.name)});
            while (q.next()) {
                if (isTextKind(def.field(q.value(0).toString())->kind)) {
                    EXPECT_EQ(q.value(1).toString(), "NOCASE")
                        << def.name.toStdString() << "." << index.name.toStdString();
                }
            }
            // Every index other than tagCODE must be non-unique.
            EXPECT_FALSE(index.unique) << index.name.toStdString();
        }
    }

    // A name differing only in case sorts beside its twin.
    insertRows("quirks", {"Name"}, {{"beta"}, {"Alpha"}, {"alpha"}, {"BETA"}});
    TableCursor cursor(*db, "quirks");
    cursor.setIndexName("tagNAME");
    cursor.open();
    QStringList names;
    for (cursor.first(); !cursor.eof(); cursor.next())
        names << cursor.asString("Name");
    EXPECT_EQ(names, (QStringList{"Alpha", "alpha", "beta", "BETA"}));
}

TEST(CreateSettingsList, CreatesTheSettingsTable) {
    TempDataFolder home;
    QDir().mkpath(home.file("Settings"));
    // The settings list is its own file, Settings.DAT, in the given folder.
    CreateSettingsList(home.file("Settings"));
    Database db(Database::settingsListPath(home.file("Settings")));
    const TableDef& def = SchemaRegistry::settingsTable();
    const QList<FieldDef> stored = db.fields("Settings");
    ASSERT_EQ(stored.size(), def.fields.size());
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_EQ(describe(stored[i]), describe(def.fields[i]));
    EXPECT_TRUE(QFile::exists(home.file("Settings/Settings.DAT")));
}

TEST_F(CreateAllTablesTest, TheSqliteToolReadsTheSetting) {
    const QString tool = QStandardPaths::findExecutable("sqlite3");
    // Where the command-line tool is missing, the test is skipped, not failed.
    if (tool.isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed";
    // Releases this connection before the tool opens the file read-only.
    db.reset();
    QProcess process;
    // The tool prints the integrity result, the number of user tables, the number of indexes made
    // by statements (automatic ones have no sql) and the fixed type names in code order.
    process.start(tool, {"-readonly", Database::settingFilePath(settingFolder()),
                         "PRAGMA integrity_check; SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT "
                         "LIKE 'sqlite%'; SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL; "
                         "SELECT \"Name\" FROM \"possessiontypes\" ORDER BY \"Code\";"});
    ASSERT_TRUE(process.waitForFinished(10000));
    int indexCount = 0;
    // Each registry index is expected as one explicit index in the file.
    for (const TableDef& def : SchemaRegistry::settingTables())
        indexCount += int(def.indexes.size());
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("ok\n27\n%1\nArmor\nWeapon\nShield\nOther").arg(indexCount));
    // A rollback journal: nothing is left beside the data.
    EXPECT_EQ(QDir(settingFolder()).entryList(QDir::Files), QStringList{"setting.db"});
}
