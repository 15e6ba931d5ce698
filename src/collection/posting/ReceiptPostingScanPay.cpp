#include "collection/posting/ReceiptPosting.h"
#include "data/reference/SystemSettings.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "data/payments/ScanPayments.h"
#include "data/receivables/ScanOrderNumbers.h"
#include "data/receivables/ScanPayClaims.h"
#include "platform/Clock.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "collection/drafts/DraftLines.h"
#include "platform/VbConvert.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QEvent>
#include <QSysInfo>
#include <algorithm>

namespace {

const char* const kScanPayUnknown = "支付结果不明，款项可能已扣取，请先核实，切勿重复收款";

QString scanPayFigures(const QString& orderNo, Money received, Money expected)
{
    return QStringLiteral("\n交易单号：%1\n实收金额：%2\n本次收款：%3").arg(orderNo, received.toString(), expected.toString());
}

// Runs an action whenever the watched box loses the focus.
class ScanPayLeaveWatch : public QObject {
public:
    ScanPayLeaveWatch(QObject* box, std::function<void()> left) : QObject(box), left_(std::move(left))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) left_();
        return false;
    }

private:
    std::function<void()> left_;
};

} // namespace

void ReceiptPosting::connectScanPay()
{
    w_.Combo1->Click = [this] { Combo1_Click(); };
    QObject::connect(w_.Command26, &QPushButton::clicked, &w_, [this] { Command26_Click(); });
    QObject::connect(w_.Command19, &QPushButton::clicked, &w_, [this] { Command19_Click(); });
    for (int i = 0; i < 3; ++i)
        QObject::connect(w_.Text12[i], &QLineEdit::returnPressed, &w_, [this, i] { Text12_KeyPress(i, 13); });
    for (int i = 0; i < 6; ++i) new ScanPayLeaveWatch(w_.Text1[i], [this, i] { Text1_LostFocus(i); });
}

void ReceiptPosting::获取扫码支付接口设置()
{
    if (const auto url = data::reference::ScanPayServiceUrl(db())) mScanPayUrl = url->value;
}

bool ReceiptPosting::scanPaymentPending()
{
    const auto& taken = w_.mSession.scanPayment();
    return taken && !data::receivables::OpenReceivablesOfScanOrder(db(), taken->orderNo).empty();
}

void ReceiptPosting::drawMethodLock() { w_.Combo1->setEnabled(!w_.mSession.methodLocked()); }

void ReceiptPosting::Combo1_Click()
{
    // Emptying the list chooses nothing.
    w_.mSession.choosePayMethod(w_.Combo1->ListIndex() < 0 ? QString() : w_.Combo1->Text());
    if (w_.Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        if (ScanChannelOf(w_.mSession.draft().payMethod) == ScanChannel::None || mScanPayUrl.isEmpty()) {
            w_.Command26->setEnabled(false);
            w_.Command1->setEnabled(!currentUser().gProjectAuditRight);
            w_.Picture7->hide();
            return;
        }
        // One payment per collection: a second scan waits until the first is posted.
        w_.Command26->setEnabled(!scanPaymentPending());
        w_.Command1->setEnabled(false);
    });
}

void ReceiptPosting::Command26_Click()
{
    w_.Picture7->show();
    w_.Picture7->raise();
    w_.Text12[1]->setText(scanPayAmount().toString());
    w_.Text12[0]->clear();
    w_.Text12[0]->setFocus();
}

void ReceiptPosting::Text12_KeyPress(int index, int keyAscii)
{
    if (index == 0 && keyAscii == 13) RequestScanPayment(w_.Text12[0]->text());
}

void ReceiptPosting::Command19_Click() { w_.Picture7->hide(); }

QString ReceiptPosting::商品名称() const
{
    const auto& lines = w_.mSession.draft().lines;
    if (lines.empty()) return {};
    return lines.front().item + (lines.size() > 1 ? QStringLiteral("等") : QString());
}

Money ReceiptPosting::scanPayAmount() const
{
    // Without a receipt record there are no lines: the payment is the ticked receivables'.
    return NoReceiptRecordChosen() ? w_.mSession.selectedTotal() : w_.mSession.draft().amount();
}

std::optional<qint64> ReceiptPosting::claimForScanPayment(ScanChannel channel, Money amount)
{
    namespace recv = data::receivables;
    recv::ScanPayClaimRequest request;
    for (const SelectedReceivable& s : w_.mSession.selected()) request.held.push_back({s.ZJ_ID, s.amount, QString()});
    request.workstation = QSysInfo::machineHostName();
    request.cashier = currentUser().gUserName;
    request.at = Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    request.amount = amount;
    request.channel = ScanChannelName(channel);
    auto claimed = recv::ClaimForScanPayment(db(), request);
    if (const qint64* id = std::get_if<qint64>(&claimed)) return *id;
    // Claimed by another request, paid by a scan or taken: each named as such.
    std::vector<qint64> refused;
    for (const SelectedReceivable& s : w_.mSession.selected()) refused.push_back(s.ZJ_ID);
    const auto& why = std::get<recv::ScanPayClaimRefused>(claimed);
    std::erase_if(refused, [&](qint64 id) {
        return !why.claimed.contains(id) && !why.scanOrders.contains(id)
               && std::find(why.taken.begin(), why.taken.end(), id) == why.taken.end();
    });
    w_.ReportTakenReceivables(refused);
    return std::nullopt;
}

void ReceiptPosting::RequestScanPayment(const QString& barcode)
{
    RunHandler([&] {
        namespace recv = data::receivables;
        const QString office = w_.mSession.office().code;
        const ScanChannel channel = ScanChannelOf(w_.mSession.draft().payMethod);
        // Receivables collected or changed elsewhere are not paid for again.
        if (w_.ReportTakenReceivables()) return;
        // The amount is the receipt's, whatever the box shows.
        const Money sent = scanPayAmount();
        // Claimed and committed before the request leaves: no second desk, window or retry asks
        // the service to charge for these rows while this request's fate is open.
        const std::optional<qint64> claim = claimForScanPayment(channel, sent);
        if (!claim) return;
        mScanClaim = claim;
        const ScanPayRequest request{channel, sent.toString(), barcode, office, 商品名称()};
        const HttpOutcome outcome = HttpScanPayService(mScanPayUrl).Send(BuildScanPayBody(request));
        const auto unknown = [&] {
            recv::MarkScanPayClaimUnknown(db(), *claim);
            MsgBox(QString::fromUtf8(kScanPayUnknown));
        };
        if (outcome.kind == HttpOutcome::Kind::NotSent) {
            recv::ReleaseFailedScanPayClaim(db(), *claim);
            MsgBox(outcome.description);
            MsgBox(QStringLiteral("支付失败，可能是服务器没有工作，请改用现金支付方式"));
            return;
        }
        if (outcome.kind == HttpOutcome::Kind::Unknown) return unknown();
        const ScanPayReply reply = ReadScanPayReply(outcome.text);
        // The service's words for the cashier, not its reply as sent.
        w_.Text12[2]->setText(reply.message);
        switch (reply.outcome) {
        case ScanPayReply::Outcome::Paid: {
            // Whatever follows, this payment is the one for these receivables: no second scan.
            w_.Command26->setEnabled(false);
            w_.Picture7->hide();
            bool recorded = false;
            try {
                recorded = 支付成功(reply.record, office, ScanChannelName(channel));
            } catch (...) {
                // Paid but not recorded: the claim keeps the rows from a second charge.
                recv::MarkScanPayClaimUnknown(db(), *claim);
                throw;
            }
            if (!recorded) {
                recv::MarkScanPayClaimUnknown(db(), *claim);
                return;
            }
            if (reply.record.received != sent) {
                MsgBox(QStringLiteral("扫码支付与本次收款不符，请核对")
                       + scanPayFigures(reply.record.orderNo, reply.record.received, sent));
                return;
            }
            ScanPaymentReady();
            MsgBox(QStringLiteral("支付成功，请按[收款确定]按钮，完成票据处理"));
            return;
        }
        case ScanPayReply::Outcome::Failed:
            recv::ReleaseFailedScanPayClaim(db(), *claim);
            MsgBox(QStringLiteral("支付失败，请改用现金支付方式"));
            return;
        case ScanPayReply::Outcome::Rescan:
            recv::ReleaseFailedScanPayClaim(db(), *claim);
            MsgBox(QStringLiteral("支付失败，请正确扫码，或改用现金支付方式"));
            w_.Text12[0]->clear();
            w_.Text12[0]->setFocus();
            return;
        case ScanPayReply::Outcome::Unknown:
            return unknown();
        }
    });
}

void ReceiptPosting::ScanPaymentReady()
{
    w_.Command1->setEnabled(!currentUser().gProjectAuditRight);
    w_.mSession.lockMethod();
    drawMethodLock();
}

bool ReceiptPosting::支付成功(const ScanPayRecord& record, const QString& officeCode, const QString& channelName)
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
    if (w_.mSession.options().recordPayer) {
        if (w_.mSession.recordedPayer() == DeskRecordedPayer::Household) r.payerId = w_.mSession.chosen().householdId;
        else if (w_.mSession.recordedPayer() == DeskRecordedPayer::Parking)
            if (const auto& payer = w_.mSession.chosen().parking) r.payerId = payer->id;
    }
    for (const SelectedReceivable& s : w_.mSession.selected()) r.receivables.push_back({s.ZJ_ID, s.amount});
    r.claimId = mScanClaim;

    const QString unrecorded = QStringLiteral("扫码支付已成功，但未能记录，请先核实该笔款项，切勿重复收款")
                               + scanPayFigures(record.orderNo, record.received, scanPayAmount());
    std::optional<data::payments::ScanPaymentRefused> refused;
    try {
        refused = data::payments::RecordScanPayment(db(), r);
    } catch (...) {
        MsgBox(unrecorded);
        throw;
    }
    if (refused) {
        w_.ReportTakenReceivables(refused->taken);
        MsgBox(unrecorded);
        return false;
    }
    w_.mSession.takeScanPayment(ScanPaymentTaken{record.orderNo, record.received, ScanChannelOf(channelName)});
    return true;
}

QString ReceiptPosting::ScanOrderPosted() const { return w_.mSession.scanOrderPosted(); }

bool ReceiptPosting::ScanPaymentAllowsPosting()
{
    std::vector<qint64> selected = w_.mSession.selectedIds();
    std::sort(selected.begin(), selected.end());
    const auto& taken = w_.mSession.scanPayment();
    if (ScanChannelOf(w_.mSession.draft().payMethod) == ScanChannel::None || mScanPayUrl.isEmpty()) {
        // Receivables a scan payment paid are posted under its method only (the posting refuses
        // them too, under their lock).
        const QHash<qint64, QString> scanned = data::receivables::OpenScanOrdersOf(db(), selected);
        if (scanned.isEmpty()) return true;
        w_.ReportTakenReceivables(std::vector<qint64>(scanned.keyBegin(), scanned.keyEnd()));
        return false;
    }
    const Money total = scanPayAmount();
    if (!taken) {
        MsgBox(QStringLiteral("扫码支付与本次收款不符，请核对"));
        return false;
    }
    const std::vector<qint64> carrying = data::receivables::OpenReceivablesOfScanOrder(db(), taken->orderNo);
    if (selected == carrying && total == taken->received) return true;
    MsgBox(QStringLiteral("扫码支付与本次收款不符，请核对") + scanPayFigures(taken->orderNo, taken->received, total));
    return false;
}

void ReceiptPosting::Text1_LostFocus(int index)
{
    if (index != 1) return;
    const QString text = w_.Text1[1]->text();
    if (text.isEmpty() || DecimalDigits::parsePlain(text)) return;
    MsgBox(QStringLiteral("只能输入金额"), vb::vbInformation | vb::vbYesNo);
    w_.Text1[1]->clear();
}
