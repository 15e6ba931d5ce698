#include "collection/scanpay/ScanPay.h"

#include <QStringList>

namespace {

QString scanFormValue(QString value)
{
    // "%" first, so the escapes added after it stay as they are.
    value.replace(u'%', QStringLiteral("%25"));
    value.replace(u'&', QStringLiteral("%26"));
    value.replace(u'+', QStringLiteral("%2B"));
    return value;
}

} // namespace

ScanChannel ScanChannelOf(const QString& paymentMethod)
{
    if (paymentMethod.contains(QStringLiteral("微信"))) return ScanChannel::WeChat;
    if (paymentMethod.contains(QStringLiteral("支付宝"))) return ScanChannel::Alipay;
    return ScanChannel::None;
}

QString ScanChannelName(ScanChannel channel)
{
    switch (channel) {
    case ScanChannel::WeChat: return QStringLiteral("微信");
    case ScanChannel::Alipay: return QStringLiteral("支付宝");
    case ScanChannel::None: break;
    }
    return {};
}

QString BuildScanPayBody(const ScanPayRequest& r)
{
    if (r.channel == ScanChannel::None) return {};
    return (r.channel == ScanChannel::WeChat ? QStringLiteral("type=1&money=") : QStringLiteral("type=2&money="))
           + scanFormValue(r.amount) + QStringLiteral("&txm=") + scanFormValue(r.barcode) + QStringLiteral("&glc=")
           + scanFormValue(r.office) + QStringLiteral("&spxq=") + scanFormValue(r.goods);
}

ScanPayReply ReadScanPayReply(const QString& text)
{
    ScanPayReply reply;
    reply.normalised = text;
    reply.normalised.replace(QStringLiteral("\":\""), QStringLiteral("\"|\""));
    reply.normalised.remove(u'"');
    const QString& n = reply.normalised;

    static const QString kContent = QStringLiteral("content:");
    const qsizetype content = n.indexOf(kContent);
    if (content < 0) return reply;
    const QStringList head = n.left(content).split(u':');
    if (head.size() < 2) return reply;
    const QString& status = head[1];
    if (status.contains(QStringLiteral("100"))) reply.outcome = ScanPayReply::Outcome::Paid;
    else if (status.contains(QStringLiteral("102"))) reply.outcome = ScanPayReply::Outcome::Failed;
    else if (status.contains(QStringLiteral("103"))) reply.outcome = ScanPayReply::Outcome::Rescan;

    const qsizetype from = content + kContent.size();
    const qsizetype next = n.indexOf(kContent, from);
    QString record = n.mid(from, next < 0 ? -1 : next - from);
    record.remove(u'{').remove(u'}');
    for (const QString& field : record.split(u','))
        if (field.section(u'|', 0, 0) == u"msg") reply.message = field.section(u'|', 1, 1);
    if (reply.outcome != ScanPayReply::Outcome::Paid) return reply;

    std::optional<QString> amount;
    bool readable = true;
    for (const QString& field : record.split(u',')) {
        const QStringList parts = field.split(u'|');
        const QString& key = parts[0];
        QString* target = nullptr;
        if (key == u"shddh") target = &reply.record.merchantOrderNo;
        else if (key == u"jysj") target = &reply.record.time;
        else if (key == u"jyddh") target = &reply.record.orderNo;
        else if (key == u"openid") target = &reply.record.account;
        else if (key != u"ssje") continue;
        if (parts.size() < 2) {
            readable = false;
            continue;
        }
        if (target) *target = parts[1];
        else amount = parts[1];
    }
    if (amount) {
        const auto money = Money::parse(*amount);
        if (money) reply.record.received = *money;
        else readable = false;
    }
    // A paid answer without an order number is still a payment: it is recorded, on no receivable.
    if (!readable) {
        reply.outcome = ScanPayReply::Outcome::Unknown;
        reply.record = {};
    }
    return reply;
}
