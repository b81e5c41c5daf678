#pragma once

#include "pages/TfrmListPage.h"

// The quirks page: the character's quirks in the list page's grid, the quirk catalog beside them. A quirk is a short
// free text with a cost of its own; the catalog only supplies ready-made texts, so rows carry no catalog code and
// copies are plain texts. A "to be determined" quirk is bought with a placeholder text that the user then types over.
// The page has two views of the catalog (alphabetical, by category), no catalog details, no quick pick, no
// specifications and no status line.
class TfrmPageQuirks : public TfrmListPage {
    Q_OBJECT

public:
    explicit TfrmPageQuirks(TfrmMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmPageQuirks() override;

    // The grid's table fields, in their declared order.
    static QList<FieldDef> InMemFields();
    // The text of a quirk bought with btnNew.
    static inline const QString ToBeDetermined = QStringLiteral("<to be determined>");

    // Buys the catalog quirk's text (its name; "<<unknown>>" for a code not in the catalog).
    void BuyCatalogItem(int code) override;
    // Buys a quirk of that code and text, without custom cost, and appends its row.
    void BuyQuirk(int code, const QString& text);
    // btnNew: buys the quirk "<to be determined>".
    void btnNewClick();
    // The quirks page shows no specifications.
    void ViewSpecifications() override {}
    void SaveInMemDataToPC(int index) override;
    // Appends a quirk built from the current row (code -1: the copy is a text like any other).
    void AddCopyOfRow();

    QToolButton* btnNew = nullptr;
    QToolButton* sbQuickPick = nullptr;
    QToolButton* tbBuyManyByCategory = nullptr;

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
    // The tree of quirks by category, read from the catalog as it is now.
    CategoryTreeModel* buyTree() override;
    void buyAll(const QList<int>& codes) override;
};
