// Time from process start until the interface is free: the main window drawn (the first picture of it with content,
// not a black window) and the work the program does once it is drawn done. On the shipped Default setting (a first
// start: no QIRO.INI) and on the big setting (BenchBigSetting: the shipped catalog grown to 10,000 skills in 96
// categories, 3,000 advantages, 3,000 possessions, 200 sources and two source links for each entry, 5,000 characters,
// the character shown with 300 skills, 100 advantages, 50 quirks and 100 possessions more), started
// first without QIRO.INI and then as the normal restart that keeps it; side by side with a minimal Qt program that
// shows one empty main window (minimal_main_window). Each run is a fresh process on the offscreen platform; it writes
// "drawn" once its main window has first been drawn and "free" once the interface waits for input. The counters:
// "drawn_ms" the mean time to the first drawing, "max_pause_ms" the longest pause of the interface thread seen by a
// heartbeat from the application's creation until free (PauseProbe), "x_minimal" the program's mean time as a
// multiple of the minimal program's, "x_shipped" the big setting's as a multiple of the shipped one's.
//
// The program is started as this benchmark with the switch --program-child: it then runs the program's own start
// (Qt services, single instance, splash, data module, main window with the program's pages and commands, side
// windows, message loop) with the heartbeat and a watcher that reports the main window's drawing and the free
// interface, and closes it. With QIRO_BENCH_KEEP_OPEN set the window stays open, so that the program can be tried by
// hand with the heartbeat writing every pause over 50 ms.
#include "BenchBigSetting.h"
#include "DrawnWindowReport.h"
#include "PauseProbe.h"
#include "app/ProgramParts.h"
#include "datastore/sql/Database.h"
#include "shell/MainProgram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char childSwitch[] = "--program-child";
// Lays the big setting into the data folder named next, for trying the program by hand (QIRO_HOME set to it).
constexpr char bigSettingSwitch[] = "--lay-big-setting";
constexpr int timeoutMs = 60000;

// In the child: watches the main window, once it exists, for its first drawing with content (DrawnWindowReport).
class ReportWhenCreated : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !report && watched->objectName() == QLatin1String("frmMain"))
            report = std::make_unique<DrawnWindowReport>(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::unique_ptr<DrawnWindowReport> report;
};

// Installs the reporter and the heartbeat as the program's application is created.
void installReporter() {
    static ReportWhenCreated reporter;
    QCoreApplication::instance()->installEventFilter(&reporter);
    new PauseProbe;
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
    enum class Setting { Shipped, Big };

    explicit StartFolders(Setting setting) { lay(home.path(), setting); }

    // The shipped settings copied into the data folder, the Default setting grown to the big one when asked.
    static void lay(const QString& dataFolder, Setting setting) {
        copyFolder(shippedSettings(), dataFolder + QStringLiteral("/Settings"));
        if (setting == Setting::Big && QFile::exists(dataFolder + QStringLiteral("/Settings/Settings.DAT"))) {
            const QString file = Database::settingFilePath(dataFolder + QStringLiteral("/Settings/Default"));
            QFile::remove(file);
            QFile::copy(bigSettingFile(), file);
        }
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

    // A first start: without QIRO.INI.
    void forgetLastRun() const { QFile::remove(home.path() + QStringLiteral("/QIRO.INI")); }
    bool lastRunKept() const { return QFile::exists(home.path() + QStringLiteral("/QIRO.INI")); }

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

    static QString shippedSettings() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Settings"); }

    // The Default setting grown to the big setting once for the program (BenchBigSetting), the character shown at the
    // first start, and so at the restart, given the shown character's entries more.
    static QString bigSettingFile() {
        static QTemporaryDir folder;
        static const QString file = [] {
            const QString path = folder.filePath(QStringLiteral("setting.db"));
            QFile::copy(Database::settingFilePath(shippedSettings() + QStringLiteral("/Default")), path);
            Database db(path);
            BenchBigSetting::fill(db);
            BenchBigSetting::addShownEntries(
                db, db.scalar(QStringLiteral("SELECT \"Code\" FROM \"pcinfo\" WHERE \"Name\" = ?"),
                              {QStringLiteral("Sample Character")}));
            return path;
        }();
        return file;
    }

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

// One start: seconds until the window was drawn and until the interface was free (negative when not reported in
// time), and the longest pause the heartbeat wrote until then. Waits for the process's end (not timed).
struct StartRun {
    double drawn = -1;
    double free = -1;
    double longestPauseMs = 0;
};

StartRun runOnce(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    StartRun run;
    QByteArray pending;
    while (run.free < 0 && process.waitForReadyRead(timeoutMs)) {
        pending += process.readAllStandardOutput();
        const double now = double(timer.nsecsElapsed()) / 1e9;
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line == "drawn")
                run.drawn = now;
            else if (line == "free")
                run.free = now;
            else if (line.startsWith("pause "))
                run.longestPauseMs = std::max(run.longestPauseMs, line.split(' ').value(1).toDouble());
        }
    }
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    return run;
}

double minimalMeanSeconds = 0;
double shippedMeanSeconds = 0;

enum class LastRun { Forgotten, Kept };

void measure(benchmark::State& state, const QString& program, const QStringList& arguments, double& meanSeconds,
             StartFolders::Setting setting = StartFolders::Setting::Shipped, LastRun lastRun = LastRun::Forgotten) {
    StartFolders folders(setting);
    if (!folders.settingsShipped()) {
        state.SkipWithError("the shipped settings are missing beside the benchmark (build the qiro target)");
        return;
    }
    if (lastRun == LastRun::Kept) {
        // The first start writes QIRO.INI as it ends; the measured ones are restarts.
        runOnce(program, arguments, folders.environment());
        if (!folders.lastRunKept()) {
            state.SkipWithError("the first start wrote no QIRO.INI");
            return;
        }
    }
    double total = 0;
    double drawn = 0;
    double longestPause = 0;
    for (auto _ : state) {
        if (lastRun == LastRun::Forgotten)
            folders.forgetLastRun();
        const StartRun run = runOnce(program, arguments, folders.environment());
        if (run.drawn < 0 || run.free < 0) {
            state.SkipWithError("the window was not drawn in time");
            return;
        }
        state.SetIterationTime(run.free);
        total += run.free;
        drawn += run.drawn;
        longestPause = std::max(longestPause, run.longestPauseMs);
    }
    if (!folders.messages().isEmpty()) {
        state.SkipWithError(("the start showed messages: " + folders.messages()).toUtf8().constData());
        return;
    }
    meanSeconds = total / double(state.iterations());
    state.counters["drawn_ms"] = drawn * 1000 / double(state.iterations());
    state.counters["max_pause_ms"] = longestPause;
}

void BM_MinimalMainWindowDrawn(benchmark::State& state) {
    measure(state, QCoreApplication::applicationDirPath() + QStringLiteral("/minimal_main_window"), {},
            minimalMeanSeconds);
}
BENCHMARK(BM_MinimalMainWindowDrawn)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProgramMainWindowDrawn(benchmark::State& state) {
    measure(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(childSwitch)}, shippedMeanSeconds);
    if (minimalMeanSeconds > 0 && shippedMeanSeconds > 0)
        state.counters["x_minimal"] = shippedMeanSeconds / minimalMeanSeconds;
}
BENCHMARK(BM_ProgramMainWindowDrawn)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The same start on the big setting: a first start, and the normal restart that keeps QIRO.INI.
void BM_ProgramMainWindowDrawnBigSetting(benchmark::State& state) {
    double mean = 0;
    measure(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(childSwitch)}, mean,
            StartFolders::Setting::Big, state.range(0) ? LastRun::Kept : LastRun::Forgotten);
    if (minimalMeanSeconds > 0 && mean > 0)
        state.counters["x_minimal"] = mean / minimalMeanSeconds;
    if (shippedMeanSeconds > 0 && mean > 0)
        state.counters["x_shipped"] = mean / shippedMeanSeconds;
}
BENCHMARK(BM_ProgramMainWindowDrawnBigSetting)
    ->ArgName("ini_kept")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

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
    if (argc > 2 && std::strcmp(argv[1], bigSettingSwitch) == 0) {
        StartFolders::lay(QString::fromLocal8Bit(argv[2]), StartFolders::Setting::Big);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
