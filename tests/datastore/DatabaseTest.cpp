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
    home.write("setting.db", QByteArray("this is not a database, just some text that is long enough", 58));
    EXPECT_THROW(Database db(home.file("setting.db")), DatabaseError);
}

TEST(Database, ConnectionsAreIndependentAndUseARollbackJournal) {
    TempDataFolder home;
    Database first(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    Database second(home.file("b.db"), Database::OpenMode::CreateIfMissing);
    first.exec("CREATE TABLE t (x INTEGER)");
    EXPECT_TRUE(first.hasTable("T"));
    EXPECT_FALSE(second.hasTable("t"));
    EXPECT_EQ(first.scalar("PRAGMA journal_mode").toString(), "delete");
    EXPECT_EQ(first.scalar("PRAGMA foreign_keys").toInt(), 0);
    EXPECT_GT(first.scalar("PRAGMA busy_timeout").toInt(), 0);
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
    EXPECT_EQ(db.scalar(byCode, {1}).toString(), "one");
    EXPECT_TRUE(db.scalar(byCode, {3}).isNull());

    // A row written, a table rebuilt with other columns: the same text reads what is there now.
    db.exec("UPDATE t SET Name = 'uno' WHERE Code = 1");
    EXPECT_EQ(db.scalar(byCode, {1}).toString(), "uno");
    db.exec("DROP TABLE t");
    EXPECT_THROW(db.scalar(byCode, {1}), DatabaseError);
    db.exec("CREATE TABLE t (Extra TEXT, Code INTEGER, Name TEXT)");
    db.exec("INSERT INTO t VALUES ('x', 1, 'eins')");
    EXPECT_EQ(db.scalar(byCode, {1}).toString(), "eins");
}

TEST(Database, EachRowInsideEachRowOfTheSameTextKeepsBothPlaces) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    db.exec("CREATE TABLE t (Code INTEGER)");
    db.exec("INSERT INTO t VALUES (1), (2), (3)");
    const QString above = "SELECT Code FROM t WHERE Code > ? ORDER BY Code";
    QStringList pairs;
    db.eachRow(above, {0}, [&](const QSqlQuery& outer) {
        const int code = outer.value(0).toInt();
        db.eachRow(above, {code}, [&](const QSqlQuery& inner) {
            pairs << QString::number(code) + "<" + inner.value(0).toString();
        });
    });
    EXPECT_EQ(pairs, (QStringList{"1<2", "1<3", "2<3"}));
    // A row handler that fails leaves the statement usable for the next call.
    EXPECT_THROW(db.eachRow(above, {0}, [](const QSqlQuery&) { throw DatabaseError("stop"); }), DatabaseError);
    QStringList codes;
    db.eachRow(above, {1}, [&](const QSqlQuery& row) { codes << row.value(0).toString(); });
    EXPECT_EQ(codes, (QStringList{"2", "3"}));
}

TEST(Database, EachIntegerRowReadsWholeNumbersInOrder) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    db.exec("CREATE TABLE t (Code INTEGER PRIMARY KEY, Skill INTEGER, Page INTEGER, Note TEXT)");
    db.exec("INSERT INTO t VALUES (3, 30, NULL, 'c'), (1, 10, 154, 'a'), (2, 20, '12', 'b'), (4, 10, 5000000000, 'd')");
    QList<QList<qint64>> rows;
    const auto keep = [&](const qint64* columns) { rows.append({columns[0], columns[1], columns[2]}); };
    db.eachIntegerRow("SELECT Code, Skill, Page FROM t ORDER BY Code", {}, keep);
    // A missing value reads as 0, a number stored as text as the number.
    EXPECT_EQ(rows, (QList<QList<qint64>>{{1, 10, 154}, {2, 20, 12}, {3, 30, 0}, {4, 10, 5000000000}}));
    rows.clear();
    db.eachIntegerRow("SELECT Code, Skill, Page FROM t WHERE Skill = ? AND Code > ? ORDER BY Code", {10, 1}, keep);
    EXPECT_EQ(rows, (QList<QList<qint64>>{{4, 10, 5000000000}}));
    // A statement that does not compile, and one that fails while it runs, raise the database's message.
    try {
        db.eachIntegerRow("SELECT Nothing FROM t", {}, keep);
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(QString(error.what()).contains("Nothing")) << error.what();
    }
    EXPECT_THROW(db.eachIntegerRow("SELECT abs(-9223372036854775807 - 1) FROM t", {}, keep), DatabaseError);
    // A row handler that fails leaves the connection usable.
    EXPECT_THROW(db.eachIntegerRow("SELECT Code FROM t", {}, [](const qint64*) { throw DatabaseError("stop"); }),
                 DatabaseError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 4);
}

// eachValueRow gives every column as eachRow's query gives it: the same type, value and nullness, for each kind of
// stored value and for values bound in each form.
TEST(Database, EachValueRowGivesTheValuesOfTheQuery) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    db.exec("CREATE TABLE t (Code INTEGER PRIMARY KEY, Number INTEGER, Real REAL, Text TEXT, Loose, Blob BLOB)");
    db.exec("INSERT INTO t VALUES (1, 154, 2.5, 'Basic', '12', x'00ff41'), "
            "(2, NULL, NULL, NULL, NULL, NULL), (3, -5000000000, 0.1, '', 3.75, x''), "
            "(4, '7', '1e20', 'Dragon \u00e9' || char(233, 8364, 128512), 99, 'text in a blob column')");
    const QString all = "SELECT * FROM t WHERE Code >= ? OR Text = ? OR Real = ? OR Loose IS ? ORDER BY Code";
    const QVariantList bound = {1, QString("Basic"), 2.5, QVariant()};
    QList<QVariantList> expected, got;
    db.eachRow(all, bound, [&](const QSqlQuery& row) {
        QVariantList values;
        for (int c = 0; c < 6; ++c)
            values << row.value(c);
        expected << values;
    });
    db.eachValueRow(all, bound, [&](const QVariant* columns) { got << QVariantList(columns, columns + 6); });
    ASSERT_EQ(expected.size(), 4);
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r)
        for (qsizetype c = 0; c < 6; ++c) {
            const QVariant& want = expected[r][c];
            const QVariant& have = got[r][c];
            EXPECT_EQ(have.metaType(), want.metaType()) << r << " " << c;
            EXPECT_EQ(have.isNull(), want.isNull()) << r << " " << c;
            EXPECT_EQ(have, want) << r << " " << c;
            EXPECT_EQ(have.toString(), want.toString()) << r << " " << c;
        }
    // A text bound by eachValueRow finds the text; a statement that does not compile raises the database's message.
    QList<qint64> codes;
    db.eachValueRow("SELECT Code FROM t WHERE Code IN (SELECT value FROM json_each(?))", {QString("[3,1,9]")},
                    [&](const QVariant* columns) { codes << columns[0].toLongLong(); });
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<qint64>{1, 3}));
    EXPECT_THROW(db.eachValueRow("SELECT Nothing FROM t", {}, [](const QVariant*) {}), DatabaseError);
}

// The statements of eachIntegerRow are kept between calls: a kept one sees the rows and the table as they are now, a
// nested read of the same text gets its own, and a read a handler broke off leaves no lock on the file.
TEST(Database, EachIntegerRowKeepsItsStatementsSoundly) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    db.exec("CREATE TABLE t (Code INTEGER PRIMARY KEY, Skill INTEGER)");
    db.exec("INSERT INTO t VALUES (1, 10), (2, 20)");
    const QString all = "SELECT * FROM t ORDER BY Code";
    QList<QList<qint64>> rows;
    const auto keep = [&](int columns) {
        return [&rows, columns](const qint64* values) { rows.append(QList<qint64>(values, values + columns)); };
    };
    db.eachIntegerRow(all, {}, keep(2));
    db.exec("INSERT INTO t VALUES (3, 30)");
    db.exec("ALTER TABLE t ADD COLUMN Page INTEGER DEFAULT 7");
    rows.clear();
    db.eachIntegerRow(all, {}, keep(3));
    EXPECT_EQ(rows, (QList<QList<qint64>>{{1, 10, 7}, {2, 20, 7}, {3, 30, 7}}));

    const QString above = "SELECT Code FROM t WHERE Code > ? ORDER BY Code";
    QList<qint64> outer, inner;
    db.eachIntegerRow(above, {1}, [&](const qint64* values) {
        outer << values[0];
        db.eachIntegerRow(above, {values[0]}, [&](const qint64* nested) { inner << nested[0]; });
    });
    EXPECT_EQ(outer, (QList<qint64>{2, 3}));
    EXPECT_EQ(inner, (QList<qint64>{3}));
    outer.clear();
    db.eachIntegerRow(above, {2}, [&](const qint64* values) { outer << values[0]; });
    EXPECT_EQ(outer, (QList<qint64>{3}));

    EXPECT_THROW(db.eachIntegerRow(all, {}, [](const qint64*) { throw DatabaseError("stop"); }), DatabaseError);
    {
        Database other(home.file("a.db"));
        other.exec("PRAGMA busy_timeout=0");
        EXPECT_NO_THROW(other.exec("DELETE FROM t WHERE Code = 1"));
    }
    rows.clear();
    db.eachIntegerRow(all, {}, keep(3));
    EXPECT_EQ(rows, (QList<QList<qint64>>{{2, 20, 7}, {3, 30, 7}}));
}

using DatabaseSettingTest = SettingFixture;

TEST_F(DatabaseSettingTest, AMissingTableIsAnErrorWhenACursorOpens) {
    db->exec("DROP TABLE \"tips\"");
    TableCursor cursor(*db, "tips");
    EXPECT_THROW(cursor.open(), DatabaseError);
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_THROW(TableCursor(*db, "no such table"), DatabaseError);
}

TEST_F(DatabaseSettingTest, TableNamesAreFoundWithoutCase) {
    TableCursor cursor(*db, "PCinfo");
    cursor.open();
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
    db.reset();
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_THROW(cursor.open(), DatabaseError);
}

TEST(Database, FolderNamesWithSpacesAndSignsWork) {
    TempDataFolder home;
    const QString folder = home.file("My Settings #1 ?50%/Default");
    ASSERT_TRUE(QDir().mkpath(folder));
    CreateAllTables(folder);
    Database db(Database::settingFilePath(folder));
    EXPECT_TRUE(db.hasTable("skills"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"setting.db"});
}

// A content stamp stays equal while nothing changes what a read would give, and differs after every kind of change:
// rows written by this connection (also pending in a transaction, and after a rollback), the schema changed in a way
// that leaves the row count as it was, and rows committed by another connection to the same file.
TEST(Database, ContentStampsDifferAfterEveryChange) {
    TempDataFolder home;
    Database db(home.file("a.db"), Database::OpenMode::CreateIfMissing);
    Database other(home.file("a.db"));
    db.exec("CREATE TABLE t (Code INTEGER PRIMARY KEY, Name TEXT)");
    db.exec("INSERT INTO t VALUES (1, 'one')");

    ContentStamp stamp = db.contentStamp();
    db.scalar("SELECT Name FROM t WHERE Code = ?", {1});
    EXPECT_EQ(db.contentStamp(), stamp) << "a read changes nothing";

    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"insert", [&] { db.exec("INSERT INTO t VALUES (2, 'two')"); }},
        {"update", [&] { db.exec("UPDATE t SET Name = 'uno' WHERE Code = 1"); }},
        {"delete", [&] { db.exec("DELETE FROM t WHERE Code = 2"); }},
        {"table dropped and made again empty",
         [&] {
             db.exec("CREATE TABLE u (x INTEGER)");
             stamp = db.contentStamp();
             db.exec("DROP TABLE u");
             db.exec("CREATE TABLE u (x INTEGER)");
         }},
        {"another connection's commit", [&] { other.exec("INSERT INTO t VALUES (3, 'three')"); }},
    };
    for (const auto& change : changes) {
        change.make();
        const ContentStamp after = db.contentStamp();
        EXPECT_NE(after, stamp) << change.change;
        stamp = after;
    }

    {
        Transaction transaction(db);
        db.exec("INSERT INTO t VALUES (4, 'four')");
        const ContentStamp pending = db.contentStamp();
        EXPECT_NE(pending, stamp) << "a write not yet committed";
        stamp = pending;
    } // rolled back
    EXPECT_NE(db.contentStamp(), stamp) << "a rolled-back write";
    {
        Transaction outer(db);
        {
            Transaction inner(db);
            db.exec("INSERT INTO t VALUES (5, 'five')");
            stamp = db.contentStamp();
        }
        EXPECT_NE(db.contentStamp(), stamp) << "a write undone by a nested transaction's rollback";
    }

    // Two connections never share a stamp, even with the same history.
    Database first(home.file("b.db"), Database::OpenMode::CreateIfMissing);
    Database second(home.file("c.db"), Database::OpenMode::CreateIfMissing);
    EXPECT_NE(first.contentStamp(), second.contentStamp());
}
