/*
 * Turns the front desk's typed values into tag texts and back, reading a text that is not a plain
 * whole number as no value.
 */
#include "collection/frontdesk/ControlTag.h"

#include <QRegularExpression>

namespace {

std::optional<qint64> tagWholeNumber(const QString& digits)
{
    // Eighteen digits always fit a qint64. A sign does not match, so a position stored as "-1"
    // reads back as nullopt.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,18}$"));
    if (!number.match(digits).hasMatch()) return std::nullopt;
    return digits.toLongLong();
}

} // namespace

QString ParkingKind(bool rented) { return rented ? QStringLiteral("登记") : QStringLiteral("产权"); }

void SetFilledForTag(QObject* tree, int position) { SetTag(tree, QString::number(position)); }

std::optional<int> FilledForTag(const QObject* tree)
{
    const auto position = tagWholeNumber(TagOf(tree));
    if (!position) return std::nullopt;
    return int(*position);
}
