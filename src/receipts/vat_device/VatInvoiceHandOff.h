// What a collection screen hands the tax-control invoice screen, and what it gets back.
#pragma once
#include "data/invoices/RequestSerialData.h"
#include "receipts/vat_device/TaxExchange.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vat_device {

inline constexpr int kVatInvoiceMaxLines = 5;

struct VatInvoicePreparation {
    // Where the outcome goes: "前台收款", "票据调换", "内换票处理" or "大业主收款"; any other
    // mode gets no outcome.
    QString mode;
    QString invoiceType;     // 发票类型: the receipt type's name
    QString issueDate;       // 开票日期, "yyyy-mm-dd"
    QString payee;           // 收款人
    QString checker;         // 复核人
    QString issuer;          // 开票人
    QString remark;          // 备注
    QString totalWithTax;    // 价税合计, "0.00"
    IssueKind kind = IssueKind::Positive;
    QString reversedCode;    // negative invoice: the invoice it reverses
    QString reversedNumber;
    std::array<QString, 4> buyer;   // name, taxpayer number, address and telephone, bank and account
    std::vector<InvoiceLine> lines; // at most kVatInvoiceMaxLines
    QString totalAmount;     // "0.00"
    QString totalTax;        // "0.00"
    // What the invoice is for, claimed before the request leaves and checked as the road's posting
    // will find it: the receivables a collection pays, the receipts an exchange reverses or replaces.
    data::receipts::RowsAsPosted claimRows;
    // What the road's store records, kept with the request so that recovery can store it.
    QString storeContent;
};

struct VatInvoiceOutcome {
    QString bookNo;          // 入库单编号 of the paper invoice
    QString invoiceNumber;   // 发票号码
    qint64 receiptId = 0;    // ID of its 票据 row
    QString result;          // "打印成功" or "发票作废"
    // Issued, but its request row could not be completed: whoever stores the invoice completes it.
    std::optional<data::invoices::PendingRequest> unrecorded = {};
    // The device claim of the invoice: its answer applied by the store; the hold keeps others off till then.
    qint64 claimId = 0;
    std::shared_ptr<const void> held = {};
    // Nothing was asked: these rows were taken meanwhile, for the opener to name and read again.
    data::receipts::RowsTaken taken = {};
};

bool IsVatInvoiceOutcomeMode(const QString& mode);

} // namespace vat_device
