#include "shell/MainProgram.h"

#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/ui/FramesOnScreen.h"
#include "shell/AfterFirstPaint.h"
#include "shell/AutomationRegistration.h"
#include "shell/AutomationServer.h"
#include "shell/ClosingUpdate.h"
#include "shell/CommandApplication.h"
#include "shell/CommandLine.h"
#include "shell/DeferredIcon.h"
#include "shell/ProgramStyle.h"
#include "shell/QtChoosers.h"
#include "shell/QtServices.h"
#include "shell/RandomDice.h"
#include "shell/SingleInstance.h"
#include "shell/Splash.h"
#include "shell/StartHeap.h"
#include "shell/SystemClock.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

const QString mainWindowName = QStringLiteral("frmMain");

// REGSERVER and UNREGSERVER: the registration and nothing else; a failure is told on the error output.
int applyRegistration(const CommandLine& commandLine) {
    QString error;
    const bool done = commandLine.registerServer()
                          ? AutomationRegistration::registerServer(QCoreApplication::applicationFilePath(), error)
                          : AutomationRegistration::unregisterServer(error);
    if (!done)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return done ? 0 : 1;
}

// Installs the services for the life of the object.
class InstalledServices {
public:
    explicit InstalledServices(Services& services) { Services::install(&services); }
    ~InstalledServices() { Services::install(nullptr); }
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;
};

} // namespace

int MainProgram::execute(int& argc, char** argv, const PageLibrary& library, const MainWindowCommands& commands) {
    const CommandLine commandLine = CommandLine::fromArgv(argc, argv);
    if (commandLine.registerServer() || commandLine.unregisterServer()) {
        QCoreApplication application(argc, argv);
        return applyRegistration(commandLine);
    }
    // Before anything else allocates: the start's memory in huge pages, until the main window is shown.
    StartHeap::reserve(StartHeap::startReserveBytes);
    CommandApplication application(argc, argv);
    setUpApplication();
    QtServices services;
    InstalledServices installed(services);
    QtChoosers choosers;
    Choosers::install(&choosers);
    struct ChoosersRemoved {
        ~ChoosersRemoved() { Choosers::install(nullptr); }
    } choosersRemoved;
    // Seeded once, here, for the whole run.
    RandomDice dice;
    Dice::install(&dice);
    struct DiceRemoved {
        ~DiceRemoved() { Dice::install(nullptr); }
    } diceRemoved;
    // Today's date, for the tip of the day.
    SystemClock clock;
    Clock::install(&clock);
    struct ClockRemoved {
        ~ClockRemoved() { Clock::install(nullptr); }
    } clockRemoved;
    MainProgram program(StartCreations::standard(library, commands));
    program.setAutomationStart(commandLine.automationStart());
    return program.run();
}

void MainProgram::setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("QIRO"));
    QApplication::setStyle(new ProgramStyle);
    // The desktop entry qiro.desktop and the icon every window carries.
    QGuiApplication::setDesktopFileName(QStringLiteral("qiro"));
    QApplication::setWindowIcon(DeferredIcon::fromFile(QStringLiteral(":/qiro.svg")));
    // No window opens beyond the screen, whatever its size and the screen's resolution.
    FramesOnScreen::install();
}

QString MainProgram::alreadyRunningMessage() {
    return QStringLiteral("QIRO is already running.  You cannot run multiple copies of QIRO.");
}

MainProgram::MainProgram(QList<StartCreation> creations) : creations(std::move(creations)) {}

MainProgram::~MainProgram() {
    freeCreated();
}

int MainProgram::run() {
    SingleInstance instance;
    if (!instance.acquire()) {
        instance.requestRaise();
        Services::error(alreadyRunningMessage());
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::raiseRequested, &instance, [this] { raiseMainWindow(); });

    // The data folder is fixed only now: a second copy or a registration never creates or seeds it. A folder the
    // program cannot use ends the start with the folder's name and the reason.
    AppPaths::initialise();
    if (const QString problem = AppPaths::prepareDataFolder(); !problem.isEmpty()) {
        Services::error(problem);
        return 1;
    }
    if (!start())
        return 1;
    return exec();
}

bool MainProgram::start() {
    // The application title needs no step of its own: the services caption every message box with it, and the main
    // window carries it. (Qt's application display name is not used: it would be appended to every window's title.)
    auto splash = std::make_unique<Splash>();
    // What the windows store while they are created is written once, when all are.
    const IniFileUpdate startUpdate(AppPaths::configuration());
    try {
        for (const StartCreation& creation : creations) {
            Services::instance().splashStep();
            std::unique_ptr<QObject> object = creation.create();
            if (!object)
                continue;
            // Only the main window's closing ends the program.
            if (auto* window = qobject_cast<QWidget*>(object.get()); window && creation.name != mainWindowName)
                window->setAttribute(Qt::WA_QuitOnClose, false);
            objects.push_back(std::move(object));
        }
        Services::instance().splashStep();
    } catch (const std::exception& e) {
        splash.reset();
        Services::error(QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        splash.reset();
        Services::error(QStringLiteral("The program could not start."));
        return false;
    }
    splash.reset();
    return true;
}

int MainProgram::exec() {
    int result = 0;
    if (QWidget* window = mainWindow()) {
        if (auto* frmMain = qobject_cast<TfrmMain*>(window))
            frmMain->SetTipOfTheDayDue(!automationStart);
        // What the close and the end of every window store is written once, when all are gone.
        closingUpdate = std::make_unique<ClosingUpdate>(window, AppPaths::configuration());
        window->show();
        // The heap shrinks as usual again once the start's first window is up.
        QTimer::singleShot(0, [] { StartHeap::endReserve(); });
        // The character tables' cursors go to the character shown once the window has been drawn: each finds its row
        // by the character's code, without reading the other characters.
        if (auto* frmMain = qobject_cast<TfrmMain*>(window))
            AfterFirstPaint::run(window, [frmMain] { frmMain->PlaceCharacterCursors(); });
        auto* dataModule = qobject_cast<TDM1*>(created(QStringLiteral("DM1")));
        // Every start registers the automation service, so that clients can start the program later; a failure
        // only keeps them from doing so, and is told on the error output.
        if (QString error; !AutomationRegistration::refreshRegistration(QCoreApplication::applicationFilePath(), error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        // Registered only now, so that no automation call arrives while the start is still under way.
        automation = AutomationServer::serve(dataModule, qobject_cast<TfrmMain*>(window), automationStart);
        result = QApplication::exec();
    }
    // A setting that could not be opened ends the program as a failed start.
    if (const auto* dataModule = qobject_cast<const TDM1*>(created(QStringLiteral("DM1")));
        dataModule && dataModule->DatabaseOpenFailed && result == 0)
        result = 1;
    freeCreated();
    return result;
}

QObject* MainProgram::created(const QString& name) const {
    for (const auto& object : objects)
        if (object->objectName() == name)
            return object.get();
    return nullptr;
}

QWidget* MainProgram::mainWindow() const {
    return qobject_cast<QWidget*>(created(mainWindowName));
}

void MainProgram::raiseMainWindow() {
    QWidget* window = mainWindow();
    if (!window || !window->isVisible())
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void MainProgram::freeCreated() {
    // The placements the windows store as they go are written once, when all are gone. A copy that made no window
    // (a second copy) never touches the data folder.
    std::optional<IniFileUpdate> endUpdate;
    if (!objects.empty())
        endUpdate.emplace(AppPaths::configuration());
    // The automation objects use the data module: they go first.
    automation.reset();
    while (!objects.empty())
        objects.pop_back();
    endUpdate.reset();
    closingUpdate.reset();
}
