// Speed of loading and saving one character of 300 skills, 100 advantages and disadvantages, 50 quirks and 100
// possessions, side by side with plain queries reading or writing the same rows in one transaction on the same
// connection.
#include "BenchCharacterSetting.h"
#include "BenchMain.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/Transaction.h"
#include "model/CharacterColumns.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

using CharacterSetting = BenchCharacterSetting;
constexpr int kSkills = CharacterSetting::kSkills;
constexpr int kAdvDisads = CharacterSetting::kAdvDisads;
constexpr int kQuirks = CharacterSetting::kQuirks;
constexpr int kPossessions = CharacterSetting::kPossessions;

// The columns the plain queries read and write: those of the character's own load and save, with PCcode first and
// LastModified last where the save writes them.
const QStringList kHeaderColumns = CharacterColumns::Header();
// Each advDisads row in BM_SavePlainQueries holds 10 values, with code first and stamp last. The
// 10 placeholders from insertSql line up only when AdvDisad() yields 8 columns.
const QStringList kAdvDisadColumns = QStringList{"PCcode"} + CharacterColumns::AdvDisad() + QStringList{"LastModified"};
// The first Quirk column is replaced by PCcode and no LastModified is added. Each quirk row has 5
// values, so Quirk() must have 5 columns.
const QStringList kQuirkColumns = QStringList{"PCcode"} + CharacterColumns::Quirk().mid(1);
// Skill rows hold 17 values, so Skill() must yield 15 columns between PCcode and LastModified.
const QStringList kSkillColumns = QStringList{"PCcode"} + CharacterColumns::Skill() + QStringList{"LastModified"};
// Possession rows hold 12 values, so Possession() must yield 10 columns.
const QStringList kPossessionColumns =
    QStringList{"PCcode"} + CharacterColumns::Possession() + QStringList{"LastModified"};

// Each name is put in double quotes, so {A, B} gives "A", "B".
QString quotedList(const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted << '"' + column + '"';
    return quoted.join(", ");
}

// For table t and columns {A, B}, this gives INSERT INTO "t" ("A", "B") VALUES (?, ?), with one
// placeholder per column.
QString insertSql(const QString& table, const QStringList& columns) {
    return "INSERT INTO \"" + table + "\" (" + quotedList(columns) + ") VALUES (" +
           QStringList(columns.size(), "?").join(", ") + ")";
}

// Reads every column of the character's rows of one table and touches each value.
int readRows(Database& db, const QString& sql, int code) {
    QSqlQuery query = db.select(sql, {code});
    int values = 0;
    while (query.next()) {
        // Only non-null values are counted, and each value is read so the work cannot be skipped.
        const int columns = query.record().count();
        for (int i = 0; i < columns; ++i)
            values += query.value(i).isNull() ? 0 : 1;
    }
    return values;
}

void BM_LoadCharacter(benchmark::State& state) {
    CharacterSetting& setting = CharacterSetting::instance();
    // The benchmark builds its own character on the shared data module and loads it again by code
    // on every iteration.
    TPC pc(*setting.dm);
    for (auto _ : state) {
        pc.Load(setting.code);
        benchmark::DoNotOptimize(pc.Skills.Count());
    }
}

void BM_LoadPlainQueries(benchmark::State& state) {
    CharacterSetting& setting = CharacterSetting::instance();
    Database& db = setting.db();
    // Each of the four child selects binds the character code to PCcode and sorts by
    // CustomSortValue, then Code. The header select matches on Code instead.
    const QString order = " WHERE \"PCcode\" = ? ORDER BY \"CustomSortValue\", \"Code\"";
    const QStringList selects = {
        "SELECT \"Code\", " + quotedList(kHeaderColumns) + " FROM \"pcinfo\" WHERE \"Code\" = ?",
        "SELECT " + quotedList(CharacterColumns::AdvDisad()) + " FROM \"pcadvdisad\"" + order,
        "SELECT " + quotedList(CharacterColumns::Quirk()) + " FROM \"pcquirks\"" + order,
        "SELECT " + quotedList(CharacterColumns::Skill()) + " FROM \"pcskills\"" + order,
        "SELECT " + quotedList(CharacterColumns::Possession()) + " FROM \"pcpossessions\"" + order,
    };
    for (auto _ : state) {
        // All five reads run inside one transaction per iteration, which commits after the last
        // read.
        Transaction transaction(db);
        int values = 0;
        for (const QString& sql : selects)
            values += readRows(db, sql, setting.code);
        transaction.commit();
        benchmark::DoNotOptimize(values);
    }
}

void BM_SaveCharacter(benchmark::State& state) {
    CharacterSetting& setting = CharacterSetting::instance();
    TPC& pc = *setting.pc;
    for (auto _ : state) {
        // The shared character is marked modified again before every Save.
        pc.SetModified(true);
        pc.Save();
    }
}

void BM_SavePlainQueries(benchmark::State& state) {
    CharacterSetting& setting = CharacterSetting::instance();
    Database& db = setting.db();
    const int code = setting.code;
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = now.toString("yyyy-MM-dd HH:mm:ss.zzz");

    // The values of every row, made before the timing, in stored form.
    QVariantList header;
    for (const QString& column : kHeaderColumns) {
        // The values given to the columns depend on order. For columns Name, DateCreated, Player,
        // Name and Player both get "Text" because fewer than four values came before them. Once
        // four values are in the list, every later column gets 10.
        if (column == "DateCreated" || column == "LastModified")
            header << stamp;
        else if (column == "UserValues")
            header << "Luck=2\r\nMove=7\r\n";
        else
            header << (header.size() < 4 ? QVariant(QStringLiteral("Text")) : QVariant(10));
    }
    // Code goes last because it binds the WHERE "Code" = ? that follows all the SET placeholders.
    header << code;
    QList<QVariantList> advDisads, quirks, skills, possessions;
    // Only every third advantage has a text: i = 3 gets "Range{+10%}", while i = 1 and i = 2 get
    // null.
    for (int i = 1; i <= kAdvDisads; ++i)
        advDisads << QVariantList{
            code, i, QVariant(), i % 4, 0, 0, i % 3 ? QVariant() : QVariant("Range{+10%}"), i, QVariant(), stamp};
    for (int i = 1; i <= kQuirks; ++i)
        quirks << QVariantList{code, QStringLiteral("Quirk number %1").arg(i), i % 2, -1, i};
    // Skill i = 20 gets the Extra text (20 % 4 == 0) and the true flag (20 % 5 == 0), but no
    // "Special" (20 % 3 != 0).
    for (int i = 1; i <= kSkills; ++i)
        skills << QVariantList{code,
                               i,
                               i % 3 ? QVariant() : QVariant("Special"),
                               10 + i % 8,
                               0,
                               i % 5 == 0,
                               1.5,
                               i % 4 ? QVariant() : QVariant("Extra{+20%}|Slow{-10}"),
                               "DX-5",
                               QVariant(),
                               0,
                               0,
                               0,
                               0,
                               i,
                               QVariant(),
                               stamp};
    // Only every third possession, such as i = 3, gets the value 125000. The others get null.
    for (int i = 1; i <= kPossessions; ++i)
        possessions << QVariantList{code,
                                    i,
                                    i % 2,
                                    1,
                                    i % 3 == 0 ? QVariant(125000) : QVariant(),
                                    QVariant(),
                                    1 + i % 4,
                                    0,
                                    QStringLiteral("Possession %1").arg(i),
                                    i,
                                    QVariant(),
                                    stamp};

    QStringList assignments;
    for (const QString& column : kHeaderColumns)
        assignments << '"' + column + "\" = ?";
    const QString update = "UPDATE \"pcinfo\" SET " + assignments.join(", ") + " WHERE \"Code\" = ?";
    // Child holds references to lists local to this function, and children is only used in this
    // function, so the references stay valid.
    struct Child {
        QString table;
        const QStringList& columns;
        const QList<QVariantList>& rows;
    };
    const Child children[] = {{"pcadvdisad", kAdvDisadColumns, advDisads},
                              {"pcquirks", kQuirkColumns, quirks},
                              {"pcskills", kSkillColumns, skills},
                              {"pcpossessions", kPossessionColumns, possessions}};
    // Each iteration updates the header row, then deletes and inserts all rows of each child
    // table, all in one transaction.
    for (auto _ : state) {
        Transaction transaction(db);
        db.exec(update, header);
        for (const Child& child : children) {
            db.exec("DELETE FROM \"" + child.table + "\" WHERE \"PCcode\" = ?", {code});
            // The insert is prepared once per table per iteration and run once for each prepared
            // row.
            QSqlQuery insert = db.prepare(insertSql(child.table, child.columns));
            for (const QVariantList& row : child.rows)
                Database::execPrepared(insert, row);
        }
        transaction.commit();
    }
}

} // namespace

// All four benchmarks report in milliseconds.
BENCHMARK(BM_LoadCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlainQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlainQueries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // RunBenchmarks gets a callback that releases the shared character setting.
    return RunBenchmarks(argc, argv, [] { CharacterSetting::release(); });
}
