// Timing for the benchmarks: the best of a few rounds, since the machine's other work only ever
// adds time. Every time a bench holds against a limit is the best of several rounds; a single
// round is for what no limit judges (generating the data).
#pragma once
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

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

// Two sides timed in alternated pairs, each pair back to back: a busy moment of the machine falls
// on both sides of a pair alike, and the medians leave out the moments that fall on one.
struct AlternatedPairs {
    std::vector<double> ours, bare;
    void time(const std::function<void()>& oursRun, const std::function<void()>& bareRun)
    {
        ours.push_back(MillisecondsOf(oursRun));
        bare.push_back(MillisecondsOf(bareRun));
    }
    static double median(std::vector<double> v)
    {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double oursMedian() const { return median(ours); }
    double bareMedian() const { return median(bare); }
    // The median of the pairs' own ratios.
    double ratioMedian() const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / std::max(bare[i], 0.001));
        return median(ratios);
    }
};
