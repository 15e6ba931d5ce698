// Receivables a scan payment holds. Claimed by a request whose fate is open: listed as such and
// not collected; once the request can no longer be in flight, a cashier who checked with the
// payer may release the claim. Paid by a scan order not yet posted (the window that took it was
// closed): posted under that payment, taken from its record, as after a scan in this window;
// without a record they are not collected. And the payer's scan payments that paid nothing: applied
// to their rows when these are still open and of their amount, then taken up as above; else told.
#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "data/payments/ScanPayments.h"
#include "data/payments/UnappliedScanApply.h"
#include "data/receivables/ScanOrderNumbers.h"
#include "data/receivables/ScanPayClaims.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/db/DbClock.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

namespace {

constexpr int kScanRemarkCol = 7;
constexpr VbColor kScanHeldTextColor = vbRgb(128, 128, 128);

QString scanOrderMark(const QString& orderNo, bool recorded)
{
    return recorded ? QStringLiteral("【已扫码支付 交易单号 %1】").arg(orderNo)
                    : QStringLiteral("【交易单号 %1 无扫码支付记录】").arg(orderNo);
}

} // namespace

void frm前台收款处理::markScanHeld(const std::vector<ListedReceivable>& rows)
{
    mScanHeld_.clear();
    // The list's statement tells which rows a scan holds; only claims need their holders read.
    std::vector<qint64> claimed;
    for (const ListedReceivable& o : rows)
        if (o.scanClaim) claimed.push_back(o.ZJ_ID);
    const auto claims = claimed.empty() ? QHash<qint64, data::claims::ActClaim>() : data::receivables::ScanPayClaimsOf(db(), claimed);
    for (int i = 0; i < int(rows.size()); ++i) {
        const ListedReceivable& o = rows[size_t(i)];
        QString mark;
        if (claims.contains(o.ZJ_ID)) mark = QStringLiteral("【%1】").arg(data::claims::ClaimText(claims.value(o.ZJ_ID)));
        else if (!o.scanOrder.isEmpty()) mark = scanOrderMark(o.scanOrder, o.scanOrderRecorded);
        else continue;
        const int r = i + 1;
        mScanHeld_.insert(o.ZJ_ID);
        MSFlexGrid1->setTextMatrix(r, kScanRemarkCol, mark + MSFlexGrid1->textMatrix(r, kScanRemarkCol));
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellForeColor(r, c, kScanHeldTextColor);
    }
}

bool frm前台收款处理::listedAsScanHeld(int row) const
{
    return holdsReceivable(row) && mScanHeld_.contains(ListedAt(row).receivable.ZJ_ID);
}

bool frm前台收款处理::refusedAsScanHeld(int row)
{
    namespace recv = data::receivables;
    namespace claims = data::claims;
    const qint64 id = ListedAt(row).receivable.ZJ_ID;
    if (const auto held = recv::ScanPayClaimsOf(db(), {id}); held.contains(id)) {
        const claims::ActClaim claim = held.value(id);
        const auto inFlight = [&](const claims::ActClaim& c) {
            MsgBox(QStringLiteral("该应收款正由%1占用，暂不能收款，请稍后再试").arg(claims::ClaimText(c)), vb::vbInformation,
                   QStringLiteral("系统提示"));
        };
        // Paid, its record failed: never released; recorded once mended, or refunded by a user.
        if (claim.carriesAnswer()) {
            MsgBox(claims::AnswerCarriedText(claim), vb::vbInformation, QStringLiteral("系统提示"));
            return true;
        }
        // Its request may still be charging the payer: nothing to ask before its deadline.
        if (claim.inFlight) {
            inFlight(claim);
            return true;
        }
        const QString ask = QStringLiteral("该应收款正由%1占用。\n请先与付款人核实是否已扣款。\n确认付款人未被扣款，释放该笔扫码支付？")
                                .arg(claims::ClaimText(claim));
        if (MsgBox(ask, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, QStringLiteral("系统提示")) == vb::vbYes) {
            switch (recv::ReleaseScanPayClaim(db(), claim.id, currentUser().gUserName)) {
            case claims::ReleaseOutcome::Released: break;
            case claims::ReleaseOutcome::InFlight:
                if (const auto again = claims::ClaimById(db(), claim.id)) inFlight(*again);
                break;
            case claims::ReleaseOutcome::NotOpen:
                MsgBox(QStringLiteral("该笔扫码支付已有结果，请重新选择"), vb::vbInformation, QStringLiteral("系统提示"));
                break;
            case claims::ReleaseOutcome::Answered:
                if (const auto again = claims::ClaimById(db(), claim.id)) MsgBox(claims::AnswerCarriedText(*again), vb::vbInformation, QStringLiteral("系统提示"));
                break;
            }
            ReloadPayer();
        }
        return true;
    }
    const QHash<qint64, QString> orders = recv::OpenScanOrdersOf(db(), {id});
    if (!orders.contains(id)) return false;
    const QString orderNo = orders.value(id);
    // Paid in this window already: the row is one of that payment's.
    if (mSession.scanPayment() && mSession.scanPayment()->orderNo == orderNo) return false;
    const auto recorded = data::payments::ScanPaymentOnRecordOf(db(), orderNo);
    if (!recorded) {
        MsgBox(QStringLiteral("该应收款带有交易单号 %1，但没有该笔扫码支付的记录，不能收款，请先核实").arg(orderNo), vb::vbInformation,
               QStringLiteral("系统提示"));
        return true;
    }
    resumeScanPayment(*recorded);
    return true;
}

void frm前台收款处理::resumeScanPayment(const data::payments::ScanPaymentOnRecord& payment)
{
    const ScanChannel channel = ScanChannelOf(payment.kind);
    int method = -1;
    for (int i = 0; i < Combo1->ListCount() && method < 0; ++i)
        if (ScanChannelOf(Combo1->List(i)) == channel) method = i;
    if (method < 0) {
        MsgBox(QStringLiteral("付款方式中没有%1支付方式，不能收取交易单号 %2 的应收款").arg(ScanChannelName(channel), payment.orderNo),
               vb::vbInformation, QStringLiteral("系统提示"));
        return;
    }
    // The payment pays its rows alone: the selection becomes exactly those of its order.
    for (const SelectedReceivable& s : mSession.selected()) toggleRow(s.row);
    mSession.takeScanPayment(ScanPaymentTaken{payment.orderNo, payment.received, channel, payment.otherLines});
    Combo1->setListIndex(method);
    const std::vector<qint64> paid = data::receivables::OpenReceivablesOfScanOrder(db(), payment.orderNo);
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (holdsReceivable(r) && std::find(paid.begin(), paid.end(), ListedAt(r).receivable.ZJ_ID) != paid.end()
            && !IsSelectedRow(r))
            toggleRow(r);
    posting_->TakeScanPaymentLines();
    posting_->ScanPaymentReady();
    MsgBox(QStringLiteral("该应收款已扫码支付，已选择该笔支付的应收款\n交易单号：%1\n实收金额：%2\n请按[收款确定]按钮，完成票据处理")
               .arg(payment.orderNo, payment.received.toString()),
           vb::vbInformation, QStringLiteral("系统提示"));
}

QString frm前台收款处理::applyUnappliedScanPayments(const QString& payerColumn, const std::vector<qint64>& payerIds)
{
    QString first;
    for (const data::payments::UnappliedScanPayment& u : data::payments::UnappliedScanPaymentsOf(db(), payerColumn, payerIds)) {
        bool applied = false;
        try {
            applied = data::payments::ApplyUnappliedScanPayment(db(), u.claimId, currentUser().gUserName).outcome
                      == data::payments::UnappliedScanApply::Applied;
        } catch (const std::exception&) {
            // Not applied now (the database busy or away): it stays listed and is told below.
        }
        if (applied && first.isEmpty()) first = u.payment.orderNo;
    }
    return first;
}

void frm前台收款处理::tellUnappliedScanPayments(const QString& payerColumn, const std::vector<qint64>& payerIds, const QString& appliedOrder)
{
    QStringList lines;
    for (const data::payments::UnappliedScanPayment& u : data::payments::UnappliedScanPaymentsOf(db(), payerColumn, payerIds)) {
        // Told once a window; the list of unapplied payments keeps them for the manager.
        if (mUnappliedTold_.contains(u.claimId)) continue;
        mUnappliedTold_.insert(u.claimId);
        lines << QStringLiteral("交易单号：%1  实收金额：%2  %3（工作站：%4，经办人：%5）")
                     .arg(u.payment.orderNo.isEmpty() ? QStringLiteral("（无）") : u.payment.orderNo, u.payment.received.toString(),
                          LocalTimeOf(u.at), u.workstation, u.cashier);
    }
    if (!lines.isEmpty())
        MsgBox(QStringLiteral("该付款人有未应用的扫码支付（款项已扣取，未记入任何应收款）：\n") + lines.join(u'\n')
               + QStringLiteral("\n请与付款人核实后处理（在扫码支付平台退款，或应用该笔支付），切勿重复收款"),
               vb::vbInformation, QStringLiteral("系统提示"));
    if (appliedOrder.isEmpty()) return;
    if (const auto recorded = data::payments::ScanPaymentOnRecordOf(db(), appliedOrder)) resumeScanPayment(*recorded);
}
