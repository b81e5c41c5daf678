#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class TPC;

// "Skill Roll": three dice against one of the character's attributes, senses or skills, with a bonus or penalty; the
// verdict with its critical cases, and for a failed fright check the outcome. The last choice and modifier are kept
// in [Roll].
class TfrmSkillRoll : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSkillRoll(TPC& character, QWidget* parent = nullptr);

    // Rolls against the chosen item (as "Roll (3D6)!" does).
    void btnRollClick();

    QComboBox* icSkills = nullptr;
    QLabel* lblLevel = nullptr;
    QLineEdit* meModifier = nullptr;
    QTextEdit* memoResult = nullptr;
    QPushButton* btnRoll = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void done(int result) override;

private:
    void fill(TPC& character);
    void icSkillsChange();
};
