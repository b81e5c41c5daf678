// Speed of closing the skill categories editor after a change, on 10,000 skills in 80 categories: the category name
// list rebuilt, every skill given its CategorySort through the data module's cursor, and the skill list with its
// buy-by-category tree loaded again. Side by side, the floor: plain SQL writing the same CategorySort and LastModified
// values in one transaction with one prepared statement, then reading the list's rows with their category names.
#include "BenchFloor.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "catalogs/CurrentCharacter.h"
#include "catalogs/TfrmCategoriesSkills.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 10000;
constexpr int kCategories = 80;

// No character is open: nothing to save or reload around a delete.
class NoCharacter : public CurrentCharacter {
public:
    bool SaveModified() override { return true; }
    void Reload() override {}
};

struct CategorySetting {
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    NoCharacter character;

    CategorySetting() {
        QList<QVariantList> categories;
        for (int c = 1; c <= kCategories; ++c)
            categories << QVariantList{c, QStringLiteral("Category %1").arg((c * 37) % 101, 3, 10, QLatin1Char('0'))};
        QList<QVariantList> skills;
        QList<QVariantList> sources;
        for (int s = 1; s <= kSkills; ++s) {
            skills << QVariantList{s, QStringLiteral("Skill %1").arg((s * 7919) % 100003, 6, 10, QLatin1Char('0')),
                                   1 + s % kCategories, QStringLiteral("PA"), QStringLiteral("DX-5|IQ-4")};
            sources << QVariantList{s, s, 1, s % 300};
        }
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, categories)
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "Defaults"}, skills)
            .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, sources);
        dm = std::make_unique<TDM1>();
        if (dm->DatabaseOpenFailed || dm->tblSkills->recordCount() != kSkills)
            qFatal("The benchmark setting did not open");
    }

    static CategorySetting& instance() {
        static CategorySetting* setting = new CategorySetting; // freed by the process's end with the application
        return *setting;
    }
};

// Opens the editor, renames the first category back and forth (the edit state changes), and closes it.
void closeAfterChange(CategorySetting& setting, int round) {
    const int loads = setting.dm->LoadGeneration();
    TfrmCategoriesSkills editor(*setting.dm, setting.character);
    editor.show();
    TableCursor& categories = *setting.dm->tblSkillCategories;
    categories.first();
    categories.edit();
    categories.setValue(QStringLiteral("Name"), QStringLiteral("Category %1").arg(round % 2 ? "zzz" : "000"));
    categories.post();
    editor.close();
    if (setting.dm->LoadGeneration() == loads)
        qFatal("Closing the editor did not reload the skill list");
}

// The same writes and reads in plain SQL.
void plainResort(CategorySetting& setting) {
    Database& db = setting.dm->dbQIRO();
    QMap<QString, QList<int>> byName; // folded name -> codes, sorted by name
    QSqlQuery names = db.select(QStringLiteral("SELECT \"Code\", \"Name\" FROM \"skillcategories\""));
    while (names.next())
        byName[names.value(1).toString().toLower()] << names.value(0).toInt();
    QHash<int, int> sortValue;
    int position = 0;
    for (const QList<int>& codes : byName)
        for (int code : codes)
            sortValue.insert(code, position++);
    {
        Transaction transaction(db);
        QSqlQuery skills = db.select(QStringLiteral("SELECT \"Code\", \"CategoryCode\" FROM \"skills\""));
        QList<std::pair<int, int>> rows;
        while (skills.next())
            rows.append({skills.value(0).toInt(), skills.value(1).toInt()});
        QSqlQuery update = db.prepare(
            QStringLiteral("UPDATE \"skills\" SET \"CategorySort\" = ?, \"LastModified\" = ? WHERE \"Code\" = ?"));
        const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        for (const auto& [code, category] : rows) {
            Database::execPrepared(update, {sortValue.value(category, 2147483647), now, code});
        }
        transaction.commit();
    }
    QSqlQuery list = db.select(
        QStringLiteral("SELECT s.*, c.\"Name\" FROM \"skills\" AS s LEFT JOIN \"skillcategories\" AS c ON c.\"Code\" = "
                       "s.\"CategoryCode\" ORDER BY s.\"Code\""));
    qint64 sum = 0;
    while (list.next())
        sum += list.value(1).toString().size() + list.value(0).toInt();
    benchmark::DoNotOptimize(sum);
}

void BM_CloseSkillCategoriesAfterChange(benchmark::State& state) {
    CategorySetting& setting = CategorySetting::instance();
    int round = 0;
    RunAgainstFloor(
        state, kSkills, [&] { closeAfterChange(setting, ++round); }, [&] { plainResort(setting); });
    state.counters["skills"] = setting.dm->tblSkills->recordCount();
}
BENCHMARK(BM_CloseSkillCategoriesAfterChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
