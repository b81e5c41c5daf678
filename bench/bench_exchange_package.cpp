// Speed of the exchange packages on a catalog package of 10,000 skills and 3,000 possessions with their categories
// and source links: writing it from a setting, reading and merging it into an empty setting, and merging it again
// into the filled setting (every row equal). Each side by side with its floor: plain prepared statements and libzip
// alone doing the same copying, packing and unpacking.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "BenchTableCopy.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/ZipArchive.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "exchange/ConflictAsker.h"
#include "exchange/PackageFormat.h"
#include "exchange/PackageMerge.h"
#include "exchange/PackageReader.h"
#include "exchange/PackageWriter.h"
#include "exchange/ProgressSink.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kSkills = 10000;
constexpr int kPossessions = 3000;
constexpr int kSources = 200;
constexpr int kSkillCategories = 80;
constexpr int kPossessionCategories = 20;
// 10,000 skills and their 10,000 source links, plus 3,000 possessions and their 3,000 links, plus
// 200 sources and 80 + 20 categories, make 26,300 rows. This is the count each benchmark reports
// its speed against.
constexpr int kRows = kSkills * 2 + kPossessions * 2 + kSources + kSkillCategories + kPossessionCategories;

// The package's tables, in the order writePackage stages them and the floors copy or look them up.
const QStringList kTables{"Sources",     "SkillCategories",      "Skills",           "SkillSources",
                          "Possessions", "PossessionCategories", "PossessionSources"};

QString scrambledName(const char* prefix, int i) {
    // The multiplier spreads the numbers so that index order is not name order. i = 12 gives "Book
    // 095028" and i = 13 gives "Book 002944", each padded with zeros to six digits.
    return QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg((i * 7919) % 100003, 6, 10, QLatin1Char('0'));
}

class NoQuestions : public ConflictAsker {
public:
    // Any conflict question throws and stops the benchmark. The merges here are expected to ask
    // none, both into the empty setting and into one holding equal rows.
    Answer ask(const QString&, int) override { throw std::runtime_error("no conflict expected"); }
};

// The source setting with the catalog, an empty upgraded setting file to merge into, and the package written once.
struct ExchangeSetting {
    TempDataFolder home;
    std::unique_ptr<Database> source;
    QString emptySetting;
    QString package;

    ExchangeSetting() {
        AppPaths::initialise();
        SettingBuilder().createSettingFolder("Source").createSettingFolder("Empty");
        source = std::make_unique<Database>(Database::settingFilePath(SettingBuilder::settingFolder("Source")));
        SchemaUpgrade::UpgradeDatabase(*source);
        {
            Database empty(Database::settingFilePath(SettingBuilder::settingFolder("Empty")));
            SchemaUpgrade::UpgradeDatabase(empty);
        }
        emptySetting = Database::settingFilePath(SettingBuilder::settingFolder("Empty"));
        // All the source rows are inserted in one transaction, committed before the package is
        // written from them.
        Transaction transaction(*source);
        const QString now = "2026-01-01 00:00:00.000";
        QList<QVariantList> rows;
        for (int i = 0; i < kSources; ++i)
            rows << QVariantList{i + 1, scrambledName("Book", i), now};
        source->insertRows("sources", {"Code", "Name", "LastModified"}, rows);
        rows.clear();
        for (int i = 0; i < kSkillCategories; ++i)
            rows << QVariantList{i + 1, scrambledName("Skill category", i), now};
        source->insertRows("skillcategories", {"Code", "Name", "LastModified"}, rows);
        rows.clear();
        for (int i = 0; i < kPossessionCategories; ++i)
            rows << QVariantList{i + 1, scrambledName("Gear category", i), now};
        source->insertRows("possessioncategories", {"Code", "Name", "LastModified"}, rows);
        rows.clear();
        // Category codes cycle through 1 to 80, so each skill category holds 125 skills.
        for (int i = 0; i < kSkills; ++i)
            rows << QVariantList{i + 1, scrambledName("Skill", i), i % kSkillCategories + 1, "M", "IQ-5", now,
                                 QStringLiteral("A skill of the catalog, number %1.").arg(i)};
        source->insertRows("skills", {"Code", "Name", "CategoryCode", "Type", "Defaults", "LastModified", "Description"},
                           rows);
        rows.clear();
        // One source link per skill. Skill i + 1 gets source i % 200 + 1 and page i % 300, so
        // skill 250 links to source 51, page 250.
        for (int i = 0; i < kSkills; ++i)
            rows << QVariantList{i + 1, i + 1, i % kSources + 1, i % 300, now};
        source->insertRows("skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage", "LastModified"}, rows);
        rows.clear();
        // Since i stays below 3,000, i % kSkills + 1 is just i + 1, so possession n relates to
        // skill n.
        for (int i = 0; i < kPossessions; ++i)
            rows << QVariantList{i + 1, scrambledName("Gear", i), i % kPossessionCategories + 1, i % kSkills + 1, now};
        source->insertRows("possessions", {"Code", "Name", "Category", "RelatedSkillCode", "LastModified"}, rows);
        rows.clear();
        for (int i = 0; i < kPossessions; ++i)
            rows << QVariantList{i + 1, i + 1, i % kSources + 1, now};
        source->insertRows("possessionsources", {"Code", "PossessionCode", "SourceCode", "LastModified"}, rows);
        transaction.commit();
        package = home.file("catalog.ECT");
        writePackage(package);
    }

    // The export's work: each table's rows copied into its table file, then the archive.
    void writePackage(const QString& path) {
        QTemporaryDir staging;
        for (const QString& table : kTables) {
            // Each table gets its own file in the staging folder. The table is created from the
            // source's definition before its rows are copied, all inside that file's own
            // transaction.
            Database out(PackageFormat::tableFilePath(staging.path(), table), Database::OpenMode::Staging);
            Transaction transaction(out);
            PackageFormat::createTable(out, table, *source);
            BenchCopyRows(*source, out, table);
            transaction.commit();
        }
        // The staging folder and its table files are removed when the QTemporaryDir goes out of
        // scope, after the archive is written.
        PackageWriter::write(path, staging.path(), kTables, ProgressSink::none());
    }

    // A fresh copy of the empty setting.
    QString freshTarget(const QString& name) {
        // The old file is removed first because QFile::copy does not overwrite, so each run merges
        // into a truly empty setting.
        const QString path = home.file(name);
        QFile::remove(path);
        QFile::copy(emptySetting, path);
        return path;
    }

    // libzip alone: every entry of the package read to its end, handed to the sink.
    void unpack(const std::function<void(const QByteArray&, const QByteArray&)>& sink) {
        ZipArchive archive = ZipArchive::openForReading(package);
        const QList<ZipArchive::Entry> entries = archive.entries();
        for (int i = 0; i < entries.size(); ++i) {
            QByteArray bytes;
            // The whole entry is gathered in memory before it reaches the sink. The callback
            // returns true for every chunk.
            archive.readEntry(i, [&](const char* data, qint64 size) {
                bytes.append(data, size);
                return true;
            });
            sink(entries[i].rawName, bytes);
        }
    }

    // The unpacked table files, written plainly into a folder.
    void unpackInto(const QString& folder) {
        unpack([&](const QByteArray& name, const QByteArray& bytes) {
            // Entry names are taken as Latin-1 file names inside the given folder.
            QFile out(QDir(folder).filePath(QString::fromLatin1(name)));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        });
    }
};

using Shared = SharedSetting<ExchangeSetting>;

void BM_WritePackage(benchmark::State& state) {
    ExchangeSetting& s = Shared::instance();
    // Every iteration writes to the same package path.
    const QString out = s.home.file("written.ECT");
    RunAgainstFloor(
        state, kRows, [&] { s.writePackage(out); },
        // Prepared selects and inserts into unsynced table files in one transaction each, and libzip packing.
        [&] { BenchStageAndZip(*s.source, kTables, s.home.file("floor.zip")); });
}

void BM_ReadAndMergeIntoEmptySetting(benchmark::State& state) {
    ExchangeSetting& s = Shared::instance();
    NoQuestions asker;
    RunAgainstFloor(
        state, kRows,
        [&] {
            // A new empty target is made on each run, so the merge always adds every row.
            Database target(s.freshTarget("merge.db"));
            // The package is extracted into the same Import folder on every run.
            auto package = PackageReader::extract(s.package, s.home.file("Import"), ProgressSink::none());
            PackageMerge::mergeAll(target, *package, asker, ProgressSink::none(), true);
        },
        [&] {
            // libzip unpacking plus prepared inserts of the package rows in one transaction.
            Database target(s.freshTarget("floor.db"));
            // The floor unpacks into a temporary folder and copies every table, in kTables order,
            // inside one transaction.
            QTemporaryDir folder;
            s.unpackInto(folder.path());
            Transaction transaction(target);
            for (const QString& table : kTables) {
                Database file(QDir(folder.path()).filePath(table + ".DAT"), Database::OpenMode::ReadOnly);
                BenchCopyRows(file, target, table);
            }
            transaction.commit();
        });
}

void BM_MergeAgainAllEqual(benchmark::State& state) {
    ExchangeSetting& s = Shared::instance();
    NoQuestions asker;
    // The filled setting is made before the benchmark by one merge. The block closes that Database
    // before the file is reopened for the timed runs.
    const QString filled = s.freshTarget("filled.db");
    {
        Database target(filled);
        auto package = PackageReader::extract(s.package, s.home.file("Import"), ProgressSink::none());
        PackageMerge::mergeAll(target, *package, asker, ProgressSink::none(), true);
    }
    // One connection to the filled setting serves every iteration. Since the merges add nothing,
    // each run meets the same rows.
    Database target(filled);
    RunAgainstFloor(
        state, kRows,
        [&] {
            auto package = PackageReader::extract(s.package, s.home.file("Import"), ProgressSink::none());
            const PackageMerge::Result result =
                PackageMerge::mergeAll(target, *package, asker, ProgressSink::none(), true);
            // Any nonzero count of added rows throws, because every row of the package is already
            // present.
            for (int added : result.added)
                if (added != 0)
                    throw std::runtime_error("rows were added again");
        },
        [&] {
            // libzip unpacking plus one indexed select by name (or key) per row.
            QTemporaryDir folder;
            s.unpackInto(folder.path());
            for (const QString& table : kTables) {
                Database file(QDir(folder.path()).filePath(table + ".DAT"), Database::OpenMode::ReadOnly);
                // Source link tables are looked up by their owner's code and the others by Name.
                // The name lookup uses COLLATE NOCASE so that names are matched regardless of
                // case.
                const bool byName = file.fields(table).size() > 0 && table != "SkillSources" &&
                                    table != "PossessionSources";
                const QString key = byName ? "Name" : (table == "SkillSources" ? "SkillCode" : "PossessionCode");
                QSqlQuery rows = file.select("SELECT " + SqlSyntax::quote(key) + " FROM " + SqlSyntax::quote(table));
                QSqlQuery find = target.prepare("SELECT * FROM " + SqlSyntax::quote(table) + " WHERE " +
                                                SqlSyntax::quote(key) + " = ?" +
                                                (byName ? " COLLATE NOCASE" : ""));
                while (rows.next()) {
                    Database::execPrepared(find, {rows.value(0)});
                    // The loop reads every matching row so the lookup does its whole work, not
                    // just the first step.
                    while (find.next()) {
                    }
                }
            }
        });
}

// Three iterations each.
BENCHMARK(BM_WritePackage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAndMergeIntoEmptySetting)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MergeAgainAllEqual)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // RunBenchmarks is handed a callback that releases the shared setting.
    return RunBenchmarks(argc, argv, [] { Shared::release(); });
}
