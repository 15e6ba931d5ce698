#include "collection/posting/ReceiptPosting.h"
#include "data/reference/SystemSettings.h"
#include "platform/FlexGrid.h"

#include "data/claims/ActDriver.h"
#include "data/claims/OutsideActs.h"
#include "data/payments/ScanPayments.h"
#include "data/receivables/ScanOrderNumbers.h"
#include "data/receivables/ScanPayClaims.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "collection/drafts/DraftLines.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QFileInfo>
#include <chrono>
#include <algorithm>

namespace {

const char* const kScanPayUnknown = "支付结果不明，款项可能已扣取，请先核实，切勿重复收款";

// What became of a payment recorded as unapplied, and what the cashier does about it.
QString unappliedScanPaymentText(data::payments::ScanPaymentUse use)
{
    using Use = data::payments::ScanPaymentUse;
    const auto told = [](const QString& what, const QString& todo) {
        return what + QStringLiteral("\n款项已记录为未应用的扫码支付，所选应收款未记入该笔支付。\n") + todo;
    };
    switch (use) {
    case Use::Released:
        return told(QStringLiteral("扫码支付已成功，但该笔扫码支付在收到结果前已被释放。"),
                    QStringLiteral("请核实付款人是否已另行付款：如已付款，请在扫码支付平台为其退款"));
    case Use::Taken:
        return told(QStringLiteral("扫码支付已成功，但所选应收款已被收取或已被修改。"),
                    QStringLiteral("请核实付款人是否重复付款：如是，请在扫码支付平台为其退款"));
    case Use::OtherAmount:
        return told(QStringLiteral("扫码支付的实收金额与发送金额不符。"),
                    QStringLiteral("所选应收款已释放，请在扫码支付平台为付款人退款后重新收款"));
    case Use::NoOrderNumber:
        return told(QStringLiteral("扫码支付平台报告支付成功，但未返回交易单号。"),
                    QStringLiteral("所选应收款已释放，请在扫码支付平台核实该笔支付并为付款人退款后重新收款"));
    case Use::ApplyFailed:
        return told(QStringLiteral("扫码支付已成功并已记录，但数据库暂时不能使用，未能记入所选应收款。"),
                    QStringLiteral("请稍后重新打开收款窗口核实，切勿重复收款"));
    case Use::Applied: break;
    }
    return QString();
}

// A payment whose record failed: where it is kept, and so what becomes of it.
QString notRecordedText(const data::claims::ActOutcome& done, bool reopened)
{
    const QString away = QStringLiteral("扫码支付已成功，但未能记录：数据库暂时不能使用（连接中断或正忙）。\n");
    if (reopened && !done.journal.isEmpty() && !QFileInfo::exists(done.journal))
        return away + QStringLiteral("已重新连接数据库，该笔支付已补记为未应用的扫码支付，所选应收款未记入该笔支付。\n");
    // The database answered and refused the record: the answer is kept whole on its claim, where
    // every workstation sees it, and waits for the fault to be mended or a refund to be recorded.
    if (const auto kept = data::claims::CarriedAnswerText([]() -> Db& { return db(); }, done.claimId))
        return QStringLiteral("扫码支付已成功，但未能记录。\n") + *kept + u'\n';
    if (done.journal.isEmpty()) return away + QStringLiteral("该笔支付也未能保存在本机，请抄下以下内容并告知管理员。\n");
    return away + QStringLiteral("该笔支付已保存在本机，重新连接数据库后将自动补记为未应用的扫码支付。\n");
}

QString scanPayFigures(const QString& orderNo, Money received, Money expected)
{
    return QStringLiteral("\n交易单号：%1\n实收金额：%2\n本次收款：%3").arg(orderNo, received.toString(), expected.toString());
}

// A payment left unapplied: what was sent, what was taken and what the receivables come to, so the
// cashier sees which of them differ.
QString unappliedFigures(const QString& orderNo, Money sent, Money received, Money receivables)
{
    return QStringLiteral("\n交易单号：%1\n发送金额：%2\n实收金额：%3\n应收款合计：%4")
        .arg(orderNo, sent.toString(), received.toString(), receivables.toString());
}

} // namespace

void ReceiptPosting::获取扫码支付接口设置()
{
    if (const auto url = data::reference::ScanPayServiceUrl(db())) mScanPayUrl = url->value;
}

bool ReceiptPosting::scanPaymentPending()
{
    const auto& taken = session_.scanPayment();
    return taken && !data::receivables::OpenReceivablesOfScanOrder(db(), taken->orderNo).empty();
}

void ReceiptPosting::LeaveScanPayment()
{
    if (!session_.scanPayment() && !session_.methodLocked()) return;
    const std::optional<ScanPaymentTaken> taken = session_.scanPayment();
    const bool waiting = scanPaymentPending();
    session_.dropScanPayment();
    view_.chooseUsualPaymentMethod();
    drawMethodLock();
    // Its rows keep its order number: chosen again, they take it up from its record.
    if (waiting)
        MsgBox(QStringLiteral("交易单号 %1 的扫码支付（实收金额：%2）尚未完成收款。\n该笔款项仍记在所付的应收款上，"
                              "再次选择这些应收款即可按该笔支付完成收款，切勿重复收款")
                   .arg(taken->orderNo, taken->received.toString()),
               vb::vbInformation, QStringLiteral("系统提示"));
}

void ReceiptPosting::drawMethodLock() { view_.enablePaymentMethodChoice(!session_.methodLocked()); }

void ReceiptPosting::Combo1_Click()
{
    RunHandler([this] {
        if (ScanChannelOf(session_.draft().payMethod) == ScanChannel::None || mScanPayUrl.isEmpty()) {
            view_.enableScanPayment(false);
            view_.enableConfirmation(!currentUser().gProjectAuditRight);
            view_.hideScanBox();
            return;
        }
        // One payment per collection: a second scan waits until the first is posted.
        view_.enableScanPayment(!scanPaymentPending());
        view_.enableConfirmation(false);
    });
}

void ReceiptPosting::Command26_Click() { view_.showScanBox(scanPayAmount().toString()); }

QString ReceiptPosting::商品名称() const
{
    const auto& lines = session_.draft().lines;
    if (lines.empty()) return {};
    return lines.front().item + (lines.size() > 1 ? QStringLiteral("等") : QString());
}

Money ReceiptPosting::scanPayAmount() const
{
    // Without a receipt record there are no lines: the payment is the ticked receivables'.
    const Money amount = NoReceiptRecordChosen() ? session_.selectedTotal() : session_.draft().amount();
    return amount.round(2, Rounding::HalfAwayFromZero);
}

std::optional<qint64> ReceiptPosting::claimForScanPayment(Db& on, Money sent)
{
    namespace recv = data::receivables;
    recv::ScanPayClaimRequest request;
    for (const SelectedReceivable& s : session_.selected()) request.held.push_back({s.ZJ_ID, s.amount, QString()});
    request.amount = sent;
    // The receipt's items beside the receivables (a deposit, a fee typed in) are paid with them.
    if (!NoReceiptRecordChosen())
        for (const data::receipts::DraftLine& line : session_.draft().lines)
            if (!line.fromReceivables) request.otherLines.push_back(line);
    mScanOtherLines = request.otherLines;
    request.cashier = currentUser().gUserName;
    // No heartbeat while the request is out: the claim's deadline covers the whole wait.
    request.requestSeconds = int(std::chrono::duration_cast<std::chrono::seconds>(ServiceTimeout()).count());
    auto claimed = recv::ClaimForScanPayment(on, request);
    if (const qint64* id = std::get_if<qint64>(&claimed)) return *id;
    // Claimed by another request, paid by a scan or taken: each named as such.
    std::vector<qint64> refused;
    for (const SelectedReceivable& s : session_.selected()) refused.push_back(s.ZJ_ID);
    const auto& why = std::get<recv::ScanPayClaimRefused>(claimed);
    std::erase_if(refused, [&](qint64 id) {
        return !why.claimed.contains(id) && !why.scanOrders.contains(id)
               && std::find(why.taken.begin(), why.taken.end(), id) == why.taken.end();
    });
    view_.reportTakenReceivables(refused, QString());
    return std::nullopt;
}

void ReceiptPosting::RequestScanPayment(const QString& barcode)
{
    RunHandler([&] {
        namespace claims = data::claims;
        namespace pay = data::payments;
        const QString office = session_.office().code;
        const ScanChannel channel = ScanChannelOf(session_.draft().payMethod);
        // Receivables collected or changed elsewhere are not paid for again.
        if (view_.reportTakenReceivables()) return;
        // The amount is the receipt's, whatever the box shows.
        const Money sent = scanPayAmount();
        mScanSent = sent;
        HttpOutcome outcome;
        ScanPayReply reply;
        pay::ScanPaymentRecord paid;
        bool reopened = false;
        claims::ActRoad road;
        road.db = []() -> Db& { return db(); };
        road.by = currentUser().gUserName;
        // Claimed and committed before the request leaves: no second desk, window or retry asks
        // the service to charge for these rows while this request's fate is open.
        road.claim = [&](Db& on) -> std::variant<qint64, std::vector<claims::ActClaim>> {
            if (const std::optional<qint64> id = claimForScanPayment(on, sent)) return *id;
            return std::vector<claims::ActClaim>{};   // refused, and the cashier told why
        };
        road.send = [&](qint64 claimId) {
            outcome = HttpScanPayService(mScanPayUrl).Send(BuildScanPayBody({channel, sent.toString(), barcode, office, 商品名称()}));
            if (outcome.kind == HttpOutcome::Kind::NotSent) return claims::ActReply::notSent();
            if (outcome.kind == HttpOutcome::Kind::Unknown) return claims::ActReply::lost(QStringLiteral("未收到完整应答"));
            reply = ReadScanPayReply(outcome.text);
            switch (reply.outcome) {
            case ScanPayReply::Outcome::Paid:
                paid = scanPaymentRecord(reply.record, office, ScanChannelName(channel), claimId);
                return claims::ActReply::answered(pay::ScanPaymentEntry(paid));
            case ScanPayReply::Outcome::Failed:
            case ScanPayReply::Outcome::Rescan: return claims::ActReply::notSent();
            case ScanPayReply::Outcome::Unknown: break;
            }
            return claims::ActReply::lost(QStringLiteral("应答未说明支付结果"));
        };
        // Applied only when it took the amount sent, on the rows as its claim holds them.
        road.use = [&](Db& on, qint64) { return pay::UseScanPayment(on, paid); };
        // A lost server is connected again at once; the new connection records what the journal kept.
        road.dbFailed = [&](const std::exception& e) { reopened = ReopenIfConnectionLost(e) || reopened; };
        const claims::ActOutcome done = claims::DriveAct(road);
        using Kind = claims::ActOutcome::Kind;
        if (done.kind == Kind::Barred) return;
        if (outcome.kind == HttpOutcome::Kind::Reply) view_.showScanReply(reply.message);   // the service's words, not its reply
        switch (done.kind) {
        case Kind::Barred: return;
        case Kind::NotSent:
            if (outcome.kind == HttpOutcome::Kind::NotSent) {
                MsgBox(outcome.description);
                MsgBox(QStringLiteral("支付失败，可能是服务器没有工作，请改用现金支付方式"));
            } else if (reply.outcome == ScanPayReply::Outcome::Rescan) {
                MsgBox(QStringLiteral("支付失败，请正确扫码，或改用现金支付方式"));
                view_.clearBarcode();
            } else {
                MsgBox(QStringLiteral("支付失败，请改用现金支付方式"));
            }
            return;
        case Kind::Lost: MsgBox(QString::fromUtf8(kScanPayUnknown)); return;
        default: break;
        }
        // Whatever follows, this payment is the one for these receivables: no second scan.
        view_.enableScanPayment(false);
        view_.hideScanBox();
        if (!支付成功(done, paid, channel, reopened)) return;
        ScanPaymentReady();
        MsgBox(QStringLiteral("支付成功，请按[收款确定]按钮，完成票据处理"));
    });
}

void ReceiptPosting::TakeScanPaymentLines()
{
    const auto& taken = session_.scanPayment();
    // Without a receipt record there are no lines: the payment is the ticked receivables'.
    if (!taken || NoReceiptRecordChosen()) return;
    // The receipt it paid: the receivables' lines as the selection made them, then its other lines.
    for (int k = int(session_.draft().lines.size()); k >= 1; --k)
        if (!session_.draft().lines[size_t(k - 1)].fromReceivables) session_.removeLine(k);
    for (const data::receipts::DraftLine& line : taken->otherLines) session_.appendLine(line);
    ShowReceiptDraft();
}

void ReceiptPosting::ScanPaymentReady()
{
    view_.enableConfirmation(!currentUser().gProjectAuditRight);
    session_.lockMethod();
    drawMethodLock();
}

data::payments::ScanPaymentRecord ReceiptPosting::scanPaymentRecord(const ScanPayRecord& record, const QString& officeCode,
                                                                   const QString& channelName, qint64 claimId) const
{
    data::payments::ScanPaymentRecord r;
    r.orderNo = record.orderNo;
    r.office = officeCode;
    r.receivable = record.received;
    r.received = record.received;
    r.account = record.account;
    r.kind = channelName + QStringLiteral("扫码支付");
    r.time = record.time;
    r.merchantOrderNo = record.merchantOrderNo;
    if (session_.options().recordPayer) {
        if (session_.recordedPayer() == DeskRecordedPayer::Household) r.payerId = session_.chosen().householdId;
        else if (session_.recordedPayer() == DeskRecordedPayer::Parking)
            if (const auto& payer = session_.chosen().parking) r.payerId = payer->id;
    }
    for (const SelectedReceivable& s : session_.selected()) r.receivables.push_back({s.ZJ_ID, s.amount});
    r.sent = mScanSent;
    r.claimId = claimId;
    r.by = currentUser().gUserName;
    return r;
}

bool ReceiptPosting::支付成功(const data::claims::ActOutcome& done, const data::payments::ScanPaymentRecord& r, ScanChannel channel,
                            bool reopened)
{
    namespace pay = data::payments;
    using Kind = data::claims::ActOutcome::Kind;
    if (done.kind == Kind::Applied) {
        session_.takeScanPayment(ScanPaymentTaken{r.orderNo, r.received, channel, mScanOtherLines});
        return true;
    }
    const QString orderNo = r.orderNo.isEmpty() ? QStringLiteral("（无）") : r.orderNo;
    if (done.kind == Kind::NotRecorded) {
        MsgBox(notRecordedText(done, reopened) + QStringLiteral("请先核实该笔款项，切勿重复收款")
               + scanPayFigures(orderNo, r.received, mScanSent));
        return false;
    }
    // It cannot pay its rows whatever became of its claim; otherwise the claim ended, or its rows
    // were taken, before it could.
    const pay::ScanPaymentFit fit = pay::ScanPaymentFitOf(r);
    std::vector<qint64> taken = done.taken;
    pay::ScanPaymentUse use = fit.use;
    if (use == pay::ScanPaymentUse::Applied) {
        if (done.kind == Kind::ApplyFailed) use = pay::ScanPaymentUse::ApplyFailed;
        else if (done.kind == Kind::EndedBefore || done.kind == Kind::AnsweredBefore) use = pay::ScanPaymentUse::Released;
        else use = pay::ScanPaymentUse::Taken;
    }
    // Refused by its claim (applied or settled meanwhile): none of its rows is paid by it.
    if (use == pay::ScanPaymentUse::Taken && taken.empty())
        for (const auto& h : r.receivables) taken.push_back(h.id);
    Money receivables;
    for (const auto& h : r.receivables) receivables += h.amount;
    const QString told = unappliedScanPaymentText(use) + unappliedFigures(orderNo, mScanSent, r.received, receivables);
    if (use == pay::ScanPaymentUse::Taken) view_.reportTakenReceivables(taken, told);
    else MsgBox(told);
    return false;
}

bool ReceiptPosting::ScanPaymentAllowsPosting()
{
    std::vector<qint64> selected = session_.selectedIds();
    std::sort(selected.begin(), selected.end());
    const auto& taken = session_.scanPayment();
    if (ScanChannelOf(session_.draft().payMethod) == ScanChannel::None || mScanPayUrl.isEmpty()) {
        // Receivables a scan payment paid are posted under its method only (the posting refuses
        // them too, under their lock).
        const QHash<qint64, QString> scanned = data::receivables::OpenScanOrdersOf(db(), selected);
        if (scanned.isEmpty()) return true;
        view_.reportTakenReceivables(std::vector<qint64>(scanned.keyBegin(), scanned.keyEnd()), QString());
        return false;
    }
    const Money total = scanPayAmount();
    if (!taken) {
        MsgBox(QStringLiteral("扫码支付与本次收款不符，请核对"));
        return false;
    }
    const std::vector<qint64> carrying = data::receivables::OpenReceivablesOfScanOrder(db(), taken->orderNo);
    if (selected == carrying && total == taken->received) return true;
    // Rows collected or changed meanwhile (another workstation posted them) are named as such and
    // the list shows what is open now.
    if (view_.reportTakenReceivables()) return false;
    MsgBox(QStringLiteral("扫码支付与本次收款不符，请核对") + scanPayFigures(taken->orderNo, taken->received, total));
    return false;
}
