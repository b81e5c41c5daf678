// Speed of the MAKECHAR equipment import: a generated data file of 3,000 equipment items in 30 categories read and
// added to the possessions catalog of an empty setting (categories looked up and added, every item checked against
// the catalog, one savepoint per item). The floor, side by side: reading, decoding and splitting the same file plus
// plain prepared INSERTs of the same rows in one transaction.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/AppPaths.h"
#include "datastore/Database.h"
#include "datastore/SchemaUpgrade.h"
#include "datastore/Transaction.h"
#include "exchange/ForeignText.h"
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

struct MakecharSetting {
    TempDataFolder home;
    QString dataFile;
    QString emptySetting;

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
            if (i % (kItems / kCategories) == 0)
                text += QStringLiteral("CATEGORY Weapons:Group %1\r\n").arg(i / (kItems / kCategories)).toLatin1();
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
    }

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
            Transaction transaction(target);
            for (const QString& line : lines) {
                const QStringList pieces = line.split(u';');
                if (pieces.size() < 3)
                    continue;
                const QStringList attributes = pieces[1].split(u',');
                const QStringList costWeight = pieces[2].split(u',');
                Database::execPrepared(insert, {pieces[0], costWeight[0].mid(1).toDouble(), costWeight.value(1),
                                                attributes.value(2), attributes.value(3), attributes.value(4),
                                                attributes.value(5), attributes.value(7), attributes.value(6),
                                                attributes.value(0), attributes.value(8)});
            }
            transaction.commit();
        });
}

} // namespace

BENCHMARK(BM_AddEquipmentToEmptySetting)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { Shared::release(); });
}
