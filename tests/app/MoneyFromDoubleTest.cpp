// On the roads that post and bill money no amount passes through a floating value on its way into
// Money: Money refuses a double itself (fromRaw and fromInteger of a double are deleted), so what
// is read here is the way around it — a double rounded to an integer first (llround, qRound64,
// std::round…), a QVariant's toDouble(), or a number formatted to text and parsed back
// (QString::number) — in a maker's argument, or in a variable of its function that the argument
// reads, however many variables it passes through. Amounts come in as text parsed once, as
// Decimal, or as Money already.
#include "CodeReading.h"
#include "SourceTree.h"

#include <QRegularExpression>
#include <QSet>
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

// The floating form an expression passes on, directly or through the variables it reads: a
// variable declared floating, or given a floating value by its initialiser or an assignment
// before `before` within `scope` (its function). "cents ← llround(" for one passed through
// `cents`; empty when none. A variable of Money or Decimal is made by a maker of its own, read
// where it is made.
QString FloatingIn(const QString& code, const QString& expression, cpp::Span scope, qsizetype before, QSet<QString>& followed)
{
    static const QRegularExpression floating(QStringLiteral(
        R"re((?<!\.|->)\b(?:std::)?(?:llround|lround|lrint|llrint|round|floor|ceil|trunc|qRound64|qRound)\s*\()re"
        R"re(|\btoDouble\s*\(|\btoFloat\s*\(|\bQString::number\s*\(|\bstatic_cast\s*<\s*(?:double|float)\s*>)re"
        R"re(|\b(?:double|float)\s*\(|\b\d+(?:\.\d*)?[eE][-+]?\d+\b|\b\d+\.\d+\b)re"));
    static const QRegularExpression floatingType(QStringLiteral(R"re(\b(?:double|float|qreal)\b)re"));
    static const QRegularExpression exactType(QStringLiteral(R"re(\b(?:Money|Decimal)\b)re"));
    if (const auto f = floating.match(expression); f.hasMatch()) return f.captured().simplified();
    for (const QString& name : cpp::VariablesIn(expression)) {
        if (followed.contains(name)) continue;
        followed.insert(name);
        for (const cpp::Binding& b : cpp::BindingsOf(code, name, scope, before)) {
            if (exactType.match(b.type).hasMatch()) continue;
            if (floatingType.match(b.type).hasMatch()) return QStringLiteral("%1 ← %2").arg(name, b.type.simplified());
            if (const QString f = FloatingIn(code, b.value, scope, b.at, followed); !f.isEmpty())
                return QStringLiteral("%1 ← %2").arg(name, f);
        }
    }
    return {};
}

// "line: call ← floating form" for each Money (or Decimal) made from a floating value, in its
// argument or through the variables the argument reads ("line: call ← cents ← llround(").
QStringList MoneyFromDouble(const QString& text)
{
    static const QRegularExpression maker(QStringLiteral(
        R"re(\b(Money::(?:fromRaw|fromInteger|parse|fromVariant|fromDecimal)|Decimal::(?:fromMoney|parse|fromRaw|fromScaled|fromVariant))\s*\()re"));
    const QString code = Blanked(text, false);
    const std::vector<cpp::Body> bodies = cpp::Bodies(code);
    QStringList found;
    for (auto it = maker.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const cpp::Body* body = cpp::BodyAt(bodies, m.capturedStart());
        const cpp::Span scope = body ? body->whole() : cpp::Span{0, code.size()};
        QSet<QString> followed;
        const QString f = FloatingIn(code, CallArgument(code, m.capturedEnd() - 1), scope, m.capturedStart(), followed);
        if (!f.isEmpty()) found << QStringLiteral("%1: %2 ← %3").arg(LineAt(text, m.capturedStart())).arg(m.captured(1), f);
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

TEST(MoneyFromDoubleTest, FollowsAFloatingValueThroughTheVariablesOfItsFunction)
{
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"const auto cents = llround(x * 100);\nMoney m = Money::fromRaw(cents * 100);", {"2: Money::fromRaw ← cents ← llround("}},
        {"double d = q.value(0).toDouble();\nqint64 c = d * 100;\nMoney m = Money::fromRaw(c);",
         {"3: Money::fromRaw ← c ← d ← double"}},
        {"Money Of(double area)\n{\n    const qint64 units = area;\n    return Money::fromInteger(units);\n}",
         {"4: Money::fromInteger ← units ← area ← double"}},
        {"qint64 raw = 0;\nraw = qRound64(v);\nauto m = Money::fromRaw(raw);", {"3: Money::fromRaw ← raw ← qRound64("}},
        {"const QString t = QString::number(d, 'f', 2);\nauto m = Money::parse(t);", {"2: Money::parse ← t ← QString::number("}},
        {"Money Sum()\n{\n    const std::vector<double> areas = Areas();\n    for (const auto v : areas) {\n"
         "        const qint64 u = v;\n        sum += Money::fromInteger(u);\n    }\n}",
         {"6: Money::fromInteger ← u ← v ← areas ← const std::vector<double>"}},
        {"const QStringList pieces = text.split(u'|');\nauto m = Money::parse(pieces[1]);\nids << QString::number(id);", {}},
        // Another function's variable, a value given after the maker, a Money made by a maker of
        // its own, integers, and a Money's own rounding pass.
        {"void a() { const qint64 c = llround(x); }\nvoid b(qint64 c) { Money::fromRaw(c); }", {}},
        {"qint64 c = 0;\nMoney m = Money::fromRaw(c);\nc = llround(x);", {}},
        {"const Money a = Money::parse(text).value();\nMoney b = Money::fromRaw(a.raw() * 2);", {}},
        {"const qint64 c = q.value(0).toLongLong();\nconst int n = rows.size();\nMoney m = Money::fromRaw(c * n);", {}},
        {"const qint64 c = m.round(2, Rounding::HalfAwayFromZero).raw();\nMoney k = Money::fromRaw(c);", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyFromDouble(QString::fromUtf8(c.text)), c.found) << c.text;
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
