#pragma once

#include "shell/StartCreation.h"
#include "shell/StartCreations.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class AutomationServer;
class ClosingUpdate;
class QWidget;

// The program from its start to its end.
//
// execute() is the whole run: the registration switches (which end the program before anything else, without a
// screen), then, with a QApplication and the Qt services installed, run(): the single-instance rule, the start and the
// message loop. The start shows the splash, creates the objects of its creation list in order, each after one splash
// step, spends one more step and frees the splash; the message loop runs until the main window closes; then the
// created objects are freed, the last created first (the data module last).
class MainProgram {
public:
    // The program's entry: returns the process's exit code. The main window takes its pages from the library, and
    // the commands are connected to it once it is created.
    static int execute(int& argc, char** argv, const PageLibrary& library = {},
                       const MainWindowCommands& commands = {});

    // The application's name, its desktop entry and the icon of every window. Needs the QApplication.
    static void setUpApplication();

    // The message a second copy shows before it ends.
    static QString alreadyRunningMessage();

    explicit MainProgram(QList<StartCreation> creations = StartCreations::standard());
    // Frees what the start created, the last created first.
    ~MainProgram();
    MainProgram(const MainProgram&) = delete;
    MainProgram& operator=(const MainProgram&) = delete;

    // Needs a QApplication and installed services. A second copy asks the running one to raise its main window, shows
    // alreadyRunningMessage() and ends here (status 0), before any file of the data folder or any other window is
    // touched. A data folder that cannot be made ready (AppPaths::prepareDataFolder), a failed start and a setting
    // that could not be opened end with status 1.
    int run();

    // The splash and the creations. When a creation raises an exception the splash is freed first, then the message is
    // shown as an error and the result is false; the objects created before stay owned until the program is freed.
    bool start();

    // Shows the main window, starts serving the automation objects (unless the start met a database error) and runs
    // the message loop until the main window closes; then frees the automation objects and the created objects.
    // Returns 1 when the data module could not open its setting.
    int exec();

    // The system started the program for an automation client: it ends when the last automation object goes.
    void setAutomationStart(bool value) { automationStart = value; }

    // The object of that name the start created, or nullptr.
    QObject* created(const QString& name) const;
    // frmMain as a window, once created.
    QWidget* mainWindow() const;

    // Restores the main window when minimized and brings it to the front; nothing before it is first shown.
    void raiseMainWindow();

private:
    void freeCreated();

    QList<StartCreation> creations;
    std::vector<std::unique_ptr<QObject>> objects;
    bool automationStart = false;
    std::unique_ptr<AutomationServer> automation;
    std::unique_ptr<ClosingUpdate> closingUpdate;
};
