// The statistics month and the column classifiers of the comprehensive report: for one receivable
// line (its charge month and the months of its five dates) each classifier says whether its column
// takes the line's amount, its negation or nothing.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <array>

namespace reports::comprehensive {

// Months are yyyymm as numbers, 0 for an empty date: 0 is below every month, as empty text is
// below every month text, and numbers of six digits order as their texts.
using Month = int;

// M and the months formed from it: Y (its year), Y01 (January of M's year), P1 and P2 (January of
// the two years before).
struct StatsMonth {
    explicit StatsMonth(const QString& month);
    Month M, Y01, P1, P2;
    int Y;

    // The month of a stored date ("YYYY-MM-DD…"); 0 for an empty date.
    static Month monthOf(const QString& date);
    // A "yyyymm" text as a month; 0 for an empty one.
    static Month fromText(const QString& month) { return month.isEmpty() ? 0 : month.toInt(); }
    static int yearOf(Month month) { return month / 100; }
};

// Which signs the amounts of each kind took over some lines: bit 2k for a positive amount of kind
// k (Amount's order: gross, net, tax), bit 2k + 1 for a negative one.
using AmountSigns = quint8;
constexpr AmountSigns kAnySigns = 0x3f;
constexpr AmountSigns SignsOf(qint64 amount, qint64 net)
{
    const auto of = [](qint64 v, int kind) { return AmountSigns(v > 0 ? 1 << 2 * kind : v < 0 ? 2 << 2 * kind : 0); };
    return AmountSigns(of(amount, 0) | of(net, 1) | of(amount - net, 2));
}

// What the classifiers read of a line (or of lines that agree on all but the amount).
struct LineProfile {
    QString key, label;
    Month chargeMonth = 0;   // ZJ_CNY
    Month backDated = 0;     // ZJ_BDRQ
    Month settled = 0;       // ZJ_JZRQ
    Month adjusted = 0;      // ZJ_TZRQ
    Month paid = 0;          // ZJ_SKRQ
    Month refunded = 0;      // ZJ_TKRQ
    Money amount;            // ZJ_JE (a Null amount is 0)
    Money net;               // 收入, the amount without tax (a Null one is 0)
    AmountSigns signs = kAnySigns;   // of the lines behind it, where a reader knows them
};

// Which amount of the line a column takes: the whole amount, the amount without tax, or the tax
// (the whole amount less the net).
enum class Amount { Gross, Net, Tax };
Money AmountOf(const LineProfile& line, Amount kind);

// Which receivable months a classifier looks at.
enum class Band { ThisMonth, EarlierThisYear, YearToDate, LastYear, YearBeforeLast, Older, BeforeThisYear, Later, Any };
bool InBand(Band band, Month chargeMonth, const StatsMonth& m);

using LineTest = bool (*)(const LineProfile&, const StatsMonth&);
struct Classifier {
    const char* name;
    Band band;
    LineTest step1;   // A when it holds
    LineTest step2;   // then − A when it holds (none for a one-step classifier)
};

// The 21 classifiers of the report without tax columns, then the three tax classifiers of the
// report with VAT.
inline constexpr int kClassifierCount = 24;
const std::array<Classifier, kClassifierCount>& Classifiers();
// A, −A or 0, A being the line's amount of the kind.
Money Classify(const Classifier& c, const LineProfile& line, const StatsMonth& m, Amount kind = Amount::Gross);
// The classifier of that name (tests), or null.
const Classifier* FindClassifier(const QString& name);

} // namespace reports::comprehensive
