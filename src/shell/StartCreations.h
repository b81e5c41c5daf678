#pragma once

#include "shell/PageLibrary.h"
#include "shell/StartCreation.h"

#include <QList>
#include <functional>

class TfrmMain;

// What the program hands the main window once it exists: one function per higher subsystem, each handing that
// subsystem's windows to the main window's items by name (TfrmMain::SetCommand; the shell knows none of those windows).
using MainWindowCommands = QList<std::function<void(TfrmMain&)>>;

// What a normal start creates, in this order: the data module DM1, the main window frmMain, the side windows
// frmSummary, frmAdditionalInfo and frmQuickRoll, and the two dialogs frmPCSearch and frmPCFilter that nothing shows.
//
// The data module spends 33 splash steps of its own (5 while it is made, 28 while it opens the tables), the main
// window 9, so a start counts its 50 steps. The side windows stack at the right edge of the screen on a first start,
// each below the one before; each is shown exactly when the main window's matching toggle is down, and the main window
// reaches it from then on.
class StartCreations {
public:
    // The main window gets its pages and the user-values dialog from the library, and the higher subsystems connect
    // their commands to it.
    static QList<StartCreation> standard(const PageLibrary& library = {}, const MainWindowCommands& commands = {});

    static std::unique_ptr<QObject> createDataModule();
    // The main window over DM1, which must exist, with the commands connected.
    static std::unique_ptr<QObject> createMainWindow(const PageLibrary& library = {},
                                                     const MainWindowCommands& commands = {});
    // The side windows; each works without a main window too (then hidden, and nothing is shown in it).
    // The point summary, filled by the main window's summary recalculation.
    static std::unique_ptr<QObject> createSummary(TfrmMain* mainWindow);
    // Speed, move and encumbrance of the main window's character, below the summary.
    static std::unique_ptr<QObject> createAdditionalInfo(TfrmMain* mainWindow);
    // The dice roller, below the additional information; it rolls once.
    static std::unique_ptr<QObject> createQuickRoll(TfrmMain* mainWindow);
};
