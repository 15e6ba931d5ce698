/*
 * Saves a receipt of other charge items straight from the desk form's controls and its receipt
 * draft. 票据保存 runs the checks, builds the posting and stores it, and stops at the first step that
 * fails. The checks also fill in the payer box, so they have to come before the panel is read into
 * the posting. Lines whose item is marked as a deposit add a deposit receivable to the same
 * posting.
 */
#include "collection/posting/ReceiptPosting.h"
#include "platform/db/Db.h"

#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QSet>

namespace {

const QString kSaveDepositRemark = QStringLiteral("押金收款");

} // namespace

bool ReceiptPosting::otherItemsSaveChecks()
{
    // A list index below 0 means nothing is selected. The check on Combo8 further down also lets
    // 票据保存 remove the selected entry by its index later.
    if (w_.Combo1->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择收款方式!"), vb::vbInformation);
        return false;
    }
    if (w_.Combo8->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择票据"), vb::vbInformation);
        return false;
    }
    if (w_.mSession.options.recordPayer) {
        if (w_.mSession.options.householdPayer) {
            if (w_.Text2[0]->text().isEmpty()) {
                MsgBox(QStringLiteral("请确定缴费的业主"));
                return false;
            }
            // The payer box is overwritten from the shown household, so a name typed there by hand
            // does not survive when payers are recorded.
            w_.Text5[0]->setText(w_.Text2[1]->text());
        } else {
            if (w_.Text2[5]->text().isEmpty()) {
                MsgBox(QStringLiteral("请确定缴费的车主或车位产权人"));
                return false;
            }
            w_.Text5[0]->setText(w_.Text2[5]->text() + QStringLiteral(" ") + w_.Text2[6]->text());
        }
    } else if (w_.mReceiptDraft.payer.isEmpty()
               && MsgBox(QStringLiteral("没有输入付款人，是否确认不保存付款人？"), vb::vbInformation | vb::vbYesNo) == vb::vbNo) {
        return false;
    }
    std::optional<bool> closed;   // unset after a failed read (its error box shown)
    RunHandler([&] {
        closed = data::reference::DepartmentClosedOnOrAfter(db(), w_.mDeptCode,
                                                             w_.DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd")));
    });
    if (!closed) return false;
    if (*closed) {
        // Refused whichever button is pressed.
        MsgBox(QStringLiteral("该月已封帐,不能收款!"), vb::vbInformation | vb::vbYesNo);
        return false;
    }
    return true;
}

std::optional<CollectionPosting> ReceiptPosting::OtherItemsPosting()
{
    namespace recv = data::receivables;
    QSet<QString> depositItems;
    // Set only after the whole query has been read, so a failure halfway does not pass for a short
    // list of deposit items.
    bool read = false;
    RunHandler([&] {
        for (const Row& r : db().query(QStringLiteral("SELECT DH FROM SETUPSFXM WHERE 押金 = 1")))
            depositItems.insert(r.text("DH"));
        read = true;
    });
    if (!read) return std::nullopt;

    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Book;
    posting.bookNo = w_.mReceiptDraft.bookNo;
    posting.number = w_.mReceiptDraft.number;
    posting.fill = receiptOfPanel();
    // Set after receiptOfPanel, whose result would otherwise replace these lines with its own.
    posting.fill.lines = w_.mReceiptDraft.storedLines();

    const bool preIssued = w_.mSession.options.preIssued;
    const bool household = w_.mSession.options.householdPayer;
    // Holds what all deposits of this receipt have in common; the loop below copies it for each
    // deposit line and adds amount and item.
    recv::DepositReceivable pattern;
    // The household is attached only while Check4 carries exactly this caption, so rewording the
    // caption changes what is stored.
    if (w_.mSession.options.recordPayer && w_.Check4->text() == QStringLiteral("票据记录对应业户信息"))
        pattern.householdId = ShownHouseholdId();
    pattern.month = w_.DTPicker1->date().toString(QStringLiteral("yyyyMM"));
    if (household) pattern.nature = TagOf(w_.Text2[2]);
    // The department-wide entry carries no office code: such a deposit belongs to no office.
    if (w_.mSession.office.chosen) pattern.office = w_.mSession.office.code;
    // For a pre-issued receipt the deposit is left without payment method, payment date and payee.
    if (!preIssued) {
        pattern.paymentMethod = w_.mReceiptDraft.payMethod;
        pattern.paidOn = w_.DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
        pattern.payee = w_.mSession.payer.collector;
    }
    // Taken by reference because deposit lines are changed in the posting itself: 非日常 becomes 0.
    // Other lines pass through untouched.
    for (auto& line : posting.fill.lines) {
        if (!depositItems.contains(line.收费项目代号)) continue;
        line.非日常 = 0;
        recv::DepositReceivable deposit = pattern;
        // The deposit takes the line's net amount, without tax.
        deposit.amount = line.不含税金额;
        deposit.item = line.收费项目代号;
        posting.deposits.push_back(std::move(deposit));
    }
    // An existing remark is kept in brackets before the deposit words: "A" becomes "【A】押金收款", an
    // empty one just "押金收款".
    if (!posting.deposits.empty())
        posting.fill.remark = posting.fill.remark.isEmpty()
                                  ? kSaveDepositRemark
                                  : QStringLiteral("【") + posting.fill.remark + QStringLiteral("】") + kSaveDepositRemark;
    return posting;
}

bool ReceiptPosting::票据保存()
{
    if (!otherItemsSaveChecks()) return false;
    const std::optional<CollectionPosting> posting = OtherItemsPosting();
    if (!posting) return false;
    if (!post(*posting)) {
        ListFreeNumbersAgain(posting->number);
        return false;
    }
    // Removed only after the post succeeded; a failed one lists the free numbers again.
    w_.Combo8->RemoveItem(w_.Combo8->ListIndex());
    return true;
}
