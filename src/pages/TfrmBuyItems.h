#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>

class CategoryTreeModel;
class CheckedTreeModel;
class QTreeView;

// The buy-by-category dialog over one category tree of the data module: categories at the top, their catalog entries
// below, every node checkable. Checking a category asks whether to select all its entries and checks them on Yes;
// unchecking it unchecks them. The caption is the tree's. Centred at creation, then placed as last closed (section
// "frmBuyItems"); the placement is saved when the dialog is freed.
class TfrmBuyItems : public QDialog {
    Q_OBJECT

public:
    explicit TfrmBuyItems(CategoryTreeModel& tree, QWidget* parent = nullptr);
    ~TfrmBuyItems() override;

    // Every node unchecked, the categories collapsed.
    void Reset();
    // The codes of the checked entries in tree order.
    QList<int> CheckedCodes() const;
    // Reset, shown modally; after OK the checked entries' codes, after Cancel none.
    QList<int> Execute();

    // The question asked before a category's entries are all checked.
    static QString SelectAllQuestion(const QString& category);

    QTreeView* ctInfo = nullptr;

private:
    CategoryTreeModel& tree;
    CheckedTreeModel* checks = nullptr;
};
