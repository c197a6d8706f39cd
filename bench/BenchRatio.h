// A benchmark against its baseline in one run: each iteration runs the subject and the
// baseline on the same input, each timed on its own, so a busy machine slows both alike.
// The reported time is the subject's; the counter "ratio" is subject time over baseline
// time and "goal" the ratio the subject should stay within, where it has one. Register with
// UseManualTime(). Steps far shorter than reading the clock are timed `reps` at a time; an
// iteration's time is then that of `reps` calls.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace kt::bench {

template <class F>
double timed(F& f, int reps) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// As compareWithBaseline, with an untimed step before each side's turn: where the subject
// and the baseline share a scene, the side whose turn it is takes the stage from the other.
template <class Subject, class Baseline, class ToSubject, class ToBaseline>
void compareWithBaselineSwitched(benchmark::State& state, double goal, Subject&& subject, Baseline&& baseline,
                                 ToSubject&& toSubject, ToBaseline&& toBaseline, int reps = 1) {
    double subjectSeconds = 0;
    double baselineSeconds = 0;
    bool subjectFirst = true;
    for (auto _ : state) {
        // Taking turns at going first, so neither always finds the caches warmed by the other.
        double s = 0;
        double b = 0;
        if (subjectFirst) {
            toSubject();
            s = timed(subject, reps);
            toBaseline();
            b = timed(baseline, reps);
        } else {
            toBaseline();
            b = timed(baseline, reps);
            toSubject();
            s = timed(subject, reps);
        }
        subjectFirst = !subjectFirst;
        subjectSeconds += s;
        baselineSeconds += b;
        state.SetIterationTime(s);
    }
    state.counters["ratio"] = baselineSeconds > 0 ? subjectSeconds / baselineSeconds : 0;
    if (goal > 0) state.counters["goal"] = goal;
    state.counters["baseline_us"] = benchmark::Counter(baselineSeconds * 1e6 / static_cast<double>(state.iterations()));
}

// A second figure beside the reported ratio: `a`'s time over `b`'s, the two timed in turn
// `rounds` times, `reps` calls at a time.
template <class A, class B>
double ratioInTurns(A& a, B& b, int reps = 1, int rounds = 200) {
    double aSeconds = 0;
    double bSeconds = 0;
    for (int i = 0; i < rounds; ++i) {
        aSeconds += timed(a, reps);
        bSeconds += timed(b, reps);
    }
    return bSeconds > 0 ? aSeconds / bSeconds : 0;
}

template <class Subject, class Baseline>
void compareWithBaseline(benchmark::State& state, double goal, Subject&& subject, Baseline&& baseline, int reps = 1) {
    compareWithBaselineSwitched(
        state, goal, subject, baseline, [] {}, [] {}, reps);
}

}  // namespace kt::bench
