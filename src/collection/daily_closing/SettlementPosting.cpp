/*
 * Posts a settlement in one Transaction that is committed only after the household is marked
 * settled, so each earlier return or exception leaves it uncommitted. The steps run in a fixed
 * order: claim the receipt, check the rows, pay, add the voucher, stamp. Rows and classes are read
 * by the same index and must be equally long.
 */
#include "collection/daily_closing/SettlementPosting.h"

#include "data/receipts/ReceiptClaims.h"
#include "data/receivables/ReceivablePayment.h"
#include "data/receivables/SettledRows.h"
#include "data/register/HouseholdData.h"

#include <functional>

namespace {

// The function-local static starts empty and is shared by the whole process; returning a reference
// lets SetSettlementMarkHook replace it.
std::function<void(Db&)>& settlementMarkHook()
{
    static std::function<void(Db&)> hook;
    return hook;
}

SettlementOutcome settleInTransaction(Db& db, const SettlementPosting& p)
{
    namespace recv = data::receivables;
    Transaction transaction(db);

    // The receipt before the rows, in the front desk's order, so the two never wait for each other.
    std::optional<qint64> receiptId;
    // A hand-typed number claims nothing and leaves receiptId empty, which also skips saving the
    // receipt lines below.
    if (p.receiptApplies && p.bookReceipt) {
        receiptId = data::receipts::ClaimBlankReceipt(db, p.bookNo, p.number, p.receipt);
        if (!receiptId) return SettlementReceiptTaken{};
    }

    std::vector<recv::ReceivableState> listed;
    listed.reserve(p.rows.size());
    for (const SettlementRow& r : p.rows) listed.push_back(r.state);
    // All listed rows go in, whatever their class, because the check also reports rows that were
    // added since.
    recv::HouseholdRecheck recheck = recv::RecheckHouseholdRows(db, {p.householdId, true, std::nullopt}, listed);
    if (!recheck.clean()) return SettlementRowsChanged{std::move(recheck.changed), std::move(recheck.added)};

    // A receipt issued before payment would stand for a receivable deleted, or lose one collected.
    SettlementRowsOnReceipt onReceipt;
    for (size_t i = 0; i < p.rows.size(); ++i)
        if ((p.classes[i] == SettlementClass::Collect || p.classes[i] == SettlementClass::Delete)
            && !p.rows[i].state.invoiceNumber.isEmpty())
            onReceipt.rows.push_back(i);
    if (!onReceipt.rows.empty()) return onReceipt;

    if (receiptId) data::receipts::SaveReceiptLines(db, *receiptId, p.bookNo, p.number, p.receipt.lines);

    std::vector<recv::ReceivablePayment> payments;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        if (p.classes[i] != SettlementClass::Collect) continue;
        recv::ReceivablePayment pay;
        pay.id = p.rows[i].state.id;
        // A row stored without an amount is paid as zero.
        pay.amount = p.rows[i].state.amount.value_or(Money());
        pay.paidAt = p.collectedOn;
        pay.invoiceNumber = p.number;
        pay.receiptIntake = p.bookReceipt ? p.bookNo : kSettlementTypedIntake;
        pay.updated = p.today;
        pay.operatorCode = p.userId;
        pay.income = std::nullopt;
        payments.push_back(std::move(pay));
    }
    if (auto taken = recv::PayReceivables(db, payments); !taken.empty()) {
        // The re-check above holds the rows; a row still taken here was changed under it.
        SettlementRowsChanged changed;
        // Maps the returned ids back to their listed states, so the caller gets the same outcome
        // as from a failed re-check, with added left empty.
        for (qint64 id : taken)
            for (const recv::ReceivableState& s : listed)
                if (s.id == id) changed.changed.push_back(s);
        return changed;
    }

    SettlementPosted posted;
    // The voucher comes before the stamps because each refunded row's stamp takes its number,
    // which stays empty when no voucher applies.
    if (p.voucherApplies) posted.voucherNumber = data::vouchers::AddRefundVoucher(db, p.voucher).number;

    const recv::SettlementStampDates dates{p.settledOn, p.adjustedOn, p.today, p.userId};
    std::vector<recv::SettledRowStamp> stamps;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        const qint64 id = p.rows[i].state.id;
        switch (p.classes[i]) {
        case SettlementClass::Adjust: stamps.push_back(recv::AdjustedRowStamp(id, dates)); break;
        case SettlementClass::Refund: stamps.push_back(recv::RefundedRowStamp(id, dates, posted.voucherNumber)); break;
        case SettlementClass::Delete: stamps.push_back(recv::DeletedRowStamp(id)); break;
        // Collected rows were paid above and get no stamp: classes Collect, Refund, Adjust give
        // one payment and two stamps.
        default: break;
        }
    }
    recv::StampSettledRows(db, stamps);

    if (settlementMarkHook()) settlementMarkHook()(db);
    data::registry::MarkHouseholdSettled(db, p.householdId);
    transaction.commit();
    return posted;
}

} // namespace

SettlementOutcome PostSettlement(Db& db, const SettlementPosting& posting) { return settleInTransaction(db, posting); }

void SetSettlementMarkHook(std::function<void(Db&)> hook) { settlementMarkHook() = std::move(hook); }
