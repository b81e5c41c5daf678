#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TPC;

// "Quick View": one character, race or template as a read-only tree of its general information, derived values,
// advantages and disadvantages and skills. It reads the character it is given (not owned) and changes nothing. The
// placement is kept under the section the caller names (RestoreStateAs), "QuickView" by default.
class TfrmFullSummary : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFullSummary(QWidget* parent = nullptr);
    // Saves the placement under the state section.
    ~TfrmFullSummary() override;

    // The character to show; set before the window is shown.
    void SetCharacter(TPC* character) { pc = character; }
    // Takes the section for the placement and restores the placement from it.
    void RestoreStateAs(const QString& section);
    const QString& StateSection() const { return stateSection; }

    // Builds the tree of the character (as showing the window does).
    void Fill();

    // The level part of an entry's line: nothing for 0, " (+3)" for 3, " (-2)" for -2.
    static QString LevelPart(int level);
    // The description part: " (" + description + ")" unless the description is blank.
    static QString DescriptionPart(const QString& description);

    QTreeWidget* TreeView1 = nullptr;
    QPushButton* btnExpandAll = nullptr;
    QPushButton* btnCollapseAll = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape closes with OK, as Close does.
    void reject() override;

private:
    QTreeWidgetItem* addRoot(const QString& text);
    void addEntries(QTreeWidgetItem* root, bool skills);

    TPC* pc = nullptr;
    QString stateSection = QStringLiteral("QuickView");
};
