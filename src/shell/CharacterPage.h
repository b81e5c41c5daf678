#pragma once

#include <QList>
#include <QWidget>

struct PointSummary;

// One of the seven pages of the main window's page area (basic information, advantages, skills, quirks, possessions,
// story, notes). The main window creates them in tab order, shows and enables exactly one at a time, and drives them
// through this interface; each page shows the main window's current character.
class CharacterPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows the current character from scratch.
    virtual void ShowPC() = 0;
    // Shows the character's entries again; a full refresh also rebuilds the page's lists from the character.
    virtual void RefreshPage(bool full) = 0;

    // The commands of the Action menu on the enabled page: buy an entry, add a copy of the chosen one, remove it.
    virtual void Buy() = 0;
    virtual void AddCopy() = 0;
    virtual void Remove() = 0;
    // The further commands a list page takes from the Action menu: the wizard (F8), buy many from a list (F9), buy by
    // categories (F10), show the chosen entry's specifications (F12). Pages without them do nothing.
    virtual void Wizard() {}
    virtual void QuickPick() {}
    virtual void BuyByCategory() {}
    virtual void ViewSpecifications() {}
    // Whether the wizard command can run (the advantages page once a wizard window is installed).
    virtual bool WizardEnabled() const { return false; }

    // The custom sort of a list page: each row's index in the character's list and its sort value, in the rows'
    // order; SetCustomSortValues gives rows new values (matched by their index), each change written back to its
    // entry as an edit of the row is. Pages without rows have none and ignore new values.
    struct CustomSortPair {
        int row = -1;
        int sortValue = 0;
        bool operator==(const CustomSortPair&) const = default;
    };
    virtual QList<CustomSortPair> CustomSortPairs() { return {}; }
    virtual void SetCustomSortValues(const QList<CustomSortPair>&) {}

    // The basic page gives its name edit the focus (Action > Jump to 'Name', and after a new character is made).
    virtual void FocusName() {}

    // Hands an edit still held in the page's controls to the character (which then counts as modified), so that a
    // save or the closing of the window sees it.
    virtual void CommitPendingEdit() = 0;

    // Captions on or off, and the flat state, of the page's own toolbar buttons.
    virtual void ApplyToolbarStyle(bool showLabels, bool flat) = 0;

    // Run by the main window after a catalog editor or a catalog import: a page that lists a catalog lists it again,
    // its categories and sources included.
    virtual void CatalogsChanged() {}

    // Run by the main window's summary recalculation after the summary and the available points were written, on
    // the possessions page and then the basic page; a page shows its part of the new summary here.
    virtual void SummaryRecalculated(const PointSummary&) {}
};
