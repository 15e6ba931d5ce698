#include "receipts/vat_device/TaxExchange.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vat_device {

namespace {

struct TrqElement {
    QString name;
    QString value;
};

QString trqCaption(const QString& element)
{
    static const std::pair<const char*, const char*> captions[] = {
        {"kpzdbs", "税控钥匙标识"}, {"servletip", "开票服务器域名"}, {"servletport", "服务器端口号"},
        {"xhdwsbh", "销售方纳税人识别号"}, {"xhdwmc", "销售方名称"}, {"xhdwdzdh", "销售方地址及电话"},
        {"xhdwyhzh", "销售方开户行及账号"}, {"ghdwsbh", "购买方纳税人识别号"}, {"ghdwmc", "购买方名称"},
        {"ghdwdzdh", "购买方地址及电话"}, {"ghdwyhzh", "购买方开户行及账号"}, {"spmc", "项目"}, {"ggxh", "规格型号"},
        {"dw", "单位"}, {"spsl", "数量"}, {"dj", "单价"}, {"je", "金额"}, {"sl", "税率"}, {"se", "税额"},
        {"spbm", "税收分类编码"}, {"hjje", "合计金额"}, {"hjse", "合计税额"}, {"jshj", "价税合计"}, {"bz", "备注"},
        {"skr", "收款人"}, {"fhr", "复核人"}, {"kpr", "开票人"}, {"zfr", "作废人"}, {"yfpdm", "原发票代码"},
        {"yfphm", "原发票号码"}, {"fpdm", "发票代码"}, {"fphm", "发票号码"}, {"fpqqlsh", "发票请求流水号"},
    };
    for (const auto& [name, caption] : captions)
        if (element == QLatin1String(name)) return QString::fromUtf8(caption);
    return element;
}

// Refuses a value GBK cannot hold, naming its field (and the character, unless it is the password).
void trqCheckGbk(const TrqElement& e)
{
    QStringEncoder encoder("GBK");
    QStringDecoder decoder("GBK");
    for (qsizetype i = 0; i < e.value.size();) {
        const qsizetype width = (e.value[i].isHighSurrogate() && i + 1 < e.value.size()) ? 2 : 1;
        const QString ch = e.value.mid(i, width);
        const QByteArray bytes = encoder.encode(ch);
        if (encoder.hasError() || QString(decoder.decode(bytes)) != ch) {
            if (e.name == QLatin1String("keypwd"))
                throw TaxRequestRefused(QStringLiteral("税控钥匙密码含有税控设备不能接收的字符！"));
            throw TaxRequestRefused(QStringLiteral("【") + trqCaption(e.name) + QStringLiteral("】含有税控设备不能接收的字符“") + ch +
                                    QStringLiteral("”！"));
        }
        i += width;
    }
}

QString trqLine(const QString& indent, const TrqElement& e)
{
    trqCheckGbk(e);
    return indent + u'<' + e.name + u'>' + e.value.toHtmlEscaped() + QStringLiteral("</") + e.name + u'>';
}

QString trqEnvelope(const QString& id, const QString& comment, const QStringList& bodyLines)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"gbk\"?>"),
                      QStringLiteral("<business id=\"%1\" comment=\"%2\">").arg(id, comment),
                      QStringLiteral("<body yylxdm=\"1\">")};
    lines += bodyLines;
    lines << QStringLiteral("</body>") << QStringLiteral("</business>");
    return lines.join(QStringLiteral("\r\n"));
}

QStringList trqBody(std::initializer_list<TrqElement> elements)
{
    QStringList lines;
    for (const TrqElement& e : elements) lines << trqLine(QStringLiteral("  "), e);
    return lines;
}

} // namespace

QString DeviceTypeCode(const QString& invoiceKind)
{
    return invoiceKind.contains(QStringLiteral("普通发票")) ? QStringLiteral("007") : QStringLiteral("004");
}

std::optional<QString> IssueTypeCode(const QString& invoiceKind)
{
    if (invoiceKind.contains(QStringLiteral("普通发票"))) return QStringLiteral("007");
    if (invoiceKind.contains(QStringLiteral("专用发票"))) return QStringLiteral("004");
    return std::nullopt;
}

QString BuildServerParamsRequest(const TaxExchangeContext& c)
{
    return trqEnvelope("20001", QStringLiteral("参数设置"),
                       trqBody({{"servletip", c.ServerDomain}, {"servletport", c.ServerPort}, {"keypwd", c.TaxKeyPassword},
                                {"servlettype", {}}}));
}

QString BuildQueryRequest(const TaxExchangeContext& c, const QString& typeCode)
{
    return trqEnvelope("10004", QStringLiteral("查询当前未开票号"), trqBody({{"kpzdbs", c.TaxKeyId}, {"fplxdm", typeCode}}));
}

QString BuildMarginsRequest(const QString& typeCode, qint64 top, qint64 left)
{
    return trqEnvelope("20003", QStringLiteral("页边距设置"),
                       trqBody({{"fplxdm", typeCode}, {"top", QString::number(top)}, {"left", QString::number(left)}}));
}

QString BuildIssueRequest(const TaxExchangeContext& c, const QString& typeCode, const IssueInvoice& inv)
{
    const bool positive = inv.kind == IssueKind::Positive;
    QStringList body = trqBody({{"kpzdbs", c.TaxKeyId}, {"fplxdm", typeCode}, {"fpqqlsh", c.RequestSerial},
                                {"kplx", positive ? QStringLiteral("0") : QStringLiteral("1")}, {"tspz", "00"},
                                {"xhdwsbh", c.SellerTaxId}, {"xhdwmc", c.SellerName}, {"xhdwdzdh", c.SellerAddrPhone},
                                {"xhdwyhzh", c.SellerBankAccount}, {"ghdwsbh", inv.buyer[1]}, {"ghdwmc", inv.buyer[0]},
                                {"ghdwdzdh", inv.buyer[2]}, {"ghdwyhzh", inv.buyer[3]}, {"qdbz", "0"}, {"zsfs", "0"}});
    body << QStringLiteral("  <fyxm count = \"%1\">").arg(inv.lines.size());
    for (size_t k = 0; k < inv.lines.size(); ++k) {
        const InvoiceLine& l = inv.lines[k];
        body << QStringLiteral("    <group xh = \"%1\">").arg(k + 1);
        for (const TrqElement& e : std::initializer_list<TrqElement>{
                 {"fphxz", "0"}, {"spmc", l.name}, {"spsm", {}}, {"ggxh", l.model}, {"dw", l.unit}, {"spsl", l.quantity},
                 {"dj", l.unitPrice}, {"je", l.amount}, {"sl", l.taxRate}, {"se", l.tax}, {"hsbz", "0"},
                 {"spbm", l.goodsCode}, {"zxbm", {}}, {"yhzcbs", "0"}, {"lslbs", {}}, {"zzstsgl", {}}})
            body << trqLine(QStringLiteral("      "), e);
        body << QStringLiteral("    </group>");
    }
    body << QStringLiteral("  </fyxm>");
    body += trqBody({{"hjje", inv.totalAmount}, {"hjse", inv.totalTax}, {"jshj", inv.totalWithTax}, {"kce", {}},
                     {"bz", inv.remark}, {"skr", inv.payee}, {"fhr", inv.checker}, {"kpr", inv.issuer}, {"tzdbh", {}},
                     {"yfpdm", positive ? QString() : inv.reversedCode}, {"yfphm", positive ? QString() : inv.reversedNumber}});
    return trqEnvelope("10008", QStringLiteral("发票开具"), body);
}

QString BuildPrintRequest(const TaxExchangeContext& c, const QString& typeCode, const QString& invoiceCode,
                          const QString& invoiceNumber)
{
    return trqEnvelope("20004", QStringLiteral("发票打印"),
                       trqBody({{"kpzdbs", c.TaxKeyId}, {"fplxdm", typeCode}, {"fpdm", invoiceCode}, {"fphm", invoiceNumber},
                                {"dylx", "0"}, {"dyfs", "0"}, {"printername", {}}}));
}

QString BuildVoidRequest(const TaxExchangeContext& c, const QString& typeCode, const QString& invoiceCode,
                         const QString& invoiceNumber, const QString& totalAmount, const QString& voider)
{
    return trqEnvelope("10009", QStringLiteral("发票作废"),
                       trqBody({{"kpzdbs", c.TaxKeyId}, {"fplxdm", typeCode}, {"zflx", "1"}, {"fpdm", invoiceCode},
                                {"fphm", invoiceNumber}, {"hjje", totalAmount}, {"zfr", voider}}));
}

} // namespace vat_device
