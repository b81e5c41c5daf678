#include "datastore/sql/Database.h"
#include "SettingFixture.h"
#include "TempDataFolder.h"
#include "datastore/sql/CreateAllTables.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

TEST(Database, OpeningAMissingFileIsAnErrorAndCreatesNothing) {
    TempDataFolder home;
    const QString path = home.file("setting.db");
    // Opening without an open mode must refuse a missing file, and the file must not exist
    // afterwards.
    try {
        Database db(path);
        FAIL() << "a missing database was opened";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("does not exist")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Database, AFileThatIsNotADatabaseIsAnError) {
    TempDataFolder home;
    // 58 is the literal's length, so the whole text is written: the file exists but is not a
    // database.
    home.write("setting.db", QByteArray("this is not a database, just some text that is long enough", 58));
    EXPECT_THROW(Database db(home.file("setting.db")), DatabaseError);
}

TEST(Database, ConnectionsAreIndependentAndUseARollbackJournal) {
    TempDataFolder home;
    Database first(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    Database second(home.file("b.db"), Database::OpenMode::CreateIfMissing);
    first.exec("CREATE TABLE t (x INTEGER)");
    // hasTable matches the name regardless of case, and a table made in one file is absent from
    // the other.
    EXPECT_TRUE(first.hasTable("T"));
    EXPECT_FALSE(second.hasTable("t"));
    EXPECT_EQ(first.scalar("PRAGMA journal_mode").toString(), "delete");
    EXPECT_EQ(first.scalar("PRAGMA foreign_keys").toInt(), 0);
    EXPECT_GT(first.scalar("PRAGMA busy_timeout").toInt(), 0);
}

// A staging file is created when missing and written without a journal file or a sync; a transaction rolled back
// still leaves it as it was.
TEST(Database, AStagingFileIsWrittenUnsyncedWithItsJournalInMemory) {
    TempDataFolder home;
    const QString path = home.file("Skills.DAT");
    Database db(path, Database::OpenMode::Staging);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "memory");
    EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), 0);
    db.exec("CREATE TABLE t (x INTEGER)");
    {
        // The transaction is destroyed without a commit, which must roll the insert back; while it
        // is open no -journal file may appear, since the journal is kept in memory.
        Transaction transaction(db);
        db.exec("INSERT INTO t VALUES (1)");
        EXPECT_FALSE(QFile::exists(path + "-journal"));
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
}

TEST(Database, FailingStatementsRaiseWithTheEnginesMessage) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    try {
        db.exec("SELECT * FROM missing_table");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("missing_table")) << e.message().toStdString();
    }
}

TEST(Database, KeptStatementsReadTheRowsAsTheyAreNow) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    db.exec("CREATE TABLE t (Code INTEGER, Name TEXT)");
    db.exec("INSERT INTO t VALUES (1, 'one'), (2, 'two')");
    const QString byCode = "SELECT Name FROM t WHERE Code = ?";
    // The same statement text is reused with other parameters; a code with no row gives a null
    // value rather than an error.
    EXPECT_EQ(db.scalar(byCode, {1}).toString(), "one");
    EXPECT_TRUE(db.scalar(byCode, {3}).isNull());

    // A row written, a table rebuilt with other columns: the same text reads what is there now.
    db.exec("UPDATE t SET Name = 'uno' WHERE Code = 1");
    EXPECT_EQ(db.scalar(byCode, {1}).toString(), "uno");
    db.exec("DROP TABLE t");
    // With the table dropped the reused text fails, and once the table is rebuilt with Code in
    // another position it reads the new row.
    EXPECT_THROW(db.scalar(byCode, {1}), DatabaseError);
    db.exec("CREATE TABLE t (Extra TEXT, Code INTEGER, Name TEXT)");
    db.exec("INSERT INTO t VALUES ('x', 1, 'eins')");
    EXPECT_EQ(db.scalar(byCode, {1}).toString(), "eins");
}

// The row id, the first field of an index and nothing else find rows; an index made or dropped counts at once.
TEST(Database, RowsAreFoundByTheRowIdAndTheFirstFieldOfAnIndex) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    db.exec("CREATE TABLE t (Code INTEGER PRIMARY KEY, Owner INTEGER, Page INTEGER, Name TEXT)");
    db.exec("CREATE INDEX t_byOwner ON t (Owner, Page)");
    db.exec("CREATE TABLE k (Code VARCHAR(10) PRIMARY KEY, Owner INTEGER)");
    db.exec("CREATE TABLE two (A INTEGER, B INTEGER, PRIMARY KEY (A, B))");
    // An INTEGER PRIMARY KEY finds by row id; an index or primary key counts only for its first
    // field, so Owner and A are found but Page and B are not, and k's text key counts through its
    // primary key.
    const struct {
        const char* table;
        const char* field;
        bool found;
    } cases[] = {
        {"t", "Code", true}, {"T", "code", true},   {"t", "Owner", true}, {"t", "Page", false}, {"t", "Name", false},
        {"k", "Code", true}, {"k", "Owner", false}, {"two", "A", true},   {"two", "B", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.findsRowsBy(c.table, c.field), c.found) << c.table << "." << c.field;

    // Indexes created or dropped after earlier calls change the answer at once.
    db.exec("CREATE INDEX t_byName ON t (Name)");
    EXPECT_TRUE(db.findsRowsBy("t", "Name"));
    db.exec("DROP INDEX t_byOwner");
    EXPECT_FALSE(db.findsRowsBy("t", "Owner"));
    // A table that is not there has no rows to find: its read then says it is missing.
    EXPECT_FALSE(db.findsRowsBy("missing", "Code"));
}

TEST(Database, EachRowInsideEachRowOfTheSameTextKeepsBothPlaces) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    db.exec("CREATE TABLE t (Code INTEGER)");
    db.exec("INSERT INTO t VALUES (1), (2), (3)");
    const QString above = "SELECT Code FROM t WHERE Code > ? ORDER BY Code";
    QStringList pairs;
    // The inner loop runs the same text while the outer one still steps: outer 1 gives 2 and 3,
    // outer 2 gives 3, outer 3 gives nothing, hence three pairs.
    db.eachRow(above, {0}, [&](const QSqlQuery& outer) {
        const int code = outer.value(0).toInt();
        db.eachRow(above, {code},
                   [&](const QSqlQuery& inner) { pairs << QString::number(code) + "<" + inner.value(0).toString(); });
    });
    EXPECT_EQ(pairs, (QStringList{"1<2", "1<3", "2<3"}));
    // A row handler that fails leaves the statement usable for the next call.
    EXPECT_THROW(db.eachRow(above, {0}, [](const QSqlQuery&) { throw DatabaseError("stop"); }), DatabaseError);
    QStringList codes;
    db.eachRow(above, {1}, [&](const QSqlQuery& row) { codes << row.value(0).toString(); });
    EXPECT_EQ(codes, (QStringList{"2", "3"}));
}

using DatabaseSettingTest = SettingFixture;

TEST_F(DatabaseSettingTest, AMissingTableIsAnErrorWhenACursorOpens) {
    db->exec("DROP TABLE \"tips\"");
    TableCursor cursor(*db, "tips");
    // Construction succeeds for the dropped tips table and the failure comes at open, while a name
    // that never existed already fails in the constructor.
    EXPECT_THROW(cursor.open(), DatabaseError);
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_THROW(TableCursor(*db, "no such table"), DatabaseError);
}

TEST_F(DatabaseSettingTest, TableNamesAreFoundWithoutCase) {
    TableCursor cursor(*db, "PCinfo");
    cursor.open();
    // The cursor reports the table's stored name rather than the name it was given, and field
    // names also match regardless of case.
    EXPECT_EQ(cursor.tableName(), "pcinfo");
    EXPECT_TRUE(cursor.hasField("pointtotal"));
}

TEST(Database, ACursorOutlivingItsDatabaseIsClosed) {
    TempDataFolder home;
    QDir().mkpath(home.file("S"));
    auto db = std::make_unique<Database>(home.file("S/x.db"), Database::OpenMode::CreateIfMissing);
    db->exec("CREATE TABLE \"sources\" (\"Code\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" VARCHAR(40))");
    TableCursor cursor(*db, "sources");
    cursor.open();
    // Destroying the database must close the cursor; opening it again then throws instead of
    // reaching the gone connection.
    db.reset();
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_THROW(cursor.open(), DatabaseError);
}

TEST(Database, FolderNamesWithSpacesAndSignsWork) {
    TempDataFolder home;
    // The folder path holds a space and the signs #, ? and %; the tables must still be created in
    // setting.db, the only file the folder then holds.
    const QString folder = home.file("My Settings #1 ?50%/Default");
    ASSERT_TRUE(QDir().mkpath(folder));
    CreateAllTables(folder);
    Database db(Database::settingFilePath(folder));
    EXPECT_TRUE(db.hasTable("skills"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"setting.db"});
}
