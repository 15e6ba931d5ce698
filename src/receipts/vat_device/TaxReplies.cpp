#include "receipts/vat_device/TaxExchange.h"

#include <QRegularExpression>

namespace vat_device {

bool IsSuccessReply(const QString& reply)
{
    QString text = reply;
    text.remove(QStringLiteral("不成功")).remove(QStringLiteral("未成功"));
    return text.contains(QStringLiteral("成功"));
}

QString ReplyElementText(const QString& reply, const QString& name)
{
    const QString n = QRegularExpression::escape(name);
    const QRegularExpression element(QStringLiteral("<") + n + QStringLiteral("(?:\\s[^>]*)?(?:/>|>(.*?)</") + n +
                                         QStringLiteral("\\s*>)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    QString text = element.match(reply).captured(1);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QString ParseReturnMsg(const QString& reply) { return ReplyElementText(reply, QStringLiteral("returnmsg")); }

namespace {

bool trpInvoiceNo(const QString& reply, const QString& codeTag, const QString& numberTag, TaxExchangeContext& c)
{
    c.InvoiceCode = ReplyElementText(reply, codeTag).trimmed();
    c.InvoiceNumber = ReplyElementText(reply, numberTag).trimmed();
    return !c.InvoiceCode.isEmpty() && !c.InvoiceNumber.isEmpty();
}

} // namespace

bool ParseCurrentInvoiceNo(const QString& reply, TaxExchangeContext& c)
{
    return trpInvoiceNo(reply, QStringLiteral("dqfpdm"), QStringLiteral("dqfphm"), c);
}

bool ParseIssuedInvoiceNo(const QString& reply, TaxExchangeContext& c)
{
    return trpInvoiceNo(reply, QStringLiteral("fpdm"), QStringLiteral("fphm"), c);
}

} // namespace vat_device
