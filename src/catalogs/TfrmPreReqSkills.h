#pragma once

#include <QDialog>

class Database;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

// "Add/Modify Item Prerequisite": picks a skill of the catalog, with or without a minimum level. The combo lists the
// skills by name with their categories (read from the database when the window opens, so a skill posted a moment ago
// is there) and completes a typed name without regard to case; OK is enabled while the combo names a skill.
class TfrmPreReqSkills : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreReqSkills(const Database& db, QWidget* parent = nullptr);
    ~TfrmPreReqSkills() override;

    // The catalog's spelling of the skill the combo names; empty when it names none.
    QString skillName() const;
    // The prerequisite item: the skill's name, followed by "@" and the minimum level when "Min Level:" is chosen.
    QString item() const;

    QComboBox* icItems = nullptr;
    QTableView* icItemsList = nullptr;
    QGroupBox* gbOptions = nullptr;
    QRadioButton* rbNoMinLevel = nullptr;
    QRadioButton* rbMinLevel = nullptr;
    QSpinBox* editMinLevel = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

private:
    void itemsChange();

    QStandardItemModel* skills = nullptr;
};
