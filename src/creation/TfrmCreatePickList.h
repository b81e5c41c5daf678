#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Create/Modify Pick List": builds one pick line of a template from the items (catalog entries, with their codes)
// and group names its caller offers. The user moves entries into the chosen list in the order wanted, sets a count or
// a total cost, and may build nested lists ("sub-pick lists") in a second editor, each standing in the chosen list as
// SubPick1, SubPick2, ... OK is refused while the chosen condition is no whole number.
class TfrmCreatePickList : public QDialog {
    Q_OBJECT

public:
    explicit TfrmCreatePickList(QWidget* parent = nullptr);
    // Saves the placement.
    ~TfrmCreatePickList() override;

    // The offers of the caller: an item with its catalog code, a group name.
    void addItem(const QString& text, int code);
    void addGroup(const QString& name);

    // Enables the move buttons by the three lists.
    void UpdateButtons();
    // The line the choices make: empty when nothing is chosen; else the kind key, the condition and the chosen
    // entries, joined by "|" in a top-level editor (its sub-pick button enabled) and by the middle dot in a sub-pick
    // editor.
    QString BuildPickLine() const;
    // Opens a sub-pick editor on copies of the available items and group names (never the sub-pick entries); its
    // line, on OK, becomes the next SubPickN of the chosen list.
    void bbCreateSubPickClick();

    // Shows a sub-pick editor modally; tests script it.
    std::function<int(TfrmCreatePickList&)> showSubEditor = [](TfrmCreatePickList& editor) { return editor.exec(); };

    // The kind key of the line (A, D, PS, ...); empty in a sub-pick editor.
    QString KindKey;
    // The sub-pick lines made in this editor: SubPick1 stands for the first.
    QStringList SubPickLines;

    QListWidget* lbItems = nullptr;
    QListWidget* lbGroups = nullptr;
    QListWidget* lbSelectedItems = nullptr;
    QToolButton* sbItemAddSelected = nullptr;
    QToolButton* sbItemRemoveSelected = nullptr;
    QToolButton* sbItemAddAll = nullptr;
    QToolButton* sbItemRemoveAll = nullptr;
    QToolButton* sbGroupAddSelected = nullptr;
    QToolButton* sbGroupAddAll = nullptr;
    QPushButton* bbCreateSubPick = nullptr;
    QRadioButton* rbCount = nullptr;
    QLineEdit* edCount = nullptr;
    QRadioButton* rbCost = nullptr;
    QLineEdit* edCost = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    // The caption of a sub-pick editor.
    static const QString subCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the selected (or all) entries of a list to the end of the chosen list, in list order.
    void choose(QListWidget* from, bool all);
    // Moves the selected (or all) chosen entries back: those with a code to the items, others to the groups.
    void putBack(bool all);
    // OK: refused, with the focus on its edit, while the chosen condition is no whole number.
    void okClicked();
    QString elementText(const QString& shown, const QVariant& code) const;

    bool restored = false;
};
