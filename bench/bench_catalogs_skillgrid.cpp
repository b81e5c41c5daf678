// Speed of the skill catalog editor's grid on the big setting (BenchBigSetting: 10,000 skills in 96 categories grown
// from the shipped rows; every field and the category lookup), with the data module open as at program start: opening
// the editor to its first painted screen (the first opening of the process, the first of a session, against its
// budget of 300 ms, beside the mean of the later ones), and scrolling it page by page to the last row. Side by side,
// the floor: a table view of the same size over a QSqlQueryModel on the same file with the same columns and order,
// with every row fetched (as the editor holds them) and, for opening, lazily fetched.
#include "BenchBigSetting.h"
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "catalogs/CurrentCharacter.h"
#include "catalogs/TfrmCtlgSkills.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"

#include "BenchMain.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

constexpr int kSkills = BenchBigSetting::kSkills;
// What the first opening of the editor in a session may take.
constexpr double kFirstOpeningBudgetMs = 300;
const QSize kWindowSize(1024, 700);

// The big setting with the data module open on it, as after the program's start: the catalog's lists loaded, the
// cursors' rows not read yet, and the kinds of widgets the editor holds already drawn once (by the main window).
struct SkillSetting {
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;

    SkillSetting() {
        BenchBigSetting::addDefaultSetting();
        dm = std::make_unique<TDM1>();
        if (dm->DatabaseOpenFailed || dm->Skills().Count() != kSkills)
            qFatal("The benchmark setting did not open");
        drawWidgetsOnce();
    }

    // A window of the widgets the main window has drawn before a catalog editor can open, drawn and closed.
    static void drawWidgetsOnce() {
        QStandardItemModel model(20, 4);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QToolBar);
        layout->addWidget(new QLineEdit(QStringLiteral("Name")));
        auto* box = new QComboBox;
        box->addItems({QStringLiteral("PA"), QStringLiteral("ME")});
        layout->addWidget(box);
        layout->addWidget(new QPlainTextEdit(QStringLiteral("Text")));
        layout->addWidget(new QPushButton(QStringLiteral("Button")));
        auto* view = new QTableView;
        view->setModel(&model);
        layout->addWidget(view);
        window.resize(kWindowSize);
        window.show();
        QApplication::processEvents();
        window.repaint();
    }

    static SkillSetting& instance() {
        static SkillSetting* setting = new SkillSetting; // freed by the process's end with the application
        return *setting;
    }
};

// The plain model's query: every field of the skills and the category name, in the editor's (name) order.
QString plainQuery() {
    return QStringLiteral("SELECT s.*, c.\"Name\" AS \"CategoryName\" FROM \"skills\" AS s LEFT JOIN "
                          "\"skillcategories\" AS c ON c.\"Code\" = s.\"CategoryCode\" "
                          "ORDER BY s.\"Name\" COLLATE NOCASE, s.rowid");
}

// Lets the view lay itself out (scroll ranges are set by posted events), then paints its rows at once.
void paint(QTableView* grid) {
    QApplication::processEvents();
    grid->viewport()->repaint();
}

// The editor grid's size and row height, which the plain view takes so that both paint the same rows per page.
QSize editorGridSize;
int editorRowHeight = 0;

// No character is open: nothing to save or reload around a delete.
class NoCharacter : public CurrentCharacter {
public:
    bool SaveModified() override { return true; }
    void Reload() override {}
};

std::unique_ptr<TfrmCtlgSkills> openEditor(SkillSetting& setting) {
    static NoCharacter character;
    auto form = std::make_unique<TfrmCtlgSkills>(*setting.dm, character);
    form->resize(kWindowSize);
    form->show();
    paint(form->DBGrid1);
    editorGridSize = form->DBGrid1->size();
    editorRowHeight = form->DBGrid1->verticalHeader()->defaultSectionSize();
    return form;
}

std::unique_ptr<QTableView> openPlain(QSqlQueryModel& model, bool fetchAll) {
    SkillSetting& setting = SkillSetting::instance();
    const QString name = QStringLiteral("bench-plain");
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(setting.dm->dbQIRO().filePath());
        if (!db.open())
            qFatal("The plain connection did not open");
    }
    model.setQuery(plainQuery(), QSqlDatabase::database(name));
    if (model.lastError().isValid())
        qFatal("%s", qPrintable(model.lastError().text()));
    while (fetchAll && model.canFetchMore())
        model.fetchMore();
    if (editorGridSize.isEmpty())
        openEditor(setting);
    auto view = std::make_unique<QTableView>();
    view->resize(editorGridSize);
    view->verticalHeader()->setDefaultSectionSize(editorRowHeight);
    view->setModel(&model);
    view->show();
    paint(view.get());
    return view;
}

// Scrolls from the top to the last row a page at a time, painting each page; returns the pages painted.
int scrollToEnd(QTableView* grid) {
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(0);
    paint(grid);
    int pages = 1;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        paint(grid);
        ++pages;
    }
    return pages;
}

// The time of the editor's first opening in the process, in milliseconds; negative until it opened.
double firstOpeningMs = -1;

// The editor on the data module's cursor, until its first screen is painted: what the user waits for. The first
// opening of the process (first_ms) reads the cursor's rows, as the first opening of a session does; it stands against
// the budget (budget_ms, x_budget), the time column is the mean of all openings.
void BM_EditorOpen(benchmark::State& state) {
    SkillSetting& setting = SkillSetting::instance();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto form = openEditor(setting);
        const std::chrono::duration<double> spent = Clock::now() - start;
        state.SetIterationTime(spent.count());
        if (firstOpeningMs < 0)
            firstOpeningMs = spent.count() * 1e3;
        state.counters["rows"] = form->gridModel()->rowCount();
    }
    state.counters["first_ms"] = firstOpeningMs;
    state.counters["budget_ms"] = kFirstOpeningBudgetMs;
    state.counters["x_budget"] = firstOpeningMs / kFirstOpeningBudgetMs;
}
BENCHMARK(BM_EditorOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with every row read again first, comparable with the plain model that fetches every row.
void BM_EditorOpenReadingAllRows(benchmark::State& state) {
    SkillSetting& setting = SkillSetting::instance();
    for (auto _ : state) {
        setting.dm->tblSkills->refresh();
        auto form = openEditor(setting);
        benchmark::DoNotOptimize(form->gridModel()->rowCount());
    }
}
BENCHMARK(BM_EditorOpenReadingAllRows)->Unit(benchmark::kMillisecond);

void BM_FloorPlainOpenAllFetched(benchmark::State& state) {
    for (auto _ : state) {
        QSqlQueryModel model;
        auto view = openPlain(model, true);
        benchmark::DoNotOptimize(model.rowCount());
        state.counters["rows"] = model.rowCount();
    }
}
BENCHMARK(BM_FloorPlainOpenAllFetched)->Unit(benchmark::kMillisecond);

void BM_FloorPlainOpenLazy(benchmark::State& state) {
    for (auto _ : state) {
        QSqlQueryModel model;
        auto view = openPlain(model, false);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FloorPlainOpenLazy)->Unit(benchmark::kMillisecond);

void BM_EditorScrollToLastRow(benchmark::State& state) {
    auto form = openEditor(SkillSetting::instance());
    for (auto _ : state)
        state.counters["pages"] = scrollToEnd(form->DBGrid1);
}
BENCHMARK(BM_EditorScrollToLastRow)->Unit(benchmark::kMillisecond);

void BM_FloorPlainScrollToLastRow(benchmark::State& state) {
    QSqlQueryModel model;
    auto view = openPlain(model, true);
    for (auto _ : state)
        state.counters["pages"] = scrollToEnd(view.get());
}
BENCHMARK(BM_FloorPlainScrollToLastRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
