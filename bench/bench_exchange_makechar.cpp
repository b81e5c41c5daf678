// Speed of the MAKECHAR data imports, each side by side with its floor (reading, decoding and splitting the same file
// plus plain prepared INSERTs of the same rows in one transaction):
// - equipment: a generated data file of 3,000 equipment items in 30 categories added to the possessions catalog of an
//   empty setting (categories looked up and added, every item checked against the catalog, one savepoint per item);
// - catalogs: a generated data file of 10,000 skills and 3,000 advantages and disadvantages in 40 categories imported
//   with replacing on into a setting that holds a tenth of them.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/Transaction.h"
#include "exchange/ForeignText.h"
#include "exchange/McCatalogImport.h"
#include "exchange/McEquipment.h"
#include "exchange/McEquipmentImport.h"
#include "exchange/ProgressSink.h"

#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kItems = 3000;
constexpr int kCategories = 30;
constexpr int kCatalogSkills = 10000;
constexpr int kCatalogAdvantages = 3000;
constexpr int kCatalogCategories = 40;

// Holds what both benchmarks read through Shared::instance(): a temporary data folder, the two
// generated MAKECHAR files, an upgraded empty setting file and a copy of it that already holds a
// tenth of the catalog entries.
struct MakecharSetting {
    TempDataFolder home;
    QString dataFile;
    QString catalogFile;
    QString emptySetting;
    QString tenthSetting;

    MakecharSetting() {
        AppPaths::initialise();
        SettingBuilder().createSettingFolder("Empty");
        emptySetting = Database::settingFilePath(SettingBuilder::settingFolder("Empty"));
        {
            Database empty(emptySetting);
            SchemaUpgrade::UpgradeDatabase(empty);
        }
        QByteArray text = "TITLE Generated gear\r\ntype equipment\r\n";
        for (int i = 0; i < kItems; ++i) {
            // With 3,000 items in 30 categories a CATEGORY line is written before items 0, 100,
            // 200 and on up to 2,900, naming Group 0 to Group 29, so each category holds 100
            // items.
            if (i % (kItems / kCategories) == 0)
                text += QStringLiteral("CATEGORY Weapons:Group %1\r\n").arg(i / (kItems / kCategories)).toLatin1();
            // Each item line is name;attributes;cost,weight. For i = 7 it reads "Item 7;Cut
            // sw+1,Imp thr,PD2,DR0,…;$21.50,7". The \xe9 escapes become single Latin-1 bytes
            // through toLatin1, so the file is not plain ASCII.
            text += QStringLiteral("Item %1;Cut sw+1,Imp thr,PD%2,DR%3,SS10,Acc2,1/2 D 100,Max 150,Heavy \xe9p\xe9"
                                   "e;$%4.50,%5\r\n")
                        .arg(i)
                        .arg(i % 5)
                        .arg(i % 7)
                        .arg(i * 3)
                        .arg(i % 40)
                        .toLatin1();
        }
        dataFile = home.file("gear.DTA");
        QFile out(dataFile);
        out.open(QIODevice::WriteOnly);
        out.write(text);
        // Must come after emptySetting is set, since writeCatalogFile copies that file to build
        // the tenth setting.
        writeCatalogFile();
    }

    // The catalog data file, and a setting holding every tenth of its entries already.
    void writeCatalogFile() {
        QByteArray text = "TYPE ADVANTAGE\r\n";
        for (int i = 0; i < kCatalogAdvantages; ++i) {
            // 3,000 / 40 = 75, so a category line comes before traits 0, 75, 150 and on, giving
            // Traits 0 to Traits 39.
            if (i % (kCatalogAdvantages / kCatalogCategories) == 0)
                text += QStringLiteral("CATEGORY Traits %1\r\n")
                            .arg(i / (kCatalogAdvantages / kCatalogCategories))
                            .toLatin1();
            // The cost field is initial/per-level. For i = 27 the line is "Trait 27;7/2;;+1 Fast
            // Draw bonus, Brawling", which splits on ';' into four pieces with an empty third one.
            text += QStringLiteral("Trait %1;%2/%3;;+1 Fast Draw bonus, Brawling\r\n")
                        .arg(i)
                        .arg(i % 20)
                        .arg(i % 5)
                        .toLatin1();
        }
        text += "TYPE SKILL\r\n";
        for (int i = 0; i < kCatalogSkills; ++i) {
            if (i % (kCatalogSkills / kCatalogCategories) == 0)
                text += QStringLiteral("CATEGORY Area %1 Skills\r\n")
                            .arg(i / (kCatalogSkills / kCatalogCategories))
                            .toLatin1();
            // The type cycles through three forms by i % 3. For i = 4 the line is "Skill
            // 4;P/H;IQ-5;;+1 Lore bonus", which has five pieces, with the defaults at index 2 and
            // the modifiers at index 4.
            text += QStringLiteral("Skill %1;%2;IQ-5;;+1 Lore bonus\r\n")
                        .arg(i)
                        .arg(i % 3 == 0   ? "M/A(HT)"
                             : i % 3 == 1 ? "P/H"
                                          : "M/A,TL")
                        .toLatin1();
        }
        catalogFile = home.file("catalog.DTA");
        QFile out(catalogFile);
        out.open(QIODevice::WriteOnly);
        out.write(text);

        tenthSetting = home.file("tenth.db");
        QFile::copy(emptySetting, tenthSetting);
        Database tenth(tenthSetting);
        QList<McCatalogImport::Entry> entries = McCatalogImport::LoadDataFile(catalogFile);
        QList<McCatalogImport::Entry> some;
        // Keeps the entries at indexes 0, 10, 20 and on of what LoadDataFile returns. The timed
        // import then meets these as rows already present while it replaces.
        for (qsizetype i = 0; i < entries.size(); i += 10)
            some << entries[i];
        // Passes false as the third argument, where the timed import in
        // BM_ImportCatalogsReplacingATenth passes true.
        McCatalogImport(tenth, catalogFile, false).importAll(some, ProgressSink::none());
    }

    // The old file is removed first because QFile::copy does not overwrite an existing file.
    // Without that, every run after the first would reuse the previous run's filled target.
    QString freshTarget(const QString& name) {
        const QString path = home.file(name);
        QFile::remove(path);
        QFile::copy(emptySetting, path);
        return path;
    }
};

using Shared = SharedSetting<MakecharSetting>;

void BM_AddEquipmentToEmptySetting(benchmark::State& state) {
    MakecharSetting& s = Shared::instance();
    RunAgainstFloor(
        state, kItems,
        [&] {
            Database target(s.freshTarget("import.db"));
            const McEquipmentReader::DataFile file = McEquipmentReader::LoadDataFile(s.dataFile);
            // Every item is selected by a list of true flags, and the tech level "7" matches the
            // '7' the floor inserts. The result's added count must be 3,000, or the run is
            // reported as failed.
            const McEquipmentImport::Result result =
                McEquipmentImport::add(target, file.items, QList<bool>(file.items.size(), true), "7",
                                       ProgressSink::none(), [](const QString&, const QString&) {});
            if (result.added != kItems)
                state.SkipWithError("not every item was added");
        },
        [&] {
            Database target(s.freshTarget("floor.db"));
            const QStringList lines = ForeignText::readLines(s.dataFile);
            QSqlQuery insert = target.prepare(
                "INSERT INTO possessions (Name, ItemType, Category, TechLevel, Cost, Weight, PD, DR, SnapShot, "
                "Accuracy, MaxRange, HalfDamage, DmgType, Description, LastModified) VALUES "
                "(?, 2, 1, '7', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-01-01 00:00:00.000')");
            // All floor inserts share one transaction.
            Transaction transaction(target);
            for (const QString& line : lines) {
                const QStringList pieces = line.split(u';');
                // The TITLE, type and CATEGORY lines have no ';' and give a single piece, so only
                // item lines reach the insert.
                if (pieces.size() < 3)
                    continue;
                const QStringList attributes = pieces[1].split(u',');
                const QStringList costWeight = pieces[2].split(u',');
                // The values follow the placeholders in order. mid(1) drops the '$', so "$21.50"
                // becomes 21.5. The attributes go in as the raw text pieces, such as "PD2" and
                // "Max 150", with attribute 1 left out.
                Database::execPrepared(insert, {pieces[0], costWeight[0].mid(1).toDouble(), costWeight.value(1),
                                                attributes.value(2), attributes.value(3), attributes.value(4),
                                                attributes.value(5), attributes.value(7), attributes.value(6),
                                                attributes.value(0), attributes.value(8)});
            }
            transaction.commit();
        });
}

void BM_ImportCatalogsReplacingATenth(benchmark::State& state) {
    MakecharSetting& s = Shared::instance();
    const int entries = kCatalogSkills + kCatalogAdvantages;
    RunAgainstFloor(
        state, entries,
        [&] {
            // Each run starts from a new copy of the setting that already holds a tenth of the
            // entries, removed first since QFile::copy does not overwrite.
            const QString path = s.home.file("catalogs.db");
            QFile::remove(path);
            QFile::copy(s.tenthSetting, path);
            Database target(path);
            McCatalogImport import(target, s.catalogFile, true);
            import.importAll(McCatalogImport::LoadDataFile(s.catalogFile), ProgressSink::none());
            // The run fails if any line of the import's report contains "Error".
            if (import.report().filter("Error").size() > 0)
                state.SkipWithError("a line was refused");
        },
        [&] {
            // The floor writes into an empty setting, not the tenth one, so it inserts every row
            // without meeting existing ones.
            Database target(s.freshTarget("catalogs-floor.db"));
            const QStringList lines = ForeignText::readLines(s.catalogFile);
            QSqlQuery skill = target.prepare("INSERT INTO skills (Name, Type, CategoryCode, Defaults, Modifiers, "
                                             "LastModified) VALUES (?, 'MA', 1, ?, ?, '2026-01-01 00:00:00.000')");
            QSqlQuery advantage =
                target.prepare("INSERT INTO advdisad (Name, CategoryCode, InitCost, CostPerLevel, Modifiers, "
                               "LastModified) VALUES (?, 1, ?, ?, ?, '2026-01-01 00:00:00.000')");
            Transaction transaction(target);
            for (const QString& line : lines) {
                const QStringList pieces = line.split(u';');
                // TYPE and CATEGORY lines have fewer than four pieces and are skipped. Advantage
                // lines have four pieces and skill lines five.
                if (pieces.size() < 4)
                    continue;
                if (line.startsWith(QLatin1String("Skill ")))
                    Database::execPrepared(skill, {pieces[0], pieces[2], pieces[4]});
                else
                    Database::execPrepared(advantage, {pieces[0], pieces[1].section(u'/', 0, 0).toInt(),
                                                       pieces[1].section(u'/', 1, 1).toInt(), pieces[3]});
            }
            transaction.commit();
        });
}

} // namespace

BENCHMARK(BM_AddEquipmentToEmptySetting)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportCatalogsReplacingATenth)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // RunBenchmarks is handed a callback that releases the shared setting.
    return RunBenchmarks(argc, argv, [] { Shared::release(); });
}
