#pragma once

#include "pages/AdvDisadWizardRunner.h"
#include "pages/TfrmListPage.h"

#include <QStringList>

// The advantages page: the character's advantages and disadvantages in the list page's grid, the catalog's beside
// them. Items that are not multi-level carry no level. After a purchase the item's wizard (a script that builds the
// description and cost) is offered when the preferences ask for it; the wizard command modifies the current item with
// its wizard or builds a new item with any wizard.
class TfrmPageADs : public TfrmListPage {
    Q_OBJECT

public:
    explicit TfrmPageADs(TfrmMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmPageADs() override;

    // The grid's table fields, in their declared order.
    static QList<FieldDef> InMemFields();

    // The wizard window's runner, installed by the program; while none is installed there are no wizards.
    static void InstallWizardRunner(AdvDisadWizardRunner runner);
    static const AdvDisadWizardRunner& WizardRunner();
    // The wizard script: the data folder's copy once the user's editing has written one, else the program's.
    static QString WizardFileName();
    // The wizard names of a script file: every line "Name = <wizard>" (the key in any letter case, blanks around
    // both); none when the file cannot be read.
    static QStringList ReadWizardNames(const QString& fileName);

    void Wizard() override { sbWizardClick(); }
    bool WizardEnabled() const override;
    void BuyCatalogItem(int code) override;
    void SaveInMemDataToPC(int index) override;
    // Appends an entry built from the current row.
    void AddCopyOfRow();
    // Reads the wizard names again (at creation and after the wizard script was edited).
    void LoadWizardNames();
    // Runs the wizard of the entry after its purchase, when the preferences ask for it.
    void OfferWizard(int index);
    // Shows the wizard window preset to a wizard; true after OK with the description and cost it built.
    bool RunWizard(const QString& name, QString& description, float& cost);
    // The wizard command: modifies the current item with its wizard, or builds a new item with any wizard.
    void sbWizardClick();

    // The catalog names that have a wizard, in name order.
    QStringList WizardNames;

    QToolButton* sbQuickPick = nullptr;
    QToolButton* tbBuyManyByCategory = nullptr;
    QToolButton* sbWizard = nullptr;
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
    void beforeRowPost() override;
    std::optional<QuickPickSource> quickPickSource() override;
    CategoryTreeModel* buyTree() override;
    // Buys the catalog entries in order, each at its purchase level, offering each one's wizard.
    void buyAll(const QList<int>& codes) override;

private:
    // Whether a catalog name has a wizard (letter case ignored).
    bool hasWizard(const QString& name) const;
    // Gives entry `index` the wizard's description and cost.
    void applyWizard(int index, const QString& description, float cost);
    // The level a purchase starts with: 1 for a multi-level catalog item, else 0.
    int purchaseLevel(int code) const;
};
