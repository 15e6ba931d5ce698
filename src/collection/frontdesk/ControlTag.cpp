#include "collection/frontdesk/ControlTag.h"

#include <QRegularExpression>

namespace {

const QString kRentedPrefix = QStringLiteral("DJ_ID=");
const QString kOwnedPrefix = QStringLiteral("CW_ID=");

std::optional<qint64> tagWholeNumber(const QString& digits)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,18}$"));
    if (!number.match(digits).hasMatch()) return std::nullopt;
    return digits.toLongLong();
}

} // namespace

void SetHouseholdTag(QObject* box, qint64 ZH_ID) { SetTag(box, QString::number(ZH_ID)); }

std::optional<qint64> HouseholdTag(const QObject* box) { return tagWholeNumber(TagOf(box)); }

void SetParkingPayerTag(QObject* box, bool rented, qint64 id)
{
    SetTag(box, (rented ? kRentedPrefix : kOwnedPrefix) + QString::number(id));
}

std::optional<HistoryPayer> ParkingPayerTag(const QObject* box)
{
    const QString tag = TagOf(box);
    const QString prefix = tag.left(6);
    if (prefix != kRentedPrefix && prefix != kOwnedPrefix) return std::nullopt;
    const auto id = tagWholeNumber(tag.mid(6));
    if (!id) return std::nullopt;
    return HistoryPayer{prefix == kRentedPrefix ? PayerColumn::DJ_ID : PayerColumn::CW_ID, *id};
}

QString ParkingKind(bool rented) { return rented ? QStringLiteral("登记") : QStringLiteral("产权"); }

void SetFilledForTag(QObject* tree, int position) { SetTag(tree, QString::number(position)); }

std::optional<int> FilledForTag(const QObject* tree)
{
    const auto position = tagWholeNumber(TagOf(tree));
    if (!position) return std::nullopt;
    return int(*position);
}
