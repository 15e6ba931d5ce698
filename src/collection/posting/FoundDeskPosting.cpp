/*
 * Keeps a front-desk posting as JSON text and later turns that text back into a collection that
 * can be posted. DeskDeviceContent builds the text from the session while the invoice's book and
 * number are still unknown. StoreFoundDeskInvoice reads it again, compares its payments with the
 * claim's receivables, puts in the book and number of the invoice found, and hands the result to
 * PostCollection. The writing and reading functions share nothing but their key names, so a field
 * added or renamed in one must be changed in its partner too.
 */
#include "collection/posting/FoundDeskPosting.h"

#include "collection/posting/SessionPostings.h"
#include "receipts/vat_device/DeviceRecovery.h"
#include "receipts/vat_device/StoreContent.h"

#include <QJsonArray>
#include <algorithm>

using vat_device::TextContent;
using vat_device::TextOfContent;

namespace {

// A key that differs from the one fdpReceiptOf reads raises no error for texts and flags: they
// come back as an empty string or false. Only the amounts and the lines are checked on reading.
QJsonObject fdpReceipt(const data::receipts::IssuedReceipt& r)
{
    QJsonArray lines;
    for (const data::receipts::ReceiptLine& l : r.lines) lines.append(vat_device::LineContent(l));
    return {{"deptCode", r.deptCode},   {"officeCode", r.officeCode},
            {"taxNumber", r.taxNumber}, {"account", r.account},
            {"collector", r.collector}, {"collectorAsGiven", r.collectorAsGiven},
            {"issueDate", r.issueDate}, {"payDate", r.payDate},
            {"preIssued", r.preIssued}, {"payMethod", r.payMethod},
            {"payer", r.payer},         {"address", r.address},
            {"remark", r.remark},       {"amount", MoneyContent(r.amount)},
            {"tax", MoneyContent(r.tax)}, {"issuer", r.issuer},
            {"householdId", r.householdId}, {"parkingRegId", r.parkingRegId},
            {"parkingSpaceId", r.parkingSpaceId}, {"notPrinted", r.notPrinted},
            {"emptyTextsKept", r.emptyTextsKept}, {"lines", lines}};
}

std::optional<data::receipts::IssuedReceipt> fdpReceiptOf(const QJsonObject& o)
{
    data::receipts::IssuedReceipt r;
    r.deptCode = o.value("deptCode").toString();
    r.officeCode = o.value("officeCode").toString();
    r.taxNumber = o.value("taxNumber").toString();
    r.account = o.value("account").toString();
    r.collector = o.value("collector").toString();
    r.collectorAsGiven = o.value("collectorAsGiven").toBool();
    r.issueDate = o.value("issueDate").toString();
    r.payDate = o.value("payDate").toString();
    r.preIssued = o.value("preIssued").toBool();
    r.payMethod = o.value("payMethod").toString();
    r.payer = o.value("payer").toString();
    r.address = o.value("address").toString();
    r.remark = o.value("remark").toString();
    r.issuer = o.value("issuer").toString();
    r.householdId = o.value("householdId").toString();
    r.parkingRegId = o.value("parkingRegId").toString();
    r.parkingSpaceId = o.value("parkingSpaceId").toString();
    r.notPrinted = o.value("notPrinted").toBool();
    r.emptyTextsKept = o.value("emptyTextsKept").toBool();
    const std::optional<Money> amount = MoneyOfContent(o.value("amount"));
    const std::optional<Money> tax = MoneyOfContent(o.value("tax"));
    // An unreadable amount, tax or line refuses the whole receipt, so an invoice is never posted
    // with a zero figure or a line short.
    if (!amount || !tax) return std::nullopt;
    r.amount = *amount;
    r.tax = *tax;
    for (const QJsonValue& v : o.value("lines").toArray()) {
        const std::optional<data::receipts::ReceiptLine> l = vat_device::LineOfContent(v.toObject());
        if (!l) return std::nullopt;
        r.lines.push_back(*l);
    }
    return r;
}

// The id travels as text because a JSON number held as a double is exact only up to 2^53
// (9007199254740992), and a larger id could come back as another row's. `invoiceNumber` and
// `receiptIntake` are not written; StoreFoundDeskInvoice sets both.
QJsonObject fdpPayment(const data::receivables::ReceivablePayment& p)
{
    return {{"id", QString::number(p.id)},
            {"amount", MoneyContent(p.amount)},
            {"paidAt", TextContent(p.paidAt)},
            {"paymentMethod", TextContent(p.paymentMethod)},
            {"payee", TextContent(p.payee)},
            {"updated", p.updated},
            {"income", MoneyContent(p.income)},
            {"operatorCode", TextContent(p.operatorCode)},
            {"payeeId", TextContent(p.payeeId)},
            {"newAmount", MoneyContent(p.newAmount)},
            {"scanOrder", p.scanOrder}};
}

std::optional<data::receivables::ReceivablePayment> fdpPaymentOf(const QJsonObject& o)
{
    data::receivables::ReceivablePayment p;
    bool ok = false;
    p.id = o.value("id").toString().toLongLong(&ok);
    const std::optional<Money> amount = MoneyOfContent(o.value("amount"));
    // A missing id reads as an empty string, for which toLongLong reports failure, so it is
    // refused here instead of becoming id 0.
    if (!ok || !amount) return std::nullopt;
    p.amount = *amount;
    p.paidAt = TextOfContent(o.value("paidAt"));
    p.paymentMethod = TextOfContent(o.value("paymentMethod"));
    p.payee = TextOfContent(o.value("payee"));
    p.updated = o.value("updated").toString();
    // Income and the new amount may be absent: nullopt is kept as it is, unlike the amount above,
    // which the payment cannot do without.
    p.income = MoneyOfContent(o.value("income"));
    p.operatorCode = TextOfContent(o.value("operatorCode"));
    p.payeeId = TextOfContent(o.value("payeeId"));
    p.newAmount = MoneyOfContent(o.value("newAmount"));
    p.scanOrder = o.value("scanOrder").toString();
    return p;
}

} // namespace

// Only `fill` and `payments` go into the text. The other members of the posting, such as its
// receipt kind and its book and number, have to be set again after reading.
QString DeskPostingContent(const CollectionPosting& posting)
{
    QJsonArray payments;
    for (const data::receivables::ReceivablePayment& p : posting.payments) payments.append(fdpPayment(p));
    return vat_device::ContentText({{"receipt", fdpReceipt(posting.fill)}, {"payments", payments}});
}

std::optional<CollectionPosting> DeskPostingOfContent(const QString& content)
{
    const std::optional<QJsonObject> o = vat_device::ContentOfText(content);
    if (!o) return std::nullopt;
    const std::optional<data::receipts::IssuedReceipt> fill = fdpReceiptOf(o->value("receipt").toObject());
    if (!fill) return std::nullopt;
    CollectionPosting posting;
    // Book makes PostCollection claim the blank receipt of that book and number and fill it. Both
    // are still empty in the posting returned, so the caller must set them before it posts.
    posting.receipt = CollectionPosting::Receipt::Book;
    posting.fill = *fill;
    for (const QJsonValue& v : o->value("payments").toArray()) {
        const std::optional<data::receivables::ReceivablePayment> p = fdpPaymentOf(v.toObject());
        if (!p) return std::nullopt;
        posting.payments.push_back(*p);
    }
    return posting;
}

QString DeskDeviceContent(const DeskSession& session)
{
    std::vector<data::receivables::ReceivablePayment> payments;
    // An other-items receipt is written with an empty payments list, which StoreFoundDeskInvoice
    // later accepts only if the claim holds no receivables either.
    if (!session.otherItemsReceipt()) {
        // The invoice's book and number are the device's answer: the recovery's store writes them.
        SharedLines shared = PaymentsOverLines(session, std::pair{QString(), QString()}, DeskPostingStampNow());
        if (shared.outcome != LineSharing::Shared) return {};
        payments = std::move(shared.payments);
    }
    return DeskPostingContent(PrintedReceiptPostingOfSession(session, PrintedReceipt{}, std::move(payments)));
}

bool StoreFoundDeskInvoice(Db& db, const vat_device::UnstoredDeviceInvoice& found)
{
    // Another road's content may have a different shape, so the road is checked before anything is
    // parsed.
    if (found.road != kDeskDeviceRoad || found.negative()) return false;
    std::optional<CollectionPosting> posting = DeskPostingOfContent(found.content);
    if (!posting) return false;
    // For the receivables its claim holds, and for no other.
    if (!found.claim) return false;
    std::vector<qint64> claimed, paid;
    for (const data::claims::ActObject& o : found.claim->objects)
        if (o.kind == data::claims::ObjectKind::Receivable) claimed.push_back(o.id);
    for (const data::receivables::ReceivablePayment& p : posting->payments) paid.push_back(p.id);
    std::sort(claimed.begin(), claimed.end());
    std::sort(paid.begin(), paid.end());
    // Sorting makes the order irrelevant while the count still matters: claimed 7, 9 matches paid
    // 9, 7, but not 7 alone or 7, 9, 9. A mismatch would pay a receivable the claim does not hold,
    // or leave a held one unpaid.
    if (claimed != paid) return false;
    posting->bookNo = found.bookNo;
    posting->number = found.invoiceNumber;
    // Each payment must point to the same book and number as the posting itself, since these
    // columns tie the receivable to its receipt.
    for (data::receivables::ReceivablePayment& p : posting->payments) {
        p.invoiceNumber = found.invoiceNumber;
        p.receiptIntake = found.bookNo;
    }
    // Receivables or a receipt taken meanwhile come back as values and give false; a database
    // error other than a unique violation still throws to the caller.
    return std::holds_alternative<Posted>(PostCollection(db, *posting));
}
