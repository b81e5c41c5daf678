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
    // A type text naming no line is refused first; then as the shared editor.
    void Save1Click() override;
    bool FormCloseQuery() override;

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
    // The type combo shows the stored code (unless it is being typed into, or with `always`); choosing a line or
    // typing text that names one stores that line's code.
    void showType(bool always = false);
    void typeChosen(int line);
    void typeTyped(const QString& text);
    // Whether the typed type text names a line; otherwise, with a message naming the known codes, the combo shows the
    // stored type again and false is returned.
    bool typeAccepted();

    bool showingType = false;
    // Typed text names no line yet: nothing of it is stored.
    bool typePending = false;
};
