/*
 * Connects the wizard dialog and the wizard-script editor to the main window. The advantages page
 * gets a runner that shows TfrmWizards modally, and a Tools command opens the editor and has that
 * page read its wizard names again after a save.
 */
#include "creation/WizardCommands.h"

#include "creation/TfrmAdvDisadWizardEdit.h"
#include "creation/TfrmWizards.h"
#include "datastore/platform/AppPaths.h"
#include "pages/TfrmPageADs.h"
#include "shell/TfrmMain.h"

#include <QLineEdit>
#include <QToolButton>

AdvDisadWizardResult RunWizardWindow(QWidget* owner, const QString& wizardFileName, const QString& presetName) {
    TfrmWizards wizards(owner);
    // Both are set before exec, because the dialog reads them when it is first shown.
    wizards.WizardFileName = wizardFileName;
    wizards.PresetName = presetName;
    AdvDisadWizardResult result;
    result.accepted = wizards.exec() == QDialog::Accepted;
    // After Cancel, only accepted is set, and the rest of the result stays as constructed.
    if (result.accepted) {
        result.wizardName = wizards.WizardName;
        result.description = wizards.edtDescription->text();
        result.costText = wizards.edtCost->text();
    }
    return result;
}

bool EditWizardScript(QWidget* owner) {
    TfrmAdvDisadWizardEdit editor(owner);
    if (!editor.LoadFromFile(TfrmPageADs::WizardFileName()))
        return false;
    if (editor.exec() != QDialog::Accepted)
        return false;
    // OK writes to the data folder's AdvDisad.Wizards, whichever file the script was loaded from;
    // the result tells whether that write succeeded.
    return editor.SaveToFile(AppPaths::dataFolder() + QStringLiteral("AdvDisad.Wizards"));
}

void connectWizardCommands(TfrmMain& mainWindow) {
    TfrmPageADs::InstallWizardRunner([&mainWindow](const QString& fileName, const QString& presetName) {
        return RunWizardWindow(&mainWindow, fileName, presetName);
    });
    // The runner belongs to this main window: it goes with it.
    QObject::connect(&mainWindow, &QObject::destroyed, [] { TfrmPageADs::InstallWizardRunner({}); });
    // The page was made before there was a wizard window to run.
    if (auto* page = qobject_cast<TfrmPageADs*>(mainWindow.Page(TfrmMain::AdvDisadsPage)))
        page->sbWizard->setEnabled(page->WizardEnabled());
    mainWindow.UpdateItems();
    mainWindow.SetCommand(QStringLiteral("AdvDisadWizardEditor1"), [&mainWindow] {
        // The command gives false when loading, Cancel or saving stops it, and the names are read
        // again only after a save.
        if (!EditWizardScript(&mainWindow))
            return false;
        if (auto* page = qobject_cast<TfrmPageADs*>(mainWindow.Page(TfrmMain::AdvDisadsPage)))
            page->LoadWizardNames();
        return true;
    });
}
