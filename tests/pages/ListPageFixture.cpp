/*
 * Opens the main window on one list page over a test data module and drives it as a user would.
 * The data module is opened once per fixture and installed as DM1, and TearDown restores the
 * earlier DM1. openPage replaces the page's runModal, so dialogs are recorded by object name and
 * answered by answerDialog instead of blocking. The other helpers read cells through the page's
 * model and click or type into its grid, each followed by processEvents.
 */
#include "ListPageFixture.h"

#include "pages/AvailableItemsList.h"
#include "pages/CharacterPages.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/TfrmListPage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

// The window goes first, because it was built over the data module that is released afterwards.
void ListPageFixture::TearDown() {
    window.reset();
    DM1 = previousDM1;
    dm.reset();
}

void ListPageFixture::openDataModule(const std::function<void(TDM1&)>& firstOpen) {
    // A second open reuses the module, so firstOpen runs only once and previousDM1 keeps the value
    // from before the fixture.
    if (dm)
        return;
    dm = std::make_unique<TDM1>();
    ASSERT_FALSE(dm->DatabaseOpenFailed);
    previousDM1 = DM1;
    DM1 = dm.get();
    if (firstOpen)
        firstOpen(*dm);
}

void ListPageFixture::openPage(int tabIndex, const MainPreferences& preferences,
                               const std::function<void(TDM1&)>& firstOpen, bool showTab) {
    tab = tabIndex;
    openDataModule(firstOpen);
    ASSERT_TRUE(dm);
    window = std::make_unique<TfrmMain>(*dm, &CharacterPages::create);
    window->SetPreferences(preferences);
    // With no answerDialog set, every dialog is rejected.
    listPage().runModal = [this](QDialog& dialog) {
        dialogsShown << dialog.objectName();
        return answerDialog ? answerDialog(dialog) : int(QDialog::Rejected);
    };
    window->show();
    // Clicks and keys only reach the window once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Without showTab the shown tab stays as the window set it, though listPage() still reads the
    // page at tab.
    if (showTab)
        window->TabControl1->setCurrentIndex(tab);
    processEvents();
}

TfrmListPage& ListPageFixture::listPage() const {
    return *qobject_cast<TfrmListPage*>(window->Page(tab));
}

MemTable& ListPageFixture::table() const {
    return *listPage().tblInMemItems;
}

QString ListPageFixture::cell(int row, const QString& field) const {
    const ListPageModel& model = *listPage().dsInMemItems;
    return model.index(row, model.columnOf(field)).data().toString();
}

QStringList ListPageFixture::column(const QString& field) const {
    QStringList texts;
    for (int row = 0; row < listPage().dsInMemItems->rowCount(); ++row)
        texts << cell(row, field);
    return texts;
}

void ListPageFixture::answerTreeChecking(std::function<bool(const QString&)> wanted) {
    // Only the second level of the ctInfo tree is walked: every child's text is recorded, and the
    // wanted ones are checked. treeTexts holds only the last dialog's items, and a dialog without
    // the tree is rejected.
    answerDialog = [this, wanted](QDialog& dialog) {
        treeTexts.clear();
        auto* tree = dialog.findChild<QTreeView*>("ctInfo");
        QAbstractItemModel* model = tree ? tree->model() : nullptr;
        if (!model)
            return int(QDialog::Rejected);
        for (int top = 0; top < model->rowCount(); ++top) {
            const QModelIndex category = model->index(top, 0);
            for (int child = 0; child < model->rowCount(category); ++child) {
                const QModelIndex item = model->index(child, 0, category);
                treeTexts << item.data().toString();
                if (wanted(item.data().toString()))
                    model->setData(item, Qt::Checked, Qt::CheckStateRole);
            }
        }
        return int(QDialog::Accepted);
    };
}

void ListPageFixture::clickCell(int row, const QString& field) {
    ListPageGrid& grid = *listPage().dbgCurrentItems;
    const QModelIndex index = listPage().dsInMemItems->index(row, listPage().dsInMemItems->columnOf(field));
    // Scrolling first keeps the cell's rectangle inside the viewport, so the click lands on it.
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    processEvents();
}

void ListPageFixture::activateWindow() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void ListPageFixture::typeIntoCell(int row, const QString& field, const QString& text) {
    activateWindow();
    clickCell(row, field);
    ListPageGrid& grid = *listPage().dbgCurrentItems;
    // F2 opens the cell editor, and Ctrl+A selects its text so the new text replaces it. Empty
    // text clears it with Delete, and Return commits.
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != &grid) << "no cell editor opened";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents();
}

void ListPageFixture::pressGridKey(Qt::Key key) {
    QTest::keyClick(listPage().dbgCurrentItems, key);
    processEvents();
}

int ListPageFixture::currentGridRow() const {
    return listPage().dbgCurrentItems->currentIndex().row();
}

QStringList ListPageFixture::availableLines() const {
    QStringList texts;
    for (int i = 0; i < listPage().lbAvailData->count(); ++i)
        texts << listPage().lbAvailData->item(i)->text();
    return texts;
}

void ListPageFixture::processEvents() const {
    // A second pass also handles the events posted while the first pass ran.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
