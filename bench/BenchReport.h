// The benchmarks' verdict lines: a time against its bare baseline, a growth against the baseline's,
// and a statement count.
#pragma once
#include "BenchTiming.h"
#include "platform/db/Db.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Prints the two times and their ratio; true when the ratio is within the limit.
inline bool ReportRatio(const char* what, double ours, double bare, double limit)
{
    const double ratio = ours / std::max(bare, 0.001);
    std::printf("%-40s %9.1f ms  bare %9.1f ms  ratio %5.2f (limit %.1f)\n", what, ours, bare, ratio, limit);
    return ratio <= limit;
}

// Prints the median times of alternated pairs and the median of their ratios; true when that
// ratio is within the limit.
inline bool ReportPairs(const char* what, const PairedTimes& t, double limit)
{
    std::printf("%-40s %9.1f ms  bare %9.1f ms  ratio %5.2f (limit %.1f, medians of pairs)\n", what, t.ours, t.bare, t.ratio,
                limit);
    return t.ratio <= limit;
}

// Prints how many times longer the larger case took than the smaller, ours and the baseline's,
// both measured in the same run; true when ours grew by no more than `slack` times the baseline's
// own growth. The machine's moods move both sides alike, where a fixed factor would judge them.
inline bool ReportGrowth(const char* what, double oursSmall, double oursLarge, double bareSmall, double bareLarge,
                         double slack)
{
    const double ours = oursLarge / std::max(oursSmall, 0.001);
    const double bare = bareLarge / std::max(bareSmall, 0.001);
    std::printf("%-40s grows %5.2f times, bare %5.2f times (limit %.2f)\n", what, ours, bare, slack * bare);
    return ours <= slack * bare;
}

// The same for two cases timed in the same rounds, each round a pair of the smaller case and a
// pair of the larger: each side's growth is the median of the rounds' own, and the verdict the
// median of the rounds' growth of ours over the baseline's, so that a busy spell moves both cases
// and both sides of a round alike rather than one case's rounds against the other's.
inline bool ReportPairedGrowth(const char* what, const AlternatedPairs& small, const AlternatedPairs& large, double slack)
{
    std::vector<double> ours, bare, relative;
    for (size_t i = 0; i < std::min(small.ours.size(), large.ours.size()); ++i) {
        ours.push_back(large.ours[i] / std::max(small.ours[i], 0.001));
        bare.push_back(large.bare[i] / std::max(small.bare[i], 0.001));
        relative.push_back(ours.back() / std::max(bare.back(), 0.001));
    }
    const double over = MedianOf(relative);
    std::printf("%-40s grows %5.2f times, bare %5.2f times: %4.2f of the bare growth (limit %.2f, medians of rounds)\n", what,
                MedianOf(ours), MedianOf(bare), over, slack);
    return over <= slack;
}

// Prints the statements counted; true when there are fewer than `below`.
inline bool ReportStatements(const char* what, qint64 count, qint64 below)
{
    std::printf("%-40s %9lld statements (below %lld)\n", what, static_cast<long long>(count),
                static_cast<long long>(below));
    return count < below;
}

// The statements `run` sends on the connection.
inline qint64 StatementsOf(Db& db, const std::function<void()>& run)
{
    const qint64 before = db.statementsSent();
    run();
    return db.statementsSent() - before;
}
