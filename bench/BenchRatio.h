// A benchmark against its baseline in one run: each iteration runs the subject and the
// baseline on the same input, each timed on its own, so a busy machine slows both alike.
// The reported time is the subject's; the counter "ratio" is subject time over baseline
// time and "goal" the ratio the subject should stay within. Register with UseManualTime().
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace kt::bench {

template <class F>
double timed(F& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class Subject, class Baseline>
void compareWithBaseline(benchmark::State& state, double goal, Subject&& subject, Baseline&& baseline) {
    double subjectSeconds = 0;
    double baselineSeconds = 0;
    bool subjectFirst = true;
    for (auto _ : state) {
        // Taking turns at going first, so neither always finds the caches warmed by the other.
        double s = 0;
        double b = 0;
        if (subjectFirst) {
            s = timed(subject);
            b = timed(baseline);
        } else {
            b = timed(baseline);
            s = timed(subject);
        }
        subjectFirst = !subjectFirst;
        subjectSeconds += s;
        baselineSeconds += b;
        state.SetIterationTime(s);
    }
    state.counters["ratio"] = baselineSeconds > 0 ? subjectSeconds / baselineSeconds : 0;
    state.counters["goal"] = goal;
    state.counters["baseline_us"] = benchmark::Counter(baselineSeconds * 1e6 / static_cast<double>(state.iterations()));
}

}  // namespace kt::bench
