// Timing for the benchmarks: the best of a few rounds, since the machine's other work only ever
// adds time. Every time a bench holds against a limit is the best of several rounds; a single
// round is for what no limit judges (generating the data).
#pragma once
#include <QElapsedTimer>
#include <algorithm>
#include <functional>

inline double MillisecondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

inline double BestMilliseconds(int rounds, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) best = std::min(best, MillisecondsOf(run));
    return best;
}

// The best of a few rounds, each after its untimed preparation.
inline double BestMillisecondsAfter(int rounds, const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        best = std::min(best, MillisecondsOf(run));
    }
    return best;
}

// The best of rounds timed one at a time, where rounds of two sides alternate (each round writes
// what the next must not find) or need work of their own between them.
struct BestTime {
    double ms = 1e300;
    void time(const std::function<void()>& run) { ms = std::min(ms, MillisecondsOf(run)); }
};
