#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TAbility;
class TPC;
class TfrmCreatePickList;

// "Template Options": the groups and pick lines of the current template, shown by category. The user groups entries
// and dissolves groups, moves skills between the primary, secondary and background lists (popup or drag onto the
// category list), adds pick lines through the pick-list editor, deletes them, and edits all group or pick lines as
// text. Every change goes straight into the character's TemplateGroups and TemplatePicks (and marks it modified); the
// save stores them.
class TfrmTemplateOptions : public QDialog {
    Q_OBJECT

public:
    enum Category { Attributes, Advantages, Disadvantages, PrimarySkills, SecondarySkills, BackgroundSkills, PsiSkills,
                    Spells };
    enum Column { GroupColumn, ItemColumn, PickColumn, CodeColumn };
    // The data a dragged skill row carries: its grid row as text.
    static const QString dragMimeType;

    explicit TfrmTemplateOptions(TPC& character, QWidget* parent = nullptr);
    // Saves the placement and the grid's column widths.
    ~TfrmTemplateOptions() override;

    // The key of the chosen category (A, D, PS, SS, BS, P, S); throws std::logic_error "Unknown category selected!"
    // for any other choice.
    QString CategoryKey() const;
    // Shows the chosen category again.
    void lbCategoriesClick();
    void sbGroupClick();
    void sbUngroupClick();
    void sbAddPickListClick();
    void sbDelPickListClick();
    void bbEditGroupsClick();
    void bbPickListsClick();
    // Appends the skill of the grid row to the list of the key and takes it out of the shown list.
    void MoveSkillToGroup(const QString& targetKey, int row);

    // Shows the pick-list editor modally; tests script it.
    std::function<int(TfrmCreatePickList&)> showPickListEditor;

    // The grid row whose skill is being dragged.
    int DragRow = -1;

    QLabel* lblTemplateName = nullptr;
    QListWidget* lbCategories = nullptr;
    QStackedWidget* nbPages = nullptr;
    QWidget* pgAttributes = nullptr;
    QWidget* pgItems = nullptr;
    QLabel* lblST = nullptr;
    QLabel* lblDX = nullptr;
    QLabel* lblIQ = nullptr;
    QLabel* lblHT = nullptr;
    QLabel* pnlAvailable = nullptr;
    QTableWidget* sgItemList = nullptr;
    QToolButton* sbGroup = nullptr;
    QToolButton* sbUngroup = nullptr;
    QListWidget* lbPicks = nullptr;
    QToolButton* sbAddPickList = nullptr;
    QToolButton* sbDelPickList = nullptr;
    QMenu* pmSkills = nullptr;
    QAction* PrimarySkill1 = nullptr;
    QAction* SecondarySkill1 = nullptr;
    QAction* BackgroundSkill1 = nullptr;
    QPushButton* bbEditGroups = nullptr;
    QPushButton* bbPickLists = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    bool isAdvDisadCategory() const;
    // The entry a grid row shows, or nullptr for an empty row.
    TAbility* entryOfRow(int row) const;
    bool itemBlank(int row) const;
    QList<int> selectedRows() const;
    // The entry as a group member: its code, then its trimmed description in braces when it has one.
    static QString memberText(const TAbility& entry);
    QString AdvDisadOptionText(const TAbility& entry) const;
    QString SkillOptionText(const TAbility& entry) const;
    QString FindItemTemplateGroup(const QString& prefix, const TAbility& entry) const;
    bool inPickLine(const QString& key, const TAbility& entry) const;
    void ListCategoryPicks(const QString& key);
    void fillGrid(Category category);
    void addRow(const QString& group, const QString& item, const QString& pick, const QString& code, int index);
    void clearGrid();
    void showPopup(const QPoint& position);
    void startDrag();
    bool dropOnCategory(QEvent* event);
    // The expert edit of all lines of a kind; true when the user kept a change.
    void editLines(QStringList& lines, const QString& section, const QString& caption);

    TPC& pc;
    QPoint dragStart;
};
