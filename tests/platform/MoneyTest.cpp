/*
 * Pins down the exact arithmetic of Money, a 64-bit count of ten-thousandths, and Decimal, a
 * 64-bit mantissa with a scale of up to 18. Tables of literal cases go through m() and d(), and
 * results are compared as exact values or as written text. The two types meet in times, dividedBy
 * and fromDecimal, which take a number of decimals and a rounding mode. One test also sends
 * amounts through an in-memory SQLite database and back.
 */
#include "platform/Money.h"
#include "platform/VbConvert.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// As raw amounts these limits stand for 922337203685477.5807 and -922337203685477.5808, the ends
// of what Money can hold.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// value() throws on text that does not parse, so a mistyped literal stops the test instead of
// passing as zero.
Money m(const char* text) { return Money::parse(QString::fromUtf8(text)).value(); }
Decimal d(const char* text) { return Decimal::parse(QString::fromUtf8(text)).value(); }
constexpr Rounding kHalf = Rounding::HalfAwayFromZero;

// Rates and quantities are never doubles, and money takes no fractional factor without a rounding.
static_assert(!std::is_convertible_v<double, Decimal>);
// The concept holds only if the expression compiles, so the assertions below turn a forbidden
// overload into a build error. Without them a double could slip in through an implicit conversion
// to an integer and lose its fraction.
template <typename T> concept MultipliesMoney = requires(Money a, T factor) { a * factor; };
static_assert(!MultipliesMoney<double>);
static_assert(MultipliesMoney<int>);
template <typename T> concept ScalesMoney = requires(Money a, T factor) { a *= factor; };
template <typename T> concept MakesMoneyFromUnits = requires(T units) { Money::fromInteger(units); };
// The two factories take integers only; a raw value of 1.5 would otherwise be cut to 1 unnoticed.
template <typename T> concept MakesMoneyFromRaw = requires(T raw) { Money::fromRaw(raw); };
static_assert(!ScalesMoney<double> && !ScalesMoney<float> && ScalesMoney<int>);
static_assert(!MakesMoneyFromUnits<double> && MakesMoneyFromUnits<qint64>);
static_assert(!MakesMoneyFromRaw<double> && MakesMoneyFromRaw<int>);

} // namespace

TEST(Money, ParsesOnlyPlainExactDecimals)
{
    struct Case { const char* text; std::optional<qint64> raw; };
    // The raw value is the amount times 10000. Digits past the fourth decimal are accepted only
    // when they are zeros: "1.23450000" gives 12345, while "0.00001" is refused rather than
    // rounded. Exponents, digit grouping and full-width digits are refused too. The lower limit
    // reaches one unit further than the upper, so "-922337203685477.5808" parses and its positive
    // twin does not.
    const Case cases[] = {
        {"12", 120000},           {"12.5", 125000},          {"-0.01", -100},
        {" 12.30 ", 123000},      {"+3", 30000},             {".5", 5000},
        {"7.", 70000},            {"0.0001", 1},             {"1.23450000", 12345},
        {"922337203685477.5807", kMax}, {"-922337203685477.5808", kMin},
        {"abc", {}},              {"", {}},                  {"  ", {}},
        {"1e5", {}},              {"1,234.50", {}},          {"1 2", {}},
        {"12.34567", {}},         {"0.00001", {}},           {"1.2.3", {}},
        {".", {}},                {"-", {}},                 {"12abc", {}},
        {"922337203685477.5808", {}}, {"99999999999999999999", {}}, {"１２", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = Money::parse(QString::fromUtf8(c.text));
        // Checked with ASSERT so that the comparison below does not read an empty optional.
        ASSERT_EQ(parsed.has_value(), c.raw.has_value()) << c.text;
        if (c.raw) {
            EXPECT_EQ(parsed->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Money, ReadsWhatTheDatabaseHandsBack)
{
    struct Case { QVariant value; std::optional<qint64> raw; };
    // Integers count whole units, so 12 becomes raw 120000, not 12. A bool is refused although a
    // QVariant could convert it to a number. A typed null is refused as well; converting it would
    // give a default value, and a NULL column would pass for an amount of zero.
    const Case cases[] = {
        {QStringLiteral("12.3400"), 123400},
        // A blob is no amount, whatever its bytes spell.
        {QByteArray("-0.5000"), {}},
        {QByteArray("12"), {}},
        {QVariant::fromValue(qlonglong(12)), 120000},
        {QVariant::fromValue(7), 70000},
        {QVariant::fromValue(quint64(3)), 30000},
        // Doubles round to the nearest ten-thousandth of what they stand for, never truncate.
        {12.34, 123400},
        {-2.675, -26750},
        {1.00015, 10002}, // 1.000149999… as a double; its shortest form 1.00015 rounds up
        {0.00005, 1},
        {-0.00005, -1},
        {1.23456, 12346},
        {0.1 + 0.2, 3000},
        {QVariant(), {}},
        {QVariant(QMetaType::fromType<QString>()), {}}, // NULL columns
        {QVariant(QMetaType::fromType<qlonglong>()), {}},
        {QVariant(QMetaType::fromType<double>()), {}},
        {QStringLiteral("12.34567"), {}},               // text is held to the strict form
        {QStringLiteral("abc"), {}},
        {true, {}},
        {1e30, {}},
        {std::nan(""), {}},
        {std::numeric_limits<double>::infinity(), {}},
        {QVariant::fromValue(std::numeric_limits<quint64>::max()), {}},
    };
    for (const Case& c : cases) {
        const auto money = Money::fromVariant(c.value);
        ASSERT_EQ(money.has_value(), c.raw.has_value()) << c.value.toString().toStdString();
        if (c.raw) {
            EXPECT_EQ(money->raw(), *c.raw) << c.value.toString().toStdString();
        }
    }
}

TEST(Money, BindsAsDecimalTextAndReadsBackExactlyFromSqlite)
{
    // The text carries all four decimals, whatever the amount was parsed from.
    EXPECT_EQ(m("-0.01").toVariant(), QVariant(QStringLiteral("-0.0100")));
    EXPECT_EQ(m("12").toVariant().typeId(), QMetaType::QString);

    // Connection names are global to the process, so a fresh one keeps this database apart from
    // other connections.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (id INTEGER, je NUMERIC(18,4))")));
        // SQLite keeps 15 significant digits of a NUMERIC value; amounts below 10^11 stay exact.
        const char* amounts[] = {"0.1", "12.34", "-0.0001", "100", "1234567.89", "-2.675", "99999999999.9999"};
        int id = 0;
        for (const char* a : amounts) {
            ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)")));
            q.addBindValue(++id);
            q.addBindValue(m(a).toVariant());
            ASSERT_TRUE(q.exec());
        }
        // The order by id lines the rows up with the array, which the loop below walks in step.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT je FROM t ORDER BY id")));
        for (const char* a : amounts) {
            ASSERT_TRUE(q.next());
            // The NUMERIC column turns the bound text into a number, so "100.0000" comes back as
            // an integer and "12.3400" as a double. The comparison therefore covers those two
            // paths of fromVariant, not the text one.
            EXPECT_EQ(Money::fromVariant(q.value(0)), m(a)) << a << " came back as " << q.value(0).toString().toStdString();
        }
    }
    // Must come after the block above, because Qt expects no database or query object to be using
    // a connection when it is removed.
    QSqlDatabase::removeDatabase(name);
}

TEST(Money, FormatsRoundingHalfAwayFromZero)
{
    struct Case { const char* amount; int decimals; const char* text; };
    // Rounding looks at the whole amount once: 12.3449 gives 12.34, whereas going digit by digit
    // would pass through 12.345 and end at 12.35. A negative amount that rounds to zero loses its
    // sign. The largest amount written with no decimals is 922337203685478, which Money itself
    // cannot hold, so format cannot simply round to a Money and print that.
    const Case cases[] = {
        {"12.345", 2, "12.35"},  {"-12.345", 2, "-12.35"}, {"12.3449", 2, "12.34"},
        {"0.005", 2, "0.01"},    {"-0.005", 2, "-0.01"},   {"-0.001", 2, "0.00"},
        {"0", 2, "0.00"},        {"7", 2, "7.00"},         {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},       {"12.345", 4, "12.3450"}, {"0.05", 1, "0.1"},
        {"922337203685477.5807", 2, "922337203685477.58"},
        {"-922337203685477.5808", 2, "-922337203685477.58"},
        {"922337203685477.5807", 0, "922337203685478"},
        {"-922337203685477.5808", 4, "-922337203685477.5808"},
        {"-0.4", 0, "0"},        {"-0.04", 1, "0.0"},      {"0.9999", 2, "1.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(m(c.amount).format(c.decimals), QString::fromUtf8(c.text)) << c.amount;
    EXPECT_EQ(m("1234.5").toString(), QStringLiteral("1234.50"));
    // Money has only four decimals, so a fifth is refused instead of being padded with a zero.
    EXPECT_THROW(m("1").format(5), std::invalid_argument);
}

TEST(Money, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(m("2.345").round(2, kHalf), m("2.35"));
    EXPECT_EQ(m("-2.345").round(2, kHalf), m("-2.35"));
    EXPECT_EQ(m("2.3449").round(2, kHalf), m("2.34"));
    EXPECT_EQ(m("-0.5").round(0, kHalf), m("-1"));
    EXPECT_EQ(m("0.4999").round(0, kHalf), m("0"));
    EXPECT_EQ(m("1.2345").round(4, kHalf), m("1.2345"));
    // Rounding up would need 922337203685478 whole units, whose raw value lies past the 64-bit
    // limit. format can still write this number because it returns text.
    EXPECT_THROW(Money::fromRaw(kMax).round(0, kHalf), MoneyOverflow);
    EXPECT_THROW(m("1").round(-1, kHalf), std::invalid_argument);
}

TEST(Money, AddsSubtractsAndComparesWithOverflowChecked)
{
    EXPECT_EQ(m("0.1") + m("0.2"), m("0.3"));
    EXPECT_EQ(m("10") - m("10.01"), m("-0.01"));
    EXPECT_EQ(-m("3.5"), m("-3.5"));
    EXPECT_EQ(m("-3.5").abs(), m("3.5"));
    EXPECT_EQ(m("12.34") * 3, m("37.02"));
    EXPECT_EQ(-2 * m("1.5"), m("-3"));
    EXPECT_EQ(Money::fromInteger(-12), m("-12"));
    // A default Money is zero, which makes it the reference for sign checks.
    EXPECT_LT(m("-0.01"), Money());
    EXPECT_GT(m("0.0001"), Money());
    EXPECT_TRUE(m("0.00").isZero());

    const Money max = Money::fromRaw(kMax);
    const Money min = Money::fromRaw(kMin);
    EXPECT_THROW(max + Money::fromRaw(1), MoneyOverflow);
    EXPECT_THROW(min - Money::fromRaw(1), MoneyOverflow);
    // The negative range is one unit larger than the positive, so the smallest amount has no
    // counterpart, and negating it or taking abs() overflows.
    EXPECT_THROW(-min, MoneyOverflow);
    EXPECT_THROW(min.abs(), MoneyOverflow);
    EXPECT_THROW(max * 2, MoneyOverflow);
    // kMax / 10000 is 922337203685477, the most whole units that fit; one more overflows when
    // scaled by 10000.
    EXPECT_THROW(Money::fromInteger(kMax / 10000 + 1), MoneyOverflow);
    EXPECT_EQ(max - max, Money());
}

TEST(Money, MultipliesByADecimalWithOneRoundingAtTheEnd)
{
    struct Case { const char* amount; const char* factor; int decimals; const char* result; };
    // The full product is formed before the single rounding. An amount with 4 decimals times a
    // factor with 18 can have 22, and 3 × 0.333333333333333333 still reaches 1.00 from
    // 0.999999999999999999. In the smallest units, 0.0001 × 0.5 is exactly half a unit and rounds
    // up to 0.0001, while 0.4999 of a unit falls to 0.
    const Case cases[] = {
        {"85.37", "1.2", 2, "102.44"},     // 102.444
        {"10", "0.1235", 2, "1.24"},       // 1.235, half away from zero
        {"-10", "0.1235", 2, "-1.24"},
        {"10", "0.12345", 2, "1.23"},      // 1.2345
        {"10", "0.12345", 4, "1.2345"},
        {"3", "0.333333333333333333", 2, "1.00"}, // 18 decimals: 0.999999999999999999
        {"0.0001", "0.5", 4, "0.0001"},
        {"-0.0001", "0.4999", 4, "0"},
        {"123.45", "0", 2, "0"},
        {"922337203685477.5807", "1", 4, "922337203685477.5807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m(c.amount).times(d(c.factor), c.decimals, kHalf), m(c.result)) << c.amount << " × " << c.factor;
    EXPECT_EQ(m("12.5").times(Decimal::fromMoney(m("0.58")), 2, kHalf), m("7.25"));
    EXPECT_EQ(m("12.5").times(-2, 0, kHalf), m("-25"));
    // The factor is barely above 1, but the amount is already the largest there is, so the result
    // no longer fits.
    EXPECT_THROW(Money::fromRaw(kMax).times(d("1.0001"), 4, kHalf), MoneyOverflow);
    EXPECT_THROW(m("1").times(2, 5, kHalf), std::invalid_argument);
}

TEST(Money, DividesWithRounding)
{
    struct Case { const char* amount; const char* divisor; int decimals; const char* result; };
    // Halves go away from zero on both sides: -0.05 / 2 is -0.025 and becomes -0.03. A tiny
    // divisor makes the result grow, so -1 / 0.0000000002 gives -5000000000.
    const Case cases[] = {
        {"100", "3", 2, "33.33"},     {"100", "3", 4, "33.3333"},  {"200", "3", 2, "66.67"},
        {"-0.05", "2", 2, "-0.03"},   {"0.05", "2", 2, "0.03"},    {"100", "0.3", 2, "333.33"},
        {"100", "-8", 2, "-12.50"},   {"-1", "0.0000000002", 4, "-5000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m(c.amount).dividedBy(d(c.divisor), c.decimals, kHalf), m(c.result)) << c.amount << " / " << c.divisor;
    EXPECT_EQ(m("10").dividedBy(4, 1, kHalf), m("2.5"));
    // The quotient is 10^18 whole units. That fits 64 bits as a plain number, but not once it is
    // counted in ten-thousandths.
    EXPECT_THROW(m("1").dividedBy(d("0.000000000000000001"), 0, kHalf), MoneyOverflow);
    EXPECT_THROW(m("10").dividedBy(0, 2, kHalf), std::domain_error);
}

TEST(Money, ExactRoundingRefusesToDropADigit)
{
    // In this mode a result is returned only if no nonzero digit is lost: 2.34 at two decimals
    // passes, and 2.345 throws.
    constexpr Rounding exact = Rounding::Exact;
    EXPECT_EQ(m("2.34").round(2, exact), m("2.34"));
    EXPECT_THROW(m("2.345").round(2, exact), InexactValue);
    EXPECT_EQ(m("10").times(d("0.1235"), 4, exact), m("1.235"));
    EXPECT_THROW(m("10").times(d("0.1235"), 2, exact), InexactValue);
    EXPECT_EQ(m("10").dividedBy(4, 1, exact), m("2.5"));
    // A third has no finite decimal form, so this throws even with all four decimals in use.
    EXPECT_THROW(m("100").dividedBy(3, 4, exact), InexactValue);

    EXPECT_EQ(Money::fromDecimal(d("1.25"), 2, exact), m("1.25"));
    EXPECT_EQ(Money::fromDecimal(d("-0.00005"), 4, kHalf), m("-0.0001"));
    EXPECT_EQ(Money::fromDecimal(d("2.5"), 0, kHalf), m("3"));
    EXPECT_THROW(Money::fromDecimal(d("1.00001"), 4, exact), InexactValue);
    // Nothing would be rounded here; the value is whole but half a unit too large for Money, so
    // the range error is raised and not InexactValue.
    EXPECT_THROW(Money::fromDecimal(d("922337203685478"), 0, exact), MoneyOverflow);
}

TEST(Decimal, FromDigitsRescalesAddsAndWritesPlainly)
{
    struct Case { const char* typed; int maxScale; const char* plain; };
    // Each text goes through vbValDigits first, which takes the leading number and ignores what
    // follows, so "1.23456平方米" yields 1.23456 and then 1.2346 at four decimals. Text without a
    // number counts as 0.
    const Case cases[] = {
        {"1.23456平方米", 4, "1.2346"}, {"-1.23455", 4, "-1.2346"}, {"120.50", 18, "120.5"},
        {"", 4, "0"},                   {"0.00004", 4, "0"},        {"12", 0, "12"},
    };
    for (const Case& c : cases) {
        const auto v = Decimal::fromDigits(vbValDigits(QString::fromUtf8(c.typed)), c.maxScale, kHalf);
        ASSERT_TRUE(v) << c.typed;
        EXPECT_EQ(v->toPlainString(), QString::fromUtf8(c.plain)) << c.typed;
    }
    EXPECT_THROW(Decimal::fromDigits(vbValDigits(u"1.23456"), 4, Rounding::Exact), InexactValue);
    // 10^19 exceeds the 64-bit mantissa. fromDigits reports this with an empty optional, whereas a
    // dropped digit or a bad scale throws.
    EXPECT_FALSE(Decimal::fromDigits(vbValDigits(u"1e19"), 0, kHalf));
    EXPECT_THROW(Decimal::fromDigits(vbValDigits(u"1"), 19, kHalf), std::invalid_argument);

    // rescaled fixes the number of decimals and toString writes all of them, trailing zeros
    // included.
    EXPECT_EQ(d("12.5").rescaled(4, Rounding::Exact).toString(), QStringLiteral("12.5000"));
    EXPECT_EQ(Decimal::fromScaled(-5, 2).toString(), QStringLiteral("-0.05"));
    EXPECT_EQ(Decimal::fromScaled(1, 18).toString(), QStringLiteral("0.000000000000000001"));
    EXPECT_EQ(Decimal::fromScaled(std::numeric_limits<qint64>::min(), 4).toString(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(d("0.125").rescaled(2, kHalf).toString(), QStringLiteral("0.13"));
    EXPECT_THROW(d("0.125").rescaled(2, Rounding::Exact), InexactValue);
    // At four decimals the mantissa would be 10^19, above the limit of about 9.22 × 10^18.
    EXPECT_THROW(d("1000000000000000").rescaled(4, Rounding::Exact), std::overflow_error);

    EXPECT_EQ(d("0.1").plus(d("0.2")).toPlainString(), QStringLiteral("0.3"));
    EXPECT_EQ(d("-5").plus(d("3.25")).toString(), QStringLiteral("-1.75"));
    EXPECT_EQ(d("-0.5").plus(d("0.5")).toPlainString(), QStringLiteral("0"));
    EXPECT_EQ(d("110").minus(d("10.5")).toString(), QStringLiteral("99.5"));
    EXPECT_EQ(d("10").minus(d("110.25")).toString(), QStringLiteral("-100.25"));
    // Subtracting a negative number is an addition, so minus needs the same range check as plus.
    EXPECT_THROW(Decimal(kMax).minus(-1), std::overflow_error);
    EXPECT_THROW(Decimal(kMax).plus(1), std::overflow_error);

    EXPECT_EQ(Decimal(m("1.25")).toPlainString(), QStringLiteral("1.25")) << "an amount as a rate";

    // Counts the digits before the point: a lone leading zero counts as none, and the sign is
    // ignored.
    EXPECT_EQ(d("0.5").integerDigits(), 0);
    EXPECT_EQ(d("-99999999999999.9999").integerDigits(), 14);
    EXPECT_EQ(d("100000000000000").integerDigits(), 15);
}

TEST(Decimal, ParsesAndReadsQuantitiesAndRates)
{
    const Decimal rate = d("0.5800");
    // Trailing zeros are dropped on parsing, so 0.5800 is held as 58 with scale 2 and not as 5800
    // with scale 4.
    EXPECT_EQ(rate.mantissa(), 58);
    EXPECT_EQ(rate.scale(), 2);
    EXPECT_EQ(d("-12").toString(), QStringLiteral("-12"));
    EXPECT_EQ(Decimal::fromScaled(-5, 3).toString(), QStringLiteral("-0.005"));
    EXPECT_EQ(d("1.000000000000000001").scale(), 18);
    // Nineteen decimals are one more than the scale allows, and parse refuses the text instead of
    // rounding it to zero.
    EXPECT_FALSE(Decimal::parse(u"0.0000000000000000001"));
    EXPECT_FALSE(Decimal::parse(u"99999999999999999999"));
    EXPECT_FALSE(Decimal::parse(u"1e3"));
    EXPECT_THROW(Decimal::fromScaled(1, 19), std::invalid_argument);

    // The double nearest to 0.1 is not exactly 0.1. Working from its shortest text gives the
    // decimal that was meant, not the long binary expansion.
    const auto fromDouble = Decimal::fromVariant(0.1);
    ASSERT_TRUE(fromDouble);
    EXPECT_EQ(fromDouble->toString(), QStringLiteral("0.1"));
    // A double keeps as many decimals as its shortest text has.
    for (const auto& [value, text] : std::vector<std::pair<double, QString>>{
             {1200.0, "1200"}, {-12.5, "-12.5"}, {0.0125, "0.0125"}, {0.00625, "0.00625"}, {1.00015, "1.00015"}, {-0.0, "0"}})
        EXPECT_EQ(Decimal::fromVariant(value)->toString(), text) << value;
    EXPECT_EQ(Decimal::fromVariant(QStringLiteral("85.3700"))->toString(), QStringLiteral("85.37"));
    // Written out, this double needs about 21 decimals, so it is cut back to the limit of 18
    // rather than refused. A value too large for the mantissa, such as 1e20, is refused.
    EXPECT_EQ(Decimal::fromVariant(1.2345678901234567e-5)->scale(), 18);
    EXPECT_FALSE(Decimal::fromVariant(QVariant()));
    EXPECT_FALSE(Decimal::fromVariant(1e20));
    EXPECT_FALSE(Decimal::fromVariant(QByteArray("12")));
}

TEST(Decimal, DividesWithOneRoundingAtTheEnd)
{
    // Picks the check to run for a case; quotient is read only for Value and can be left out for
    // the others.
    enum Outcome { Value, Inexact, Overflow, ByZero };
    constexpr Rounding exact = Rounding::Exact;
    struct Case {
        const char* dividend;
        const char* divisor;
        int scale;
        Rounding rounding;
        Outcome outcome;
        const char* quotient = "";
    };
    // The quotient is written with the requested scale, so 10 / 4 at two decimals reads 2.50.
    // Overflow depends on that scale too: 1 / 10^-18 is 10^18, and two more decimals need a
    // mantissa of 10^20. A quotient too small to show rounds to 0, but under Exact it throws
    // because a remainder is left; a zero dividend divides exactly.
    const Case cases[] = {
        {"10", "4", 2, exact, Value, "2.50"},
        {"1", "8", 2, kHalf, Value, "0.13"},          // 0.125: halves away from zero
        {"-1", "8", 2, kHalf, Value, "-0.13"},
        {"1", "-8", 2, kHalf, Value, "-0.13"},
        {"-1", "-8", 2, kHalf, Value, "0.13"},
        {"1", "8", 2, exact, Inexact},
        {"2", "3", 8, kHalf, Value, "0.66666667"},
        {"-0.0001", "3", 2, kHalf, Value, "0.00"},    // no negative zero
        {"251", "100", 2, kHalf, Value, "2.51"},
        {"0.25", "0.000000000000000001", 0, kHalf, Value, "250000000000000000"},
        {"1", "0.000000000000000001", 2, kHalf, Overflow},
        {"9223372036854775807", "0.000000000000000001", 18, kHalf, Overflow}, // past 128 bits
        {"1", "9223372036854775807", 0, kHalf, Value, "0"},
        {"0.000000000000000001", "9223372036854775807", 0, kHalf, Value, "0"},
        {"0.000000000000000001", "9223372036854775807", 0, exact, Inexact},
        {"0", "9223372036854775807", 0, exact, Value, "0"},
        {"1", "0", 2, kHalf, ByZero},
        {"1", "0.000", 2, exact, ByZero},
    };
    for (const Case& c : cases) {
        const Decimal a = d(c.dividend), b = d(c.divisor);
        switch (c.outcome) {
        case Value: EXPECT_EQ(a.dividedBy(b, c.scale, c.rounding).toString(), QString(c.quotient)) << c.dividend << " / " << c.divisor; break;
        case Inexact: EXPECT_THROW(a.dividedBy(b, c.scale, c.rounding), InexactValue) << c.dividend << " / " << c.divisor; break;
        case Overflow: EXPECT_THROW(a.dividedBy(b, c.scale, c.rounding), std::overflow_error) << c.dividend << " / " << c.divisor; break;
        case ByZero: EXPECT_THROW(a.dividedBy(b, c.scale, c.rounding), std::domain_error) << c.dividend << " / " << c.divisor; break;
        }
    }
    // The scale limit of 18 applies to the requested result, whatever the operands look like.
    EXPECT_THROW(d("1").dividedBy(3, 19, kHalf), std::invalid_argument);
}

TEST(Decimal, MultipliesWithOneRoundingAtTheEnd)
{
    // The last two cases sit on either side of the limit. 922337203685.4775807 × 10 at six
    // decimals gives exactly the largest mantissa, though the product before rescaling is ten
    // times that and needs more than 64 bits on the way. 9223372036854.775807 × 1000000 at the
    // same scale is too large in the end and throws. The product of the two smallest values is
    // 10^-36, which rounds to a zero written with all 18 decimals.
    struct Case {
        const char* a;
        const char* b;
        int scale;
        const char* product;   // nullptr: overflow
    } cases[] = {
        {"0.05", "114.761905", 2, "5.74"},        // 5.73809525
        {"0.09", "97.247706", 2, "8.75"},
        {"0.125", "1", 2, "0.13"},                // halves away from zero
        {"-0.125", "1", 2, "-0.13"},
        {"-0.001", "1", 2, "0.00"},               // no negative zero
        {"1.5", "2", 4, "3.0000"},                // scales up exactly
        {"9223372036854775807", "9223372036854775807", 0, nullptr},
        {"0.000000000000000001", "0.000000000000000001", 18, "0.000000000000000000"},
        {"9223372036854.775807", "1000000", 6, nullptr},
        {"922337203685.4775807", "10", 6, "9223372036854.775807"},
    };
    for (const Case& c : cases) {
        // A null product selects the overflow check, so QString is not built from it.
        if (c.product) EXPECT_EQ(d(c.a).times(d(c.b), c.scale, kHalf).toString(), QString(c.product)) << c.a << " x " << c.b;
        else EXPECT_THROW(d(c.a).times(d(c.b), c.scale, kHalf), std::overflow_error) << c.a << " x " << c.b;
    }
    // The factor 1 changes nothing, but the requested scale drops the final 5, and that alone
    // makes the result inexact.
    EXPECT_THROW(d("0.125").times(d("1"), 2, Rounding::Exact), InexactValue);
    EXPECT_THROW(d("1").times(d("1"), 19, kHalf), std::invalid_argument);
}
