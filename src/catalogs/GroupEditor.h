#pragma once

#include "pages/QuickPickChooser.h"
#include "datastore/ui/RecordNavigator.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableView;
class QToolBar;
class QToolButton;
class RecordSetModel;
class TDM1;
class TableCursor;

// What the skill-group and advantage-group editors share: the groups with their navigator (DBNavigator2) and a
// quick-jump combo over their descriptions, the group's name, the members of the current group in a grid (the
// member's catalog name, chosen from the catalog's names) with their own navigator (DBNavigator1), "Pick", which
// appends members chosen in the quick pick, and an "&Action" menu bound to one of the two navigators. The keys of
// the catalog editors act on that navigator too, and the menu's shortcuts win over the focused control (PgUp and PgDn
// in the grid). Closing posts a pending edit (an edit the database refuses keeps the editor open); when anything
// was changed the catalog rows the lookups keep are dropped, so the rules read the groups again.
class GroupEditor : public QDialog {
    Q_OBJECT
public:
    // The two cursors an editor shows: its own (which it closes) or the data module's (left open).
    class Cursors {
    public:
        virtual ~Cursors() = default;
        virtual TableCursor& groups() = 0;
        virtual TableCursor& members() = 0;
    };

    ~GroupEditor() override;

    // Menu handlers: each presses the matching button of the menu's navigator when that button is enabled.
    void First1Click();
    void Previous1Click();
    void Next1Click();
    void Last1Click();
    void Add1Click();
    void Delete1Click();
    void Save1Click();
    void Cancel1Click();
    // Enables those eight items exactly as the menu navigator's buttons.
    void Action1Click();
    void sbCloseClick() { close(); }
    void Close1Click() { close(); }
    // Posts a pending member, offers every category of the catalog (in the order of the data module's cursor, ticked)
    // and appends one member per chosen entry, in order.
    void sbQuickPickClick();
    // Moves to the group chosen in the quick-jump combo.
    void icQuickJumpChange(int row);

    // Whether a row of the groups or members was posted or deleted while open.
    bool groupsChanged() const { return changed; }

    TableCursor& groups() const { return groupTable; }
    TableCursor& members() const { return memberTable; }
    RecordNavigator& menuNavigator() const { return *menuNav; }

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Action1 = nullptr;
    QAction* First1 = nullptr;
    QAction* Previous1 = nullptr;
    QAction* Next1 = nullptr;
    QAction* Last1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Groups1 = nullptr;
    QAction* NSpecial1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* AddCopy1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Cancel1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Close1 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* sbClose = nullptr;
    RecordNavigator* DBNavigator2 = nullptr;
    QLabel* lblQuickJump = nullptr;
    QComboBox* icQuickJump = nullptr;
    QLineEdit* dbeDescription = nullptr;
    QLabel* lblContains = nullptr;
    QToolButton* sbQuickPick = nullptr;
    RecordNavigator* DBNavigator1 = nullptr;
    QTableView* DBGrid1 = nullptr;

public Q_SLOTS:
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    struct Catalog {
        QString containsText;    // "Contains these skills:"
        QString memberCodeField; // SkillCode
        QString memberNameField; // SkillName
        QString memberNameTitle; // the grid's title of the name column
        QString entryTable;      // skills: the entries a member names
        TableCursor* categories; // the data module's skill categories: what the quick pick offers, in its order
        QuickPickChooser::Catalog pickCatalog;
        bool menuOnMembers = false; // the menu acts on the members' navigator
    };

    // The cursors must be open.
    GroupEditor(TDM1& dataModule, std::unique_ptr<Cursors> cursors, Catalog catalog, QWidget* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs once the close check has passed.
    virtual void FormClose();

    TDM1& dm;

private:
    class ChangeWatch;

    void createMenu();
    bool postPending();
    void followGroup();

    std::unique_ptr<Cursors> cursors;
    TableCursor& groupTable;
    TableCursor& memberTable;
    Catalog catalog;
    RecordNavigator* menuNav = nullptr;
    std::unique_ptr<RecordSetModel> memberModel;
    std::unique_ptr<RecordSetModel> jumpModel;
    std::unique_ptr<ChangeWatch> groupWatch;
    std::unique_ptr<ChangeWatch> memberWatch;
    bool changed = false;
    bool created = false;
    bool closeDone = false;
};
