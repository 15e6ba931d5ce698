// On the roads that post and bill money no amount passes through a floating value on its way into
// Money: Money refuses a double itself (fromRaw and fromInteger of a double are deleted), so what
// is read here is the way around it — a double rounded to an integer first (llround, qRound64,
// std::round…), a QVariant's toDouble(), or a number formatted to text and parsed back
// (QString::number). Amounts come in as text parsed once, as Decimal, or as Money already.
#include "SourceTree.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The money roads: the desk and its postings, receivables, and the receivables' owner.
const QStringList kMoneyRoads{QStringLiteral("src/collection/"), QStringLiteral("src/receivables/"),
                              QStringLiteral("src/data/receivables/")};

// The argument text of the call whose opening bracket is at `open`.
QString CallArgument(const QString& code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'(') ++depth;
        else if (code[i] == u')' && --depth == 0) return code.mid(open + 1, i - open - 1);
        else if (code[i] == u';') break;
    }
    return code.mid(open + 1);
}

// "line: call ← floating form" for each Money (or Decimal) made from a floating value.
QStringList MoneyFromDouble(const QString& text)
{
    static const QRegularExpression maker(QStringLiteral(
        R"re(\b(Money::(?:fromRaw|fromInteger|parse|fromVariant|fromDecimal)|Decimal::(?:fromMoney|parse|fromRaw))\s*\()re"));
    static const QRegularExpression floating(QStringLiteral(
        R"re(\b(?:std::)?(?:llround|lround|lrint|llrint|round|floor|ceil|trunc|qRound64|qRound)\s*\()re"
        R"re(|\btoDouble\s*\(|\btoFloat\s*\(|\bQString::number\s*\(|\bstatic_cast\s*<\s*(?:double|float)\s*>)re"
        R"re(|\b(?:double|float)\s*\(|\b\d+(?:\.\d*)?[eE][-+]?\d+\b|\b\d+\.\d+\b)re"));
    const QString code = Blanked(text, false);
    QStringList found;
    for (auto it = maker.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString argument = CallArgument(code, m.capturedEnd() - 1);
        const auto f = floating.match(argument);
        if (f.hasMatch())
            found << QStringLiteral("%1: %2 ← %3").arg(LineAt(text, m.capturedStart())).arg(m.captured(1), f.captured().simplified());
    }
    return found;
}

} // namespace

TEST(MoneyFromDoubleTest, FindsFloatingValuesOnTheirWayIntoMoney)
{
    const QString planted = QStringLiteral(
        "Money a = Money::fromRaw(llround(d * 1e4));\n"
        "Money b = *Money::parse(QString::number(d));\n"
        "auto c = Money::fromVariant(QVariant(q.value(0).toDouble()));\n"
        "Money e = Money::fromInteger(qRound64(area));\n"
        "Money f = Money::fromDecimal(Decimal::parse(text).value(), 2, Rounding::HalfAwayFromZero);\n"
        "Money g = Money::parse(Text1->text()).value();  // Money::parse(QString::number(x)) in a comment\n"
        "Money h = Money::fromRaw(static_cast<qint64>(units) * Money::Scale);\n"
        "Money k = Money::fromRaw(std::round(0.5 * raw));\n"
        "const char* s = \"Money::parse(QString::number(1.5))\";\n");
    EXPECT_EQ(MoneyFromDouble(planted).join(u'\n').toStdString(),
              QStringList({
                  "1: Money::fromRaw ← llround(",
                  "2: Money::parse ← QString::number(",
                  "3: Money::fromVariant ← toDouble(",
                  "4: Money::fromInteger ← qRound64(",
                  "8: Money::fromRaw ← std::round(",
              })
                  .join(u'\n')
                  .toStdString());
}

TEST(MoneyFromDoubleTest, NoFloatingValueReachesMoneyOnTheMoneyRoads)
{
    int files = 0;
    for (const QString& file : SourceFiles()) {
        if (std::none_of(kMoneyRoads.begin(), kMoneyRoads.end(), [&](const QString& road) { return file.startsWith(road); }))
            continue;
        ++files;
        for (const QString& v : MoneyFromDouble(ReadSource(file)))
            ADD_FAILURE() << file.toStdString() << ":" << v.toStdString()
                          << ": an amount never passes through a double; parse its text once, or compute in Money and Decimal";
    }
    EXPECT_GT(files, 100);
}
