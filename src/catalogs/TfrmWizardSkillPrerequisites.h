#pragma once

#include <QDialog>
#include <QStringList>

class Database;
class QLabel;
class QListWidget;
class QPushButton;

// "Skill Prerequisites Wizard": a skill's prerequisite text (rlFinal) split into its alternative groups ("Group1",
// "Group2", ...) and the items of the selected group. "&Skills" adds a skill item, picked in "Add/Modify Item
// Prerequisite", to the shown group (starting "Group1" when there is none) and writes the whole text anew at once: one
// group as its items joined by "|", several each in braces. The caller reads the text after OK; Cancel leaves it
// unused. Each activation rebuilds the lists from the text, keeping the selected group while it exists.
class TfrmWizardSkillPrerequisites : public QDialog {
    Q_OBJECT
public:
    TfrmWizardSkillPrerequisites(const Database& db, const QString& preRequisites, QWidget* parent = nullptr);
    ~TfrmWizardSkillPrerequisites() override;

    // The whole prerequisite text as it stands.
    QString finalText() const;
    // The text of one group from several, or of the only one.
    static QString composeText(const QStringList& groups);

    // Rebuilds the groups from the text, fills "Groups", selects the group selected before (else the first) and shows
    // it.
    void FormActivate();
    // Shows the selected group's text and items.
    void rlbGroupsClick();
    // "&Skills": picks a skill item and adds it to the shown group.
    void SpeedButton3Click();

    QLabel* rlFinal = nullptr;
    QListWidget* rlbGroups = nullptr;
    QLabel* rlGroup = nullptr;
    QListWidget* rlbPreReqs = nullptr;
    QPushButton* sbAddGroup = nullptr;
    QPushButton* sbDeleteGroup = nullptr;
    QPushButton* sbDeleteItem = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* sbAdvDisad = nullptr;
    QPushButton* sbPickList = nullptr;
    QPushButton* sbAttribute = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    const Database& database;
    // The text of each group, "Group1" first.
    QStringList groups;
};
