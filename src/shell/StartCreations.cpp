#include "shell/StartCreations.h"

#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "shell/TfrmAdditionalInfo.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmPCFilter.h"
#include "shell/TfrmPCSearch.h"
#include "shell/TfrmQuickRoll.h"
#include "shell/TfrmSummary.h"

#include <QPointer>
#include <stdexcept>

QList<StartCreation> StartCreations::standard(const PageLibrary& library, const MainWindowCommands& commands) {
    // The side windows follow the toggles of the main window created before them.
    auto mainWindow = std::make_shared<QPointer<TfrmMain>>();
    auto sideWindow = [mainWindow](const char* name, std::unique_ptr<QObject> (*create)(TfrmMain*)) {
        return StartCreation{QString::fromLatin1(name), [mainWindow, create] { return create(*mainWindow); }};
    };
    return {
        {QStringLiteral("DM1"), &StartCreations::createDataModule},
        {QStringLiteral("frmMain"),
         [mainWindow, library, commands] {
             std::unique_ptr<QObject> window = createMainWindow(library, commands);
             *mainWindow = static_cast<TfrmMain*>(window.get());
             return window;
         }},
        sideWindow("frmSummary", &StartCreations::createSummary),
        sideWindow("frmAdditionalInfo", &StartCreations::createAdditionalInfo),
        sideWindow("frmQuickRoll", &StartCreations::createQuickRoll),
        {QStringLiteral("frmPCSearch"), [] { return std::unique_ptr<QObject>(std::make_unique<TfrmPCSearch>()); }},
        {QStringLiteral("frmPCFilter"), [] { return std::unique_ptr<QObject>(std::make_unique<TfrmPCFilter>()); }},
    };
}

// The data module selects the setting, reads the cost tables, opens the tables and loads the reference lists, stepping
// the splash as it goes; it is DM1 until it is freed. An error that leaves its creation reaches the start's failure
// path; a setting that cannot be opened only sets DatabaseOpenFailed (the main window then ends the program).
std::unique_ptr<QObject> StartCreations::createDataModule() {
    auto dataModule = std::make_unique<TDM1>();
    DM1 = dataModule.get();
    return dataModule;
}

// The start shows the main window when the message loop begins; closing it ends the program.
std::unique_ptr<QObject> StartCreations::createMainWindow(const PageLibrary& library,
                                                          const MainWindowCommands& commands) {
    if (!DM1)
        throw std::logic_error("The main window needs the data module.");
    auto window = std::make_unique<TfrmMain>(*DM1, library.createPage);
    window->SetManageUserValues(library.manageUserValues);
    const TfrmMain::CommandBatch batch(*window);
    for (const auto& connectCommands : commands)
        connectCommands(*window);
    return window;
}

namespace {

QScreen* screenOf(const TfrmMain* mainWindow) {
    return mainWindow ? mainWindow->screen() : nullptr;
}

} // namespace

std::unique_ptr<QObject> StartCreations::createSummary(TfrmMain* mainWindow) {
    auto window = std::make_unique<TfrmSummary>();
    if (mainWindow) {
        window->setToggle(mainWindow->Summary1, mainWindow);
        mainWindow->frmSummary = window.get();
    }
    window->placeInStack(nullptr, screenOf(mainWindow));
    if (mainWindow)
        mainWindow->RecalculateSummary();
    return window;
}

std::unique_ptr<QObject> StartCreations::createAdditionalInfo(TfrmMain* mainWindow) {
    auto window = std::make_unique<TfrmAdditionalInfo>();
    if (mainWindow) {
        window->setToggle(mainWindow->AdditionalInformation1, mainWindow);
        mainWindow->frmAdditionalInfo = window.get();
    }
    window->placeInStack(mainWindow ? mainWindow->frmSummary : nullptr, screenOf(mainWindow));
    if (mainWindow)
        window->ShowValues(mainWindow->PC());
    return window;
}

std::unique_ptr<QObject> StartCreations::createQuickRoll(TfrmMain* mainWindow) {
    auto window = std::make_unique<TfrmQuickRoll>();
    if (mainWindow) {
        window->setToggle(mainWindow->QuickRoll1, mainWindow);
        mainWindow->frmQuickRoll = window.get();
        // The window's own note offers Ctrl+Q: it works there as in the main window.
        window->addAction(mainWindow->QuickDiceRollAndCopy1);
    }
    window->placeInStack(mainWindow ? mainWindow->frmAdditionalInfo : nullptr, screenOf(mainWindow));
    return window;
}
