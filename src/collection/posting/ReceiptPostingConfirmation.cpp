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
#include "data/reference/ClosedPeriods.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QDateTime>
#include <QScopeGuard>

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
        const TreeNode* node = w_.TreeView1->selectedNode();
        if (!node || !node->key().startsWith(u'@') || !ShownHouseholdId()) {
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
    if (data::reference::DepartmentClosedOnOrAfter(db(), w_.mDeptCode,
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
        posting.deptCode = w_.mDeptCode;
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

QString rpostNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The collection date with its time part, as the receivables keep it.
QString rpostPaidAt(const DeskSession& session)
{
    return QDateTime(session.collectionDate(), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

std::vector<Money> ShareAmount(Money amount, int count)
{
    const Money base = amount.dividedBy(count, 2, Rounding::HalfAwayFromZero);
    const Money rest = (amount - base * count).round(2, Rounding::HalfAwayFromZero);
    std::vector<Money> shares(size_t(count), base);
    shares.back() = (base + rest).round(2, Rounding::HalfAwayFromZero);
    return shares;
}

int ReceiptPosting::确定对应Row(const QString& itemText, Money amount) const
{
    const auto& lines = w_.mSession.draft().lines;
    for (int k = 1; k <= int(lines.size()); ++k)
        if (lines[size_t(k - 1)].item == itemText && drafts::FigureMoney(lines[size_t(k - 1)].unitPrice) == amount)
            return k;
    return 0;
}

void ReceiptPosting::税额分摊(data::receipts::DraftLine& line)
{
    line.shares = ShareAmount(line.netAmount.value_or(Money()), int(line.receivableIds.size()));
}

std::vector<ReceivablePayment> ReceiptPosting::处理WYZJ数据()
{
    // Worked out on the draft's lines as they are; each line, with its receivables and their
    // shares, goes back to the draft whatever the outcome.
    std::vector<data::receipts::DraftLine> lines = w_.mSession.draft().lines;
    const auto handBack = qScopeGuard([&] {
        for (int k = 1; k <= int(lines.size()); ++k) w_.mSession.setLine(k, lines[size_t(k - 1)]);
    });
    for (auto& line : lines) {
        line.receivableIds.clear();
        line.shares.clear();
    }
    QHash<qint64, Money> amounts;
    for (const SelectedReceivable& s : w_.SelectedReceivables()) {
        const int k = 确定对应Row(s.itemText, s.amount);
        if (k == 0) {
            MsgBox(QStringLiteral("票据记录与所选择收费项目不符，请核对"));
            return {};
        }
        lines[size_t(k - 1)].receivableIds.push_back(s.ZJ_ID);
        amounts.insert(s.ZJ_ID, s.amount);
    }
    const bool preIssued = w_.mSession.options().preIssued;
    const QString paidAt = rpostPaidAt(w_.mSession);
    const QString updated = rpostNow();
    std::vector<ReceivablePayment> payments;
    for (int k = 1; k <= int(lines.size()); ++k) {
        if (!lines[size_t(k - 1)].fromReceivables) continue;
        if (lines[size_t(k - 1)].receivableIds.empty()) {
            MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
            return {};
        }
        税额分摊(lines[size_t(k - 1)]);
        const data::receipts::DraftLine& share = lines[size_t(k - 1)];
        for (size_t i = 0; i < share.receivableIds.size(); ++i) {
            ReceivablePayment p;
            p.id = share.receivableIds[i];
            p.amount = amounts.value(p.id);
            if (preIssued) {
                p.paymentMethod = QString();
            } else {
                p.paidAt = paidAt;
                p.paymentMethod = w_.mSession.draft().payMethod;
                p.payee = currentUser().gUserName.trimmed();
            }
            if (!w_.mSession.options().noPrint) {
                p.invoiceNumber = mIssuedReceipt.number;
                p.receiptIntake = mIssuedReceipt.bookNo;
            } else if (!w_.mSession.draft().bookNo.isEmpty()) {
                p.invoiceNumber = w_.mSession.draft().number;
                p.receiptIntake = w_.mSession.draft().bookNo;
            }
            p.updated = updated;
            p.income = share.shares[i];
            p.scanOrder = ScanOrderPosted();
            payments.push_back(std::move(p));
        }
    }
    return payments;
}

std::vector<ReceivablePayment> ReceiptPosting::不记录票据信息Sql()
{
    const bool preIssued = w_.mSession.options().preIssued;
    const QString paidAt = rpostPaidAt(w_.mSession);
    const QString updated = rpostNow();
    std::vector<ReceivablePayment> payments;
    for (const SelectedReceivable& s : w_.SelectedReceivables()) {
        ReceivablePayment p;
        p.id = s.ZJ_ID;
        p.amount = s.amount;
        p.paidAt = paidAt;
        p.paymentMethod = preIssued ? QString() : w_.mSession.draft().payMethod;
        p.payee = currentUser().gUserName.trimmed();
        p.updated = updated;
        p.scanOrder = ScanOrderPosted();
        payments.push_back(std::move(p));
    }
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

std::optional<qint64> ReceiptPosting::ShownHouseholdId() const
{
    // A combined collection adds households without showing them: the receipt stays the shown one's.
    const auto id = w_.mSession.chosen().householdId;
    return id && *id != 0 ? id : std::nullopt;
}

rcpt::IssuedReceipt ReceiptPosting::receiptOfPanel() const
{
    rcpt::IssuedReceipt r;
    r.deptCode = w_.mDeptCode;
    if (w_.mSession.office().chosen) r.officeCode = w_.mSession.office().code;
    if (w_.mSession.options().recordPayer) {
        if (w_.mSession.recordedPayer() == DeskRecordedPayer::Household) {
            if (const auto household = ShownHouseholdId()) r.householdId = QString::number(*household);
        } else if (w_.mSession.recordedPayer() == DeskRecordedPayer::Parking) {
            if (const auto& payer = w_.mSession.chosen().parking)
                (payer->column == PayerColumn::DJ_ID ? r.parkingRegId : r.parkingSpaceId) = QString::number(payer->id);
        }
    }
    r.issueDate = w_.mSession.issueDate().toString(QStringLiteral("yyyy-MM-dd"));
    r.payer = w_.mSession.draft().payer;
    const DeskReceiptPayer& payer = w_.mSession.payer();
    r.taxNumber = payer.taxNumber;
    r.address = payer.address;
    r.account = payer.account;
    r.remark = payer.remark;
    r.issuer = payer.issuer;
    r.collector = payer.collector;
    r.amount = w_.mSession.draft().amount();
    r.tax = w_.mSession.draft().tax();
    r.preIssued = w_.mSession.options().preIssued;
    r.payDate = w_.mSession.collectionDate().toString(QStringLiteral("yyyy-MM-dd"));
    r.payMethod = w_.mSession.draft().payMethod;
    return r;
}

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
