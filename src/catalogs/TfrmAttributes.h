#pragma once

#include "catalogs/CheckInUseBeforeDelete.h"
#include "datastore/ui/RecordNavigator.h"

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableView;
class QToolBar;
class RecordSet;
class RecordSetModel;

// The base form of the catalog editors: a grid and a record navigator on one record set (DataSource1), an "&Action"
// menu that mirrors the navigator, a quick search box, the editors' keys, a close check that posts a pending edit and
// stays open when the post fails, and centring on the screen unless a placement is stored under the form's name.
// A derived editor puts its detail controls into Panel3 (bound with FieldBinding), binds its record set with
// setDataSet(), may add toolbar buttons to Panel1 and items to Action1, and names the in-use checks of its delete.
//
// Keys, ahead of the focused control: F4 deletes, F5 inserts, F7 cancels and F10 posts while editing (swallowed
// otherwise); Ctrl+S and Ctrl+F4 post while editing (swallowed otherwise); the menu's shortcuts work from every
// control.
class TfrmAttributes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAttributes(QWidget* parent = nullptr);
    // Saves the placement under the form's name.
    ~TfrmAttributes() override;

    // DataSource1: the record set the grid, the navigator, the menu and the quick search act on (not owned), and the
    // fields the grid shows (all when empty). The record set must be open.
    void setDataSet(RecordSet* recordSet, const QStringList& columns = {});
    RecordSet* dataSet() const { return dataSource; }
    RecordSetModel* gridModel() const { return model.get(); }

    // The checks a delete runs first (none: the delete only asks "Delete record?"), with what they need.
    void setInUseChecks(const QList<TCheckTableInfo>& checks, const InUseContext& context);
    // How the last in-use check ended (nothing while none ran).
    std::optional<InUseAnswer> lastInUseAnswer() const { return lastAnswer; }

    // Menu handlers: each presses the navigator's button when it is enabled.
    void First1Click() { DBNavigator1->press(RecordNavigator::First); }
    void Previous1Click() { DBNavigator1->press(RecordNavigator::Prior); }
    void Next1Click() { DBNavigator1->press(RecordNavigator::Next); }
    void Last1Click() { DBNavigator1->press(RecordNavigator::Last); }
    void Add1Click() { DBNavigator1->press(RecordNavigator::Insert); }
    void Delete1Click() { DBNavigator1->press(RecordNavigator::Delete); }
    virtual void Save1Click() { DBNavigator1->press(RecordNavigator::Post); }
    void Cancel1Click() { DBNavigator1->press(RecordNavigator::Cancel); }
    // Enables the menu's navigator items exactly as the navigator's buttons.
    virtual void Action1Click();
    void QuickSearch1Click();
    // Moves to the nearest row for the text on the record set's order (its first field); blank text does nothing.
    void edQuickSearchChange(const QString& text);
    // Empties the field behind the focused bound control (the key field of a lookup).
    void Clearitem1Click();
    void CloseBase1Click() { close(); }
    // Posts a pending edit; false, after the error box, when the post fails.
    virtual bool FormCloseQuery();

    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QToolBar* Panel1 = nullptr;
    RecordNavigator* DBNavigator1 = nullptr;
    QToolBar* RzToolbar1 = nullptr;
    QLabel* RzLabel1 = nullptr;
    QLineEdit* edQuickSearch = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Action1 = nullptr;
    QAction* First1 = nullptr;
    QAction* Previous1 = nullptr;
    QAction* Next1 = nullptr;
    QAction* Last1 = nullptr;
    QAction* QuickSearch1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* NSpecial3 = nullptr;
    QAction* Clearitem1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Cancel1 = nullptr;
    QAction* N3_Base = nullptr;
    QAction* CloseBase1 = nullptr;

public Q_SLOTS:
    // Closing by any way (Esc, the close box, Close) passes the close check first.
    void done(int result) override;
    // The first showing centres the form, then applies a stored placement.
    void setVisible(bool visible) override;

protected:
    // Runs once the close check has passed, before the form closes: an editor writes what it keeps and gives back
    // what it borrowed here.
    virtual void FormClose() {}
    // Whether the form has closed (FormClose ran).
    bool hasClosed() const { return closeDone; }
    // Runs before every navigator action; false stops it. For Delete with checks it runs the in-use check.
    virtual bool DBNavigator1BeforeAction(RecordNavigator::Button button);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    // Centres the form, then applies a stored placement.
    void FormCreate();
    void followCurrentRow(int row);
    void gridRowChosen(int row);
    // Reads the other open cursors on the record set's table again.
    void refreshOtherCursors();

    RecordSet* dataSource = nullptr;
    std::unique_ptr<RecordSetModel> model;
    QList<TCheckTableInfo> inUseChecks;
    std::optional<InUseContext> inUseContext;
    std::optional<InUseAnswer> lastAnswer;
    bool created = false;
    bool closeDone = false;
    bool movingGrid = false;
};
