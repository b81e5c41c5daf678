#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>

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
