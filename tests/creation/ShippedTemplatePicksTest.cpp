// The shipped "Caravan Guard" template's pick lines on the real dialog.
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "creation/TemplatePicks.h"
#include "creation/TfrmTemplatePickChoice.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "model/TPC.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each entry is its Code with the Description in braces when there is one, the same form the
// expected lists use.
QStringList codesOf(const TAbilities& list) {
    QStringList result;
    for (int i = 0; i < list.Count(); ++i)
        result << list.Items(i)->Code +
                      (list.Items(i)->Description.isEmpty() ? QString() : "{" + list.Items(i)->Description + "}");
    return result;
}

TEST(ShippedTemplatePicks, CaravanGuardOffersItsLinesInOrderAndKeepsWhatIsChecked) {
    TempDataFolder home;
    FakeServices services;
    AppPaths::seedSettings(home.path());
    TDM1 dm;
    ASSERT_FALSE(dm.DatabaseOpenFailed);
    TPC pc(dm);
    // Character 2 of the seeded settings is the shipped template, with its four pick lines.
    ASSERT_TRUE(pc.Load(2));
    ASSERT_EQ(pc.Name, "Caravan Guard");
    ASSERT_EQ(pc.TemplatePicks.size(), 4);
    const QStringList advantagesBefore = codesOf(pc.AdvDisads);
    const QStringList skillsBefore = codesOf(pc.Skills);

    // The rows each offer checks, in the order the lines come.
    const QList<QList<int>> checks = {{0}, {0, 3}, {0, 1, 2, 3}, {0}, {0}};
    QStringList kinds;
    QList<QStringList> rowTexts;
    TfrmTemplatePickChoice dialog;
    // ApplyTemplatePicks blocks while the dialog runs modally. The timer fires inside that event
    // loop and acts only when the dialog is the active modal widget.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != &dialog)
            return;
        // The cost page and the category page carry the kind word on different labels.
        const bool cost = dialog.nbPages->currentWidget() == dialog.pgCost;
        kinds << (cost ? dialog.lblCostItems : dialog.lblCategoryName)->text();
        QListWidget* list = dialog.WorkingList();
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        rowTexts << texts;
        // kinds was just appended, so its size minus one indexes the current offer; value() gives
        // an empty list past the end of checks.
        for (int row : checks.value(kinds.size() - 1))
            list->item(row)->setCheckState(Qt::Checked);
        // OK closes the modal dialog and lets ApplyTemplatePicks go on to the next line.
        dialog.btnOK->click();
    });
    poll.start();
    ApplyTemplatePicks(pc, dialog);
    poll.stop();

    // Five offers come from four lines. The last is the nested list checked as row 3 of the second
    // offer, whose row reads "Pick (1) from …".
    EXPECT_EQ(kinds, QStringList({"advantages", "disadvantages", "primary skills", "secondary skills", "disadvantages"}));
    ASSERT_EQ(rowTexts.size(), 5);
    EXPECT_EQ(rowTexts[1].size(), 4);
    EXPECT_TRUE(rowTexts[1][3].startsWith("Pick (1) from ")) << rowTexts[1][3].toStdString();
    EXPECT_EQ(rowTexts[4].size(), 2);

    // Left unchecked: 11 and the group AG1 (2, 3); 31 and 40{Caravan}; nothing of the primary skills; 44{Mountains}
    // and 51; 34 of the line the nested list became.
    QStringList advantages = advantagesBefore;
    for (const QString gone : {"11", "2", "3", "31", "40{Caravan}", "34"})
        EXPECT_TRUE(advantages.removeOne(gone)) << gone.toStdString();
    EXPECT_EQ(codesOf(pc.AdvDisads), advantages);
    QStringList skills = skillsBefore;
    for (const QString gone : {"44{Mountains}", "51"})
        EXPECT_TRUE(skills.removeOne(gone)) << gone.toStdString();
    EXPECT_EQ(codesOf(pc.Skills), skills);
    // No messages means all four shipped lines were read.
    EXPECT_EQ(services.messages(), QStringList());
}

} // namespace
