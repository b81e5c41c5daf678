#include "shell/StartCreations.h"

#include "datastore/Services.h"
#include "datastore/TDM1.h"
#include "shell/ApplicationTitle.h"
#include "shell/CloseOnDatabaseFailure.h"

#include <QDialog>
#include <QMainWindow>

namespace {

void spendSplashSteps(int count) {
    for (int i = 0; i < count; ++i)
        Services::instance().splashStep();
}

} // namespace

QList<StartCreation> StartCreations::standard() {
    return {
        {QStringLiteral("DM1"), &StartCreations::createDataModule},
        {QStringLiteral("frmMain"), &StartCreations::createMainWindow},
        {QStringLiteral("frmSummary"), [] { return createSideWindow(QStringLiteral("frmSummary")); }},
        {QStringLiteral("frmAdditionalInfo"), [] { return createSideWindow(QStringLiteral("frmAdditionalInfo")); }},
        {QStringLiteral("frmQuickRoll"), [] { return createSideWindow(QStringLiteral("frmQuickRoll")); }},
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

// Stand-in for the main window: an empty window with the program's title, which closes at its activation when the
// data module could not open the setting. The start shows it when the message loop begins; closing it ends the
// program.
std::unique_ptr<QObject> StartCreations::createMainWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(QStringLiteral("frmMain"));
    window->setWindowTitle(applicationTitle());
    window->resize(800, 600);
    CloseOnDatabaseFailure::install(window.get());
    spendSplashSteps(mainWindowSplashSteps);
    return window;
}

// The side windows show exactly when the main window's matching toggle button is down; until the main window has
// its toggles they stay hidden.
std::unique_ptr<QObject> StartCreations::createSideWindow(const QString& name) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName(name);
    return window;
}

std::unique_ptr<QObject> StartCreations::createHiddenDialog(const QString& name, const QString& caption) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    return dialog;
}
