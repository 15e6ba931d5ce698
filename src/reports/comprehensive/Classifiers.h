// The statistics month and the column classifiers of the comprehensive report: for one receivable
// line (its charge month and the months of its five dates) each classifier says whether its column
// takes the line's amount, its negation or nothing.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <array>

namespace reports::comprehensive {

// M and the texts formed from it: Y, Y01 (January of M's year), P1 and P2 (January of the two
// years before).
struct StatsMonth {
    explicit StatsMonth(const QString& month);
    QString M, Y, Y01, P1, P2;

    // "yyyymm" of a stored date ("YYYY-MM-DD…"); empty for an empty date.
    static QString monthOf(const QString& date);
    // "yyyy" of a month text; empty for an empty one.
    static QString yearOf(const QString& month) { return month.left(4); }
};

// What the classifiers read of a line (or of lines that agree on all but the amount): months are
// "yyyymm" or empty.
struct LineProfile {
    QString key, label;
    QString chargeMonth;   // ZJ_CNY
    QString backDated;     // ZJ_BDRQ
    QString settled;       // ZJ_JZRQ
    QString adjusted;      // ZJ_TZRQ
    QString paid;          // ZJ_SKRQ
    QString refunded;      // ZJ_TKRQ
    Money amount;          // ZJ_JE (a Null amount is 0)
};

// Which receivable months a classifier looks at.
enum class Band { ThisMonth, EarlierThisYear, YearToDate, LastYear, YearBeforeLast, Older, BeforeThisYear, Later, Any };
bool InBand(Band band, const QString& chargeMonth, const StatsMonth& m);

using LineTest = bool (*)(const LineProfile&, const StatsMonth&);
struct Classifier {
    const char* name;
    Band band;
    LineTest step1;   // A when it holds
    LineTest step2;   // then − A when it holds (none for a one-step classifier)
};

inline constexpr int kClassifierCount = 21;
// The 21 classifiers in the order the columns add them.
const std::array<Classifier, kClassifierCount>& Classifiers();
// A, −A or 0.
Money Classify(const Classifier& c, const LineProfile& line, const StatsMonth& m);
// The classifier of that name (tests), or null.
const Classifier* FindClassifier(const QString& name);

} // namespace reports::comprehensive
