/*
 * Drives the skills-by-category buy dialog through its tree view as a user would, with the space
 * bar and the OK button, and checks what it asks and what it returns. The fixture fills a
 * two-category tree, shows the dialog and waits until it is active so key clicks land, then resets
 * it. The helpers address nodes by sorted position, toggle them and count checks. FakeServices
 * records each message box and gives the scripted answer, so the test decides whether a category
 * check is confirmed.
 */
#include "pages/TfrmBuyItems.h"

#include "FakeServices.h"
#include "TempDataFolder.h"
#include "datastore/catalog/CategoryTreeModel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class BuyItems : public ::testing::Test {
protected:
    void SetUp() override {
        // Sorted, the tree is Athletic (Climbing 31, Swimming 30) then Combat (Broadsword 11,
        // Karate 12); the node indexes in the tests follow that order, not the order given here.
        tree.Refill({{"Combat", "Karate", 12},
                     {"Combat", "Broadsword", 11},
                     {"Athletic", "Swimming", 30},
                     {"Athletic", "Climbing", 31}});
        dialog = std::make_unique<TfrmBuyItems>(tree);
        dialog->show();
        dialog->activateWindow();
        // Key clicks only reach an active window, so the test stops here if the dialog never
        // becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->Reset();
    }

    // The node of a category (and, from 0, one of its entries), as the tree sorts them.
    QModelIndex node(int category, int entry = -1) const {
        const QAbstractItemModel* model = dialog->ctInfo->model();
        const QModelIndex root = model->index(category, 0);
        return entry < 0 ? root : model->index(entry, 0, root);
    }
    bool checked(const QModelIndex& index) const { return index.data(Qt::CheckStateRole).toInt() == Qt::Checked; }

    // The space bar on a node, as the user toggles it.
    void toggle(const QModelIndex& index) {
        dialog->ctInfo->setFocus();
        // The entry's category is expanded before the entry is made current;
        // AReopenedDialogStartsUncheckedAndCollapsed relies on the expansion this leaves behind.
        if (index.parent().isValid())
            dialog->ctInfo->expand(index.parent());
        dialog->ctInfo->setCurrentIndex(index);
        QTest::keyClick(dialog->ctInfo, Qt::Key_Space);
    }

    // Two categories and their first two entries, six nodes in all, cover the whole tree SetUp
    // builds.
    int everyChecked() const {
        int n = 0;
        for (int c = 0; c < 2; ++c)
            for (int e = -1; e < 2; ++e)
                n += checked(node(c, e)) ? 1 : 0;
        return n;
    }

    TempDataFolder home;
    FakeServices services;
    CategoryTreeModel tree{QStringLiteral("Skills by Category")};
    // Declared last so it is destroyed first, before the tree it was built on and the fakes.
    std::unique_ptr<TfrmBuyItems> dialog;
};

} // namespace

TEST_F(BuyItems, CheckingACategoryAsksOnceAndNoLeavesEverythingUnchecked) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Skills by Category"));
    EXPECT_EQ(node(0).data().toString(), QStringLiteral("Athletic"));

    // The category check is refused, so no node, category or entry, may end up checked.
    services.answerNext(Services::Button::No);
    toggle(node(0));
    ASSERT_EQ(services.messages(),
              QStringList{"This will select EVERY items in the \"Athletic\" category/group!\r\n\nAre you sure that "
                          "you want to do this?"});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Warning);
    EXPECT_EQ(services.calls.last().buttons, Services::Buttons(Services::Button::Yes) | Services::Button::No);
    EXPECT_EQ(everyChecked(), 0);
}

TEST_F(BuyItems, YesChecksTheEntriesAndEntriesNeverAsk) {
    services.answerNext(Services::Button::Yes);
    toggle(node(1));
    EXPECT_EQ(services.count("message"), 1);
    EXPECT_TRUE(checked(node(1)));
    EXPECT_TRUE(checked(node(1, 0)));
    EXPECT_TRUE(checked(node(1, 1)));

    toggle(node(0, 1));
    toggle(node(1, 0)); // off again
    EXPECT_EQ(services.count("message"), 1);
    EXPECT_TRUE(checked(node(0, 1)));
    EXPECT_FALSE(checked(node(1, 0)));

    // Unchecking a category unchecks its entries, without asking.
    toggle(node(1));
    EXPECT_EQ(services.count("message"), 1);
    EXPECT_FALSE(checked(node(1, 1)));
}

TEST_F(BuyItems, OkGivesTheCheckedCodesInTreeOrder) {
    toggle(node(1, 1)); // Karate
    toggle(node(0, 1)); // Swimming
    toggle(node(1, 0)); // Broadsword
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Codes come in tree order, not click order: Swimming 30 under Athletic, then Broadsword 11
    // and Karate 12 under Combat.
    EXPECT_EQ(dialog->CheckedCodes(), (QList<int>{30, 11, 12}));
}

TEST_F(BuyItems, AReopenedDialogStartsUncheckedAndCollapsed) {
    services.answerNext(Services::Button::Yes);
    toggle(node(0));
    toggle(node(1, 0));
    ASSERT_TRUE(dialog->ctInfo->isExpanded(node(1)));
    dialog->Reset();
    EXPECT_EQ(everyChecked(), 0);
    EXPECT_FALSE(dialog->ctInfo->isExpanded(node(0)));
    EXPECT_FALSE(dialog->ctInfo->isExpanded(node(1)));
    EXPECT_TRUE(dialog->CheckedCodes().isEmpty());
}

TEST_F(BuyItems, ARefilledTreeStartsUnchecked) {
    toggle(node(0, 0));
    // Refilling drops the old checks; Athletic now holds only Climbing, so node(0, 0) gives 31.
    tree.Refill({{"Combat", "Karate", 12}, {"Athletic", "Climbing", 31}});
    EXPECT_TRUE(dialog->CheckedCodes().isEmpty());
    toggle(node(0, 0));
    EXPECT_EQ(dialog->CheckedCodes(), QList<int>{31});
}
