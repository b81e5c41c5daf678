// Speed of opening the possessions catalog on 3,000 possessions and 10,000 skills (both skill combos filled, the
// lookups and the category name of every shown row) to its first painted screen. Side by side, the floor: a table
// view of the editor grid's size over a QSqlQueryModel of the same rows and columns (the skill, type and category
// names joined), with every row fetched, as the editor holds them.
#include "BenchMain.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "catalogs/CurrentCharacter.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Forty categories, so the possession rows spread over category codes 1 to 40 by 1 + p %
// kCategories.
constexpr int kPossessions = 3000;
constexpr int kSkills = 10000;
constexpr int kCategories = 40;

// Stands for no open character: SaveModified reports success at once and Reload does nothing, so
// no character work enters the timing.
class NoCharacter : public CurrentCharacter {
public:
    bool SaveModified() override { return true; }
    void Reload() override {}
};

struct PossessionSetting {
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    NoCharacter character;

    // The skill names take (s * 7919) % 100003 padded to six digits, so name order differs from
    // code order; for example s = 2 gives "Skill 015838". Possession p = 2 is named "Item 05807",
    // from 15814 % 10007, with ItemType 3, Category 3, related skill 3 and throwing skill 7.
    PossessionSetting() {
        QList<QVariantList> skills;
        for (int s = 1; s <= kSkills; ++s)
            skills << QVariantList{s, QStringLiteral("Skill %1").arg((s * 7919) % 100003, 6, 10, QLatin1Char('0'))};
        QList<QVariantList> categories;
        for (int c = 1; c <= kCategories; ++c)
            categories << QVariantList{c, 1 + c % 4, QStringLiteral("Category %1").arg(c)};
        QList<QVariantList> possessions;
        for (int p = 1; p <= kPossessions; ++p)
            possessions << QVariantList{p,
                                        QStringLiteral("Item %1").arg((p * 7907) % 10007, 5, 10, QLatin1Char('0')),
                                        1 + p % 4,
                                        1 + p % kCategories,
                                        QStringLiteral("2d+1 cut"),
                                        1 + p % kSkills,
                                        1 + (p * 3) % kSkills,
                                        QStringLiteral("9, 10"),
                                        QStringLiteral("An item of the catalog, described at some length.")};
        // The rows must be written into the setting "Default" before TDM1 is made below, since the
        // data module opens on what is already there.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skills", {"Code", "Name"}, skills)
            .addRows("Default", "possessioncategories", {"Code", "Type", "Name"}, categories)
            .addRows("Default", "possessions",
                     {"Code", "Name", "ItemType", "Category", "DmgType", "RelatedSkillCode", "ThrowingSkillCode",
                      "Covers", "Description"},
                     possessions);
        dm = std::make_unique<TDM1>();
        // A failed opening ends the process, so no benchmark runs on an empty module.
        if (dm->DatabaseOpenFailed)
            qFatal("The benchmark setting did not open");
    }

    // Made on first use and shared by both benchmarks, so the rows are built only once per
    // process.
    static PossessionSetting& instance() {
        static PossessionSetting* setting = new PossessionSetting; // freed by the process's end
        return *setting;
    }
};

// processEvents runs the posted layout events first; repaint then paints the viewport at once
// rather than queuing it.
void paint(QTableView* grid) {
    QApplication::processEvents();
    grid->viewport()->repaint();
}

// Set by the editor benchmark so that the floor view paints as many rows per page; they stay empty
// and zero if that benchmark has not run, and the floor then falls back to 980 by 300 and 20.
QSize editorGridSize;
int editorRowHeight = 0;

void BM_PossessionsEditorOpen(benchmark::State& state) {
    PossessionSetting& setting = PossessionSetting::instance();
    for (auto _ : state) {
        // Only the construction, show and first paint are timed.
        auto editor = std::make_unique<TfrmCtlgPossessions>(*setting.dm, setting.character, true);
        editor->show();
        paint(editor->DBGrid1);
        // Closing (which writes the placement to the configuration file) is not part of the opening.
        state.PauseTiming();
        // Read while the timing is paused, so the measurement costs nothing.
        editorGridSize = editor->DBGrid1->size();
        editorRowHeight = editor->DBGrid1->verticalHeader()->defaultSectionSize();
        // The counters keep the last iteration's row count and number of skills in the
        // related-skill combo.
        state.counters["rows"] = editor->gridModel()->rowCount();
        state.counters["skills"] = editor->dblcRelatedSkill->count();
        // The editor is destroyed inside the pause as well.
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PossessionsEditorOpen)->Unit(benchmark::kMillisecond);

void BM_FloorPlainGridAllFetched(benchmark::State& state) {
    PossessionSetting& setting = PossessionSetting::instance();
    const QString name = QStringLiteral("bench-plain");
    // The named connection is added and opened once and reused by later iterations, on the same
    // file as the data module.
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(setting.dm->dbQIRO().filePath());
        if (!db.open())
            qFatal("The plain connection did not open");
    }
    // The LEFT JOINs keep each possession even when its type, category or skill has no matching
    // row, with a null name in that column. The skills table is joined twice, as r for the related
    // skill and as w for the throwing skill.
    const QString query = QStringLiteral(
        "SELECT p.Name, t.Name, p.MALF, p.DmgType, c.Name, p.SnapShot, p.Accuracy, p.HalfDamage, p.MaxRange, "
        "p.Weight, p.RateOfFire, p.Shots, p.MinimumStrengthRequired, p.RecoilPenalty, p.Cost, p.TechLevel, r.Name, "
        "w.Name, p.Reach, p.PD, p.\"PD vs Impaling\", p.DR, p.\"DR vs Impaling\", p.Covers, p.Description "
        "FROM possessions AS p LEFT JOIN possessiontypes AS t ON t.Code = p.ItemType "
        "LEFT JOIN possessioncategories AS c ON c.Code = p.Category LEFT JOIN skills AS r ON r.Code = "
        "p.RelatedSkillCode LEFT JOIN skills AS w ON w.Code = p.ThrowingSkillCode ORDER BY p.Name COLLATE NOCASE");
    for (auto _ : state) {
        QSqlQueryModel model;
        model.setQuery(query, QSqlDatabase::database(name));
        if (model.lastError().isValid())
            qFatal("%s", qPrintable(model.lastError().text()));
        // QSqlQueryModel reads in batches, so this loop brings in all 3,000 rows before the view
        // exists.
        while (model.canFetchMore())
            model.fetchMore();
        QTableView view;
        view.resize(editorGridSize.isEmpty() ? QSize(980, 300) : editorGridSize);
        view.verticalHeader()->setDefaultSectionSize(editorRowHeight > 0 ? editorRowHeight : 20);
        view.setModel(&model);
        view.show();
        paint(&view);
        // Should equal kPossessions when every row was fetched.
        state.counters["rows"] = model.rowCount();
    }
}
BENCHMARK(BM_FloorPlainGridAllFetched)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
