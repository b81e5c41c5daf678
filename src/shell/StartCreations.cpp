#include "shell/StartCreations.h"

#include "datastore/TDM1.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmMain.h"

#include <QDialog>
#include <QPointer>
#include <QToolButton>
#include <stdexcept>

QList<StartCreation> StartCreations::standard(const PageLibrary& library, const MainWindowCommands& commands) {
    // The side windows follow the toggles of the main window created before them.
    auto mainWindow = std::make_shared<QPointer<TfrmMain>>();
    auto sideWindow = [mainWindow](const char* name, QToolButton* MainToolbar::*toggle) {
        return StartCreation{QString::fromLatin1(name), [mainWindow, name, toggle] {
                                 const TfrmMain* main = *mainWindow;
                                 return createSideWindow(QString::fromLatin1(name),
                                                         main ? main->RzToolbar1->*toggle : nullptr);
                             }};
    };
    return {
        {QStringLiteral("DM1"), &StartCreations::createDataModule},
        {QStringLiteral("frmMain"),
         [mainWindow, library, commands] {
             std::unique_ptr<QObject> window = createMainWindow(library, commands);
             *mainWindow = static_cast<TfrmMain*>(window.get());
             return window;
         }},
        sideWindow("frmSummary", &MainToolbar::ebSummary),
        sideWindow("frmAdditionalInfo", &MainToolbar::ebAddInfo),
        sideWindow("frmQuickRoll", &MainToolbar::ebQuickRoll),
        {QStringLiteral("frmPCSearch"),
         [] { return createHiddenDialog(QStringLiteral("frmPCSearch"), QStringLiteral("Search for PC")); }},
        {QStringLiteral("frmPCFilter"),
         [] { return createHiddenDialog(QStringLiteral("frmPCFilter"), QStringLiteral("PC Filter")); }},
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
    for (const auto& connectCommands : commands)
        connectCommands(*window);
    return window;
}

std::unique_ptr<QObject> StartCreations::createSideWindow(const QString& name, const QToolButton* toggle) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName(name);
    window->setVisible(toggle && toggle->isChecked());
    return window;
}

std::unique_ptr<QObject> StartCreations::createHiddenDialog(const QString& name, const QString& caption) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    return dialog;
}
