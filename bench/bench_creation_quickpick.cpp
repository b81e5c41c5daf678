// Speed of the skills quick pick's refresh over 10,000 skills in 20 categories, each skill in two of three source
// books: with every source checked (the source links not consulted), and with one source unchecked (each skill
// listed once over its links), until the item list is filled. Side by side, the floor: a plain QSqlQuery of the
// same rows (code, name and type of the skills of the checked categories) filled into a QListWidget.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "creation/TfrmQuickPickSkills.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"

#include <QListWidget>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSkills = 10000;
constexpr int kCategories = 20;
constexpr int kSources = 3;

struct QuickPickSetting {
    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmQuickPickSkills> dialog;

    QuickPickSetting() {
        QList<QVariantList> categories;
        QList<QuickPickChooser::Category> offered;
        for (int c = 1; c <= kCategories; ++c) {
            categories << QVariantList{c, QStringLiteral("Category %1").arg(c)};
            offered.append({QStringLiteral("Category %1").arg(c), c, true});
        }
        QList<QVariantList> skills;
        QList<QVariantList> links;
        for (int s = 1; s <= kSkills; ++s) {
            // Mixed letter case, so that the sort without regard to case has work to do.
            const QString name = QStringLiteral("%1kill %2").arg(s % 2 ? "S" : "s").arg((s * 7919) % 100003, 6, 10,
                                                                                          QLatin1Char('0'));
            skills << QVariantList{s, name, 1 + s % kCategories, QStringLiteral("PA")};
            links << QVariantList{1 + s % kSources, s} << QVariantList{1 + (s + 1) % kSources, s};
        }
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Compendium"}, {3, "Magic"}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, categories)
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, skills)
            .addRows("Default", "skillsources", {"SourceCode", "SkillCode"}, links);
        dm = std::make_unique<TDM1>();
        if (dm->DatabaseOpenFailed)
            qFatal("The benchmark setting did not open");
        dialog = std::make_unique<TfrmQuickPickSkills>(*dm, 0);
        dialog->addCategories(offered);
    }

    static QuickPickSetting& instance() {
        static QuickPickSetting* setting = new QuickPickSetting; // freed by the process's end with the application
        return *setting;
    }
};

// The floor: the same rows by one plain statement, filled into a plain list.
void plainFill(QuickPickSetting& setting, QListWidget& list) {
    list.clear();
    QSqlQuery rows = setting.dm->dbQIRO().select(
        QStringLiteral("SELECT Code, Name, Type FROM Skills WHERE CategoryCode BETWEEN 1 AND %1").arg(kCategories));
    while (rows.next()) {
        auto* item = new QListWidgetItem(rows.value(1).toString() + QStringLiteral(" (") + rows.value(2).toString() +
                                             QLatin1Char(')'),
                                         &list);
        item->setData(Qt::UserRole, rows.value(0).toInt());
    }
}

void refresh(benchmark::State& state, bool allSources) {
    QuickPickSetting& setting = QuickPickSetting::instance();
    TfrmQuickPickSkills& dialog = *setting.dialog;
    // Every skill is in at least one of the two remaining books.
    dialog.lbSources->item(kSources - 1)->setCheckState(allSources ? Qt::Checked : Qt::Unchecked);
    QListWidget floorList;
    RunAgainstFloor(
        state, kSkills,
        [&] {
            dialog.sbRefreshClick();
            if (dialog.lbItems->count() != kSkills)
                qFatal("The quick pick did not list every skill");
        },
        [&] { plainFill(setting, floorList); });
    state.counters["items"] = dialog.lbItems->count();
}

void BM_QuickPickRefreshAllSources(benchmark::State& state) {
    refresh(state, true);
}
BENCHMARK(BM_QuickPickRefreshAllSources)->Unit(benchmark::kMillisecond);

void BM_QuickPickRefreshOneSourceUnchecked(benchmark::State& state) {
    refresh(state, false);
}
BENCHMARK(BM_QuickPickRefreshOneSourceUnchecked)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
