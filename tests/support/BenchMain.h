#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// The main of a benchmark program: runs the registered benchmarks inside a Qt application, then calls atEnd to
// release what the benchmarks shared (databases, folders) while the application still exists.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& atEnd = {}) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd)
        atEnd();
    return 0;
}

// The same inside a widget application, for benchmarks of windows: on the offscreen platform unless the environment
// names another, so no window is ever shown.
inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& atEnd = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd)
        atEnd();
    return 0;
}

// The one setting of a benchmark program, made at its first use and shared by the benchmarks; release drops it while
// the application still exists (hand it to RunBenchmarks as atEnd).
template <typename Setting> class SharedSetting {
public:
    static Setting& instance() {
        if (!holder())
            holder() = std::make_unique<Setting>();
        return *holder();
    }
    static void release() { holder().reset(); }

private:
    static std::unique_ptr<Setting>& holder() {
        static std::unique_ptr<Setting> setting;
        return setting;
    }
};
