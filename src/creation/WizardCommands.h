#pragma once

#include "pages/AdvDisadWizardRunner.h"

class QWidget;
class TfrmMain;

// Shows the wizard window modally for a script, opening the wizard of the preset catalog name directly (empty: the
// user picks one), and tells what it made.
AdvDisadWizardResult RunWizardWindow(QWidget* owner, const QString& wizardFileName, const QString& presetName);

// Tools > "Adv./Disad. Wizard Editor": loads the wizard script (the data folder's copy when there is one, else the
// program's) into the editor and shows it; after OK writes it to the data folder's copy. True when it was written.
bool EditWizardScript(QWidget* owner);

// Installs the wizard window as the advantages page's wizard runner (the page's "Wizard" button, Action >
// "&Wizard..." (F8) and the wizard offered after a purchase) and connects Tools > "Adv./Disad. Wizard Editor"
// (AdvDisadWizardEditor1), after whose OK the advantages page reads its wizard names again.
void connectWizardCommands(TfrmMain& mainWindow);
