#pragma once

#include "creation/QuickPickQuery.h"
#include "datastore/platform/Choosers.h"
#include "pages/QuickPickChooser.h"

#include <QDialog>
#include <QList>

class QAction;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QToolButton;
class TDM1;

// The base of the quick-pick dialogs: the user checks categories and source books, refreshes (F5) the list of
// catalog entries they cover, and moves entries (double click or space) into the chosen list, the same one as often
// as wanted. The checked names can be saved as a pick set and loaded again; by the preference prevSelectionOption
// (0 none, 1 this session, 2 always) the checked categories and sources of the last OK are remembered in the data
// folder and restored when the dialog is first shown.
class TfrmQuickPick : public QDialog {
    Q_OBJECT

public:
    using Catalog = QuickPickChooser::Catalog;

    ~TfrmQuickPick() override;

    // The caller's categories, in its order (sorted by name in the possessions dialog).
    void addCategories(const QList<QuickPickChooser::Category>& categories);
    // The codes of the chosen list, in order.
    QList<int> ChosenCodes() const;

    // The dialog of the request's catalog, owned by `owner`, run modally: the chosen codes after OK, nothing after
    // Cancel.
    static std::optional<QList<int>> Run(QWidget& owner, TDM1& dm, const QuickPickChooser::Request& request,
                                         int prevSelectionOption);
    // The first-use flags of the three dialogs live for the program run; a new run starts with all three set.
    static void ResetFirstUse();

    // Rebuilds the item list from the checked categories and sources (hourglass); a failing query leaves it empty
    // and is recorded in the error log.
    void sbRefreshClick();
    // The open/save filter of the pick-set files ("Skills Quick Pick (*.qps)|*.qps").
    virtual QString GetFileFilter() const = 0;

    QListWidget* lbCategories = nullptr;
    QListWidget* lbSources = nullptr;
    QListWidget* lbItems = nullptr;
    QListWidget* lbChosen = nullptr;
    QLabel* imgCategories = nullptr;
    QLabel* imgSources = nullptr;
    QLabel* imgItems = nullptr;
    QLabel* imgChosen = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "&Refresh (F5)"
    QToolButton* SpeedButton2 = nullptr; // "&Toggle All" (categories)
    QToolButton* SpeedButton4 = nullptr; // "Toggle &All" (sources)
    QToolButton* btnLoad = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* sbDetails = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QMenu* PopupMenu1 = nullptr;
    QAction* Toggle1 = nullptr;
    QAction* ToggleAll1 = nullptr;
    QAction* Refresh2 = nullptr;
    QMenu* Action1 = nullptr; // never shown: its items are the dialog's keys
    QAction* Refresh1 = nullptr;
    QAction* ViewDetails1 = nullptr;

    // Sets every entry of a check list to the opposite of its first entry's check mark.
    static void ToggleAll(QListWidget* list);
    void Toggle1Click();
    void BitBtn1Click();
    void btnLoadClick();
    void btnSaveClick();
    void ViewDetails1Click();

public Q_SLOTS:
    void done(int result) override;

protected:
    TfrmQuickPick(TDM1& dm, Catalog catalog, int prevSelectionOption, QWidget* parent);
    // Ends the derived dialog's creation: placement restored under the form's name.
    void finishCreation();

    // What the refresh asks for; the possessions dialog adds its tech-level range.
    virtual QuickPickQuery::Filter queryFilter() const;
    virtual void RestoreRememberedSelections();
    virtual void SaveRememberedSelections();
    // Adds an item to the hidden Action menu and to the dialog's keys.
    QAction* addActionItem(const char* name, const QString& text, const QKeySequence& key);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TDM1& dm;
    const Catalog catalog;
    const int prevSelectionOption;
    bool sortCategories = false;
    // Where derived dialogs put their own controls, left of OK and Cancel.
    QHBoxLayout* extraBar = nullptr;

private:
    static QList<int> checkedCodes(const QListWidget* list);
    static QStringList checkedNames(const QListWidget* list);
    static void checkExactly(QListWidget* list, const QStringList& names);
    static void checkCodes(QListWidget* list, const QList<int>& codes);
    void Activate();
    // The open or save dialog of the pick sets: the dialog's filter and suffix, starting in the QuickPick folder.
    Choosers::FileRequest pickSetRequest(const QString& title) const;
    void chooseSelected();
    void showFocusImages();

    QListWidget* focusedCheckList = nullptr;
    bool activated = false;
    bool restored = false;
};
