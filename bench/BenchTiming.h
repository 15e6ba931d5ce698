// Timing for the benchmarks. A time a bench holds against its baseline is the median of alternated
// pairs (PairedTimes, AlternatedPairs); a time held alone is the best of a few rounds, since the
// machine's other work only ever adds time; a single round is for what no limit judges (generating
// the data).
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

// Two sides timed in alternated pairs, ours and then the baseline: the median time of each side and
// the median of the pairs' ratios. A busy machine's other work moves both sides of a pair alike,
// where the best of each side taken apart would set one side's quiet moment against the other's
// busy one.
struct PairedTimes {
    double ours = 0, bare = 0, ratio = 0;   // milliseconds, milliseconds, ours ÷ bare
};

inline double MedianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The same, for pairs timed one at a time between other work.
struct AlternatedPairs {
    std::vector<double> ours, bare;
    void time(const std::function<void()>& oursRun, const std::function<void()>& bareRun)
    {
        ours.push_back(MillisecondsOf(oursRun));
        bare.push_back(MillisecondsOf(bareRun));
    }
    PairedTimes medians() const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / std::max(bare[i], 0.001));
        return {MedianOf(ours), MedianOf(bare), MedianOf(ratios)};
    }
    double oursMedian() const { return MedianOf(ours); }
    double bareMedian() const { return MedianOf(bare); }
    double ratioMedian() const { return medians().ratio; }
};

inline PairedTimes MedianOfPairs(int pairs, const std::function<void()>& ours, const std::function<void()>& bare)
{
    AlternatedPairs timed;
    for (int i = 0; i < pairs; ++i) timed.time(ours, bare);
    return timed.medians();
}
