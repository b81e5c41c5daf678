// Speed of the possessions page on a character of 300 possessions: opening the page (RefreshPage: the table built
// from the character with each row's catalog name, cost and weight, the totals panel filled, the grid painted),
// side by side with its floor: the same 300 catalog rows read with a plain query and filled, with the possessions'
// own values, as text into a QStandardItemModel shown in a plain QTableView of the same size.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/MemTable.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "pages/CharacterPages.h"
#include "pages/ListPageGrid.h"
#include "pages/TfrmPageEquip.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPossessions = 300;

// A setting of 300 catalog possessions and a stored character owning each once, with the main window on its
// Possessions tab.
struct PossessionsPageSetting {
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;

    PossessionsPageSetting() {
        QList<QVariantList> catalog;
        QList<QVariantList> owned;
        for (int i = 1; i <= kPossessions; ++i) {
            catalog << QVariantList{i, QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), 1 + i % 4, 1,
                                    qint64(i) * 12500, 0.5 * (i % 9)};
            owned << QVariantList{i, 1, i, 1 + i % 4, i % 2, i % 3 != 0, i % 4,
                                  i % 5 == 0 ? QVariant(qint64(i) * 1000) : QVariant(), QVariant(),
                                  QStringLiteral("Possession %1").arg(i), i};
        }
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "possessioncategories", {"Code", "Type", "Name"}, {{1, 4, "Gear"}})
            .addRows("Default", "possessions", {"Code", "Name", "ItemType", "Category", "Cost", "Weight"}, catalog)
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Packer", 10, 10, 10, 10, 100, -1}});
        dm = std::make_unique<TDM1>();
        // The sort column comes with the setting's upgrade, so the owned rows follow it.
        SettingBuilder().addRows("Default", "pcpossessions",
                                 {"Code", "PCcode", "PossessionCode", "Quantity", "InUse", "Carried", "Quality",
                                  "CustomCostPerItem", "CustomWeightPerItem", "Description", "CustomSortValue"},
                                 owned);
        IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
        DM1 = dm.get();
        window = std::make_unique<TfrmMain>(*dm, &CharacterPages::create);
        window->resize(1280, 900);
        window->show();
        window->TabControl1->setCurrentIndex(TfrmMain::PossessionsPage);
        QApplication::processEvents();
        if (page().tblInMemItems->recordCount() != kPossessions || !services.messages().isEmpty())
            qFatal("The benchmark character did not load");
    }

    TfrmPageEquip& page() const { return *qobject_cast<TfrmPageEquip*>(window->Page(TfrmMain::PossessionsPage)); }
};

// Lets the view lay itself out, then paints its rows at once.
void paint(QTableView* grid) {
    QApplication::processEvents();
    grid->viewport()->repaint();
}

// The catalog side of the floor's rows.
struct CatalogRow {
    QString name;
    double cost = 0;
    double weight = 0;
};

// Opens the page as after loading a character (the table emptied first, so it is rebuilt), then paints it; against
// the floor: the catalog rows of the possessions read with one plain query, and the grid's thirteen columns of the
// same rows as text in a standard item model, shown in a table view of the page grid's size.
void BM_PageOpen(benchmark::State& state) {
    PossessionsPageSetting& setting = SharedSetting<PossessionsPageSetting>::instance();
    TfrmPageEquip& page = setting.page();
    const TPC& pc = setting.window->PC();
    QTableView view;
    view.resize(page.dbgCurrentItems->size());
    view.verticalHeader()->setDefaultSectionSize(page.dbgCurrentItems->verticalHeader()->defaultSectionSize());
    view.show();
    const auto floor = [&] {
        QHash<int, CatalogRow> catalog;
        QSqlQuery rows = setting.dm->dbQIRO().select("SELECT Code, Name, Cost, Weight FROM possessions");
        while (rows.next())
            catalog.insert(rows.value(0).toInt(),
                           {rows.value(1).toString(), rows.value(2).toLongLong() / 10000.0, rows.value(3).toDouble()});
        QStandardItemModel model(pc.Possessions.Count(), 13);
        for (int i = 0; i < pc.Possessions.Count(); ++i) {
            const TPossession& p = *pc.Possessions.Items(i);
            const CatalogRow item = catalog.value(p.PossessionCode);
            const double price = p.UsesCustomCost ? p.CustomCostPerItem : item.cost;
            const double weight = p.UsesCustomWeight ? p.CustomWeightPerItem : item.weight;
            const QString texts[13] = {
                p.CustomName.isEmpty() ? item.name : p.CustomName,
                p.Description,
                QString::number(p.Quantity),
                p.InUse ? "true" : "false",
                p.Carried ? "true" : "false",
                QString::number(p.Quality),
                QString::number(item.cost),
                p.UsesCustomCost ? QString::number(p.CustomCostPerItem) : QString(),
                QString::number(p.Quantity * price),
                QString::number(item.weight),
                p.UsesCustomWeight ? QString::number(p.CustomWeightPerItem) : QString(),
                QString::number(p.Quantity * weight),
                QString::number(p.CustomSortValue),
            };
            for (int column = 0; column < 13; ++column)
                model.setItem(i, column, new QStandardItem(texts[column]));
        }
        view.setModel(&model);
        paint(&view);
        view.setModel(nullptr);
    };
    const auto open = [&] {
        page.tblInMemItems->emptyTable();
        page.RefreshPage(false);
        paint(page.dbgCurrentItems);
    };
    RunAgainstFloor(state, kPossessions, open, floor);
    state.counters["rows"] = page.tblInMemItems->recordCount();
}
BENCHMARK(BM_PageOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { SharedSetting<PossessionsPageSetting>::release(); });
}
