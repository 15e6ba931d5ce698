/*
 * Reads numbers and dates out of text, keeping numbers as exact decimal digits until a caller asks
 * for a double. The strict parsePlain and the lenient vbValDigits share scanSignedDigits and both
 * end in normalised, whose trimmed form the rounding in scaledMagnitude depends on. toScaled turns
 * that form into a 64-bit integer, which vbValMoney takes as the raw value of a Money. Dates go
 * through parseVbDate, and vbIsDate asks the same parser, so the two cannot disagree.
 */
#include "platform/VbConvert.h"

#include "platform/Money.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// QChar::isDigit would also accept digits of other scripts, for which subtracting "0" does not
// give the value.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Builds the normalised form from the digits as written and the number of them after the point.
DecimalDigits normalised(bool negative, QByteArray digits, qint64 exponent)
{
    qsizetype lead = 0;
    while (lead < digits.size() && digits.at(lead) == '0') ++lead;
    digits.remove(0, lead);
    qsizetype trail = 0;
    while (trail < digits.size() && digits.at(digits.size() - 1 - trail) == '0') ++trail;
    digits.chop(trail);
    // Each trailing zero removed moves into the exponent, leaving the value unchanged: "0012.500"
    // comes in as 0012500 with exponent -3 and leaves as 125 with exponent -1.
    exponent += trail;
    DecimalDigits d;
    // Zero is returned without sign or exponent, so "-0" and "0.00" have the same form.
    if (digits.isEmpty()) return d;
    d.negative = negative;
    d.digits = std::move(digits);
    // Far beyond any range a caller can hold; keeps the arithmetic on exponents in int.
    constexpr qint64 limit = 1'000'000;
    d.exponent = int(std::clamp(exponent, -limit, limit));
    return d;
}

// Adds one in the last place, carrying through nines: "199" gives "200" and "99" gives "100".
// Empty digits count as zero and give "1".
void incrementDigits(QByteArray& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.prepend('1');
}

DecimalDigits fromInteger(quint64 magnitude, bool negative)
{
    return normalised(negative, QByteArray::number(magnitude), 0);
}

// "&H…" / "&O…" after the ampersand and letter; VB reads short literals as signed 16 or 32 bits.
DecimalDigits readRadix(QStringView s, int radix)
{
    quint64 value = 0;
    for (QChar c : s) {
        int digit = -1;
        if (isAsciiDigit(c)) digit = c.unicode() - u'0';
        else if (radix == 16 && c.toLower() >= u'a' && c.toLower() <= u'f') digit = c.toLower().unicode() - u'a' + 10;
        if (digit < 0 || digit >= radix) break;
        // Too many digits stick at the largest value instead of wrapping round to a small,
        // plausible number.
        if (value > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(radix))
            value = std::numeric_limits<quint64>::max();
        else
            value = value * quint64(radix) + quint64(digit);
    }
    // The value decides the width, not the number of digits written: "&H8000" is -32768,
    // "&H0000FFFF" is -1 and "&H10000" is 65536.
    if (value <= 0xFFFF) {
        const qint16 v = qint16(quint16(value));
        return fromInteger(quint64(v < 0 ? -qint32(v) : v), v < 0);
    }
    if (value <= 0xFFFFFFFF) {
        const qint32 v = qint32(quint32(value));
        // Widened before negating, because the lowest 32-bit value has no positive counterpart in
        // 32 bits.
        return fromInteger(quint64(v < 0 ? -qint64(v) : v), v < 0);
    }
    return fromInteger(value, false);
}

// An optional sign, then digits with at most one decimal point, read from the start of s up to
// the first character that cannot continue them.
struct SignedDigits {
    bool negative = false;
    QByteArray digits;
    qint64 decimals = 0;
    qsizetype end = 0;   // where reading stopped
};

// Does not judge the text: it may return no digits, as for "-" or ".", and callers must check
// digits and end. For "-1.25kg" it gives 125, two decimals and end 5.
SignedDigits scanSignedDigits(QStringView s)
{
    SignedDigits run;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) run.negative = s[i++] == u'-';
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isAsciiDigit(s[i])) {
            run.digits.append(char(s[i].unicode()));
            if (point) ++run.decimals;
        } else if (s[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    run.end = i;
    return run;
}

} // namespace

int DecimalDigits::integerDigits() const
{
    if (isZero()) return 0;
    // 1200 is 12 with exponent 2, giving 4; 0.05 is 5 with exponent -2, giving -1, raised to 0.
    return std::max(0, int(digits.size()) + exponent);
}

QByteArray DecimalDigits::scaledMagnitude(int places) const
{
    if (isZero()) return {};
    const qint64 shift = qint64(exponent) + places;
    // This can build a string as long as the exponent, up to a million zeros, hence the callers'
    // duty to bound the size.
    if (shift >= 0) return digits + QByteArray(shift, '0');
    const qint64 cut = -shift;
    if (cut > digits.size()) return {}; // the first dropped digit is an implied zero
    // All digits may be cut: 0.006 to two places keeps "", and the dropped 6 turns that into "1",
    // which stands for 0.01.
    QByteArray kept = digits.left(digits.size() - cut);
    // Trailing zeros are normalised away, so the first dropped digit decides a half away from zero.
    if (digits.at(digits.size() - cut) >= '5') incrementDigits(kept);
    return kept;
}

std::optional<qint64> DecimalDigits::toScaled(int places) const
{
    if (isZero()) return qint64(0);
    constexpr int maxDigits = std::numeric_limits<quint64>::digits10 + 1; // 20
    // Checked before any digits are built, so a huge exponent costs nothing. Up to 19 digits fit
    // in quint64, and the signed limit is tested further down.
    if (integerDigits() + qint64(places) > maxDigits - 1) return std::nullopt;
    const QByteArray magnitude = scaledMagnitude(places);
    // Rounding can carry into one more digit, as when nineteen nines become a 1 and nineteen
    // zeros.
    if (magnitude.size() > maxDigits - 1) return std::nullopt;
    bool ok = false;
    const quint64 m = magnitude.isEmpty() ? 0 : magnitude.toULongLong(&ok);
    if (!magnitude.isEmpty() && !ok) return std::nullopt;
    constexpr quint64 maxPositive = quint64(std::numeric_limits<qint64>::max());
    if (!negative) {
        if (m > maxPositive) return std::nullopt;
        return qint64(m);
    }
    if (m > maxPositive + 1) return std::nullopt;
    // The lowest value is returned directly, as its magnitude does not fit in qint64 and so cannot
    // be negated.
    if (m == maxPositive + 1) return std::numeric_limits<qint64>::min();
    return -qint64(m);
}

double DecimalDigits::toDouble() const
{
    if (isZero()) return 0.0;
    const QByteArray text = (negative ? QByteArray("-") : QByteArray()) + digits + 'e' + QByteArray::number(exponent);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports the same error for too large and too small; integer digits tell
        // 1e400, which throws, from 1e-400, which gives 0.
        if (integerDigits() > 0) throw std::overflow_error("number out of the double range");
        return 0.0; // underflow
    }
    return value;
}

std::optional<DecimalDigits> DecimalDigits::parsePlain(QStringView text)
{
    const QStringView s = text.trimmed();
    SignedDigits run = scanSignedDigits(s);
    // All the text must be used and hold a digit, so "12." passes while ".", "1 2" and "12x" are
    // refused.
    if (run.end != s.size() || run.digits.isEmpty()) return std::nullopt;
    return normalised(run.negative, std::move(run.digits), -run.decimals);
}

std::optional<DecimalDigits> DecimalDigits::fromDouble(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    // Fixed notation of the shortest round-trip form: at most 309 integer digits or 1074 decimals.
    char buffer[1100];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return std::nullopt;
    return parsePlain(QString::fromLatin1(buffer, end - buffer));
}

DecimalDigits vbValDigits(QStringView text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s.append(c);

    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        if (kind == u'H') return readRadix(QStringView(s).mid(2), 16);
        if (kind == u'O') return readRadix(QStringView(s).mid(2), 8);
        return {};
    }

    SignedDigits run = scanSignedDigits(s);
    qsizetype i = run.end;
    qint64 exponent = 0;
    // An exponent counts only after digits, so "E5" is 0. A bare "12E" leaves the exponent at 0
    // and gives 12.
    if (!run.digits.isEmpty() && i < s.size()) {
        const QChar e = s[i].toUpper();
        if (e == u'E' || e == u'D') {
            ++i;
            bool negativeExponent = false;
            if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negativeExponent = s[i++] == u'-';
            // The cap keeps a long run of exponent digits from overflowing; normalised narrows the
            // range further.
            for (; i < s.size() && isAsciiDigit(s[i]); ++i)
                exponent = std::min<qint64>(exponent * 10 + (s[i].unicode() - u'0'), 100'000'000);
            if (negativeExponent) exponent = -exponent;
        }
    }
    // "1.25E3" has digits 125, exponent 3 and two decimals, giving 125 with exponent 1, that is
    // 1250.
    return normalised(run.negative, std::move(run.digits), exponent - run.decimals);
}

double vbVal(QStringView text) { return vbValDigits(text).toDouble(); }

Money vbValMoney(QStringView text)
{
    // Goes from digits to the raw integer with no double between: at four decimals "12.34567"
    // becomes 123457.
    const auto raw = vbValDigits(text).toScaled(Money::Decimals);
    if (!raw) throw MoneyOverflow("amount out of range: " + text.toString().toStdString());
    return Money::fromRaw(*raw);
}

std::optional<QDateTime> parseVbDate(QStringView text)
{
    // The stored form "yyyy-MM-dd" without the expression: grids and saves parse thousands of them.
    const auto digit = [&](int i) { return text[i] >= u'0' && text[i] <= u'9' ? text[i].unicode() - u'0' : -1; };
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        const int d[] = {digit(0), digit(1), digit(2), digit(3), digit(5), digit(6), digit(8), digit(9)};
        // If a position holds something other than a digit, the text falls through to the
        // expression below, which decides.
        if (std::all_of(std::begin(d), std::end(d), [](int v) { return v >= 0; })) {
            const QDate date(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]);
            if (!date.isValid()) return std::nullopt;
            return QDateTime(date, QTime(0, 0));
        }
    }
    // Groups 1 to 4 are the separated form, 5 to 7 the compact one and 8 to 10 the time. The \2
    // demands the same separator twice, so "2023-1/5" is refused.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(?:([0-9]{4})([-/])([0-9]{1,2})\2([0-9]{1,2})|([0-9]{4})([0-9]{2})([0-9]{2})))"
        R"((?:(?:\s+|T)([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?\s*$)"));
    const auto m = form.match(text.toString());
    if (!m.hasMatch()) return std::nullopt;
    const bool separated = m.hasCaptured(1);
    const QDate date(m.capturedView(separated ? 1 : 5).toInt(), m.capturedView(separated ? 3 : 6).toInt(),
                     m.capturedView(separated ? 4 : 7).toInt());
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0);
    if (m.hasCaptured(8)) {
        time = QTime(m.capturedView(8).toInt(), m.capturedView(9).toInt(),
                     m.hasCaptured(10) ? m.capturedView(10).toInt() : 0);
        // The expression checks only the shape; QTime refuses values such as 24:00 or 12:60.
        if (!time.isValid()) return std::nullopt;
    }
    return QDateTime(date, time);
}

bool vbIsDate(QStringView text) { return parseVbDate(text).has_value(); }
