#pragma once

#include "pages/TfrmListPage.h"

#include <memory>

// The skills page: the character's skills and spells in the list page's grid, the catalog's skills beside them. A
// level edit costs the skill again, re-levels the skills defaulting from it (with AutoAdjustLevels) and warns once
// when a spell's cost falls below one point.
class TfrmPageSkills : public TfrmListPage {
    Q_OBJECT

public:
    explicit TfrmPageSkills(TfrmMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmPageSkills() override;

    // The grid's table fields, in their declared order.
    static QList<FieldDef> InMemFields();

    void BuyCatalogItem(int code) override;
    void SaveInMemDataToPC(int index) override;
    // Appends an entry built from the current row.
    void AddCopyOfRow();
    void sbSetToDefaultClick();

    QToolButton* sbQuickPick = nullptr;
    QToolButton* tbBuyManyByCategory = nullptr;
    QToolButton* sbSetToDefault = nullptr;
    QToolButton* sbViewSpecs = nullptr;

protected:
    int ListCount() const override;
    void loadRowFields(int index) override;
    void rowPosted(int index) override;
    void costEntries() override;
    bool reorderEntries(const std::vector<int>& order) override;
    bool rowShowsEntry(int row, int index) const override;
    QString statusText(int index) const override;
    QStringList catalogInfoLines(int code) const override;
    void copyCurrentRow() override;
    void deleteEntry(int index) override;
    QStringList entryInfoLines(int index) const override;
    std::optional<QuickPickSource> quickPickSource() override;
    CategoryTreeModel* buyTree() override;
    // Buys the catalog skills in order, each at its minimum level.
    void buyAll(const QList<int>& codes) override;

private:
    // Loads again the rows whose level, cost or default no longer shows their entry's.
    void reloadChangedRows();
};
