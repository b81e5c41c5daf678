// Speed of the catalog verification report on a large catalog (10,000 skills with two prerequisite items each, 3,000
// advantages and disadvantages, 3,000 possessions), side by side with plain queries doing the same reads: one walk in
// name order per table and one indexed name lookup per prerequisite item.
#include "BenchCatalogRows.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/SettingSelection.h"
#include "datastore/catalog/CatalogLists.h"
#include "datastore/catalog/CatalogLookups.h"
#include "datastore/catalog/CatalogReport.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/Transaction.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 10000;
constexpr int kAdvDisads = 3000;
constexpr int kPossessions = 3000;
constexpr int kSkillCategories = 80;

// The members are destroyed in reverse order, so lookups goes before the lists it was built on,
// and both go before db.
struct ReportSetting {
    TempDataFolder home;
    std::unique_ptr<Database> db;
    std::unique_ptr<CatalogLists> lists;
    std::unique_ptr<CatalogLookups> lookups;

    ReportSetting() {
        SettingBuilder().addSetting(QStringLiteral("Default"), QStringLiteral("Default"));
        db = std::make_unique<Database>(
            Database::settingFilePath(SettingSelection::settingFolder(QStringLiteral("Default"))));
        // All the inserts run in one transaction, committed only after the last table is filled.
        Transaction transaction(*db);
        FillRows(*db, QStringLiteral("INSERT INTO \"skillcategories\" (\"Code\", \"Name\") VALUES (?, ?)"),
                 kSkillCategories, [](int i) {
                     return QVariantList{i + 1, ScrambledName(i % 8 == 0 ? "Spells: College" : "Skills of kind", i)};
                 });
        // Two prerequisite items each: one catalog skill, one name that is in no catalog every tenth row.
        FillRows(*db,
                 QStringLiteral("INSERT INTO \"skills\" (\"Name\", \"CategoryCode\", \"Type\", \"PreRequisites\") "
                                "VALUES (?, ?, ?, ?)"),
                 kSkills, [](int i) {
                     // Rows with i % 10 == 0, 1,000 in all, take "Lost Art" as the second item.
                     // The others point seven skills ahead, wrapping round; for example i = 9999
                     // gives skills 0 and 6.
                     const QString second =
                         i % 10 == 0 ? QStringLiteral("Lost Art@10") : ScrambledName("Skill", (i + 7) % kSkills);
                     const QString preRequisites =
                         ScrambledName("Skill", (i + 1) % kSkills) + QStringLiteral("@12|") + second;
                     return QVariantList{ScrambledName("Skill", i), i % kSkillCategories + 1, QStringLiteral("PA"),
                                         preRequisites};
                 });
        FillRows(*db, QStringLiteral("INSERT INTO \"advdisad\" (\"Name\", \"CategoryCode\") VALUES (?, ?)"), kAdvDisads,
                 [](int i) {
                     // i % 2900 makes rows 2900 to 2999 repeat the names of rows 0 to 99, so 100
                     // trait names occur twice.
                     return QVariantList{ScrambledName("Trait", i % 2900), 1};
                 });
        FillRows(*db,
                 QStringLiteral("INSERT INTO \"possessions\" (\"Name\", \"ItemType\", \"Category\") VALUES (?, ?, ?)"),
                 kPossessions, [](int i) {
                     return QVariantList{ScrambledName("Item", i), 1, 1};
                 });
        transaction.commit();
        // The lookups are built over lists. The skill list is loaded here so that the report's
        // timing does not include it.
        lists = std::make_unique<CatalogLists>(fixedDatabase(*db));
        lookups = std::make_unique<CatalogLookups>(fixedDatabase(*db), *lists);
        lists->LoadSkillList();
    }

    // Returns the pointer itself so that main can reset it while the application still exists.
    static std::unique_ptr<ReportSetting>& shared() {
        static std::unique_ptr<ReportSetting> setting;
        if (!setting)
            setting = std::make_unique<ReportSetting>();
        return setting;
    }
};

// The plain reads: each table in name order, and for every skill its two prerequisite names looked up by index.
int plainReads(Database& db) {
    int found = 0;
    // Prepared once and run for each of the 20,000 prerequisite items.
    QSqlQuery lookup = db.prepare(QStringLiteral("SELECT \"Code\" FROM \"skills\" WHERE \"Name\" = ? COLLATE NOCASE"));
    for (const char* table : {"advdisad", "skills", "possessions"}) {
        const bool skills = QLatin1String(table) == QLatin1String("skills");
        // The count is read to match the report's reads, and its value is not used.
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table)));
        // The other tables select NULL as a second column, so each query has the same shape. Only
        // the skills rows are split.
        QSqlQuery row = db.select(
            QStringLiteral("SELECT \"Name\", %1 FROM \"%2\" ORDER BY \"Name\" COLLATE NOCASE, "
                           "\"Name\"")
                .arg(skills ? QStringLiteral("\"PreRequisites\"") : QStringLiteral("NULL"), QLatin1String(table)));
        while (row.next()) {
            if (!skills)
                continue;
            for (const QString& item : row.value(1).toString().split(u'|')) {
                // The level is cut off at the last '@', so "Lost Art@10" is looked up as "Lost
                // Art". An item without an '@' gives -1, and left then returns the whole string.
                Database::execPrepared(lookup, {item.left(item.lastIndexOf(u'@'))});
                found += lookup.next() ? 1 : 0;
            }
        }
    }
    return found;
}

void BM_CatalogReport(benchmark::State& state) {
    ReportSetting& setting = *ReportSetting::shared();
    // The report is built once, outside the timing. The fixed date keeps each call's input the
    // same.
    const CatalogReport report(*setting.db, *setting.lists, *setting.lookups);
    RunAgainstFloor(
        state, kSkills + kAdvDisads + kPossessions, [&] { benchmark::DoNotOptimize(report.Lines(QDate(2024, 1, 1))); },
        [&] { benchmark::DoNotOptimize(plainReads(*setting.db)); });
}
BENCHMARK(BM_CatalogReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The callback frees the shared setting and its folders once the benchmarks have run.
    return RunBenchmarks(argc, argv, [] { ReportSetting::shared().reset(); });
}
