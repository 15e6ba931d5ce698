/*
 * Translates a desk session into the records that get posted, without showing anything or writing
 * to the database. PaymentsOverLines or PaymentsWithoutRecord produces the payments, and one of
 * the posting builders then combines them with the receipt head from ReceiptOfSession and the
 * draft's stored lines. An electronic invoice takes two steps: its posting is built first and gets
 * its numbers from CompleteEInvoicePosting once the invoice is accepted. The session is only read;
 * callers pass in the stamp and the print result.
 */
#include "collection/posting/SessionPostings.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "collection/posting/PrintedReceipt.h"
#include "shell/CurrentUser.h"

#include <QDateTime>
#include <QHash>

namespace {

using data::receivables::ReceivablePayment;

// The collection date with its time part, as the receivables keep it.
QString spPaidAt(const DeskSession& session)
{
    // The session holds a date only, so the time part is midnight: 5 March 2024 becomes
    // "2024-03-05 00:00:00".
    return QDateTime(session.collectionDate(), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString spDay(QDate date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Undoes the id-to-text step of ReceiptOfSession; empty text means no id, not id 0.
std::optional<qint64> spId(const QString& id)
{
    if (id.isEmpty()) return std::nullopt;
    return id.toLongLong();
}

const QString kDepositRemark = QStringLiteral("押金收款");

} // namespace

// The rounding difference goes to the last share, which keeps the sum equal to a two-decimal
// amount: 10.00 over 3 gives 3.33, 3.33, 3.34. The count must be at least 1.
std::vector<Money> ShareAmount(Money amount, int count)
{
    const Money base = amount.dividedBy(count, 2, Rounding::HalfAwayFromZero);
    const Money rest = (amount - base * count).round(2, Rounding::HalfAwayFromZero);
    std::vector<Money> shares(size_t(count), base);
    shares.back() = (base + rest).round(2, Rounding::HalfAwayFromZero);
    return shares;
}

// Returns a 1-based line number so that 0 can mean no match; callers subtract 1 to index the
// lines. The first line with the same item and unit price wins.
int LineOfReceivable(const DeskSession& session, const QString& itemText, Money amount)
{
    const auto& lines = session.draft().lines;
    for (int k = 1; k <= int(lines.size()); ++k)
        if (lines[size_t(k - 1)].item == itemText && drafts::FigureMoney(lines[size_t(k - 1)].unitPrice) == amount) return k;
    return 0;
}

// Take the stamp once per posting and pass it on, so that its payments carry the same payee and
// update time.
DeskPostingStamp DeskPostingStampNow()
{
    return {currentUser().gUserName.trimmed(), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
}

// Works in two passes: first every selected receivable is assigned to a line, then each line's net
// amount is split over its receivables. The split needs the final number of receivables per line,
// so the passes cannot be merged. On either failure the outcome names the reason and payments stay
// empty, since they are moved into the result only at the end; the returned lines may then be half
// filled and should not be used.
SharedLines PaymentsOverLines(const DeskSession& session, const std::optional<std::pair<QString, QString>>& printed,
                              const DeskPostingStamp& stamp)
{
    SharedLines out;
    out.lines = session.draft().lines;
    auto& lines = out.lines;
    // The lines are a copy of the draft's; ids and shares left from before would otherwise be
    // counted again in the split.
    for (auto& line : lines) {
        line.receivableIds.clear();
        line.shares.clear();
    }
    QHash<qint64, Money> amounts;
    for (const SelectedReceivable& s : session.selected()) {
        // The lookup runs on the session's draft, but its number fits the copy too, because the
        // copy keeps the draft's order.
        const int k = LineOfReceivable(session, s.itemText, s.amount);
        if (k == 0) {
            out.outcome = LineSharing::NoLineForReceivable;
            return out;
        }
        lines[size_t(k - 1)].receivableIds.push_back(s.ZJ_ID);
        amounts.insert(s.ZJ_ID, s.amount);
    }
    const data::receipts::ReceiptDraft& draft = session.draft();
    const bool preIssued = session.options().preIssued;
    const QString paidAt = spPaidAt(session);
    std::vector<ReceivablePayment> payments;
    for (auto& line : lines) {
        // Lines not made from receivables have nothing to settle and are passed over.
        if (!line.fromReceivables) continue;
        if (line.receivableIds.empty()) {
            out.outcome = LineSharing::LineWithoutReceivable;
            return out;
        }
        // A net amount of 100.00 with two receivables gives each an income of 50.00, while
        // p.amount stays the receivable's own amount. A missing net amount is shared as zero.
        line.shares = ShareAmount(line.netAmount.value_or(Money()), int(line.receivableIds.size()));
        for (size_t i = 0; i < line.receivableIds.size(); ++i) {
            ReceivablePayment p;
            p.id = line.receivableIds[i];
            p.amount = amounts.value(p.id);
            // Pre-issued means not yet collected: the method is blank, and date and payee are not
            // filled.
            if (preIssued) {
                p.paymentMethod = QString();
            } else {
                p.paidAt = paidAt;
                p.paymentMethod = draft.payMethod;
                p.payee = stamp.payee;
            }
            // A receipt just printed takes precedence over the draft's book, as its numbers are
            // the ones really used. The pair holds the book first and the number second. With
            // neither, the payment carries no receipt reference.
            if (printed) {
                p.invoiceNumber = printed->second;
                p.receiptIntake = printed->first;
            } else if (!draft.bookNo.isEmpty()) {
                p.invoiceNumber = draft.number;
                p.receiptIntake = draft.bookNo;
            }
            p.updated = stamp.updated;
            p.income = line.shares[i];
            p.scanOrder = session.scanOrderPosted();
            payments.push_back(std::move(p));
        }
    }
    out.payments = std::move(payments);
    return out;
}

// Takes one payment per selected receivable with no line matching, so income and receipt reference
// are left unfilled.
std::vector<ReceivablePayment> PaymentsWithoutRecord(const DeskSession& session, const DeskPostingStamp& stamp)
{
    const QString paidAt = spPaidAt(session);
    std::vector<ReceivablePayment> payments;
    for (const SelectedReceivable& s : session.selected()) {
        ReceivablePayment p;
        p.id = s.ZJ_ID;
        p.amount = s.amount;
        p.paidAt = paidAt;
        p.paymentMethod = session.options().preIssued ? QString() : session.draft().payMethod;
        p.payee = stamp.payee;
        p.updated = stamp.updated;
        p.scanOrder = session.scanOrderPosted();
        payments.push_back(std::move(p));
    }
    return payments;
}

// The stamp passed here is empty, so payee and update time are blank in these payments; a receipt
// for other items contributes no payments at all.
data::receipts::RowsAsPosted RowsAsPostedOfSession(const DeskSession& session)
{
    CollectionPosting whole;
    if (!session.otherItemsReceipt()) whole.payments = PaymentsWithoutRecord(session, {});
    return RowsAsPostedOf(whole);
}

// A stored household id of 0 counts as no household.
std::optional<qint64> ShownHouseholdOf(const DeskSession& session)
{
    const auto id = session.chosen().householdId;
    return id && *id != 0 ? id : std::nullopt;
}

// Fills the head that the paper, printed, electronic and other-items postings have in common;
// lines and print flags are left to the caller. At most one of the household, parking registration
// and parking space ids is set, and none when the payer is not to be recorded.
data::receipts::IssuedReceipt ReceiptOfSession(const DeskSession& session)
{
    data::receipts::IssuedReceipt r;
    r.deptCode = session.department();
    if (session.office().chosen) r.officeCode = session.office().code;
    if (session.options().recordPayer) {
        if (session.recordedPayer() == DeskRecordedPayer::Household) {
            if (const auto household = ShownHouseholdOf(session)) r.householdId = QString::number(*household);
        } else if (session.recordedPayer() == DeskRecordedPayer::Parking) {
            // The conditional picks the field to assign: a DJ_ID payer goes to parkingRegId, any
            // other column to parkingSpaceId.
            if (const auto& payer = session.chosen().parking)
                (payer->column == PayerColumn::DJ_ID ? r.parkingRegId : r.parkingSpaceId) = QString::number(payer->id);
        }
    }
    const data::receipts::ReceiptDraft& draft = session.draft();
    const DeskReceiptPayer& payer = session.payer();
    r.issueDate = spDay(session.issueDate());
    r.payer = draft.payer;
    r.taxNumber = payer.taxNumber;
    r.address = payer.address;
    r.account = payer.account;
    r.remark = payer.remark;
    r.issuer = payer.issuer;
    r.collector = payer.collector;
    r.amount = draft.amount();
    r.tax = draft.tax();
    r.preIssued = session.options().preIssued;
    r.payDate = spDay(session.collectionDate());
    r.payMethod = draft.payMethod;
    return r;
}

// Book and number remain empty here and must be supplied by CompleteEInvoicePosting. The invoice
// date is the caller's issuedOn, not the session's issue date.
CollectionPosting EInvoicePostingOfSession(const DeskSession& session, std::vector<ReceivablePayment> payments, QDate issuedOn)
{
    const bool forReceivables = !session.otherItemsReceipt();
    CollectionPosting p;
    p.receipt = CollectionPosting::Receipt::EInvoice;
    p.payments = std::move(payments);
    p.eInvoiceType = session.eInvoiceTypeCode();
    const data::receipts::IssuedReceipt panel = ReceiptOfSession(session);
    data::receipts::EInvoiceReceipt& r = p.eInvoice;
    r.deptCode = panel.deptCode;
    r.date = spDay(issuedOn);
    r.payer = panel.payer;
    r.amount = panel.amount;
    r.issuer = panel.issuer;
    r.collector = session.payer().collector;
    r.payMethod = panel.payMethod;
    r.officeCode = panel.officeCode;
    r.address = panel.address;
    r.parkingRegId = spId(panel.parkingRegId);
    r.householdId = spId(panel.householdId);
    r.parkingSpaceId = spId(panel.parkingSpaceId);
    r.tax = panel.tax;
    r.taxNumber = panel.taxNumber;
    r.account = panel.account;
    r.mobile = session.payer().mobile;
    r.email = session.payer().email;
    p.fill.lines = session.draft().storedLines();
    for (auto& line : p.fill.lines) {
        // An invoice line's figures are numbers: an empty cell is 0.
        for (auto* figure : {&line.数量, &line.单价, &line.金额})
            if (!*figure) *figure = Money();
        // Marks lines of an other-items receipt, which settle no receivable.
        if (!forReceivables) line.非日常 = 1;
    }
    return p;
}

// Overwrites the receipt reference of every payment too, so that receivables and invoice point to
// the same code and number.
void CompleteEInvoicePosting(CollectionPosting& posting, const einvoice::EInvoiceAccepted& invoice)
{
    posting.bookNo = posting.eInvoice.code = invoice.code;
    posting.number = posting.eInvoice.number = invoice.number;
    posting.eInvoice.pdfLink = invoice.pdfLink;
    posting.eInvoice.link = invoice.link;
    for (auto& payment : posting.payments) {
        payment.invoiceNumber = invoice.number;
        payment.receiptIntake = invoice.code;
    }
}

// Posts a book receipt with no payments; instead, each line whose item code is in depositItems
// creates a deposit receivable. The shared values are collected once in a pattern and copied for
// each such line.
CollectionPosting OtherItemsPostingOfSession(const DeskSession& session, const QSet<QString>& depositItems)
{
    namespace recv = data::receivables;
    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Book;
    posting.bookNo = session.draft().bookNo;
    posting.number = session.draft().number;
    posting.fill = ReceiptOfSession(session);
    posting.fill.lines = session.draft().storedLines();

    recv::DepositReceivable pattern;
    if (session.options().recordPayer && session.recordedPayer() == DeskRecordedPayer::Household)
        pattern.householdId = ShownHouseholdOf(session);
    pattern.month = session.collectionDate().toString(QStringLiteral("yyyyMM"));
    if (session.options().householdPayer) pattern.nature = session.chosen().natureCode;
    // The department-wide entry carries no office code: such a deposit belongs to no office.
    if (session.office().chosen) pattern.office = session.office().code;
    // For a pre-issued receipt the deposit keeps its method, date and payee unset, as no money has
    // come in yet.
    if (!session.options().preIssued) {
        pattern.paymentMethod = session.draft().payMethod;
        pattern.paidOn = spDay(session.collectionDate());
        pattern.payee = session.payer().collector;
    }
    for (auto& line : posting.fill.lines) {
        if (!depositItems.contains(line.收费项目代号)) continue;
        // A deposit line is tied to a receivable after all, so its mark is cleared.
        line.非日常 = 0;
        recv::DepositReceivable deposit = pattern;
        deposit.amount = line.不含税金额;
        deposit.item = line.收费项目代号;
        posting.deposits.push_back(std::move(deposit));
    }
    // Added once however many deposit lines there are: an empty remark becomes "押金收款", and "A"
    // becomes "【A】押金收款".
    if (!posting.deposits.empty())
        posting.fill.remark = posting.fill.remark.isEmpty()
                                  ? kDepositRemark
                                  : QStringLiteral("【") + posting.fill.remark + QStringLiteral("】") + kDepositRemark;
    return posting;
}

// A custom format with its own numbers posts under the format's code and department and leaves the
// number unset; other kinds use the book and number of the draft.
CollectionPosting PaperReceiptPostingOfSession(const DeskSession& session, std::vector<ReceivablePayment> payments)
{
    CollectionPosting posting;
    if (session.receiptType().kind == ReceiptKind::CustomOwnNumbers) {
        posting.receipt = CollectionPosting::Receipt::Custom;
        posting.bookNo = session.receiptType().code;
        posting.deptCode = session.department();
    } else {
        posting.receipt = CollectionPosting::Receipt::Book;
        posting.bookNo = session.draft().bookNo;
        posting.number = session.draft().number;
    }
    posting.payments = std::move(payments);
    posting.fill = ReceiptOfSession(session);
    posting.fill.notPrinted = true;
    posting.fill.lines = session.draft().storedLines();
    return posting;
}

// Book and number come from the print result, not from the draft. The claim ids are carried along
// so the posting still refers to the export or device claim behind the receipt.
CollectionPosting PrintedReceiptPostingOfSession(const DeskSession& session, const PrintedReceipt& printed,
                                                 std::vector<ReceivablePayment> payments)
{
    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Book;
    posting.bookNo = printed.bookNo;
    posting.number = printed.number;
    posting.fill = ReceiptOfSession(session);
    posting.fill.collectorAsGiven = true;   // the collector chosen as it stands, an empty one too
    posting.fill.lines = session.draft().storedLines();
    posting.exportClaimId = printed.exportClaimId;
    posting.deviceClaimId = printed.deviceClaimId;
    posting.payments = std::move(payments);
    return posting;
}

// Takes at most count numbers and stops early when the book runs short: a count of 5 with 3 free
// numbers writes off 3, so callers needing the full count must compare. The tax is stored as
// given.
data::receipts::FixedValueWriteOff FixedValueWriteOffOfSession(const DeskSession& session, const ChargeItemSetting& item,
                                                               qint64 count, Money tax)
{
    data::receipts::FixedValueWriteOff w;
    if (session.options().recordPayer) {
        const bool household = session.options().householdPayer;
        const DeskShownPayer& shown = session.shown();
        // The payer text is address, blank, name, taken from the household or the lessee as the
        // options say; the recorded ids below follow recordedPayer instead.
        w.payer = (household ? shown.householdAddress : shown.lesseeAddress) + QStringLiteral(" ")
                + (household ? shown.householdName : shown.lesseeName);
        if (session.recordedPayer() == DeskRecordedPayer::Household) {
            w.householdId = session.chosen().householdId;
        } else if (session.recordedPayer() == DeskRecordedPayer::Parking) {
            if (const auto& payer = session.chosen().parking)
                (payer->column == PayerColumn::DJ_ID ? w.parkingRegId : w.parkingSpaceId) = payer->id;
        }
    } else {
        w.payer = session.draft().payer;
    }
    const DeskFixedValueChoice& choice = session.fixedValue();
    // Without a chosen book the face value is 0, whatever the choice still holds.
    const int face = choice.bookChosen ? choice.faceValue : 0;
    w.bookNo = choice.bookNo;
    // Always the book's first blank numbers, whichever is selected.
    for (qint64 i = 0; i < count && i < choice.freeNumbers.size(); ++i) w.numbers << choice.freeNumbers[int(i)];
    w.item = item.XM;
    w.itemCode = item.DH;
    w.summary = choice.summary;
    w.account = item.对应科目;
    w.taxAccount = item.应税科目;
    w.rate = receipt_lines::TaxRateOfPercent(item.税率);
    w.faceValue = Money::fromInteger(face);
    w.tax = tax;
    w.deptCode = session.department();
    if (session.office().chosen) w.officeCode = session.office().code;
    w.issueDate = spDay(session.issueDate());
    w.payDate = spDay(session.collectionDate());
    w.issuer = session.payer().issuer;
    w.collector = session.payer().collector;
    // Fixed-value receipts have their own payment method, separate from the draft's.
    w.payMethod = choice.payMethod;
    return w;
}
