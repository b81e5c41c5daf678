/*
 * Tests the TfrmBaseAbility form, created over the MainWindowFixture's main window. It checks the
 * form's named panels and toolbar buttons, the captions of its popup menu, the commands two of its
 * menu items run, and the right click that moves the grid's current row. Each test gets a new form
 * after the setting is built and the window opened.
 */
#include "pages/TfrmBaseAbility.h"

#include "MainWindowFixture.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class BaseAbility : public MainWindowFixture {
protected:
    void SetUp() override {
        buildSetting({{1, "Ann"}});
        open();
        form = std::make_unique<TfrmBaseAbility>(*window);
    }

    QStringList captions() const {
        QStringList texts;
        // Separators are written as "-" so the expected list shows where the menu is split.
        for (const QAction* action : form->popupBaseAbility->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    std::unique_ptr<TfrmBaseAbility> form;
};

} // namespace

TEST_F(BaseAbility, PanelsToolbarAndPopupAreThere) {
    for (const char* name : {"pnlMainInfo", "pnlToolbar", "pnlListing"})
        EXPECT_NE(form->findChild<QFrame*>(name), nullptr) << name;
    EXPECT_EQ(form->findChild<QToolButton*>("sbAdd")->toolTip(), QStringLiteral("Add New (Ins)"));
    EXPECT_EQ(form->findChild<QToolButton*>("sbAddCopy")->toolTip(), QStringLiteral("Add Copy (Ctrl+Ins)"));
    EXPECT_EQ(form->findChild<QToolButton*>("sbDelete")->toolTip(), QStringLiteral("Delete (Ctrl+Del)"));
    EXPECT_EQ(captions(), (QStringList{"&Buy", "Buy &Many", "&Copy", "&Delete", "-", "&View Specifications", "-",
                                       "&Recalculate all costs", "Recheck all &pre-requisites", "-", "Refresh &list"}));
}

TEST_F(BaseAbility, RecalculateAllCostsRunsTheForcedRecalculation) {
    // The first take empties what setup logged, so the second holds only what the trigger caused.
    takePageLog();
    form->Recalculateallcosts1->trigger();
    const QStringList log = takePageLog();
    EXPECT_TRUE(log.contains("frmBasicInfo.ShowPC")) << log.join(", ").toStdString();
    EXPECT_TRUE(log.contains("frmPageSkills.RefreshPage(full)")) << log.join(", ").toStdString();

    // The recheck runs the main window's command of that name once it exists.
    int rechecks = 0;
    // Before the main window has the command, the trigger runs nothing; after SetCommand, each
    // trigger calls the lambda once.
    form->Recheckallprerequisites1->trigger();
    EXPECT_EQ(rechecks, 0);
    window->SetCommand("RecheckAllPrerequisites1", [&rechecks] {
        ++rechecks;
        return true;
    });
    form->Recheckallprerequisites1->trigger();
    EXPECT_EQ(rechecks, 1);
}

TEST_F(BaseAbility, RightButtonOnARowMakesItCurrent) {
    form->sgList->setRowCount(4);
    form->sgList->setColumnCount(2);
    form->resize(400, 300);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The current cell starts on row 0, so a current row of 2 can only come from the right press.
    form->sgList->setCurrentCell(0, 1);
    const QRect row2 = form->sgList->visualRect(form->sgList->model()->index(2, 0));
    QTest::mousePress(form->sgList->viewport(), Qt::RightButton, {}, row2.center());
    EXPECT_EQ(form->sgList->currentRow(), 2);
    // The right press also shows the popup, so it is hidden before the test ends.
    form->popupBaseAbility->hide();
}
