#include "platform/workbook/TypedEntry.h"

#include <QRegularExpression>
#include <cmath>

namespace xl {

namespace {
// How many characters General shows before a worksheet switches to an exponent; it does so
// below 1E-4 as well.
constexpr int kGeneralWidth = 11;
}

TypedEntry typedEntry(const QString& text)
{
    if (text.isEmpty()) return {};
    if (text.startsWith(u'\'')) return {CellValue::text(text.mid(1)), {}};

    static const QRegularExpression number(QStringLiteral("^(-?)(0|[1-9][0-9]*)(?:\\.([0-9]+))?$"));
    const auto m = number.match(text);
    if (!m.hasMatch()) return {CellValue::text(text), {}};

    const QString intPart = m.captured(2);
    const QString fraction = m.captured(3);
    QString digits = intPart + fraction;
    while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
    if (digits.size() > 15) return {CellValue::text(text), {}};

    const double v = text.toDouble();
    // "-0" or "-0.00" would show without its sign.
    if (v == 0 && !m.captured(1).isEmpty()) return {CellValue::text(text), {}};

    TypedEntry e{CellValue::number(v), {}};
    if (generalNumberText(v) != text || text.size() > kGeneralWidth || (v != 0 && std::fabs(v) < 1e-4))
        e.numberFormat = fraction.isEmpty() ? QStringLiteral("0") : QStringLiteral("0.") + QString(fraction.size(), u'0');
    return e;
}

} // namespace xl
