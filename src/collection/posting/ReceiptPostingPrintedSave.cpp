/*
 * Posts a receipt that has already been printed, together with the payments of the selected
 * receivables. SavePrintedReceipt fills in a receipt from one of the books, while 自定义票据最终处理
 * attaches payments to a receipt that is already stored. Both start from mIssuedReceipt, which the
 * printing must have set, and both go through post, which reports a refusal to the cashier and
 * passes on only an accepted outcome. Paid receivables leave the list only after that acceptance.
 */
#include "collection/posting/ReceiptPosting.h"

#include "collection/posting/PostCollection.h"
#include "collection/posting/PostCollectionInHandler.h"
#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

namespace {

namespace rcpt = data::receipts;

// Command4 shows this caption while the panel collects receivables. Both saves compare against it
// to decide whether payments are posted, so the button and this text must change together.
const QString kSaveReceivablesMode = QStringLiteral("开具其他收费项目票据");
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
    const auto id = HouseholdTag(w_.Text2[0]);
    // A tag of 0 counts as no household, so the receipt is stored without a household id rather
    // than with "0".
    return id && *id != 0 ? id : std::nullopt;
}

// Gathers the header of the receipt from the controls, the session and the draft. Book, number and
// lines are not set here; SavePrintedReceipt adds them.
rcpt::IssuedReceipt ReceiptPosting::receiptOfPanel() const
{
    rcpt::IssuedReceipt r;
    r.deptCode = w_.mDeptCode;
    if (w_.mSession.office.chosen) r.officeCode = w_.mSession.office.code;
    if (w_.mSession.options.recordPayer) {
        // The caption of the tick decides which payer is recorded. A parking payer fills either
        // parkingRegId or parkingSpaceId according to its column, and under another caption none
        // of the three ids is set.
        if (w_.Check4->text() == QStringLiteral("票据记录对应业户信息")) {
            if (const auto household = ShownHouseholdId()) r.householdId = QString::number(*household);
        } else if (w_.Check4->text() == QStringLiteral("票据记录对应车主信息")) {
            // A tag that names no parking payer records none.
            if (const auto payer = ParkingPayerTag(w_.Text2[5]))
                (payer->column == PayerColumn::DJ_ID ? r.parkingRegId : r.parkingSpaceId) = QString::number(payer->id);
        }
    }
    r.issueDate = w_.DTPicker2->date().toString(QStringLiteral("yyyy-MM-dd"));
    r.payer = w_.mReceiptDraft.payer;
    const DeskReceiptPayer& payer = w_.mSession.payer;
    r.taxNumber = payer.taxNumber;
    r.address = payer.address;
    r.account = payer.account;
    r.remark = payer.remark;
    r.issuer = payer.issuer;
    r.collector = payer.collector;
    r.amount = w_.mReceiptDraft.amount();
    r.tax = w_.mReceiptDraft.tax();
    r.preIssued = w_.mSession.options.preIssued;
    // Date only, whereas the payments take the same picker with its time.
    r.payDate = w_.DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    r.payMethod = w_.mReceiptDraft.payMethod;
    return r;
}

// Each false has already been explained to the cashier, so callers just stop without a message of
// their own.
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

// An empty result covers both a rollback and a refusal, which lets callers test the optional as
// plain success.
std::optional<PostingOutcome> ReceiptPosting::post(const CollectionPosting& posting)
{
    const std::optional<PostingOutcome> outcome = PostCollectionInHandler(posting, savePostingErrorBox());
    if (!postingAccepted(posting, outcome)) return std::nullopt;
    return outcome;
}

bool ReceiptPosting::SavePrintedReceipt()
{
    if (!mIssuedReceipt.issued()) return false;
    const bool forReceivables = w_.Command4->text() == kSaveReceivablesMode;
    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Book;
    posting.bookNo = mIssuedReceipt.bookNo;
    posting.number = mIssuedReceipt.number;
    posting.fill = receiptOfPanel();
    posting.fill.lines = w_.mReceiptDraft.storedLines();
    if (forReceivables) {
        posting.payments = 处理WYZJ数据();
        // An empty list means 处理WYZJ数据 refused and gave its reason; nothing has been posted at
        // this point.
        if (posting.payments.empty()) {
            MsgBox(kSaveShareFailed);
            return false;
        }
    }
    // On failure the panel and the selected receivables stay as they were, since clearing comes
    // after this test.
    if (!post(posting)) return false;
    if (forReceivables) w_.RemovePaidReceivables();
    resetReceiptPanel();
    return true;
}

bool ReceiptPosting::自定义票据最终处理()
{
    if (w_.Command4->text() != kSaveReceivablesMode || !mIssuedReceipt.issued()) return false;
    CollectionPosting posting;
    // The receipt exists already, so no fill is given: only the payments and the book and number
    // that identify it.
    posting.receipt = CollectionPosting::Receipt::Stored;
    posting.bookNo = mIssuedReceipt.bookNo;
    posting.number = mIssuedReceipt.number;
    posting.printedBefore = true;   // the template screen stored it issued
    posting.payments = 处理WYZJ数据();
    if (posting.payments.empty()) {
        MsgBox(kSaveShareFailed);
        // Without payments the stored receipt would stand for money that was not posted, so it is
        // voided here.
        VoidPrintedReceiptOf(posting, savePostingErrorBox());
        return false;
    }
    if (!post(posting)) return false;
    w_.RemovePaidReceivables();
    return true;
}
