// Speed of the table cursor against plain queries on the same connection: inserting 50,000 rows in one
// transaction (against its floor, a prepared INSERT bound and executed per row), walking 45,000 rows (cursor and plain
// QSqlQuery side by side), and 10,000 searches by name. The big setting's own tables (its 5,000 characters and 10,000
// skills, BenchBigSetting) read whole into a cursor against a forward-only QSqlQuery keeping the same
// values of the same rows in the same order, with a plain loop over the SQLite C interface beside them, so that the
// distance to the engine stays visible.
#include "BenchFloor.h"
#include "BenchBigSetting.h"
#include "TempDataFolder.h"
#include "datastore/sql/CreateAllTables.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kInsertRows = 50000;
constexpr int kWalkRows = 45000;
constexpr int kLocates = 10000;

QString skillName(int i) {
    // Names in an order unrelated to the codes, so the name order differs from the row order.
    return QStringLiteral("Skill %1").arg((i * 7919) % 100003, 6, 10, QLatin1Char('0'));
}

// A new setting of the data folder with every table and no rows.
std::unique_ptr<Database> newSetting(const TempDataFolder& home, const QString& name) {
    const QString folder = home.file(QStringLiteral("Settings/") + name);
    QDir().mkpath(folder);
    CreateAllTables(folder);
    return std::make_unique<Database>(Database::settingFilePath(folder));
}

// One setting whose `skills` table holds kWalkRows rows, shared by the read benchmarks.
struct WalkSetting {
    TempDataFolder home;
    std::unique_ptr<Database> db;

    WalkSetting() : db(newSetting(home, QStringLiteral("Bench"))) {
        Transaction transaction(*db);
        QSqlQuery insert = db->prepare(QStringLiteral(
            "INSERT INTO \"skills\" (\"Name\", \"CategoryCode\", \"Type\", \"Defaults\", \"Description\") "
            "VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kWalkRows; ++i)
            Database::execPrepared(insert, {skillName(i), i % 40, QStringLiteral("PA"), QStringLiteral("DX-5|IQ-4"),
                                            QStringLiteral("A skill of the catalog.")});
        insert.finish();
        transaction.commit();
    }

    static WalkSetting& instance() {
        static WalkSetting setting;
        return setting;
    }
};

void BM_CursorInsert50000InOneTransaction(benchmark::State& state) {
    // Each iteration fills a fresh setting, made before the timing starts; the floor fills settings of its own.
    constexpr int kRuns = 3;
    TempDataFolder home;
    const auto makeSettings = [&home](const QString& prefix, int count) {
        std::vector<std::unique_ptr<Database>> settings;
        for (int run = 0; run < count; ++run)
            settings.push_back(newSetting(home, prefix + QString::number(run)));
        return settings;
    };
    const std::vector<std::unique_ptr<Database>> settings = makeSettings(QStringLiteral("Insert"), kRuns);
    const std::vector<std::unique_ptr<Database>> floorSettings = makeSettings(QStringLiteral("Floor"), kRuns);
    int run = 0;
    int floorRun = 0;
    RunAgainstFloor(
        state, kInsertRows,
        [&] {
            Database& db = *settings[size_t(run++ % kRuns)];
            TableCursor cursor(db, QStringLiteral("pcskills"));
            cursor.setIndexName(QStringLiteral("PCcode"));
            cursor.open();
            Transaction transaction(db);
            for (int i = 0; i < kInsertRows; ++i) {
                cursor.append();
                cursor.setValue(QStringLiteral("PCcode"), i / 20);
                cursor.setValue(QStringLiteral("SkillCode"), i % 1711);
                cursor.setValue(QStringLiteral("Description"), QStringLiteral("Entry"));
                cursor.setValue(QStringLiteral("Level"), i % 20);
                cursor.post();
            }
            transaction.commit();
            benchmark::DoNotOptimize(cursor.recordCount());
        },
        [&] {
            Database& db = *floorSettings[size_t(floorRun++ % kRuns)];
            Transaction transaction(db);
            QSqlQuery insert = db.prepare(QStringLiteral("INSERT INTO \"pcskills\" (\"PCcode\", \"SkillCode\", "
                                                         "\"Description\", \"Level\") VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < kInsertRows; ++i)
                Database::execPrepared(insert, {i / 20, i % 1711, QStringLiteral("Entry"), i % 20});
            insert.finish();
            transaction.commit();
        });
    state.SetItemsProcessed(state.iterations() * kInsertRows);
}
BENCHMARK(BM_CursorInsert50000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens a cursor in name order and walks every row, reading three fields by name.
void BM_WalkCursor45000(benchmark::State& state) {
    Database& db = *WalkSetting::instance().db;
    for (auto _ : state) {
        TableCursor cursor(db, QStringLiteral("skills"));
        cursor.setIndexName(QStringLiteral("idxName"));
        cursor.open();
        qint64 sum = 0;
        for (cursor.first(); !cursor.eof(); cursor.next()) {
            sum += cursor.asString(QStringLiteral("Name")).size();
            sum += cursor.asInt(QStringLiteral("CategoryCode"));
            sum += cursor.asString(QStringLiteral("Type")).size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(BM_WalkCursor45000)->Unit(benchmark::kMillisecond);

// The same rows in the same order through a plain query reading the same three fields.
void BM_WalkPlainQuery45000(benchmark::State& state) {
    Database& db = *WalkSetting::instance().db;
    for (auto _ : state) {
        QSqlQuery query = db.select(QStringLiteral("SELECT \"Name\", \"CategoryCode\", \"Type\" FROM \"skills\" "
                                                   "ORDER BY \"Name\" COLLATE NOCASE, rowid"));
        qint64 sum = 0;
        while (query.next()) {
            sum += query.value(0).toString().size();
            sum += query.value(1).toInt();
            sum += query.value(2).toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(BM_WalkPlainQuery45000)->Unit(benchmark::kMillisecond);

// The plain query reading every column of every row, as the cursor does when it opens.
void BM_WalkPlainQueryAllColumns45000(benchmark::State& state) {
    Database& db = *WalkSetting::instance().db;
    for (auto _ : state) {
        QSqlQuery query = db.select(QStringLiteral("SELECT rowid, * FROM \"skills\" "
                                                   "ORDER BY \"Name\" COLLATE NOCASE, rowid"));
        const int columns = 16;
        qint64 sum = 0;
        while (query.next())
            for (int i = 0; i < columns; ++i)
                sum += query.value(i).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(BM_WalkPlainQueryAllColumns45000)->Unit(benchmark::kMillisecond);

// The big setting, whose character and skills tables are read.
struct BigTables {
    TempDataFolder home;
    std::unique_ptr<Database> db;

    BigTables() : db(newSetting(home, QStringLiteral("Big"))) { BenchBigSetting::fill(*db); }

    static BigTables& instance() {
        static BigTables tables;
        return tables;
    }
};

// The tables read whole, by name as the data module's cursors order them.
const char* const kBigTables[] = {"pcinfo", "skills"};

QString bigTable(const benchmark::State& state) {
    return QString::fromLatin1(kBigTables[state.range(0)]);
}

// The order the cursor reads them in, for the plain readers.
QString bigTableSelect(const QString& table) {
    return QStringLiteral("SELECT rowid, * FROM ") + SqlSyntax::quote(table) + QStringLiteral(" ORDER BY \"Name\" COLLATE ") +
           SqlSyntax::kCaseInsensitiveCollation + QStringLiteral(", rowid");
}

// The cursor opening on the table in name order (every row read and held), against a forward-only QSqlQuery that
// keeps every value of the same rows.
void BM_ReadBigTableIntoCursor(benchmark::State& state) {
    Database& db = *BigTables::instance().db;
    const QString table = bigTable(state);
    const int rows = db.scalar(QStringLiteral("SELECT count(*) FROM ") + SqlSyntax::quote(table)).toInt();
    RunAgainstFloor(
        state, rows,
        [&] {
            TableCursor cursor(db, table);
            cursor.setIndexFieldNames(QStringLiteral("Name"));
            cursor.open();
            benchmark::DoNotOptimize(cursor.recordCount());
        },
        [&] {
            QSqlQuery query = db.select(bigTableSelect(table));
            const int columns = query.record().count();
            std::vector<QList<QVariant>> held;
            while (query.next()) {
                QList<QVariant> values(columns);
                for (int i = 0; i < columns; ++i)
                    values[i] = query.value(i);
                held.push_back(std::move(values));
            }
            benchmark::DoNotOptimize(held.size());
        });
    state.SetLabel(table.toStdString());
}
BENCHMARK(BM_ReadBigTableIntoCursor)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The same rows through the SQLite C interface on a connection of its own: each column's value fetched as text or
// number, nothing kept.
void BM_ReadBigTableSqliteC(benchmark::State& state) {
    const QString table = bigTable(state);
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(BigTables::instance().db->filePath().toUtf8().constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError("the setting cannot be opened");
        sqlite3_close(connection);
        return;
    }
    const QByteArray sql = bigTableSelect(table).toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &statement, nullptr);
        qint64 sum = 0;
        rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(statement);
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(statement, i) == SQLITE_TEXT)
                    sum += sqlite3_column_bytes16(statement, i);
                else
                    sum += sqlite3_column_int64(statement, i);
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(connection);
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetLabel(table.toStdString());
}
BENCHMARK(BM_ReadBigTableSqliteC)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Runs kLocates searches for names of the table on a cursor open in name order; each search answers found or not.
void searchOpenCursor(benchmark::State& state, const std::function<bool(TableCursor&, const QString&)>& search) {
    TableCursor cursor(*WalkSetting::instance().db, QStringLiteral("skills"));
    cursor.setIndexName(QStringLiteral("idxName"));
    cursor.open();
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kLocates; ++i)
            found += search(cursor, skillName((i * 37) % kWalkRows));
        if (found != kLocates)
            state.SkipWithError("a name was not found");
    }
    state.SetItemsProcessed(state.iterations() * kLocates);
}

// 10,000 searches by name without case (the search index is built by the first one).
void BM_Locate10000ByName(benchmark::State& state) {
    searchOpenCursor(state, [](TableCursor& cursor, const QString& name) {
        return cursor.locate(QStringLiteral("Name"), name.toUpper(), RecordSet::Case::Insensitive);
    });
}
BENCHMARK(BM_Locate10000ByName)->Unit(benchmark::kMillisecond);

// 10,000 searches by name on the order's index (binary search in the rows held).
void BM_FindKey10000ByName(benchmark::State& state) {
    searchOpenCursor(state, [](TableCursor& cursor, const QString& name) { return cursor.findKey({name}); });
}
BENCHMARK(BM_FindKey10000ByName)->Unit(benchmark::kMillisecond);

// 10,000 plain prepared queries by name, for comparison.
void BM_PlainQuery10000ByName(benchmark::State& state) {
    Database& db = *WalkSetting::instance().db;
    QSqlQuery query =
        db.prepare(QStringLiteral("SELECT \"Code\" FROM \"skills\" WHERE \"Name\" = ? COLLATE NOCASE LIMIT 1"));
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kLocates; ++i) {
            Database::execPrepared(query, {skillName((i * 37) % kWalkRows).toUpper()});
            found += query.next() ? 1 : 0;
            query.finish();
        }
        if (found != kLocates)
            state.SkipWithError("a name was not found");
    }
    state.SetItemsProcessed(state.iterations() * kLocates);
}
BENCHMARK(BM_PlainQuery10000ByName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WalkSetting::instance().db.reset();
    return 0;
}
