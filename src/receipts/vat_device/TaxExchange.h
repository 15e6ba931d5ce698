// What the invoice screen exchanges with the tax-control device: the exchange context, the six
// requests built from plain inputs, and the values read out of the replies.
#pragma once
#include <QString>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vat_device {

struct TaxExchangeContext {
    QString TaxKeyId;
    QString TaxKeyPassword;   // sent in 20001 only; never shown
    QString DiskId;
    QString ServerDomain;
    QString ServerPort;
    QString SellerTaxId;
    QString SellerName;
    QString SellerAddrPhone;
    QString SellerBankAccount;
    QString RequestSerial;
    QString InvoiceCode;
    QString InvoiceNumber;
};

struct InvoiceLine {
    QString name;        // 项目
    QString model;       // 规格型号
    QString unit;        // 单位
    QString quantity;    // 数量
    QString unitPrice;   // 单价
    QString amount;      // 金额
    QString taxRate;     // 税率
    QString tax;         // 税额
    QString goodsCode;   // 税收分类编码
};

enum class IssueKind { Positive, Negative };

inline QString IssueKindText(IssueKind kind)
{
    return kind == IssueKind::Positive ? QStringLiteral("正数票开具") : QStringLiteral("负数票开具");
}

// What the issue request sends besides the context.
struct IssueInvoice {
    IssueKind kind = IssueKind::Positive;
    QString reversedCode;     // negative invoice: the invoice it reverses
    QString reversedNumber;
    std::array<QString, 4> buyer;   // name, taxpayer number, address and telephone, bank and account
    std::vector<InvoiceLine> lines;
    QString totalAmount;      // 合计 金额
    QString totalTax;         // 合计 税额
    QString totalWithTax;     // 价税合计
    QString remark;
    QString payee;
    QString checker;
    QString issuer;
};

// A value the device could not take (a character GBK cannot hold); the message names the field.
class TaxRequestRefused : public std::runtime_error {
public:
    explicit TaxRequestRefused(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The type code the query and the margins send: "007" for a kind containing "普通发票", else "004".
QString DeviceTypeCode(const QString& invoiceKind);
// The type code of an issue, reprint or void: "007" for "普通发票", "004" for "专用发票", else none.
std::optional<QString> IssueTypeCode(const QString& invoiceKind);

// The requests; each throws TaxRequestRefused for a value GBK cannot hold.
QString BuildServerParamsRequest(const TaxExchangeContext& context);                          // 20001
QString BuildQueryRequest(const TaxExchangeContext& context, const QString& typeCode);       // 10004
QString BuildMarginsRequest(const QString& typeCode, qint64 top, qint64 left);               // 20003
QString BuildIssueRequest(const TaxExchangeContext& context, const QString& typeCode,
                          const IssueInvoice& invoice);                                      // 10008
QString BuildPrintRequest(const TaxExchangeContext& context, const QString& typeCode, const QString& invoiceCode,
                          const QString& invoiceNumber);                                     // 20004
QString BuildVoidRequest(const TaxExchangeContext& context, const QString& typeCode, const QString& invoiceCode,
                         const QString& invoiceNumber, const QString& totalAmount, const QString& voider);   // 10009

// A reply is a success when it says "成功", not counting "不成功" and "未成功".
bool IsSuccessReply(const QString& reply);
// The text of the first element of exactly that name, unescaped; empty when there is none.
QString ReplyElementText(const QString& reply, const QString& name);
QString ParseReturnMsg(const QString& reply);
// Set InvoiceCode and InvoiceNumber from dqfpdm and dqfphm (fpdm and fphm); true when both are there.
bool ParseCurrentInvoiceNo(const QString& reply, TaxExchangeContext& context);
bool ParseIssuedInvoiceNo(const QString& reply, TaxExchangeContext& context);

} // namespace vat_device
