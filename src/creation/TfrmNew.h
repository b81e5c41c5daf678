#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TabbedListDelegate;
class TemplatePickChooser;
class TfrmMain;

// "Create New...": turns the main window's character into a new character (of the chosen race), a new character made
// from a stored template (whose pick lines are offered on the way), a new template or a new race. The result is a
// modified character never stored (code -1); the dialog itself writes nothing. The template and race lists are read
// afresh at each opening.
class TfrmNew : public QDialog {
    Q_OBJECT

public:
    // The template's choices are offered by `chooser`, or by the template choice dialog when none is given.
    explicit TfrmNew(TfrmMain& mainWindow, TemplatePickChooser* chooser = nullptr);

    // A template's entry in lbTemplates: the player's name, ":", a tab and the name; a blank, a tab and the name when
    // it has no player's name.
    static QString templateEntryText(const QString& playerName, const QString& name);
    // The placement section of the notes viewer.
    static const QString notesSection;

    // Runs the creation of the checked option; the dialog closes with OK unless the modified character's save failed.
    void bbOkClick();

    QRadioButton* rbStandard = nullptr;
    QRadioButton* rbPCfromTemplate = nullptr;
    QRadioButton* rbTemplate = nullptr;
    QRadioButton* rbRace = nullptr;
    // One entry per stored template, its code as item data.
    QListWidget* lbTemplates = nullptr;
    QLabel* lblRace = nullptr;
    // One entry per stored race, its code as item data.
    QComboBox* icRace = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void OptionChanged();
    void UpdateOk();
    // The code of the chosen race, -1 when there is none.
    int chosenRace() const;
    void createStandard(int defaultTechLevel);
    void createFromTemplate();
    void createTemplate();
    void createRace(int defaultTechLevel);
    void ShowRaceNotes();
    void ShowTemplateNotes(int code, const QString& name);
    // The notes of the row of the code in the viewer, unless they are blank.
    void showNotes(int code, const QString& caption);

    TfrmMain& main;
    TemplatePickChooser* chooser;
    TabbedListDelegate* templateColumns = nullptr;
};
