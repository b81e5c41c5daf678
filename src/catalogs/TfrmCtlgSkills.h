#pragma once

#include "catalogs/CatalogEntryEditor.h"

class QPlainTextEdit;
class QPushButton;

// "Catalog of available Skills": the skill catalog on the data module's tblSkills, with the type list and the line
// of the current type beside it, and everything CatalogEntryEditor shares with the advantage catalog. Ctrl+F5 copies
// as Add Copy does; the pick-list separator command is enabled while the prerequisites or the level limits have the
// focus.
class TfrmCtlgSkills : public CatalogEntryEditor {
    Q_OBJECT
public:
    TfrmCtlgSkills(TDM1& dataModule, CurrentCharacter& character, QWidget* parent = nullptr);

    void InsertPickListSeparator1Click() { insertSeparator(); }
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
