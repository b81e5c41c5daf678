#pragma once

class TfrmMain;

// Connects the character creation aids to the main window: File > "&New" (Ctrl+N, action New1), the toolbar's sbNew
// and Action > "&Add" on the basic page open "Create New..."; the basic page's template options button
// (SetTemplateOptions1) opens "Template Options" on the current template; the advantage wizards and their script
// editor are connected as connectWizardCommands says; the quick-pick dialogs serve "Buy Many" (F9) on the
// advantages, skills and possessions pages and "Pick" in the group editors.
void connectCreationCommands(TfrmMain& mainWindow);
