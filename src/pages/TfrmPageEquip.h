#pragma once

#include "datastore/catalog/CatalogLookups.h"
#include "pages/TfrmListPage.h"

#include <QHash>
#include <QList>
#include <optional>

// The possessions page: the character's equipment, armour and weapons in the list page's grid, the catalog's
// possessions beside them. Possessions cost money and weigh pounds instead of points, so a post costs nothing again;
// the totals panel shows what the carried possessions cost and weigh, refreshed by every reload and every summary
// recalculation. A possession whose catalog row is gone costs and weighs nothing and is reported once per reload
// while the tab is shown.
class TfrmPageEquip : public TfrmListPage {
    Q_OBJECT

public:
    explicit TfrmPageEquip(TfrmMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmPageEquip() override;

    // The grid's table fields, in their declared order (the calculated TotalCost and TotalWeight follow).
    static QList<FieldDef> InMemFields();
    // The qualities, from 0: "Cheap", "Good", "Fine", "Very Fine".
    static const QStringList& QualityTexts();

    // Rebuilds the table from the character's possessions (there are no costs to compute), then shows the totals.
    // With the flag the summary (money, weight, encumbrance, Move) is recalculated first, as after every change of the
    // list.
    void RefreshPage(bool recalculate) override;
    void SummaryRecalculated(const PointSummary&) override { UpdateTotals(); }
    void BuyCatalogItem(int code) override;
    void SaveInMemDataToPC(int index) override;
    // Appends a possession built from the current row.
    void AddCopyOfRow();
    // The totals panel: the money ("$1,234.50", summed in ten-thousandths) and the weight of the carried
    // possessions; a possession missing from the catalog counts its catalog cost and weight as 0, without a message.
    void UpdateTotals();

    QToolButton* sbQuickPick = nullptr;
    QToolButton* sbViewSpecs = nullptr;
    QLabel* lblCost = nullptr;
    QLabel* lblWeight = nullptr;

protected:
    int ListCount() const override;
    void loadRowFields(int index) override;
    void rowPosted(int index) override;
    void costEntries() override {}
    bool reorderEntries(const std::vector<int>& order) override;
    bool rowShowsEntry(int row, int index) const override;
    QString statusText(int index) const override;
    QStringList catalogInfoLines(int code) const override;
    void copyCurrentRow() override;
    void deleteEntry(int index) override;
    QStringList entryInfoLines(int index) const override;
    void beforeRowPost() override;
    // The quick pick of the possessions by category, at the character's tech level.
    std::optional<QuickPickSource> quickPickSource() override;
    // Buys the catalog possessions in order: one more of a possession the character has already.
    void buyAll(const QList<int>& codes) override;

private:
    QWidget* buildTotalsPanel();

    // While the table is rebuilt: the catalog rows of the character's possessions, read at once, and the codes of
    // the rows whose catalog possession is missing, in row order.
    std::optional<QHash<int, CatalogLookups::PossessionHeading>> loadCatalog;
    QList<int> missingCodes;
};
