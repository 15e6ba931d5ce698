#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/posting/EInvoicePanel.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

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
    return w_.mSession.options.electronic;
}

bool ReceiptPosting::confirmationChecksPass()
{
    if (w_.mSession.options.householdPayer) {
        const TreeNode* node = w_.TreeView1->selectedNode();
        if (!node || !node->key().startsWith(u'@') || w_.mHouseholdId == 0) {
            ccInform(QStringLiteral("请选择左侧的收款对象！"));
            return false;
        }
    }
    const bool noRecord = NoReceiptRecordChosen();
    // Nothing selected to collect without a record, or a receipt without lines, whatever the
    // totals boxes were left showing.
    if ((noRecord && !不记录应收查询()) || (w_.mReceiptDraft.lines.empty() && !noRecord)) {
        ccInform(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目！"));
        return false;
    }
    if (ReceiptLinesRefused()) return false;
    if (data::reference::DepartmentClosedOnOrAfter(db(), w_.mDeptCode,
                                                 w_.DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd")))) {
        ccInform(QStringLiteral("该月已封帐，不能收款！"));
        return false;
    }
    // A pre-issued receipt is paid later: no method yet.
    if (w_.Combo1->ListIndex() < 0 && !w_.mSession.options.preIssued) {
        ccInform(QStringLiteral("请选择收款方式！"));
        return false;
    }
    return true;
}

bool ReceiptPosting::ReceiptLinesRefused()
{
    const auto& lines = w_.mReceiptDraft.lines;
    if (NoReceiptRecordChosen() || lines.empty()) return false;
    // A line without an item is not stored: its money would be on the receipt and in no line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].item.isEmpty() && lines[i].amount && !lines[i].amount->isZero()) {
            ccInform(QStringLiteral("第%1行没有开票项目，不能开具票据！").arg(i + 1));
            return true;
        }
    // A numbered receipt for nothing spends its number; a zero receivable closes without a record.
    if (!w_.mReceiptDraft.amount().isZero()) return false;
    ccInform(QStringLiteral("票据金额为0，不能开具票据！"));
    return true;
}

bool ReceiptPosting::confirmationAnswersGoOn()
{
    if (w_.mSession.options.noPrint) {
        if (NoReceiptRecordChosen()) {
            if (!ccAgreed(QStringLiteral("确定不记录票据信息？"))) return false;
        } else {
            if (!ccAgreed(QStringLiteral("确定无需打印发票？"))) return false;
            // The system numbers a custom format of the department; every other receipt needs one
            // chosen. Either answer ends the confirmation.
            if (ChosenReceiptKind() != ReceiptKind::CustomOwnNumbers && w_.Combo8->ListIndex() < 0) {
                MsgBox(QStringLiteral("请选择票据"), vb::vbInformation | vb::vbYesNo);
                return false;
            }
        }
    }
    if (w_.mSession.options.recordPayer) {
        const QString payer = w_.Text5[0]->text();
        const QString name = (w_.mSession.options.householdPayer ? w_.Text2[1] : w_.Text2[5])->text();
        if (payer != name && !ccAgreed(QStringLiteral("确认付款人是") + payer + QStringLiteral("?"))) return false;
    }
    return true;
}

bool ReceiptPosting::scanPaymentLetsPost()
{
    // A pre-issued receipt records no payment method, so no scan payment either.
    return w_.mSession.options.preIssued || ScanPaymentAllowsPosting();
}

void ReceiptPosting::Command1_Click()
{
    RunHandler([this] {
        if (!confirmationChecksPass()) return;
        if (EInvoiceChosen()) {
            const QString refusal = EInvoiceContactRefusal(w_.mSession.payer.mobile, w_.mSession.payer.email);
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
        if (!w_.mSession.options.noPrint) {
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
        w_.Combo5->Clear();
        w_.Combo8->Clear();
        posting.receipt = CollectionPosting::Receipt::Custom;
        posting.bookNo = w_.mReceiptDraft.receiptType.section(u' ', 0, 0);
        posting.deptCode = w_.mDeptCode;
    } else {
        posting.receipt = CollectionPosting::Receipt::Book;
        posting.bookNo = w_.mReceiptDraft.bookNo;
        posting.number = w_.mReceiptDraft.number;
    }
    posting.payments = 处理WYZJ数据();
    if (posting.payments.empty()) {
        MsgBox(QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理"));
        return false;
    }
    posting.fill = receiptOfPanel();
    posting.fill.notPrinted = true;
    posting.fill.lines = w_.mReceiptDraft.storedLines();
    if (!post(posting)) {
        if (posting.receipt == CollectionPosting::Receipt::Book) ListFreeNumbersAgain(posting.number);
        return false;
    }
    if (posting.receipt == CollectionPosting::Receipt::Book) {
        w_.Combo8->RemoveItem(w_.Combo8->ListIndex());
        if (w_.Combo8->ListCount() > 0) w_.Combo8->setListIndex(0);
    }
    MsgBox(QStringLiteral("收款记录处理完成！"), vb::vbInformation);
    w_.RemovePaidReceivables();
    resetReceiptPanel();
    return true;
}

void ReceiptPosting::resetReceiptPanel()
{
    w_.ClearReceiptLines();
    w_.mDailyCollectionActive = false;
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
        w_.Text5[4]->clear();
        w_.Combo2->setListIndex(-1);
        // No type is chosen now, so the receipt is to be recorded against the payer.
        if (w_.mSession.options.householdPayer) {
            w_.Text5[0]->setText(w_.Text2[1]->text());
            w_.Text5[1]->setText(TagOf(w_.Text2[1]));
            w_.Text5[3]->setText(TagOf(w_.Text2[4]));
            const QString invoiceAddress = TagOf(w_.Text2[3]);
            w_.Text5[2]->setText(invoiceAddress.isEmpty() ? w_.Text2[0]->text() : invoiceAddress);
            SetHiddenValue(w_.Text5[0], QString::number(ShownHouseholdId().value_or(0)));
            w_.Check4->setText(QStringLiteral("票据记录对应业户信息"));
            w_.Check4->setChecked(w_.mHouseholdId != 0);
        } else {
            // The tax number and account stay as they were.
            w_.Text5[0]->setText(w_.Text2[5]->text());
            w_.Text5[2]->setText(w_.Text2[8]->text());
            SetHiddenValue(w_.Text5[0], QString::number(w_.mParkingApplicationId));
            w_.Check4->setChecked(true);
            w_.Check4->setText(QStringLiteral("票据记录对应车主信息"));
        }
        // A long address or bank account shows its start in its narrow box, not its end.
        for (QLineEdit* box : {w_.Text5[2], w_.Text5[3]}) box->setCursorPosition(0);
        w_.Picture4->show();
        w_.Picture4->raise();
    });
}

void ReceiptPosting::Command18_Click() { UnloadWindow(w_); }
