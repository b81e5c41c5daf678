#pragma once

#include <QDialog>

class QPushButton;
class ScriptEdit;
class WizardScriptHighlighter;

// "Advantages/Disadvantages/Quirks Wizard Editor": the wizard script as text in a highlighting editor, with OK,
// Cancel and Help. The caller loads the file, shows the window and saves it after OK.
class TfrmAdvDisadWizardEdit : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAdvDisadWizardEdit(QWidget* parent = nullptr);
    ~TfrmAdvDisadWizardEdit() override;

    // Replaces the editor's text by the file's lines; false (told, naming the file) when it cannot be read.
    bool LoadFromFile(const QString& fileName);
    // Writes the editor's lines to the file as UTF-8, each ending in CR LF, replacing the file only once it is
    // written whole; false (told, naming the file) when it cannot be written, the old file then left as it was.
    bool SaveToFile(const QString& fileName);

    ScriptEdit* smWizards = nullptr;
    WizardScriptHighlighter* highlighter = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
};
