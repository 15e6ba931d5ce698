#include "collection/frontdesk/DebitHeldText.h"

namespace {

QString heldOrderText(const QString& orderNumber)
{
    // Order numbers are stored with the estate's blank in front of its name.
    const QString shown = orderNumber.trimmed();
    return shown.isEmpty() ? QStringLiteral("银行扣缴单") : QStringLiteral("银行扣缴单 ") + shown;
}

} // namespace

QString DebitHeldMark(const QString& orderNumber)
{
    return QStringLiteral("【%1扣缴中】").arg(heldOrderText(orderNumber));
}

QString DebitHeldRefusal(const QString& orderNumber, const QString& action)
{
    return QStringLiteral("该应收款已列入%1，扣缴确认前不能%2！").arg(heldOrderText(orderNumber), action);
}
