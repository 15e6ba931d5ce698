// 收款确定 from its checks to the posting: the payments of the selected receivables, the receipt
// of the panel, and the one posting that stores them.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/drafts/DraftLines.h"
#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/frm前台收款处理.h"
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
#include "shell/WindowHelpers.h"

#include <QDateTime>

namespace {

const QString ccTitle = QStringLiteral("系统提示");

void ccInform(const QString& text) { MsgBox(text, vb::vbInformation, ccTitle); }

bool ccAgreed(const QString& question) { return MsgBox(question, vb::vbYesNo) == vb::vbYes; }

} // namespace

void ReceiptPosting::connectConfirmation()
{
    // Command1 stays under the audit-right rule the window applies to it. Command18 closes the
    // window through the window's own connection, which a window without receipts needs as well.
    QObject::connect(w_.Command1, &QPushButton::clicked, w_.Command1, [this] { Command1_Click(); });
    QObject::connect(w_.Command17, &QPushButton::clicked, w_.Command17, [this] { Command17_Click(); });
    w_.Command17->setEnabled(true);
}

bool ReceiptPosting::EInvoiceChosen() const
{
    return w_.mSession.options().electronic;
}

bool ReceiptPosting::confirmationChecksPass()
{
    if (w_.mSession.options().householdPayer) {
        if (!w_.mSession.householdNodeChosen() || !ShownHouseholdId()) {
            ccInform(QStringLiteral("请选择左侧的收款对象！"));
            return false;
        }
    }
    const bool noRecord = NoReceiptRecordChosen();
    // Nothing selected to collect without a record, or a receipt without lines, whatever the
    // totals boxes were left showing.
    if ((noRecord && !不记录应收查询()) || (w_.mSession.draft().lines.empty() && !noRecord)) {
        ccInform(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目！"));
        return false;
    }
    if (ReceiptLinesRefused()) return false;
    if (data::reference::DepartmentClosedOnOrAfter(db(), w_.mSession.department(),
                                                 w_.mSession.collectionDate().toString(QStringLiteral("yyyy-MM-dd")))) {
        ccInform(QStringLiteral("该月已封帐，不能收款！"));
        return false;
    }
    // A pre-issued receipt is paid later: no method yet.
    if (w_.mSession.draft().payMethod.isEmpty() && !w_.mSession.options().preIssued) {
        ccInform(QStringLiteral("请选择收款方式！"));
        return false;
    }
    return true;
}

bool ReceiptPosting::ReceiptLinesRefused()
{
    const auto& lines = w_.mSession.draft().lines;
    if (NoReceiptRecordChosen() || lines.empty()) return false;
    // A line without an item is not stored: its money would be on the receipt and in no line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].item.isEmpty() && lines[i].amount && !lines[i].amount->isZero()) {
            ccInform(QStringLiteral("第%1行没有开票项目，不能开具票据！").arg(i + 1));
            return true;
        }
    // A numbered receipt for nothing spends its number; a zero receivable closes without a record.
    if (!w_.mSession.draft().amount().isZero()) return false;
    ccInform(QStringLiteral("票据金额为0，不能开具票据！"));
    return true;
}

bool ReceiptPosting::confirmationAnswersGoOn()
{
    if (w_.mSession.options().noPrint) {
        if (NoReceiptRecordChosen()) {
            if (!ccAgreed(QStringLiteral("确定不记录票据信息？"))) return false;
        } else {
            if (!ccAgreed(QStringLiteral("确定无需打印发票？"))) return false;
            // The system numbers a custom format of the department; every other receipt needs one
            // chosen. Either answer ends the confirmation.
            if (ChosenReceiptKind() != ReceiptKind::CustomOwnNumbers && w_.mSession.draft().number.isEmpty()) {
                MsgBox(QStringLiteral("请选择票据"), vb::vbInformation | vb::vbYesNo);
                return false;
            }
        }
    }
    if (w_.mSession.options().recordPayer) {
        const QString& payer = w_.mSession.draft().payer;
        const DeskShownPayer& shown = w_.mSession.shown();
        const QString& name = w_.mSession.options().householdPayer ? shown.householdName : shown.owner;
        if (payer != name && !ccAgreed(QStringLiteral("确认付款人是") + payer + QStringLiteral("?"))) return false;
    }
    return true;
}

bool ReceiptPosting::scanPaymentLetsPost()
{
    // A pre-issued receipt records no payment method, so no scan payment either.
    return w_.mSession.options().preIssued || ScanPaymentAllowsPosting();
}

void ReceiptPosting::Command1_Click()
{
    RunHandler([this] {
        if (!confirmationChecksPass()) return;
        if (EInvoiceChosen()) {
            const QString refusal = EInvoiceContactRefusal(w_.mSession.payer().mobile, w_.mSession.payer().email);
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
        if (!w_.mSession.options().noPrint) {
            w_.Command4->setEnabled(false);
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
    w_.mSession.settleMethodLock(scanPaymentPending());
    drawMethodLock();
}

bool ReceiptPosting::postWithoutReceiptRecord()
{
    CollectionPosting posting;
    posting.payments = 不记录票据信息Sql();
    if (posting.payments.empty() || !post(posting)) return false;
    w_.RemovePaidReceivables();
    resetReceiptPanel();
    MsgBox(QStringLiteral("不记录票据信息收款处理完成！"), vb::vbInformation, QStringLiteral("提醒"));
    w_.Picture4->hide();
    return true;
}

bool ReceiptPosting::postPaperReceipt()
{
    if (!不记录应收查询()) {
        MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
        return false;
    }
    CollectionPosting posting;
    if (ChosenReceiptKind() == ReceiptKind::CustomOwnNumbers) {
        // Numbered inside the posting under the format's prefix: a refusal leaves no number.
        ClearBooks();
        posting.receipt = CollectionPosting::Receipt::Custom;
        posting.bookNo = w_.mSession.receiptType().code;
        posting.deptCode = w_.mSession.department();
    } else {
        posting.receipt = CollectionPosting::Receipt::Book;
        posting.bookNo = w_.mSession.draft().bookNo;
        posting.number = w_.mSession.draft().number;
    }
    posting.payments = 处理WYZJ数据();
    if (posting.payments.empty()) {
        MsgBox(QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理"));
        return false;
    }
    posting.fill = receiptOfPanel();
    posting.fill.notPrinted = true;
    posting.fill.lines = w_.mSession.draft().storedLines();
    if (!post(posting)) {
        if (posting.receipt == CollectionPosting::Receipt::Book) ListFreeNumbersAgain(posting.number);
        return false;
    }
    if (posting.receipt == CollectionPosting::Receipt::Book) {
        DropUsedNumber(true);
    }
    MsgBox(QStringLiteral("收款记录处理完成！"), vb::vbInformation);
    w_.RemovePaidReceivables();
    resetReceiptPanel();
    return true;
}

void ReceiptPosting::resetReceiptPanel()
{
    w_.ClearReceiptLines();
    w_.mSession.endCollection();
    w_.Command8->hide();
    w_.Text4->hide();
    w_.TreeView3->hide();
    for (int i = 0; i < 4; ++i) w_.Text1[i]->setText(QStringLiteral("0"));
    w_.ClearDueTick();
    StartNextCollection();
}

void ReceiptPosting::ListFreeNumbersAgain(const QString& number)
{
    // The number may have been used at another workstation meanwhile.
    RunHandler([&] {
        LoadFreeReceiptNumbers();
        const int again = w_.Combo8->findText(number);
        if (again >= 0) w_.Combo8->setListIndex(again);
    });
}

void ReceiptPosting::Command17_Click()
{
    RunHandler([this] {
        DeskSession& session = w_.mSession;
        session.setPayerField(DeskPayerField::Remark, QString());
        w_.Combo2->setListIndex(-1);
        // No type is chosen now, so the receipt is to be recorded against the payer.
        const DeskShownPayer& shown = session.shown();
        if (session.options().householdPayer) {
            const DeskChosenPayer& chosen = session.chosen();
            session.setPayerField(DeskPayerField::Name, shown.householdName);
            session.setPayerField(DeskPayerField::TaxNumber, chosen.taxpayerNumber);
            session.setPayerField(DeskPayerField::Account, chosen.bankAccount);
            const QString& invoiceAddress = chosen.invoiceAddress;
            session.setPayerField(DeskPayerField::Address, invoiceAddress.isEmpty() ? shown.householdAddress : invoiceAddress);
            w_.DrawReceiptPayer();
            session.recordPayerAs(DeskRecordedPayer::Household);
            w_.DrawReceiptMode();
            w_.Check4->setChecked(ShownHouseholdId().has_value());
        } else {
            // The tax number and account stay as they were.
            session.setPayerField(DeskPayerField::Name, shown.owner);
            session.setPayerField(DeskPayerField::Address, shown.plate);
            w_.DrawReceiptPayer();
            w_.Check4->setChecked(true);
            session.recordPayerAs(DeskRecordedPayer::Parking);
            w_.DrawReceiptMode();
        }
        // A long address or bank account shows its start in its narrow box, not its end.
        for (QLineEdit* box : {w_.Text5[2], w_.Text5[3]}) box->setCursorPosition(0);
        w_.Picture4->show();
        w_.Picture4->raise();
    });
}

void ReceiptPosting::Command18_Click() { UnloadWindow(w_); }

namespace {

using data::receivables::ReceivablePayment;

// Who posts now: the user, stamped with the current time.
DeskPostingStamp rpostStamp()
{
    return {currentUser().gUserName.trimmed(), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
}

} // namespace

int ReceiptPosting::确定对应Row(const QString& itemText, Money amount) const
{
    return LineOfReceivable(w_.mSession, itemText, amount);
}

std::vector<ReceivablePayment> ReceiptPosting::处理WYZJ数据()
{
    std::optional<std::pair<QString, QString>> printed;
    if (!w_.mSession.options().noPrint) printed = std::pair{mIssuedReceipt.bookNo, mIssuedReceipt.number};
    SharedLines shared = PaymentsOverLines(w_.mSession, printed, rpostStamp());
    // Each line goes back to the draft with the receivables found for it, whatever the outcome.
    for (int k = 1; k <= int(shared.lines.size()); ++k) w_.mSession.setLine(k, shared.lines[size_t(k - 1)]);
    if (shared.outcome == LineSharing::NoLineForReceivable) MsgBox(QStringLiteral("票据记录与所选择收费项目不符，请核对"));
    if (shared.outcome == LineSharing::LineWithoutReceivable) MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
    return shared.payments;
}

std::vector<ReceivablePayment> ReceiptPosting::不记录票据信息Sql()
{
    std::vector<ReceivablePayment> payments = PaymentsWithoutRecord(w_.mSession, rpostStamp());
    if (payments.empty()) MsgBox(QStringLiteral("您没有选择任何收费记录"));
    return payments;
}

bool ReceiptPosting::不记录应收查询()
{
    return w_.mSession.anySelected();
}

namespace {

namespace rcpt = data::receipts;

const QString kSaveShareFailed = QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");

// A failed posting: rolled back; the cashier sees the error's number and description.
ErrorBox savePostingErrorBox()
{
    return {[](long number, const QString& description) {
                return QStringLiteral("错误代码：") + QString::number(number) + QStringLiteral(" 错误描述：") + description;
            },
            vb::vbInformation, QStringLiteral("系统提示")};
}

} // namespace

std::optional<qint64> ReceiptPosting::ShownHouseholdId() const { return ShownHouseholdOf(w_.mSession); }

rcpt::IssuedReceipt ReceiptPosting::receiptOfPanel() const { return ReceiptOfSession(w_.mSession, w_.mSession.department()); }

bool ReceiptPosting::postingAccepted(const CollectionPosting& posting, const std::optional<PostingOutcome>& outcome)
{
    if (!outcome) return false;   // rolled back; the error box has been shown
    if (const auto* taken = std::get_if<ReceivablesTaken>(&*outcome)) {
        w_.ReportTakenReceivables(taken->ids, PrintedReceiptVoidNotice(posting, *taken));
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
    if (const std::optional<vat_device::PendingRequest>& r = mIssuedReceipt.unrecorded) {
        // The device issued it: its request row is completed first, by every retry until it is.
        if (!RunHandler([&] {
                if (!vat_device::CompleteRequest(db(), r->serial, r->completion))
                    throw std::runtime_error("发票请求流水号【" + r->serial.toStdString() + "】不存在");
            }, savePostingErrorBox()))
            return false;
        mIssuedReceipt.unrecorded.reset();
    }
    const bool forReceivables = !w_.mSession.otherItemsReceipt();
    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Book;
    posting.bookNo = mIssuedReceipt.bookNo;
    posting.number = mIssuedReceipt.number;
    posting.fill = receiptOfPanel();
    posting.fill.collectorAsGiven = true;   // Combo7's text as it stands, an empty one too
    posting.fill.lines = w_.mSession.draft().storedLines();
    posting.exportClaimId = mIssuedReceipt.exportClaimId;
    if (forReceivables) {
        posting.payments = 处理WYZJ数据();
        if (posting.payments.empty()) {
            MsgBox(kSaveShareFailed);
            return false;
        }
    }
    if (!post(posting)) return false;
    if (forReceivables) w_.RemovePaidReceivables();
    resetReceiptPanel();
    return true;
}

bool ReceiptPosting::自定义票据最终处理()
{
    if (w_.mSession.otherItemsReceipt() || !mIssuedReceipt.issued()) return false;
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
    w_.RemovePaidReceivables();
    return true;
}
