// Time from process start to the main window shown, on the shipped Default setting (a first start: no QIRO.INI),
// side by side with a minimal Qt program that shows one empty main window (minimal_main_window). Each run is a fresh
// process on the offscreen platform; the time ends when the process writes "shown" once its main window is first
// shown. The counter "x_minimal" is the program's mean time as a multiple of the minimal program's.
//
// The program is started as this benchmark with the switch --program-child: it then runs the program's own start
// (Qt services, single instance, splash, data module, main window with the program's pages and commands, side
// windows, message loop) with a watcher that reports the main window's first show and closes it.
#include "app/ProgramParts.h"
#include "shell/MainProgram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char childSwitch[] = "--program-child";
constexpr int timeoutMs = 60000;

// In the child: writes "shown" when the main window is first shown, then closes it, which ends the program.
class ShownReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !reported && watched->objectName() == QLatin1String("frmMain")) {
            reported = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            // For profiling the start alone: end at once, without the program's shutdown.
            if (qEnvironmentVariableIsSet("QIRO_BENCH_EXIT_ON_SHOWN"))
                std::_Exit(0);
            QTimer::singleShot(0, static_cast<QWidget*>(watched), &QWidget::close);
        }
        return false;
    }

private:
    bool reported = false;
};

// Installs the reporter as the program's application is created.
void installReporter() {
    static ShownReporter reporter;
    QCoreApplication::instance()->installEventFilter(&reporter);
}

// The program's own start, with the reporter installed.
int runProgram(int& argc, char** argv) {
    qAddPreRoutine(installReporter);
    return MainProgram::execute(argc, argv, ProgramParts::pages(), ProgramParts::commands());
}

// A data folder holding a copy of the shipped settings, a runtime folder for the single-instance lock, and the file
// that takes the message boxes (none is expected) and the tip of the day.
class StartFolders {
public:
    StartFolders() {
        copyFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/Settings"),
                   home.path() + QStringLiteral("/Settings"));
    }

    bool settingsShipped() const { return QFile::exists(home.path() + QStringLiteral("/Settings/Settings.DAT")); }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QIRO_HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QIRO_MESSAGE_LOG"), messageLog());
        return env;
    }

    // Every run starts as the first start on the shipped setting.
    void forgetLastRun() const { QFile::remove(home.path() + QStringLiteral("/QIRO.INI")); }

    // The message boxes logged; the tip of the day a first start brings is no message.
    QString messages() const {
        QFile file(messageLog());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Window\t")); });
        return lines.join(u'\n');
    }

private:
    QString messageLog() const { return runtime.path() + QStringLiteral("/messages.log"); }

    static void copyFolder(const QString& from, const QString& to) {
        QDir().mkpath(to);
        const QDir source(from);
        for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.isDir())
                copyFolder(entry.filePath(), to + u'/' + entry.fileName());
            else
                QFile::copy(entry.filePath(), to + u'/' + entry.fileName());
        }
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
};

// Starts the program and returns the seconds until it reports its window shown; waits for its end (not timed).
// Negative when it did not report in time.
double secondsToShown(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray output;
    double seconds = -1;
    while (process.waitForReadyRead(timeoutMs)) {
        output += process.readAllStandardOutput();
        if (output.contains("shown\n")) {
            seconds = double(timer.nsecsElapsed()) / 1e9;
            break;
        }
    }
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    return seconds;
}

double minimalMeanSeconds = 0;

void measure(benchmark::State& state, const QString& program, const QStringList& arguments, double& meanSeconds) {
    StartFolders folders;
    if (!folders.settingsShipped()) {
        state.SkipWithError("the shipped settings are missing beside the benchmark (build the qiro target)");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        folders.forgetLastRun();
        const double seconds = secondsToShown(program, arguments, folders.environment());
        if (seconds < 0) {
            state.SkipWithError("the window was not shown in time");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (!folders.messages().isEmpty()) {
        state.SkipWithError(("the start showed messages: " + folders.messages()).toUtf8().constData());
        return;
    }
    meanSeconds = total / double(state.iterations());
}

void BM_MinimalMainWindowShown(benchmark::State& state) {
    measure(state, QCoreApplication::applicationDirPath() + QStringLiteral("/minimal_main_window"), {},
            minimalMeanSeconds);
}
BENCHMARK(BM_MinimalMainWindowShown)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProgramMainWindowShown(benchmark::State& state) {
    double mean = 0;
    measure(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(childSwitch)}, mean);
    if (minimalMeanSeconds > 0 && mean > 0)
        state.counters["x_minimal"] = mean / minimalMeanSeconds;
}
BENCHMARK(BM_ProgramMainWindowShown)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], childSwitch) == 0) {
        // The program sees its own command line, without the switch.
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
        return runProgram(argc, argv);
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
