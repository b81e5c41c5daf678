#pragma once

#include "shell/CharacterPage.h"

class QAction;
class QFrame;
class QMenu;
class QTableWidget;
class QToolButton;
class TfrmMain;

// The base form of the basic information page: a top panel, a toolbar with Add New, Add Copy and Delete, and a listing
// grid with its popup menu. At this level only the popup's recalculation items do something: "&Recalculate all costs"
// runs the main window's forced recalculation, "Recheck all &pre-requisites" the action the main window names
// "RecheckAllPrerequisites1" once it has one. A right-button press on a grid row makes it current first.
class TfrmBaseAbility : public CharacterPage {
    Q_OBJECT

public:
    explicit TfrmBaseAbility(TfrmMain& mainWindow, QWidget* parent = nullptr);

    void ShowPC() override {}
    void RefreshPage(bool) override {}
    void Buy() override {}
    void AddCopy() override {}
    void Remove() override {}
    void CommitPendingEdit() override {}
    void ApplyToolbarStyle(bool, bool) override {}

    QFrame* pnlMainInfo = nullptr;
    QFrame* pnlToolbar = nullptr;
    QToolButton* sbAdd = nullptr;
    QToolButton* sbAddCopy = nullptr;
    QToolButton* sbDelete = nullptr;
    QFrame* pnlListing = nullptr;
    QTableWidget* sgList = nullptr;
    QMenu* popupBaseAbility = nullptr;
    QAction* Buy1 = nullptr;
    QAction* BuyMany1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* ViewSpecifications1 = nullptr;
    QAction* Recalculateallcosts1 = nullptr;
    QAction* Recheckallprerequisites1 = nullptr;
    QAction* Refreshlist1 = nullptr;

protected:
    TfrmMain& main;
};
