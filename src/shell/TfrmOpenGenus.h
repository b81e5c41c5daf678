#pragma once

#include <QDialog>

class Database;
class GenusListModel;
class QAbstractItemView;
class QAction;
class QActionGroup;
class QLabel;
class QListView;
class QStackedWidget;
class QToolBar;
class QTreeView;

// The explorer of the stored characters, races and templates of the current setting ("Character/Race/Template
// Explorer"). It lists them in one of four view styles, filtered by kind and ordered by a column, and lets the user
// choose one: a double click or Enter closes it with OK and the chosen code (-1 for none). It changes no data.
// View style, kinds, column widths and order are kept in [CRTExplorer], the placement in [frmOpenGenus].
class TfrmOpenGenus : public QDialog {
    Q_OBJECT

public:
    enum ViewStyle { LargeIcons, SmallIcons, List, Details };

    explicit TfrmOpenGenus(const Database& setting, QWidget* parent = nullptr);
    // Writes [CRTExplorer] and the placement.
    ~TfrmOpenGenus() override;

    // The code chosen by the last double click or Enter; -1 before that and when no item was chosen.
    int ChosenCode() const { return chosenCode; }

    // Lists the rows of the checked kinds again, ordered by name.
    void Fill();
    // Orders the items by a column (as a click on its header does, without storing it).
    void SortBy(int column);
    ViewStyle CurrentViewStyle() const { return viewStyle; }
    // The view that shows the items in the current style.
    QAbstractItemView* CurrentView() const;
    GenusListModel* Model() const { return model; }

    // Holds the two views; the current one shows the items.
    QStackedWidget* lvGenus = nullptr;
    // Large icons, small icons and list.
    QListView* lvIcons = nullptr;
    // Details.
    QTreeView* lvDetails = nullptr;
    QToolBar* tbExplorer = nullptr;
    QLabel* spStatus = nullptr;
    QAction* LargeIcons1 = nullptr;
    QAction* SmallIcons1 = nullptr;
    QAction* List1 = nullptr;
    QAction* Details1 = nullptr;
    QAction* Characters1 = nullptr;
    QAction* Races1 = nullptr;
    QAction* Templates1 = nullptr;
    QAction* Close1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createViews();
    void readConfiguration();
    void writeConfiguration();
    void setViewStyle(ViewStyle style);
    void columnClicked(int column);
    void choose(const QModelIndex& index);
    void currentChanged(const QModelIndex& current);

    const Database& db;
    GenusListModel* model = nullptr;
    QActionGroup* styleGroup = nullptr;
    ViewStyle viewStyle = Details;
    int chosenCode = -1;
};
