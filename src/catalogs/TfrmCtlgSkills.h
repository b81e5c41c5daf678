#pragma once

#include "catalogs/CatalogEntryEditor.h"

class QPlainTextEdit;
class QPushButton;

// "Catalog of available Skills": the skill catalog on the data module's tblSkills, with the type list and the line
// of the current type beside it, and everything CatalogEntryEditor shares with the advantage catalog. Ctrl+F5 copies
// as Add Copy does; the pick-list separator command is enabled while the prerequisites or the level limits have the
// focus; the prerequisite wizard adds skill items to the prerequisites.
class TfrmCtlgSkills : public CatalogEntryEditor {
    Q_OBJECT
public:
    TfrmCtlgSkills(TDM1& dataModule, CurrentCharacter& character, QWidget* parent = nullptr);

    void InsertPickListSeparator1Click() { insertSeparator(); }
    // "&Wizard" (Ctrl+W): while the prerequisites memo has the focus, the prerequisite wizard on the current skill's
    // text; after OK a changed text is put into the entry, which is then being edited (saved or cancelled as usual).
    void Wizard1Click();
    // Focuses the prerequisites memo, then runs the wizard.
    void bbPrereqWizardClick();
    // Shows the line of the current type in lblType.
    void dbcbTypeChange();

    QPlainTextEdit* dbePreRequisite = nullptr;
    QLineEdit* dbeDefaults = nullptr;
    QComboBox* dbcbType = nullptr;
    QLabel* lblType = nullptr;
    QLineEdit* dbeLevelLimits = nullptr;
    QPushButton* bbPrereqWizard = nullptr;
    QToolButton* sbGroups = nullptr;
    QAction* N4 = nullptr;
    QAction* Groups1 = nullptr;
    QAction* N5 = nullptr;
    QAction* InsertPickListSeparator1 = nullptr;
    QAction* Wizard1 = nullptr;

protected:
    void reloadList() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDetails();
    void buildMenu();
    // The type combo shows the stored code; choosing a line or typing sets Type.
    void showType();
    void typeChosen(int line);
    void typeTyped(const QString& text);

    bool showingType = false;
};
