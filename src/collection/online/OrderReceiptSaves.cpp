/*
 * Builds the posting for each of the three ways an online order is receipted, without touching the
 * database. The panel values, the lines and the already-paid receivables are copied into one
 * CollectionPosting, whose receipt kind tells the posting what to do with the number. The paper
 * and no-print saves share one fill, while the electronic invoice carries its own record and takes
 * only the lines through the fill.
 */
#include "collection/online/OrderReceiptSaves.h"


namespace online {

namespace {

QString firstWord(const QString& text) { return text.section(QLatin1Char(' '), 0, 0); }

// The columns the paper and no-print saves fill on their row.
data::receipts::IssuedReceipt fillOf(const OrderReceiptValues& v, const std::vector<drafts::DraftLine>& lines)
{
    // The one receipt date of the panel serves as both issue date and pay date, so both saves that
    // use this fill store the same day twice.
    data::receipts::IssuedReceipt r;
    r.deptCode = v.deptCode;
    r.officeCode = v.estateCode;
    r.taxNumber = v.taxNumber;
    r.account = v.account;
    r.collector = v.payee;
    r.collectorAsGiven = true;
    r.issueDate = v.date;
    r.payDate = v.date;
    r.payMethod = v.payMethod;
    r.payer = v.payer;
    r.address = v.address;
    r.remark = v.remark;
    r.amount = v.amount;
    r.tax = v.tax;
    r.issuer = v.drawer;
    r.householdId = QString::number(v.householdId);
    r.lines = data::receipts::StoredLines(lines);
    return r;
}

} // namespace

CollectionPosting EInvoiceSave(const OrderReceiptValues& v, const QString& code, const QString& number,
                               const QString& pdfLink, const QString& link, const QString& typeCode,
                               const std::vector<drafts::DraftLine>& lines, const data::receivables::AlreadyPaidReceivables& paid)
{
    CollectionPosting p;
    p.receipt = CollectionPosting::Receipt::EInvoice;
    // The invoice code doubles as the book number, so the posting and the invoice record must
    // carry the same code and number.
    p.bookNo = code;
    p.number = number;
    p.eInvoiceType = typeCode;
    data::receipts::EInvoiceReceipt& e = p.eInvoice;
    e.code = code;
    e.number = number;
    e.deptCode = v.deptCode;
    e.date = v.date;
    e.payer = v.payer;
    e.amount = v.amount;
    e.issuer = v.drawer;
    e.collector = v.payee;
    e.payMethod = v.payMethod;
    e.officeCode = v.estateCode;
    e.address = v.address;
    e.householdId = v.householdId;
    e.tax = v.tax;
    e.taxNumber = v.taxNumber;
    e.account = v.account;
    e.pdfLink = pdfLink;
    e.link = link;
    e.mobile = v.mobile;
    e.email = v.email;
    e.remark = v.remark;
    p.fill.lines = data::receipts::StoredLines(lines);
    p.alreadyPaid = paid;
    return p;
}

CollectionPosting PaperSave(const OrderReceiptValues& v, const QString& bookNo, const QString& number, qint64 receiptId,
                            const std::vector<drafts::DraftLine>& lines, const data::receivables::AlreadyPaidReceivables& paid)
{
    CollectionPosting p;
    p.receipt = CollectionPosting::Receipt::Stamped;
    p.bookNo = bookNo;
    p.number = number;
    // The row id points at the receipt already stamped, so the fill goes onto that row.
    p.stampedId = receiptId;
    p.printedBefore = true;   // stamped by the invoice screen: a failed posting voids it
    p.fill = fillOf(v, lines);
    p.alreadyPaid = paid;
    return p;
}

CollectionPosting NoPrintSave(const OrderReceiptValues& v, const QString& bookNo, const QString& number,
                              const std::vector<drafts::DraftLine>& lines, const data::receivables::AlreadyPaidReceivables& paid)
{
    CollectionPosting p;
    p.receipt = CollectionPosting::Receipt::Chosen;
    // The book list shows the number followed by the type name, as in "B12 收据"; only "B12" is the
    // book.
    p.bookNo = firstWord(bookNo);
    p.number = number;
    p.fill = fillOf(v, lines);
    p.alreadyPaid = paid;
    return p;
}

} // namespace online
