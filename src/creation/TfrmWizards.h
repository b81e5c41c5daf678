#pragma once

#include "creation/TWizards.h"

#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

// "Wizards": builds one advantage, disadvantage or quirk entry in three steps. Step 1 lists the wizards of the script
// (WizardFileName); step 2 shows the chosen wizard's pages as tabs of option groups, one option chosen in each; step 3
// shows the description and cost they make, for the user to adjust. With a preset name the wizard of that catalog
// name opens directly on its options, and the list cannot be reached. The script is read once, when the window is
// first shown; a missing or unreadable script is told and closes the window with Cancel. Finish closes with OK:
// WizardName (blank when nothing was made), edtDescription and edtCost are the result.
class TfrmWizards : public QDialog {
    Q_OBJECT

public:
    explicit TfrmWizards(QWidget* parent = nullptr);
    ~TfrmWizards() override;

    // The notebook's pages.
    enum Step { WizardListStep, OptionsStep, FinalStep };

    // Reads the script into Wizards and the list, and preselects the wizard of PresetName; false (told) when the
    // script cannot be read.
    bool ReadWizardFile();
    void bbNextClick();
    void bbPreviousClick();

    // The option groups shown for the wizard, in page and group order (groups without options are not shown).
    QList<QGroupBox*> OptionGroups() const;

    QString StartCaption;
    TWizards Wizards;
    int PreselectedIndex = -1;
    QString WizardFileName;
    QString WizardName;
    QString PresetName;

    QStackedWidget* Notebook1 = nullptr;
    QTableWidget* sgWizards = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtDescription = nullptr;
    QLineEdit* edtCost = nullptr;
    QPushButton* bbPrevious = nullptr;
    QPushButton* bbNext = nullptr;
    QPushButton* bbCreate = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // One group of the wizard's model as shown; a group without options has no box.
    struct ShownGroup {
        QGroupBox* box = nullptr;
        QButtonGroup* buttons = nullptr;
    };

    QWidget* stepPage(const QString& name, const QString& heading, const QString& text);
    void start();
    void showCurrentTitle();
    void buildOptionPages(const TWizard& wizard);
    void placeGroupOptions(QGroupBox& box) const;
    void setButtons();
    void Notebook1PageChanged(int index);

    QList<ShownGroup> shownGroups;
    // The wizard whose options are shown; -1 before any.
    int shownWizard = -1;
    bool started = false;
    // Whether the result shown on the last page was made (a cost that is no whole number makes none).
    bool resultMade = false;
};
