/*
 * Writes an exchange record as JSON text and reads it back, so that a new invoice the device
 * issued can be stored later from its request alone. StoreFoundExchangeInvoice passes negatives to
 * StoreFoundReversal. For a new invoice it rebuilds the record from the content, finds the old
 * receipt through the claim, checks that the totals meet, then stores the receipt and marks the
 * old one. The two writes belong together, so a false result has to be rolled back by the caller.
 */
#include "receipts/exchange/FoundNewReceipt.h"

#include "platform/Clock.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "receipts/exchange/FoundReversal.h"
#include "receipts/exchange/OldReceiptSearch.h"
#include "receipts/vat_device/DeviceRecovery.h"
#include "receipts/vat_device/StoreContent.h"

#include <QJsonArray>

namespace receipt_exchange {

namespace {

// Compared with the road of the found invoice; an invoice of another road is refused unless it is
// a negative.
const QString kFnrRoad = QStringLiteral("票据调换");

// The new receipts of the book and number stored for the old receipt, issued and not void.
Money fnrStoredFor(Db& db, const QString& oldBook, const QString& oldNumber)
{
    // COALESCE makes NULL and empty dates count alike: a receipt without an issue date is left
    // out, and one without a void date is kept.
    const QVariant sum = db.scalar(QStringLiteral("SELECT SUM(金额) FROM 票据 WHERE 被换票入库单编号 = ? AND 被换票票据编号 = ? "
                                                  "AND COALESCE(开票日期, '') <> '' AND COALESCE(作废日期, '') = ''"),
                                   {oldBook, oldNumber});
    // SUM over no rows gives NULL, the usual case when the found invoice is the first new receipt
    // for the old one; it has to count as zero.
    return AmountOrZero(sum, QStringLiteral("票据"), QStringLiteral("金额"));
}

} // namespace

// The keys must stay the same as those ExchangeRecordOfContent reads. Book, number and the printed
// flag are left out, because the store takes them from the invoice the device issued.
QString ExchangeRecordContent(const data::receipts::ExchangeReceiptRecord& r)
{
    const data::receipts::ExchangeReceiptFill& f = r.fill;
    QJsonArray lines;
    for (const data::receipts::ReceiptLine& l : r.lines) lines.append(vat_device::LineContent(l));
    const QJsonObject o{{"payer", f.payer},
                        {"address", f.address},
                        {"taxNumber", f.taxNumber},
                        {"account", f.account},
                        {"issueDate", f.issueDate.toString(Qt::ISODate)},
                        {"deptCode", f.deptCode},
                        {"payMethod", f.payMethod},
                        {"issuer", f.issuer},
                        {"householdId", f.householdId},
                        {"parkingRegId", f.parkingRegId},
                        {"parkingSpaceId", f.parkingSpaceId},
                        {"contractNo", f.contractNo},
                        {"officeCode", f.officeCode},
                        {"amount", MoneyContent(f.amount)},
                        {"tax", MoneyContent(f.tax)},
                        {"oldBook", r.oldBook},
                        {"oldNumber", r.oldNumber},
                        {"lines", lines}};
    return vat_device::ContentText(o);
}

// Gives nullopt when the text, the amount, the tax, the issue date or a line cannot be read. A
// missing text field is no error: it reads as empty, so a key renamed on one side alone would lose
// its value silently.
std::optional<data::receipts::ExchangeReceiptRecord> ExchangeRecordOfContent(const QString& content)
{
    const std::optional<QJsonObject> read = vat_device::ContentOfText(content);
    if (!read) return std::nullopt;
    const QJsonObject& o = *read;
    data::receipts::ExchangeReceiptRecord r;
    data::receipts::ExchangeReceiptFill& f = r.fill;
    f.payer = o.value("payer").toString();
    f.address = o.value("address").toString();
    f.taxNumber = o.value("taxNumber").toString();
    f.account = o.value("account").toString();
    f.issueDate = QDate::fromString(o.value("issueDate").toString(), Qt::ISODate);
    f.deptCode = o.value("deptCode").toString();
    f.payMethod = o.value("payMethod").toString();
    f.issuer = o.value("issuer").toString();
    f.householdId = o.value("householdId").toString();
    f.parkingRegId = o.value("parkingRegId").toString();
    f.parkingSpaceId = o.value("parkingSpaceId").toString();
    f.contractNo = o.value("contractNo").toString();
    f.officeCode = o.value("officeCode").toString();
    const std::optional<Money> amount = MoneyOfContent(o.value("amount"));
    const std::optional<Money> tax = MoneyOfContent(o.value("tax"));
    if (!amount || !tax || !f.issueDate.isValid()) return std::nullopt;
    f.amount = *amount;
    f.tax = *tax;
    r.oldBook = o.value("oldBook").toString();
    r.oldNumber = o.value("oldNumber").toString();
    for (const QJsonValue& v : o.value("lines").toArray()) {
        const std::optional<data::receipts::ReceiptLine> l = vat_device::LineOfContent(v.toObject());
        // One unreadable line rejects the whole record, since a receipt stored without it would no
        // longer add up to its amount.
        if (!l) return std::nullopt;
        r.lines.push_back(*l);
    }
    return r;
}

// The found amount must bring the new receipts exactly to the old total. With 500.00 shown for the
// old receipt and 300.00 already stored, a found invoice of 200.00 completes the exchange, while
// one of 100.00 returns false before anything is written.
bool StoreFoundExchangeInvoice(Db& db, const vat_device::UnstoredDeviceInvoice& found)
{
    // Tested before road and claim, because a reversal is matched by the code and number it
    // reverses and needs neither.
    if (found.negative()) return StoreFoundReversal(db, found);
    if (found.road != kFnrRoad || !found.claim) return false;
    std::optional<data::receipts::ExchangeReceiptRecord> record = ExchangeRecordOfContent(found.content);
    if (!record) return false;
    // The one receipt it replaces, as its claim names it.
    qint64 oldId = 0;
    for (const data::claims::ActObject& o : found.claim->objects)
        if (o.kind == data::claims::ObjectKind::Receipt) {
            // A second receipt in the claim leaves open which one is replaced, so it is refused.
            // This relies on 0 meaning that none has been met yet.
            if (oldId) return false;
            oldId = o.id;
        }
    const std::optional<LoadedOldReceipt> old = oldId ? LoadOldReceipt(db, oldId) : std::nullopt;
    // The claim and the request content must name the same old receipt; if they disagree, nothing
    // is stored.
    if (!old || old->book != record->oldBook || old->number != record->oldNumber) return false;
    // Stored only when it completes the exchange: the old receipt is then marked, as the confirmation does.
    if (fnrStoredFor(db, old->book, old->number) + record->fill.amount != OldLineAmountShown(old->total)) return false;
    // From here the record is complete: the content gave the fill and the lines, the device the
    // identity.
    record->book = found.bookNo;
    record->number = found.invoiceNumber;
    record->printed = true;
    if (!data::receipts::RecordExchangeReceipt(db, *record)) return false;
    // The mark carries either the book and number of the reversing invoice or, when the old
    // receipt has no reversal, today's date; the unused fields stay empty.
    const data::receipts::ExchangeMark mark = old->reversal ? data::receipts::ExchangeMark{old->reversal->book, old->reversal->number, {}}
                                                            : data::receipts::ExchangeMark{{}, {}, Today()};
    return data::receipts::MarkReceiptExchanged(db, old->id, mark);
}

} // namespace receipt_exchange
