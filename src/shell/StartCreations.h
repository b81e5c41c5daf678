#pragma once

#include "shell/StartCreation.h"

#include <QList>

// What a normal start creates, in this order: the data module DM1, the main window frmMain, the side windows
// frmSummary, frmAdditionalInfo and frmQuickRoll, and the two dialogs frmPCSearch and frmPCFilter that nothing shows.
//
// The data module spends 33 splash steps of its own (5 while it is made, 28 while it opens the tables). Until the main
// window exists, createMainWindow() makes a stand-in that spends the 9 steps the real one spends, so a start counts its
// 50 steps; the side windows and dialogs are empty hidden windows.
class StartCreations {
public:
    static QList<StartCreation> standard();

    // The splash steps the main window's creation spends.
    static constexpr int mainWindowSplashSteps = 9;

    static std::unique_ptr<QObject> createDataModule();
    static std::unique_ptr<QObject> createMainWindow();
    // A window the main window shows or hides with its toggle buttons.
    static std::unique_ptr<QObject> createSideWindow(const QString& name);
    // A dialog created at start that nothing shows.
    static std::unique_ptr<QObject> createHiddenDialog(const QString& name, const QString& caption);
};
