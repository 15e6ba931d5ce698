/*
 * Holds one typed cell value and converts numbers and dates to and from their worksheet form. The
 * type decides which of the two stored fields counts: numbers and booleans use number_, texts and
 * errors text_. Number texts are cut to 15 significant digits, and dates become day counts with
 * the time as a fraction.
 */
#include "platform/workbook/CellValue.h"

#include <cmath>

namespace xl {

CellValue CellValue::number(double v)
{
    CellValue c;
    c.type_ = Type::Number;
    c.number_ = v;
    return c;
}

CellValue CellValue::text(const QString& s)
{
    CellValue c;
    c.type_ = Type::Text;
    c.text_ = s;
    return c;
}

CellValue CellValue::boolean(bool b)
{
    CellValue c;
    c.type_ = Type::Boolean;
    c.number_ = b ? 1 : 0;
    return c;
}

CellValue CellValue::error(const QString& code)
{
    CellValue c;
    c.type_ = Type::Error;
    c.text_ = code;
    return c;
}

QString CellValue::toText() const
{
    switch (type_) {
    case Type::Empty: return {};
    case Type::Number: return generalNumberText(number_);
    case Type::Boolean: return number_ != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Type::Text:
    case Type::Error: return text_;
    }
    return {};
}

bool CellValue::operator==(const CellValue& o) const
{
    // Checked first because TRUE and the number 1 store the same number_ yet must differ.
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::Empty: return true;
    case Type::Number:
    case Type::Boolean: return number_ == o.number_;
    case Type::Text:
    case Type::Error: return text_ == o.text_;
    }
    return false;
}

QString generalNumberText(double v)
{
    // Zero has no logarithm, so it is answered before log10; this covers -0 too.
    if (v == 0) return QStringLiteral("0");
    const double a = std::fabs(v);
    if (a >= 1e-5 && a < 1e15) {
        // Fixed notation with 15 significant digits, trailing zeros removed.
        const int exponent = int(std::floor(std::log10(a)));
        // 1234.5 has exponent 3, so 11 decimals give "1234.50000000000", trimmed to "1234.5".
        const int decimals = std::clamp(14 - exponent, 0, 24);
        QString s = QString::number(v, 'f', decimals);
        // Only zeros after a point may go; 1e14 is printed without one and must keep its zeros.
        if (s.contains(u'.')) {
            while (s.endsWith(u'0')) s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
        if (s != QLatin1String("-0")) return s;
        return QStringLiteral("0");
    }
    QString s = QString::number(v, 'E', 14);  // d.ddddddddddddddE+xx
    const qsizetype e = s.indexOf(u'E');
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    if (mantissa.contains(u'.')) {
        while (mantissa.endsWith(u'0')) mantissa.chop(1);
        if (mantissa.endsWith(u'.')) mantissa.chop(1);
    }
    const QChar sign = exponent.at(0);
    QString digits = exponent.mid(1);
    while (digits.size() > 2 && digits.startsWith(u'0')) digits.remove(0, 1);
    return mantissa + u'E' + sign + digits;
}

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}

double dateTimeToSerial(const QDateTime& dt)
{
    // Noon on 1 January 2000 gives 36526.5.
    return double(kEpoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime serialToDateTime(double serial)
{
    // Rounding the whole serial to milliseconds lets a time just short of midnight carry into the
    // next day.
    const qint64 total = std::llround(serial * kMsPerDay);
    const qint64 perDay = 86400000;
    qint64 days = total / perDay;
    qint64 ms = total % perDay;
    // Division truncates towards zero, so -0.25 gives day 0 and -21600000 ms, corrected to day -1
    // at 18:00.
    if (ms < 0) {
        ms += perDay;
        --days;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace xl
