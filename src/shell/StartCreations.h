#pragma once

#include "shell/StartCreation.h"

#include <QList>

// What a normal start creates, in this order: the data module DM1, the main window frmMain, the side windows
// frmSummary, frmAdditionalInfo and frmQuickRoll, and the two dialogs frmPCSearch and frmPCFilter that nothing shows.
//
// Until the data module and the main window exist, createDataModule() and createMainWindow() make stand-ins that
// spend the splash steps the real creations spend (33 and 9), so a start already counts its 50 steps; the side
// windows and dialogs are empty hidden windows.
class StartCreations {
public:
    static QList<StartCreation> standard();

    // The splash steps the data module's creation spends: 5 while it is made, 28 while it opens the tables.
    static constexpr int dataModuleSplashSteps = 5 + 28;
    // The splash steps the main window's creation spends.
    static constexpr int mainWindowSplashSteps = 9;

    static std::unique_ptr<QObject> createDataModule();
    static std::unique_ptr<QObject> createMainWindow();
    // A window the main window shows or hides with its toggle buttons.
    static std::unique_ptr<QObject> createSideWindow(const QString& name);
    // A dialog created at start that nothing shows.
    static std::unique_ptr<QObject> createHiddenDialog(const QString& name, const QString& caption);
};
