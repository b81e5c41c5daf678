// Time from process start to the main window drawn (the first picture of it with content, not a black window), on the
// shipped Default setting (a first start: no QIRO.INI) and on the same setting grown to 10,000 skills and 5,000
// characters, side by side with a minimal Qt program that shows one empty main window (minimal_main_window). Each run
// is a fresh process on the offscreen platform; the time ends when the process writes "drawn" once its main window
// has first been drawn. The counter "x_minimal" is the program's mean time as a multiple of the minimal program's,
// "x_shipped" the big setting's as a multiple of the shipped one's.
//
// The program is started as this benchmark with the switch --program-child: it then runs the program's own start
// (Qt services, single instance, splash, data module, main window with the program's pages and commands, side
// windows, message loop) with a watcher that reports the main window's first drawing and closes it.
#include "BenchCatalogRows.h"
#include "DrawnWindowReport.h"
#include "app/ProgramParts.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/Transaction.h"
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
#include <memory>

namespace {

constexpr char childSwitch[] = "--program-child";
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

// Installs the reporter as the program's application is created.
void installReporter() {
    static ReportWhenCreated reporter;
    QCoreApplication::instance()->installEventFilter(&reporter);
}

// The program's own start, with the reporter installed.
int runProgram(int& argc, char** argv) {
    qAddPreRoutine(installReporter);
    return MainProgram::execute(argc, argv, ProgramParts::pages(), ProgramParts::commands());
}

// The size of the big setting: the shipped Default setting with this many skills and characters more.
constexpr int kBigSkills = 10000;
constexpr int kBigCharacters = 5000;

// A data folder holding a copy of the shipped settings, a runtime folder for the single-instance lock, and the file
// that takes the message boxes (none is expected) and the tip of the day.
class StartFolders {
public:
    enum class Setting { Shipped, Big };

    explicit StartFolders(Setting setting) {
        copyFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/Settings"),
                   home.path() + QStringLiteral("/Settings"));
        if (setting == Setting::Big && settingsShipped())
            grow(Database::settingFilePath(home.path() + QStringLiteral("/Settings/Default")));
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

    // Adds the skills and characters of the big setting, with names in no order of their codes.
    static void grow(const QString& settingFile) {
        Database db(settingFile);
        Transaction transaction(db);
        const int category = db.scalar(QStringLiteral("SELECT min(\"Code\") FROM \"skillcategories\"")).toInt();
        FillRows(db,
                 QStringLiteral("INSERT INTO \"skills\" (\"Name\", \"CategoryCode\", \"Type\", \"Defaults\", "
                                "\"PreRequisites\", \"Description\") VALUES (?, ?, ?, ?, ?, ?)"),
                 kBigSkills, [category](int i) {
                     static const char* types[] = {"PE", "PA", "PH", "ME", "MA", "MH"};
                     return QVariantList{ScrambledName("Skill", i),   category,
                                         QLatin1String(types[i % 6]), QStringLiteral("DX-5|IQ-4"),
                                         QStringLiteral("IQ 10"),     QStringLiteral("A skill of the grown catalog.")};
                 });
        FillRows(db,
                 QStringLiteral("INSERT INTO \"pcinfo\" (\"Name\", \"PlayerName\", \"GameName\", \"PointTotal\", "
                                "\"ST\", \"DX\", \"IQ\", \"HT\", \"UseAsRace\", \"UseAsTemplate\") "
                                "VALUES (?, ?, ?, 100, 10, 11, 12, 10, 0, 0)"),
                 kBigCharacters, [](int i) {
                     return QVariantList{ScrambledName("Hero", i), ScrambledName("Player", i % 40),
                                         QStringLiteral("Campaign %1").arg(i % 12)};
                 });
        transaction.commit();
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

// Starts the program and returns the seconds until it reports its window drawn; waits for its end (not timed).
// Negative when it did not report in time.
double secondsToDrawn(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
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
        if (output.contains("drawn\n")) {
            seconds = double(timer.nsecsElapsed()) / 1e9;
            break;
        }
    }
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    return seconds;
}

double minimalMeanSeconds = 0;
double shippedMeanSeconds = 0;

void measure(benchmark::State& state, const QString& program, const QStringList& arguments, double& meanSeconds,
             StartFolders::Setting setting = StartFolders::Setting::Shipped) {
    StartFolders folders(setting);
    if (!folders.settingsShipped()) {
        state.SkipWithError("the shipped settings are missing beside the benchmark (build the qiro target)");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        folders.forgetLastRun();
        const double seconds = secondsToDrawn(program, arguments, folders.environment());
        if (seconds < 0) {
            state.SkipWithError("the window was not drawn in time");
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

// The same start on the shipped setting grown to 10,000 skills and 5,000 characters.
void BM_ProgramMainWindowDrawnBigSetting(benchmark::State& state) {
    double mean = 0;
    measure(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(childSwitch)}, mean,
            StartFolders::Setting::Big);
    if (minimalMeanSeconds > 0 && mean > 0)
        state.counters["x_minimal"] = mean / minimalMeanSeconds;
    if (shippedMeanSeconds > 0 && mean > 0)
        state.counters["x_shipped"] = mean / shippedMeanSeconds;
}
BENCHMARK(BM_ProgramMainWindowDrawnBigSetting)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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
