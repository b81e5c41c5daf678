// Speed of the skills page on the 300-skill benchmark character, twenty of whose skills default from the first one:
// opening the page (the table built from the character and the grid painted), without and with the costs computed
// first, and one level edit of the first skill through the grid's model until the recalculated costs show (the
// dependent skills re-levelled, AutoAdjustLevels on). Side by side, the floor: the same rows and fifteen columns
// filled as text into a QStandardItemModel shown in a plain QTableView of the same size.
#include "BenchCharacterSetting.h"
#include "FakeServices.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/MemTable.h"
#include "datastore/text/UDFs.h"
#include "pages/CharacterPages.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/TfrmPageSkills.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDependents = 20;

// The main window over the benchmark character, its Skills tab shown.
struct SkillsPageSetting {
    BenchCharacterSetting& character = BenchCharacterSetting::instance();
    FakeServices services;
    std::unique_ptr<TfrmMain> window;

    SkillsPageSetting() {
        // Skills 2 to 21 default from the first one, so a level edit of it re-levels them.
        character.db().exec("UPDATE pcskills SET CustomDefault = 'Skill 1-2' WHERE PCcode = ? AND SkillCode BETWEEN ? "
                            "AND ?",
                            {character.code, 2, 1 + kDependents});
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", character.code);
        DM1 = character.dm.get();
        window = std::make_unique<TfrmMain>(*character.dm, &CharacterPages::create);
        window->resize(1280, 900);
        window->show();
        window->TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
        QApplication::processEvents();
        if (page().tblInMemItems->recordCount() != BenchCharacterSetting::kSkills)
            qFatal("The benchmark character did not load");
    }

    TfrmPageSkills& page() const { return *qobject_cast<TfrmPageSkills*>(window->Page(TfrmMain::SkillsPage)); }

    static std::unique_ptr<SkillsPageSetting>& shared() {
        static std::unique_ptr<SkillsPageSetting> setting;
        return setting;
    }
    static SkillsPageSetting& instance() {
        if (!shared())
            shared() = std::make_unique<SkillsPageSetting>();
        return *shared();
    }
};

// Lets the view lay itself out, then paints its rows at once.
void paint(QTableView* grid) {
    QApplication::processEvents();
    grid->viewport()->repaint();
}

// Opens the page as after loading a character (the table does not show the list yet), then paints it.
void openPage(benchmark::State& state, bool recalculate) {
    TfrmPageSkills& page = SkillsPageSetting::instance().page();
    for (auto _ : state) {
        state.PauseTiming();
        page.tblInMemItems->emptyTable();
        paint(page.dbgCurrentItems);
        state.ResumeTiming();
        page.RefreshPage(recalculate);
        paint(page.dbgCurrentItems);
        state.counters["rows"] = page.tblInMemItems->recordCount();
    }
}

void BM_PageOpen(benchmark::State& state) {
    openPage(state, false);
}
BENCHMARK(BM_PageOpen)->Unit(benchmark::kMillisecond);

void BM_PageOpenRecalculating(benchmark::State& state) {
    openPage(state, true);
}
BENCHMARK(BM_PageOpenRecalculating)->Unit(benchmark::kMillisecond);

// The floor: the grid's fifteen columns of the same rows as text in a standard item model, shown in a table view of
// the page grid's size.
void BM_FloorStandardModelOpen(benchmark::State& state) {
    SkillsPageSetting& setting = SkillsPageSetting::instance();
    TfrmPageSkills& page = setting.page();
    const TPC& pc = setting.window->PC();
    QTableView view;
    view.resize(page.dbgCurrentItems->size());
    view.verticalHeader()->setDefaultSectionSize(page.dbgCurrentItems->verticalHeader()->defaultSectionSize());
    view.show();
    for (auto _ : state) {
        QStandardItemModel model(pc.Skills.Count(), 15);
        for (int i = 0; i < pc.Skills.Count(); ++i) {
            const TAbility& e = *pc.Skills.Items(i);
            const QString texts[15] = {
                e.CustomName.isEmpty() ? pc.Skills.DisplayName(i) : e.CustomName,
                e.Description,
                QString::number(e.Level),
                FloatToText(e.Cost),
                e.UsesCustomCost ? FloatToText(e.CustomCost) : QString(),
                QString::number(e.SuperPowerLevel),
                e.EnhancementsLimitations.join(';'),
                e.CustomDefault,
                e.CustomModifier,
                e.IgnoreDefaults ? "true" : "false",
                e.IgnoreModifiers ? "true" : "false",
                e.IgnorePreRequisites ? "true" : "false",
                e.RacialSkillBonus ? "true" : "false",
                QString::number(e.CustomSortValue),
                e.CurrentDefault,
            };
            for (int column = 0; column < 15; ++column)
                model.setItem(i, column, new QStandardItem(texts[column]));
        }
        view.setModel(&model);
        paint(&view);
        view.setModel(nullptr);
    }
}
BENCHMARK(BM_FloorStandardModelOpen)->Unit(benchmark::kMillisecond);

// One level edit of the first skill through the grid's model, posted, until its row and its dependents' rows show
// the new costs.
void BM_LevelEditUntilCostsShow(benchmark::State& state) {
    SkillsPageSetting& setting = SkillsPageSetting::instance();
    TfrmPageSkills& page = setting.page();
    page.RefreshPage(true);
    ListPageModel& model = *page.dsInMemItems;
    const int row = int(page.tblInMemItems->findRow({"SkillCode"}, {1}));
    int level = 12;
    for (auto _ : state) {
        level = level == 12 ? 13 : 12;
        model.setData(model.index(row, model.columnOf("Level")), level, Qt::EditRole);
        page.CommitPendingEdit();
        // The changed rows are painted as the event loop delivers the grid's update.
        QApplication::processEvents();
    }
    setting.window->PC().SetModified(false);
}
BENCHMARK(BM_LevelEditUntilCostsShow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (SkillsPageSetting::shared())
        SkillsPageSetting::shared()->window->PC().SetModified(false);
    SkillsPageSetting::shared().reset();
    BenchCharacterSetting::release();
    return 0;
}
