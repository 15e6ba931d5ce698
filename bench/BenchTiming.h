// Timing for the benchmarks: the best of a few rounds, since the machine's other work only ever
// adds time.
#pragma once
#include <QElapsedTimer>
#include <algorithm>
#include <functional>

inline double BestMilliseconds(int rounds, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The best of a few rounds, each after its untimed preparation.
inline double BestMillisecondsAfter(int rounds, const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        best = std::min(best, BestMilliseconds(1, run));
    }
    return best;
}
