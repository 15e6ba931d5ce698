// 收款确定 from its checks to the posting: the payments of the selected receivables, the receipt
// of the panel, and the one posting that stores them.
#include "collection/posting/ReceiptPosting.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/EInvoicePanel.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PostCollectionInHandler.h"
#include "collection/posting/SessionPostings.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QDateTime>

namespace {

const QString ccTitle = QStringLiteral("系统提示");
const QString kSaveShareFailed = QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");

void ccInform(const QString& text) { MsgBox(text, vb::vbInformation, ccTitle); }

bool ccAgreed(const QString& question) { return MsgBox(question, vb::vbYesNo) == vb::vbYes; }

} // namespace

bool ReceiptPosting::EInvoiceChosen() const
{
    return session_.options().electronic;
}

bool ReceiptPosting::confirmationChecksPass()
{
    if (session_.options().householdPayer) {
        if (!session_.householdNodeChosen() || !ShownHouseholdId()) {
            ccInform(QStringLiteral("请选择左侧的收款对象！"));
            return false;
        }
    }
    const bool noRecord = NoReceiptRecordChosen();
    // Nothing selected to collect without a record, or a receipt without lines, whatever the
    // totals boxes were left showing.
    if ((noRecord && !不记录应收查询()) || (session_.draft().lines.empty() && !noRecord)) {
        ccInform(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目！"));
        return false;
    }
    if (ReceiptLinesRefused()) return false;
    if (data::reference::DepartmentClosedOnOrAfter(db(), session_.department(),
                                                 session_.collectionDate().toString(QStringLiteral("yyyy-MM-dd")))) {
        ccInform(QStringLiteral("该月已封帐，不能收款！"));
        return false;
    }
    // A pre-issued receipt is paid later: no method yet.
    if (session_.draft().payMethod.isEmpty() && !session_.options().preIssued) {
        ccInform(QStringLiteral("请选择收款方式！"));
        return false;
    }
    return true;
}

bool ReceiptPosting::ReceiptLinesRefused()
{
    const auto& lines = session_.draft().lines;
    if (NoReceiptRecordChosen() || lines.empty()) return false;
    // A line without an item is not stored: its money would be on the receipt and in no line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].item.isEmpty() && lines[i].amount && !lines[i].amount->isZero()) {
            ccInform(QStringLiteral("第%1行没有开票项目，不能开具票据！").arg(i + 1));
            return true;
        }
    // A numbered receipt for nothing spends its number; a zero receivable closes without a record.
    if (!session_.draft().amount().isZero()) return false;
    ccInform(QStringLiteral("票据金额为0，不能开具票据！"));
    return true;
}

bool ReceiptPosting::confirmationAnswersGoOn()
{
    if (session_.options().noPrint) {
        if (NoReceiptRecordChosen()) {
            if (!ccAgreed(QStringLiteral("确定不记录票据信息？"))) return false;
        } else {
            if (!ccAgreed(QStringLiteral("确定无需打印发票？"))) return false;
            // The system numbers a custom format of the department; every other receipt needs one
            // chosen. Either answer ends the confirmation.
            if (ChosenReceiptKind() != ReceiptKind::CustomOwnNumbers && session_.draft().number.isEmpty()) {
                MsgBox(QStringLiteral("请选择票据"), vb::vbInformation | vb::vbYesNo);
                return false;
            }
        }
    }
    if (session_.options().recordPayer) {
        const QString& payer = session_.draft().payer;
        const DeskShownPayer& shown = session_.shown();
        const QString& name = session_.options().householdPayer ? shown.householdName : shown.owner;
        if (payer != name && !ccAgreed(QStringLiteral("确认付款人是") + payer + QStringLiteral("?"))) return false;
    }
    return true;
}

bool ReceiptPosting::scanPaymentLetsPost()
{
    // A pre-issued receipt records no payment method, so no scan payment either.
    return session_.options().preIssued || ScanPaymentAllowsPosting();
}

void ReceiptPosting::Command1_Click()
{
    RunHandler([this] {
        if (!confirmationChecksPass()) return;
        if (EInvoiceChosen()) {
            const QString refusal = EInvoiceContactRefusal(session_.payer().mobile, session_.payer().email);
            if (!refusal.isEmpty()) {
                MsgBox(refusal);
                return;
            }
            if (!scanPaymentLetsPost()) return;
            if (电子发票处理()) {
                MsgBox(QStringLiteral("收款处理完成"));
                unlockPaymentMethod();
            }
            return;
        }
        if (!confirmationAnswersGoOn() || !scanPaymentLetsPost()) return;
        if (!session_.options().noPrint) {
            view_.enableOtherItemsReceipt(false);
            if (MsgBox(QStringLiteral("是否要开始打印票据？"), vb::vbInformation | vb::vbYesNo) == vb::vbYes) Command16_Click();
        } else if (NoReceiptRecordChosen() ? !postWithoutReceiptRecord() : !postPaperReceipt()) {
            return;   // refused: the method stays as it is
        }
        unlockPaymentMethod();
    });
}

void ReceiptPosting::unlockPaymentMethod()
{
    // A scan payment not yet posted (a print refused, a posting failed) keeps its method: the
    // money is not in the drawer.
    session_.settleMethodLock(scanPaymentPending());
    drawMethodLock();
}

bool ReceiptPosting::postWithoutReceiptRecord()
{
    CollectionPosting posting;
    posting.payments = 不记录票据信息Sql();
    if (posting.payments.empty() || !post(posting)) return false;
    view_.removePaidReceivables();
    resetReceiptPanel();
    MsgBox(QStringLiteral("不记录票据信息收款处理完成！"), vb::vbInformation, QStringLiteral("提醒"));
    view_.hideReceiptPanel();
    return true;
}

bool ReceiptPosting::postPaperReceipt()
{
    if (!不记录应收查询()) {
        MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
        return false;
    }
    // Numbered inside the posting under the format's prefix: a refusal leaves no number.
    if (ChosenReceiptKind() == ReceiptKind::CustomOwnNumbers) ClearBooks();
    std::vector<data::receivables::ReceivablePayment> payments = 处理WYZJ数据();
    if (payments.empty()) {
        MsgBox(kSaveShareFailed);
        return false;
    }
    const CollectionPosting posting = PaperReceiptPostingOfSession(session_, std::move(payments));
    if (!post(posting)) {
        if (posting.receipt == CollectionPosting::Receipt::Book) ListFreeNumbersAgain(posting.number);
        return false;
    }
    if (posting.receipt == CollectionPosting::Receipt::Book) {
        DropUsedNumber(true);
    }
    MsgBox(QStringLiteral("收款记录处理完成！"), vb::vbInformation);
    view_.removePaidReceivables();
    resetReceiptPanel();
    return true;
}

void ReceiptPosting::resetReceiptPanel()
{
    view_.clearReceiptLines();
    session_.endCollection();
    view_.closeLineEditor();
    view_.zeroTotals();
    view_.clearDueTick();
    StartNextCollection();
}

void ReceiptPosting::ListFreeNumbersAgain(const QString& number)
{
    // The number may have been used at another workstation meanwhile.
    RunHandler([&] {
        LoadFreeReceiptNumbers();
        ChooseListedNumber(number);
    });
}

void ReceiptPosting::Command17_Click()
{
    RunHandler([this] {
        session_.setPayerField(DeskPayerField::Remark, QString());
        view_.chooseNoReceiptType();
        // No type is chosen now, so the receipt is to be recorded against the payer.
        const DeskShownPayer& shown = session_.shown();
        if (session_.options().householdPayer) {
            const DeskChosenPayer& chosen = session_.chosen();
            session_.setPayerField(DeskPayerField::Name, shown.householdName);
            session_.setPayerField(DeskPayerField::TaxNumber, chosen.taxpayerNumber);
            session_.setPayerField(DeskPayerField::Account, chosen.bankAccount);
            const QString& invoiceAddress = chosen.invoiceAddress;
            session_.setPayerField(DeskPayerField::Address, invoiceAddress.isEmpty() ? shown.householdAddress : invoiceAddress);
            view_.drawReceiptPayer();
            session_.recordPayerAs(DeskRecordedPayer::Household);
            view_.drawReceiptMode();
            view_.tickRecordPayer(ShownHouseholdId().has_value());
        } else {
            // The tax number and account stay as they were.
            session_.setPayerField(DeskPayerField::Name, shown.owner);
            session_.setPayerField(DeskPayerField::Address, shown.plate);
            view_.drawReceiptPayer();
            view_.tickRecordPayer(true);
            session_.recordPayerAs(DeskRecordedPayer::Parking);
            view_.drawReceiptMode();
        }
        // An ended other-items receipt leaves these off; a receipt for receivables opens with them.
        if (!session_.otherItemsReceipt()) {
            view_.enableRecordPayer(true);
            view_.enableLineRowButtons(true);
        }
        view_.showReceiptPanel();
    });
}


namespace {

using data::receivables::ReceivablePayment;

// Who posts now: the user, stamped with the current time.
DeskPostingStamp rpostStamp() { return DeskPostingStampNow(); }

} // namespace

std::vector<ReceivablePayment> ReceiptPosting::处理WYZJ数据()
{
    std::optional<std::pair<QString, QString>> printed;
    if (!session_.options().noPrint) printed = std::pair{mIssuedReceipt.bookNo, mIssuedReceipt.number};
    SharedLines shared = PaymentsOverLines(session_, printed, rpostStamp());
    // Each line goes back to the draft with the receivables found for it, whatever the outcome.
    for (int k = 1; k <= int(shared.lines.size()); ++k) session_.setLine(k, shared.lines[size_t(k - 1)]);
    if (shared.outcome == LineSharing::NoLineForReceivable) MsgBox(QStringLiteral("票据记录与所选择收费项目不符，请核对"));
    if (shared.outcome == LineSharing::LineWithoutReceivable) MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
    return shared.payments;
}

std::vector<ReceivablePayment> ReceiptPosting::不记录票据信息Sql()
{
    std::vector<ReceivablePayment> payments = PaymentsWithoutRecord(session_, rpostStamp());
    if (payments.empty()) MsgBox(QStringLiteral("您没有选择任何收费记录"));
    return payments;
}

bool ReceiptPosting::不记录应收查询()
{
    return session_.anySelected();
}

namespace {

namespace rcpt = data::receipts;

// A failed posting: rolled back; the cashier sees the error's number and description.
ErrorBox savePostingErrorBox()
{
    return {[](long number, const QString& description) {
                return QStringLiteral("错误代码：") + QString::number(number) + QStringLiteral(" 错误描述：") + description;
            },
            vb::vbInformation, QStringLiteral("系统提示")};
}

} // namespace

std::optional<qint64> ReceiptPosting::ShownHouseholdId() const { return ShownHouseholdOf(session_); }


bool ReceiptPosting::postingAccepted(const CollectionPosting& posting, const std::optional<PostingOutcome>& outcome)
{
    if (!outcome) return false;   // rolled back; the error box has been shown
    if (const auto* taken = std::get_if<ReceivablesTaken>(&*outcome)) {
        view_.reportTakenReceivables(taken->ids, PrintedReceiptVoidNotice(posting, *taken));
        return false;
    }
    if (std::holds_alternative<ReceiptTaken>(*outcome)) {
        ReportTakenReceipt(posting.bookNo, posting.number);
        return false;
    }
    return true;
}

std::optional<PostingOutcome> ReceiptPosting::post(const CollectionPosting& posting)
{
    const std::optional<PostingOutcome> outcome = PostCollectionInHandler(posting, savePostingErrorBox());
    if (!postingAccepted(posting, outcome)) return std::nullopt;
    return outcome;
}

bool ReceiptPosting::SavePrintedReceipt()
{
    if (!mIssuedReceipt.issued()) return false;
    if (const std::optional<data::invoices::PendingRequest>& r = mIssuedReceipt.unrecorded) {
        // The device issued it: its request row is completed first, by every retry until it is.
        if (!RunHandler([&] {
                if (!data::invoices::CompleteRequest(db(), r->serial, r->completion))
                    throw std::runtime_error("发票请求流水号【" + r->serial.toStdString() + "】不存在");
            }, savePostingErrorBox()))
            return false;
        mIssuedReceipt.unrecorded.reset();
    }
    const bool forReceivables = !session_.otherItemsReceipt();
    std::vector<ReceivablePayment> payments;
    if (forReceivables) {
        payments = 处理WYZJ数据();
        if (payments.empty()) {
            MsgBox(kSaveShareFailed);
            return false;
        }
    }
    const CollectionPosting posting =
        PrintedReceiptPostingOfSession(session_, mIssuedReceipt, std::move(payments));
    if (!post(posting)) return false;
    if (forReceivables) view_.removePaidReceivables();
    resetReceiptPanel();
    return true;
}

bool ReceiptPosting::自定义票据最终处理()
{
    if (session_.otherItemsReceipt() || !mIssuedReceipt.issued()) return false;
    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Stored;
    posting.bookNo = mIssuedReceipt.bookNo;
    posting.number = mIssuedReceipt.number;
    posting.printedBefore = true;   // the template screen stored it issued
    posting.payments = 处理WYZJ数据();
    if (posting.payments.empty()) {
        MsgBox(kSaveShareFailed);
        VoidPrintedReceiptOf(posting, savePostingErrorBox());
        return false;
    }
    if (!post(posting)) return false;
    view_.removePaidReceivables();
    return true;
}
