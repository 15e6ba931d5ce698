/*
 * Formats a value by a pattern, where the value and not the pattern decides whether number or date
 * rules apply. FormatValue asks numberOf first and dateOf second, so text that reads as a plain
 * number never reaches the date rules. formatNumber picks a section, parses it into a
 * NumberSection, rounds once on exact decimal digits and then lays the digit strings into the
 * slots. For dates, dateTokens settles what each letter run means and formatDate writes the tokens
 * in order. The pattern is parsed again on each call; no state is kept between calls.
 */
#include "platform/ValueFormat.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// One place of a number pattern: a digit placeholder ('0' or '#') or literal text.
struct NumberSlot {
    QChar placeholder;     // null for literal text
    QString text;
};

// One section of a number pattern, read once.
struct NumberSection {
    QString lead;                       // text before the first placeholder
    std::vector<NumberSlot> integer;    // places before the point, literals kept where they stand
    std::vector<NumberSlot> fraction;   // places after the point
    int minInt = 0;        // "0"s before the point
    bool grouping = false;
    bool point = false;
    int minFrac = 0;       // decimals always shown
    int maxFrac = 0;       // decimals shown at most
    bool percent = false;
};

// Reads one section from left to right. What a character means depends on what came before it:
// placeholderSeen separates the lead from text among the digits, and s.point separates integer
// places from decimals.
NumberSection parseNumberSection(const QString& pattern)
{
    NumberSection s;
    bool placeholderSeen = false;
    auto literal = [&](const QString& text) {
        if (!placeholderSeen) s.lead += text;
        else (s.point ? s.fraction : s.integer).push_back({QChar(), text});
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the pattern. A "%" or ";" inside quotes is
            // plain text and does not scale the number.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            literal(pattern.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            literal(pattern.mid(++i, 1));
        } else if (c == u'0' || c == u'#') {
            placeholderSeen = true;
            if (s.point) {
                ++s.maxFrac;
                // Takes the position of the last "0", not a count of them, so a "#" standing
                // before a later "0" is always shown too: "0.0#0" gives minFrac 3.
                if (c == u'0') s.minFrac = s.maxFrac;
                s.fraction.push_back({c, {}});
            } else {
                if (c == u'0') ++s.minInt;
                s.integer.push_back({c, {}});
            }
        } else if (c == u'.' && !s.point) {
            s.point = true;
            // The point ends the lead as a digit placeholder does, so in ".00" whatever follows it
            // is kept among the decimals.
            placeholderSeen = true;
        } else if (c == u',' && placeholderSeen && !s.point) {
            // The comma itself is not stored; placeIntegerDigits sets the separators. Before the
            // first placeholder or after the point a comma is ordinary text.
            s.grouping = true;
        } else {
            // The sign is noted for the scaling and also kept as literal text, so it prints where
            // the pattern has it.
            if (c == u'%') s.percent = true;
            literal(QString(c));
        }
    }
    return s;
}

// The integer digits laid into the placeholders from the right, literals staying in place; the
// leftmost placeholder takes the digits left over. Grouping commas count digits only.
QString placeIntegerDigits(const std::vector<NumberSlot>& places, const QString& digits, bool grouping)
{
    const auto placeholders = qsizetype(std::count_if(places.begin(), places.end(),
                                                      [](const NumberSlot& slot) { return !slot.placeholder.isNull(); }));
    const qsizetype count = digits.size();
    QString text;
    qsizetype next = 0;
    auto takeDigitsOf = [&](qsizetype placeholder) {
        // A digit belongs to the placeholder as far from the right end as the digit itself, held
        // at 0 for the excess. Three placeholders and "12345": the first takes "123", the others
        // "4" and "5". With only "45" the first takes nothing.
        while (next < count && std::max<qsizetype>(0, placeholders - (count - next)) == placeholder) {
            // A comma goes in when the digits still to write are a multiple of three, but not
            // before the first digit: "1234567" gets commas with six and three left, giving
            // "1,234,567".
            if (grouping && next > 0 && (count - next) % 3 == 0) text += u',';
            text += digits[next++];
        }
    };
    // A pattern such as ".00" has no integer slot for the loop to fill, so the whole integer part
    // is written here; 12.5 gives "12.50".
    if (placeholders == 0) takeDigitsOf(0);
    qsizetype placeholder = 0;
    for (const NumberSlot& slot : places) {
        if (slot.placeholder.isNull()) text += slot.text;
        else takeDigitsOf(placeholder++);
    }
    return text;
}

// The decimals laid into the placeholders from the left, literals staying in place.
QString placeFractionDigits(const std::vector<NumberSlot>& places, const QString& digits)
{
    QString text;
    qsizetype next = 0;
    for (const NumberSlot& slot : places) {
        // Digits may run out before the slots do, because optional trailing zeros were dropped;
        // literals after them are still written.
        if (slot.placeholder.isNull()) text += slot.text;
        else if (next < digits.size()) text += digits[next++];
    }
    return text;
}

// Splits at ";" outside quotes.
QStringList patternSections(const QString& pattern)
{
    // Starting with one empty section means sections[0] exists for every pattern.
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') quoted = !quoted;
        if (c == u'\\' && i + 1 < pattern.size()) {
            // The backslash is kept along with its character, since parseNumberSection has yet to
            // read the escape; an escaped ";" does not split.
            sections.last() += c;
            sections.last() += pattern[++i];
            continue;
        }
        if (c == u';' && !quoted) sections.append(QString());
        else sections.last() += c;
    }
    return sections;
}

QString formatNumber(DecimalDigits value, const QString& pattern)
{
    const QStringList sections = patternSections(pattern);
    const bool negative = value.negative && !value.isZero();
    QString section = sections[0];
    bool sectionCarriesSign = false;
    // The zero section is chosen by the exact value, before rounding: 0.001 under "0.00;;zero"
    // still uses the first section. An empty section falls back to the first one.
    if (value.isZero() && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    } else if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        // A negative section shows the sign in its own way, so no minus is added: -5 under "0;(0)"
        // gives "(5)".
        sectionCarriesSign = true;
    }
    const NumberSection s = parseNumberSection(section);
    // Raising the exponent multiplies by 100 exactly: 0.125 is 125 with exponent -3, becomes
    // exponent -1, and prints as "12.50%" under "0.00%".
    if (s.percent && !value.isZero()) value.exponent += 2;

    QByteArray scaled = value.scaledMagnitude(s.maxFrac);
    const bool roundsToZero = scaled.isEmpty();
    // Pads so that the split below has at least one integer digit: 0.05 at two decimals arrives as
    // "5" and becomes "005", split into "0" and "05".
    if (scaled.size() < s.maxFrac + 1) scaled.prepend(QByteArray(s.maxFrac + 1 - scaled.size(), '0'));
    QString integer = QString::fromLatin1(scaled.left(scaled.size() - s.maxFrac));
    QString fraction = QString::fromLatin1(scaled.right(s.maxFrac));
    while (integer.startsWith(u'0')) integer.remove(0, 1);
    // Leading zeros were just removed, so only the pattern's "0"s bring them back: 7 under "000"
    // gives "007", and 0.5 under "#.00" gives ".50".
    if (integer.size() < s.minInt) integer.prepend(QString(s.minInt - integer.size(), u'0'));
    while (fraction.size() > s.minFrac && fraction.endsWith(u'0')) fraction.chop(1);
    QString text = s.lead + placeIntegerDigits(s.integer, integer, s.grouping);
    // The point is written whenever the pattern has one, even with no decimals left: 5 under "0.#"
    // gives "5.".
    if (s.point) text += u'.' + placeFractionDigits(s.fraction, fraction);
    // A value that rounds to zero loses its sign, so -0.001 under "0.00" gives "0.00". The minus
    // goes before the lead text.
    if (negative && !sectionCarriesSign && !roundsToZero) text.prepend(u'-');
    return text;
}

enum class DatePart { Literal, Year, Month, Minute, Day, Hour, Second };

struct DateToken {
    DatePart part = DatePart::Literal;
    int count = 0;
    QString text;
};

// Works in two passes: the first cuts the pattern into letter runs and literals, the second
// settles which "m" runs are minutes, which needs the tokens on both sides.
std::vector<DateToken> dateTokens(const QString& pattern)
{
    std::vector<DateToken> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Letters match in either case, so "MM" and "mm" are the same; literals are copied with
        // their own case.
        const QChar c = pattern[i].toLower();
        DatePart part = DatePart::Literal;
        switch (c.unicode()) {
        case u'y': part = DatePart::Year; break;
        case u'm': part = DatePart::Month; break;
        case u'n': part = DatePart::Minute; break;
        case u'd': part = DatePart::Day; break;
        case u'h': part = DatePart::Hour; break;
        case u's': part = DatePart::Second; break;
        default: break;
        }
        if (part != DatePart::Literal) {
            int count = 1;
            while (i + 1 < pattern.size() && pattern[i + 1].toLower() == c) {
                ++count;
                ++i;
            }
            tokens.push_back({part, count, {}});
        } else if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            tokens.push_back({DatePart::Literal, 0, pattern.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            tokens.push_back({DatePart::Literal, 0, pattern.mid(++i, 1)});
        } else {
            tokens.push_back({DatePart::Literal, 0, QString(pattern[i])});
        }
    }
    // "m" stands for minutes right after an hour or right before seconds.
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Runs of three or more are month names and can never be minutes.
        if (tokens[i].part != DatePart::Month || tokens[i].count > 2) continue;
        auto neighbour = [&](int step) {
            for (long j = long(i) + step; j >= 0 && j < long(tokens.size()); j += step) {
                // Literals are skipped, so the ":" in "hh:mm" does not hide the hour. In
                // "yyyy-mm-dd hh:mm:ss" the first run sits between year and day and stays the
                // month, while the second follows the hour.
                if (tokens[size_t(j)].part != DatePart::Literal) return tokens[size_t(j)].part;
            }
            return DatePart::Literal;
        };
        if (neighbour(-1) == DatePart::Hour || neighbour(1) == DatePart::Second) tokens[i].part = DatePart::Minute;
    }
    return tokens;
}

QString twoDigits(int v, int count) { return count >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')) : QString::number(v); }

QString formatDate(const QDateTime& at, const QString& pattern)
{
    // Looked up only for month and day names: finding a locale costs more than the rest of a date.
    const auto chinese = [] { return QLocale(QLocale::Chinese, QLocale::China); };
    const QDate date = at.date();
    const QTime time = at.time();
    QString text;
    for (const DateToken& t : dateTokens(pattern)) {
        switch (t.part) {
        case DatePart::Literal: text += t.text; break;
        case DatePart::Year:
            // A single "y" is the day of the year, not a short year; three or more give the full
            // year.
            if (t.count == 1) text += QString::number(date.dayOfYear());
            else if (t.count == 2) text += twoDigits(date.year() % 100, 2);
            else text += QString::number(date.year());
            break;
        case DatePart::Month:
            if (t.count <= 2) text += twoDigits(date.month(), t.count);
            else text += chinese().monthName(date.month(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case DatePart::Day:
            if (t.count <= 2) text += twoDigits(date.day(), t.count);
            else text += chinese().dayName(date.dayOfWeek(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case DatePart::Hour: text += twoDigits(time.hour(), t.count); break;
        case DatePart::Minute: text += twoDigits(time.minute(), t.count); break;
        case DatePart::Second: text += twoDigits(time.second(), t.count); break;
        }
    }
    return text;
}

std::optional<DecimalDigits> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integers go through their text rather than a double, so large 64-bit values keep every
        // digit.
        return DecimalDigits::parsePlain(value.toString());
    case QMetaType::Double:
    case QMetaType::Float:
        // Uses the shortest decimal that gives the same double, so 1.005 rounds to 1.01 at two
        // places although its binary value lies slightly below 1.005.
        return DecimalDigits::fromDouble(value.toDouble());
    case QMetaType::QString:
        return DecimalDigits::parsePlain(value.toString());
    default:
        return std::nullopt;
    }
}

std::optional<QDateTime> dateOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime();
    // A date has no zone: its midnight in UTC needs no local-time look-up (nor moves in a DST gap).
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    case QMetaType::QString: return parseVbDate(value.toString());
    default: return std::nullopt;
    }
}

} // namespace

QString FormatValue(const QVariant& value, const QString& pattern)
{
    if (pattern.isEmpty() || value.isNull()) return value.toString();
    if (const auto number = numberOf(value)) return formatNumber(*number, pattern);
    if (const auto date = dateOf(value)) return formatDate(*date, pattern);
    return value.toString();
}

QString DefaultDateTimeText(const QDateTime& at)
{
    // These are Qt's own format letters, not those of the patterns above: here "M" is always the
    // month and "m" always the minutes.
    return at.toString(QStringLiteral("yyyy-M-d H:mm:ss"));
}
