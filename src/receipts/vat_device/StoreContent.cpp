/*
 * Turns receipt lines and optional texts into JSON and back, so that a stored content yields the
 * same values when it is read again. The writing and reading functions form pairs and must agree
 * on key names and on how a missing value looks.
 */
#include "receipts/vat_device/StoreContent.h"

#include <QJsonDocument>

namespace vat_device {

// A missing text becomes JSON null and an empty one stays "", so the two remain distinct after
// reading back.
QJsonValue TextContent(const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(); }

std::optional<QString> TextOfContent(const QJsonValue& value)
{
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

QJsonObject LineContent(const data::receipts::ReceiptLine& l)
{
    return {{"项目", l.项目},
            {"摘要", l.摘要},
            {"单位", l.单位},
            {"数量", MoneyContent(l.数量)},
            {"单价", MoneyContent(l.单价)},
            {"金额", MoneyContent(l.金额)},
            {"税率", MoneyContent(l.税率)},
            {"税额", MoneyContent(l.税额)},
            {"不含税单价", l.不含税单价.toPlainString()},
            {"不含税金额", MoneyContent(l.不含税金额)},
            {"科目代号", l.科目代号},
            {"应税科目", l.应税科目},
            {"收费项目代号", l.收费项目代号},
            {"非日常", int(l.非日常)}};
}

// Quantity, price and amount may be absent and are taken over as read. The tax rate, tax, net
// price and net amount are required: if one cannot be read the whole line is given up, rather than
// stored with a zero.
std::optional<data::receipts::ReceiptLine> LineOfContent(const QJsonObject& o)
{
    data::receipts::ReceiptLine l;
    l.项目 = o.value("项目").toString();
    l.摘要 = o.value("摘要").toString();
    l.单位 = o.value("单位").toString();
    l.数量 = MoneyOfContent(o.value("数量"));
    l.单价 = MoneyOfContent(o.value("单价"));
    l.金额 = MoneyOfContent(o.value("金额"));
    const std::optional<Money> rate = MoneyOfContent(o.value("税率"));
    const std::optional<Money> tax = MoneyOfContent(o.value("税额"));
    const std::optional<Decimal> netPrice = Decimal::parse(o.value("不含税单价").toString());
    const std::optional<Money> net = MoneyOfContent(o.value("不含税金额"));
    if (!rate || !tax || !netPrice || !net) return std::nullopt;
    l.税率 = *rate;
    l.税额 = *tax;
    l.不含税单价 = *netPrice;
    l.不含税金额 = *net;
    l.科目代号 = o.value("科目代号").toString();
    l.应税科目 = o.value("应税科目").toString();
    l.收费项目代号 = o.value("收费项目代号").toString();
    // A missing or non-numeric value counts as 1, not 0.
    l.非日常 = qint16(o.value("非日常").toInt(1));
    return l;
}

QString ContentText(const QJsonObject& content)
{
    return QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact));
}

std::optional<QJsonObject> ContentOfText(const QString& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // Text that does not parse gives a null document, so this one test covers broken JSON as well
    // as a top-level array.
    if (!doc.isObject()) return std::nullopt;
    return doc.object();
}

} // namespace vat_device
