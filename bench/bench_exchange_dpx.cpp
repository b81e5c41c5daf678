// Speed of the DPX character import: a generated ".DPX" of 1,000 skills and spells, 300 advantages and disadvantages
// and 50 quirks, read against a catalog of 10,000 skills and 3,000 advantages with a synonym table of 2,000 rows, and
// stored as a new character (no race, not in play). Floor in the same run: reading, decoding and splitting the same
// file plus plain prepared INSERTs of the same entry rows in one transaction.
// Second, the import window on a file of 200,000 skills no catalog knows (each one a line of the log), beside reading,
// decoding, splitting and parsing the same lines.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/Transaction.h"
#include "exchange/DpxCharacterImport.h"
#include "exchange/DpxFile.h"
#include "exchange/ForeignText.h"
#include "exchange/SynonymTable.h"
#include "exchange/TfrmImportDPXPC.h"
#include "model/TPC.h"

#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCatalogSkills = 10000;
constexpr int kCatalogAdvantages = 3000;
constexpr int kSynonyms = 2000;
constexpr int kFileSkills = 1000;
constexpr int kFileAdvantages = 300;
constexpr int kFileQuirks = 50;
// One past the highest generated advantage code (3,001), so the Quirks row added below cannot
// share a code with any "Trait" row.
constexpr int kQuirksCode = kCatalogAdvantages + 1;
// Every line of the second file is named "Unheard-of Art N", and the catalog only has "Skill N",
// so each of these lines should end up as one logged error.
constexpr int kUnknownSkills = 200000;

// Built once and shared by both benchmarks. It holds the catalog rows, a TDM1 installed as the
// global DM1 while it lives, the synonym table, and the two generated files. The destructor
// destroys the module first and then puts back the DM1 it replaced.
struct DpxSetting {
    TempDataFolder home;
    TempProgramFolder program;
    std::unique_ptr<TDM1> dm;
    TDM1* previousDM1 = nullptr;
    SynonymTable synonyms;
    QString file;

    DpxSetting() {
        SettingBuilder builder;
        builder.addSetting("Default", "Default");
        QList<QVariantList> skills;
        for (int i = 1; i <= kCatalogSkills; ++i)
            skills << QVariantList{i, QStringLiteral("Skill %1").arg(i), 1 + i % 40, i % 2 ? "PA" : "MH"};
        builder.addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, skills);
        QList<QVariantList> advantages;
        for (int i = 1; i <= kCatalogAdvantages; ++i)
            advantages << QVariantList{i, QStringLiteral("Trait %1").arg(i), 1 + i % 40, i % 3 == 0 ? 0 : 5};
        advantages << QVariantList{kQuirksCode, "Quirks", 1, -1};
        builder.addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost"}, advantages);
        // The module is made after all catalog rows are added. Pointing DM1 at it lets code that
        // reaches the module through the global use this setting.
        dm = std::make_unique<TDM1>();
        previousDM1 = DM1;
        DM1 = dm.get();

        // Every tenth name of the file is the other program's name, bridged by the synonym table.
        QStringList synonymLines;
        for (int i = 1; i <= kSynonyms; ++i)
            synonymLines << QStringLiteral("Old Name %1 | Skill %2 | Special").arg(i).arg(i * 5);
        synonyms.load(synonymLines);

        QStringList lines{"[General]",
                          "charname(Benchmark, the Many-Skilled)",
                          "playername(Bench)",
                          "description(A generated character)",
                          "[Points]",
                          "total(1500)",
                          "unspent(12.5)",
                          "[Stats]",
                          "name(ST), score(12)",
                          "name(DX), score(13)"};
        lines << "[Advantages]";
        for (int i = 1; i <= kFileAdvantages; ++i) {
            // At i = 150 the section changes, so traits 1 to 149 are advantages and 150 to 300 are
            // disadvantages. Names go up to "Trait 2100", which stays within the 3,000 catalog
            // advantages.
            if (i == kFileAdvantages / 2)
                lines << "[Disadvantages]";
            lines
                << QStringLiteral("name(Trait %1), level(%2), nameext(note %1), cost(%3)").arg(i * 7).arg(i % 4).arg(i);
        }
        lines << "[Quirks]";
        for (int i = 1; i <= kFileQuirks; ++i)
            lines << QStringLiteral("name(Quirk number %1)").arg(i);
        lines << "[Skills]";
        for (int i = 1; i <= kFileSkills; ++i) {
            // At i = 800 the section changes, giving 799 skills and 201 spells. Plain names go up
            // to "Skill 8991", so every name, direct or bridged, exists in the catalog.
            if (i == kFileSkills * 4 / 5)
                lines << "[Spells]";
            const QString name =
                i % 10 == 0 ? QStringLiteral("Old Name %1").arg(i / 10) : QStringLiteral("Skill %1").arg(i * 9);
            lines << QStringLiteral("name(%1), level(%2), points(%3), nameext(area %4)")
                         .arg(name)
                         .arg(8 + i % 10)
                         .arg(i % 8)
                         .arg(i);
        }
        file = home.file("generated.DPX");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        // Lines are joined with CR LF and stored as Latin-1 bytes.
        out.write(lines.join("\r\n").toLatin1());

        // Written straight as bytes: one header block, then 200,000 skill lines with no catalog
        // match.
        QByteArray unknown = "[General]\r\ncharname(Stranger)\r\n[Skills]\r\n";
        for (int i = 1; i <= kUnknownSkills; ++i)
            unknown += "name(Unheard-of Art " + QByteArray::number(i) + "), level(12), points(4)\r\n";
        unknownFile = home.file("unknown.DPX");
        QFile unknownOut(unknownFile);
        unknownOut.open(QIODevice::WriteOnly);
        unknownOut.write(unknown);
    }
    QString unknownFile;
    ~DpxSetting() {
        dm.reset();
        DM1 = previousDM1;
    }
};

using Shared = SharedSetting<DpxSetting>;

// Each timed run imports into a new character and saves it, so the setting gains one character per
// run. The run is rejected if any error was logged or if the entry counts differ; skills and
// spells land in one list of 1,000.
void BM_ImportDpxCharacter(benchmark::State& state) {
    DpxSetting& s = Shared::instance();
    const int entries = kFileSkills + kFileAdvantages + kFileQuirks;
    Database& db = s.dm->dbQIRO();
    RunAgainstFloor(
        state, entries,
        [&] {
        TPC pc(*s.dm);
        DpxCharacterImport import(*s.dm);
        // Ordinary log lines are dropped, and only error lines are counted.
        int errors = 0;
        import.Log = [](const QString&){};
        import.LogError = [&errors](const QString&) { ++errors; };
            import.Synonyms = &s.synonyms;
            import.Import(pc, s.file);
            pc.Save();
            if (errors != 0 || pc.Skills.Count() != kFileSkills ||
                pc.AdvDisads.Count() != kFileAdvantages + kFileQuirks)
                state.SkipWithError("the import lost entries");
},
        [&] {
    // The floor does no catalog lookup. Every entry row gets catalog code 1, or the Quirks code,
    // and takes its text and level from fixed item positions of DpxFile::ItemsOf.
    const QStringList lines = ForeignText::readLines(s.file);
    QSqlQuery header = db.prepare("INSERT INTO pcinfo (Name, PlayerName, Description, PointTotal, ST, DX) "
                                  "VALUES (?, ?, ?, ?, ?, ?)");
    QSqlQuery advantage =
        db.prepare("INSERT INTO pcadvdisad (PCcode, AdvDisadCode, Description, Level, UsesCustomCost, CustomCost) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
    QSqlQuery skill = db.prepare("INSERT INTO pcskills (PCcode, SkillCode, Description, Level) VALUES (?, ?, ?, ?)");
    Transaction transaction(db);
    Database::execPrepared(header, {"Floor", "Bench", "Generated", 1500, 12, 13});
    // The new pcinfo row's id becomes the PCcode of every entry row inserted below.
    const int code = header.lastInsertId().toInt();
    // Lines under General, Points and Stats match none of the branches below, so they are split
    // but not inserted.
    int section = DpxFile::Unknown;
    for (const QString& line : lines) {
        if (line.startsWith(u'[')) {
            section = DpxFile::SectionOf(line);
            continue;
        }
        const QStringList items = DpxFile::ItemsOf(section, line);
        if (section == DpxFile::Advantages || section == DpxFile::Disadvantages)
            Database::execPrepared(advantage, {code, 1, items.value(2), 1, false, 0});
        else if (section == DpxFile::Quirks)
            Database::execPrepared(advantage, {code, kQuirksCode, items.value(0), 0, false, 0});
        else if (section == DpxFile::Skills || section == DpxFile::Spells)
            Database::execPrepared(skill, {code, 1, items.value(3), items.value(1)});
    }
    transaction.commit();
        });
}

// The whole command as the user runs it: Import in the window, every line logged, the log file written when the
// window goes. The tech level question is answered at once; the silent services save the character anyway.
void BM_ImportWindowUnknownSkills(benchmark::State& state) {
    DpxSetting& s = Shared::instance();
    RunAgainstFloor(
        state, kUnknownSkills,
        [&] {
            // A fresh window is made for each run. The check below needs exactly one error per
            // unknown line, 200,000 in all.
            TfrmImportDPXPC window(*s.dm, ModelPreferences{});
            window.Importer.AskDetails = [](int&, int&) {};
            window.rbeFilename->setText(s.unknownFile);
            window.rbbImportClick();
            if (window.ErrorCount != kUnknownSkills)
                state.SkipWithError("the import did not log every unknown skill");
        },
        [&] {
            // The same read, decode and split as the import, with no catalog lookup and no log.
            int section = DpxFile::Unknown;
            int items = 0;
            for (const QString& line : ForeignText::readLines(s.unknownFile)) {
                if (line.startsWith(u'[')) {
                    section = DpxFile::SectionOf(line);
                    continue;
                }
                items += int(DpxFile::ItemsOf(section, line).size());
            }
            benchmark::DoNotOptimize(items);
        });
}

} // namespace

// Runs are fixed at 5 and 3, because each import run adds another saved character to the shared
// setting.
BENCHMARK(BM_ImportDpxCharacter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportWindowUnknownSkills)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // The callback passed here releases the shared DpxSetting.
    return RunWidgetBenchmarks(argc, argv, [] { Shared::release(); });
}
