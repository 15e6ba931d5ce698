/*
 * Applies a recorded but unused scan payment to the receivables of its claim when a user asks for
 * it, and words the refusal when that cannot be done. The checks run under the claim's lock in one
 * transaction, from the claim's state through its order number and rows to the amount. Only after
 * they pass is the order number written and the claim marked applied, and the single commit covers
 * both. Each refusal returns before that commit, with the figures gathered so far for
 * UnappliedScanRefusal to quote.
 */
#include "data/payments/UnappliedScanApply.h"

#include "data/claims/Lifecycle.h"
#include "data/claims/OutsideActs.h"
#include "data/payments/ScanPayments.h"
#include "data/receivables/ScanOrderNumbers.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace data::payments {

namespace claims = data::claims;

UnappliedScanApplied ApplyUnappliedScanPayment(Db& db, qint64 claimId, const QString& by)
{
    Transaction transaction(db);
    // Locked before it is read, so of two users applying the same payment the second sees the
    // state the first one left.
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {claimId});
    const std::optional<claims::ActClaim> claim = claims::ClaimById(db, claimId);
    UnappliedScanApplied out;
    if (!claim || claim->kind != claims::ActKind::ScanPay || claim->state != claims::ActState::Unapplied) {
        out.outcome = UnappliedScanApply::NotUnapplied;
        return out;
    }
    // Filled before the further checks because the refusal texts quote them. Absent amounts become
    // zero here for display; the fit below tests claim->amountSent itself.
    out.orderNo = claim->answerNumber;
    out.amount = claim->answerAmount.value_or(Money());
    out.sent = claim->amountSent.value_or(Money());
    if (claim->inFlight) {
        out.outcome = UnappliedScanApply::InFlight;
        return out;
    }
    if (out.orderNo.isEmpty()) {
        out.outcome = UnappliedScanApply::NoOrderNumber;
        return out;
    }
    std::vector<qint64> ids;
    // Amounts as they stood when the request was made; a receivable claimed without one gets no
    // entry, which the fallback below relies on.
    QHash<qint64, Money> claimedAt;
    for (const claims::ActObject& o : claim->objects)
        if (o.kind == claims::ObjectKind::Receivable) {
            ids.push_back(o.id);
            if (o.amount) claimedAt.insert(o.id, *o.amount);
        }
    // Rows that carry the order, open or posted, were paid by it under another claim: one order
    // is used once.
    for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE 交易订单号 = ? ORDER BY ZJ_ID"), {out.orderNo}))
        out.taken.push_back(r.toLongLong("ZJ_ID"));
    if (!out.taken.empty()) {
        out.outcome = UnappliedScanApply::Taken;
        return out;
    }
    // Current amounts, where a Null ZJ_JE counts as zero. An id without an entry afterwards has no
    // row in WYZJ any more.
    QHash<qint64, Money> amounts;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (%1)").arg(idList), bound))
            amounts.insert(r.toLongLong("ZJ_ID"), OptionalAmount(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")).value_or(Money()));
    });
    std::vector<data::receivables::HeldReceivable> held;
    // Goes through every id before refusing, so `taken` names each missing receivable and not just
    // the first.
    for (const qint64 id : ids) {
        if (!amounts.contains(id)) out.taken.push_back(id);
        // A receivable claimed before amounts were kept is taken at its amount now.
        held.push_back({id, claimedAt.value(id, amounts.value(id))});
        // Adds today's amounts, not the claimed ones. A row claimed at 100.00 and now 80.00 adds
        // 80.00 here but is held at 100.00.
        out.rowsTotal += amounts.value(id);
    }
    if (!out.taken.empty()) {
        out.outcome = UnappliedScanApply::Taken;
        return out;
    }
    // The receipt's total was sent, its other lines and rounding included: the payment pays it
    // when it took exactly that.
    if (ids.empty() || !claim->amountSent
        || ScanPaymentFitOf(out.orderNo, out.amount, *claim->amountSent, out.rowsTotal).use != ScanPaymentUse::Applied) {
        out.outcome = UnappliedScanApply::OtherAmount;
        return out;
    }
    // Locked and read again as a posting does: each still open, of the amount it was claimed at, free.
    if (out.taken = data::receivables::SetScanOrderNumber(db, held, out.orderNo); !out.taken.empty()) {
        out.outcome = UnappliedScanApply::Taken;
        return out;
    }
    // The claim's own answer is handed back to it. If Apply declines, the function leaves before
    // the commit, so the order numbers just written are not committed without their claim.
    if (!claims::Apply(db, claimId, {claim->answerNumber, claim->answerAmount, QString(), claim->answerRecordId, QString()}, by)) {
        out.outcome = UnappliedScanApply::NotUnapplied;
        return out;
    }
    transaction.commit();
    return out;
}

// Gives an empty string for Applied. Only outcomes that can no longer succeed carry the refund
// advice; an in-flight payment asks the user to try again.
QString UnappliedScanRefusal(const UnappliedScanApplied& a)
{
    const QString payment = QStringLiteral("交易单号 %1（实收金额 %2）").arg(a.orderNo.isEmpty() ? QStringLiteral("（无）") : a.orderNo,
                                                                    a.amount.toString());
    const QString refund = QStringLiteral("，不能应用，请在扫码支付平台退款后登记");
    switch (a.outcome) {
    case UnappliedScanApply::Applied: break;
    case UnappliedScanApply::NotUnapplied: return QStringLiteral("该笔扫码支付已由他人处理。");
    case UnappliedScanApply::InFlight: return QStringLiteral("扫码支付%1正由收款窗口入账，请稍后再试。").arg(payment);
    case UnappliedScanApply::NoOrderNumber: return QStringLiteral("扫码支付%1没有交易单号").arg(payment) + refund + u'。';
    case UnappliedScanApply::OtherAmount:
        // The three values are passed in one arg call, so a percent sign with a digit inside the
        // order number is not taken for a placeholder.
        return QStringLiteral("扫码支付%1与发送金额 %2 不符（所付应收款现合计 %3）").arg(payment, a.sent.toString(), a.rowsTotal.toString()) + refund
               + u'。';
    case UnappliedScanApply::Taken: return QStringLiteral("扫码支付%1所付应收款已收款、已更改或已被占用").arg(payment) + refund + u'。';
    }
    return QString();
}

} // namespace data::payments
