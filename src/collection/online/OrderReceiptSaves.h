// The three receipts an online order is saved with (an electronic invoice, a paper VAT invoice the
// print screen stamped, a number chosen from a book and not printed), each built as one posting
// with the order's already-paid receivables, so that the receipt, its lines and the receivables
// land together or not at all.
#pragma once
#include "collection/drafts/DraftLines.h"
#include "collection/posting/PostCollection.h"

#include <QString>

namespace online {

// The receipt panel's values at the moment of the save.
struct OrderReceiptValues {
    QString deptCode;     // 开票部门编号: the estate's department
    QString estateCode;   // 管理处
    qint64 householdId = 0;
    QString date;         // 开票日期 and 收款日期, "yyyy-MM-dd"
    QString payer;
    QString taxNumber;
    QString address;
    QString account;
    QString remark;
    Money amount;         // including tax
    Money tax;
    QString mobile;
    QString email;
    QString payMethod;
    QString drawer;       // 开票人
    QString payee;        // 收款人
};

// The electronic invoice of that code and number with its links; its book (the code) is added on
// first use, of the type EInvoiceTypeCode gives.
CollectionPosting EInvoiceSave(const OrderReceiptValues& v, const QString& code, const QString& number,
                               const QString& pdfLink, const QString& link, const QString& typeCode,
                               const std::vector<drafts::DraftLine>& lines, const data::receivables::AlreadyPaidReceivables& paid);
// The paper invoice the VAT screen stamped: row `receiptId` of that book and number.
CollectionPosting PaperSave(const OrderReceiptValues& v, const QString& bookNo, const QString& number, qint64 receiptId,
                            const std::vector<drafts::DraftLine>& lines, const data::receivables::AlreadyPaidReceivables& paid);
// The number chosen from a book, not printed: its blank row, or a new row when the book has none.
CollectionPosting NoPrintSave(const OrderReceiptValues& v, const QString& bookNo, const QString& number,
                              const std::vector<drafts::DraftLine>& lines, const data::receivables::AlreadyPaidReceivables& paid);

} // namespace online
