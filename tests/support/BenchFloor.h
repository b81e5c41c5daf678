#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

// Runs a benchmark's work against its floor: a plain baseline of the same size (the same look-ups and additions
// without the rules, a plain prepared statement, ...) measured in the same run, just before the timed loop. The row
// of the benchmark then shows, side by side with its own time:
//   floor_us      the floor's time per iteration, in microseconds
//   x_floor       the benchmark's time per iteration over the floor's
//   per_entry_us  the benchmark's time per entry of its work, in microseconds
//
// `between`, when given, runs after the floor and before the timed loop, untimed: what the work needs that the floor
// must not have (the floor is the same work on a smaller state).
inline void RunAgainstFloor(benchmark::State& state, int entries, const std::function<void()>& work,
                            const std::function<void()>& floor, const std::function<void()>& between = {}) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    // The floor runs for at least a tenth of a second, and at least three times.
    int floorRuns = 0;
    const Clock::time_point floorStart = Clock::now();
    do {
        floor();
        ++floorRuns;
    } while (floorRuns < 3 || Clock::now() - floorStart < std::chrono::milliseconds(100));
    const double floorSeconds = seconds(Clock::now() - floorStart) / floorRuns;
    if (between)
        between();

    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        work();
    const double workSeconds = seconds(Clock::now() - start) / double(state.iterations());

    state.counters["floor_us"] = floorSeconds * 1e6;
    state.counters["x_floor"] = workSeconds / floorSeconds;
    state.counters["per_entry_us"] = workSeconds * 1e6 / entries;
}

// What a user waits for, against an absolute budget on the benchmark's setting rather than a ratio:
//   budget_ms  the budget of one run
//   x_budget   the time of one run over the budget (1 or less keeps it)
// ReportBudget follows RunAgainstFloor, whose counters give the time of one run; RunWithinBudget times the loop
// itself, for work without a floor.
inline void ReportBudget(benchmark::State& state, double budgetMs) {
    const double workMs = state.counters["floor_us"].value * state.counters["x_floor"].value / 1e3;
    state.counters["budget_ms"] = budgetMs;
    state.counters["x_budget"] = workMs / budgetMs;
}

inline void RunWithinBudget(benchmark::State& state, double budgetMs, const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        work();
    const double workMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / double(state.iterations());
    state.counters["budget_ms"] = budgetMs;
    state.counters["x_budget"] = workMs / budgetMs;
}
