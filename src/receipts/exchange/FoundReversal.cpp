/*
 * Builds the record of a negative invoice from the receipt it reverses, and uses it to store a
 * reversal the device issued. The reversed code and number lead to the book, the book and number
 * to the receipt's ID, and the ID to the loaded receipt. Its totals must be the exact opposite of
 * the device's before RecordNegativeInvoice is called.
 */
#include "receipts/exchange/FoundReversal.h"

#include "platform/db/Db.h"
#include "receipts/exchange/IssuingReceipt.h"
#include "data/invoices/RequestSerialData.h"
#include "receipts/vat_device/DeviceRecovery.h"
#include "shell/Globals.h"

namespace receipt_exchange {

// Expects lines that are already negated, as NegativeLinesOf gives them. Payer, address, account
// and tax number in the fill are overwritten from the old receipt; its other fields are kept.
data::receipts::NegativeInvoiceRecord NegativeRecordOf(const LoadedOldReceipt& old, const data::receipts::ExchangeReceiptFill& fill,
                                                       const std::vector<InvoiceLine>& lines, const QString& book,
                                                       const QString& number, bool printed)
{
    data::receipts::NegativeInvoiceRecord n;
    n.reversedId = old.id;
    n.reversedBook = old.book;
    n.reversedNumber = old.number;
    n.book = book;
    n.number = number;
    n.printed = printed;
    n.fill = fill;
    n.fill.payer = old.payer;
    n.fill.address = old.address;
    n.fill.account = old.account;
    n.fill.taxNumber = old.taxNumber;
    for (const InvoiceLine& l : lines) {
        n.lines.push_back(ReceiptLineOf(l));
        // Added to what the fill already holds, so the caller must pass amount and tax as zero.
        // Lines of -60.00 and -40.00 then give -100.00.
        n.fill.amount += l.金额.value_or(Money());
        n.fill.tax += l.税额;
    }
    return n;
}

bool StoreFoundReversal(Db& db, const vat_device::UnstoredDeviceInvoice& found)
{
    if (!found.negative() || found.reversedCode.isEmpty() || found.reversedNumber.isEmpty()) return false;
    // The device knows the invoice by its code, while 票据 is keyed by book, so the code has to be
    // translated first.
    const std::optional<QString> book = data::invoices::IssuedInvoiceBook(db, found.reversedCode, found.reversedNumber);
    if (!book) return false;
    const QVariant id = db.scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {*book, found.reversedNumber});
    if (!id.isValid() || id.isNull()) return false;
    const std::optional<LoadedOldReceipt> old = LoadOldReceipt(db, id.toLongLong());
    // Matched only when the device reversed exactly that receipt's totals.
    if (!old || found.totalAmount != -old->income() || found.totalTax != -old->tax.value_or(Money())) return false;
    data::receipts::ExchangeReceiptFill fill;
    const QDateTime accepted = QDateTime::fromString(found.acceptedAt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A text whose time part does not fit the pattern still gives its day through its first ten
    // characters.
    fill.issueDate = accepted.isValid() ? accepted.date() : QDate::fromString(found.acceptedAt.left(10), Qt::ISODate);
    fill.deptCode = found.deptCode;
    fill.payMethod = old->payMethod;
    fill.issuer = currentUser().gUserName;
    fill.householdId = old->householdId;
    fill.parkingRegId = old->parkingRegId;
    fill.parkingSpaceId = old->parkingSpaceId;
    fill.officeCode = old->officeCode;
    fill.contractNo = old->contractNo;
    const data::receipts::NegativeResult stored = data::receipts::RecordNegativeInvoice(
        db, NegativeRecordOf(*old, fill, NegativeLinesOf(old->lines), found.bookNo, found.invoiceNumber, true));
    // A number already taken is the one status reported as failure.
    return stored.status != data::receipts::NegativeStatus::NumberTaken;
}

} // namespace receipt_exchange
