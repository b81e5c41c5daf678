#pragma once

#include "shell/CharacterPage.h"

#include <QStringList>
#include <functional>

// A page that notes every call the main window makes to it, as "<page>.<call>" lines in a log shared by all pages.
// A test may give it a pending edit to hand over on CommitPendingEdit.
class RecordingPage : public CharacterPage {
    Q_OBJECT

public:
    RecordingPage(const QString& name, QStringList& log);

    void ShowPC() override;
    void RefreshPage(bool full) override;
    void Buy() override;
    void AddCopy() override;
    void Remove() override;
    void Wizard() override;
    // A recording page always has its wizard window.
    bool WizardEnabled() const override { return true; }
    void QuickPick() override;
    void BuyByCategory() override;
    void ViewSpecifications() override;
    void FocusName() override;
    void CommitPendingEdit() override;
    void ApplyToolbarStyle(bool showLabels, bool flat) override;
    QList<CustomSortPair> CustomSortPairs() override;
    void SetCustomSortValues(const QList<CustomSortPair>& pairs) override;

    // The page's custom-sort pairs: handed out by CustomSortPairs, replaced by SetCustomSortValues.
    QList<CustomSortPair> sortPairs;

    // Run by CommitPendingEdit, once.
    std::function<void()> pendingEdit;

private:
    void note(const QString& call);

    QStringList& log;
};
