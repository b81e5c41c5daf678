// Speed of the configuration file with one very long line (a 10 MB value left by a damaged or hand-edited file): the
// many reads of one start, of a file written seconds before (as a start finds it) and of one written just now (whose
// bytes are compared on each read while its time stamps cannot tell a second write apart), and one save of a
// window's placement. The floor is reading the file's bytes once; per_entry_us is the time per read.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "TempDataFolder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"

#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

constexpr int kReadsOfAStart = 83;

QString writeLongLineFile(const TempDataFolder& home, int lineLength) {
    QByteArray bytes = "[Settings]\r\nStart=Default\r\n\r\n[Filter]\r\nCondition=";
    bytes += QByteArray(lineLength, 'x');
    bytes += "\r\n\r\n[Preferences]\r\nAutoSave=1\r\n";
    home.write(QStringLiteral("QIRO.INI"), bytes);
    return home.file(QStringLiteral("QIRO.INI"));
}

void readBytesOnce(const QString& fileName) {
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        benchmark::DoNotOptimize(file.readAll().size());
}

void readsOfAStart(benchmark::State& state, bool writtenJustNow) {
    const TempDataFolder home;
    const QString fileName = writeLongLineFile(home, int(state.range(0)));
    const auto read = [] {
        return IniFile::forBasePath(IniBasePath).readBool(QStringLiteral("Preferences"), QStringLiteral("AutoSave"), false);
    };
    RunAgainstFloor(
        state, kReadsOfAStart,
        [&] {
            for (int i = 0; i < kReadsOfAStart; ++i)
                benchmark::DoNotOptimize(read());
        },
        [&] { readBytesOnce(fileName); },
        [&] {
            if (!writtenJustNow)
                QThread::msleep(2100);
            read();
        });
}

void BM_ReadsOfAStart(benchmark::State& state) {
    readsOfAStart(state, false);
}

void BM_ReadsOfAFileWrittenJustNow(benchmark::State& state) {
    readsOfAStart(state, true);
}

void BM_SavePlacement(benchmark::State& state) {
    const TempDataFolder home;
    const QString fileName = writeLongLineFile(home, int(state.range(0)));
    int top = 0;
    RunAgainstFloor(
        state, 1,
        [&] {
            IniFile ini = AppPaths::configuration();
            const IniFileUpdate update(ini);
            ++top;
            for (const char* key : {"Top", "Left", "Height", "Width"})
                ini.writeInteger(QStringLiteral("frmMain"), QString::fromLatin1(key), top);
        },
        [&] { readBytesOnce(fileName); });
}

} // namespace

BENCHMARK(BM_ReadsOfAStart)->Arg(10 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadsOfAFileWrittenJustNow)->Arg(10 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlacement)->Arg(10 * 1024 * 1024)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
