// Receipts of other items: the panel's buttons and the receipt stored without printing.
#include "collection/posting/ReceiptPosting.h"

#include "collection/drafts/DraftLines.h"
#include "collection/drafts/LineColumns.h"
#include "collection/posting/SessionPostings.h"
#include "data/reference/ChargeItems.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QSet>

// Switches the adding of other items on or off. Switching on with an empty draft stops after the
// mode is drawn: no line is added and the row buttons are not touched.
void ReceiptPosting::Command2_Click()
{
    session_.addOtherItems(!session_.addingOtherItems());
    view_.drawReceiptMode();
    if (session_.addingOtherItems()) {
        if (session_.draft().lines.empty()) return;
        Command15_Click(0, 0);   // a line for the other item, with the item button on it
    } else {
        view_.closeLineEditor();
    }
    view_.enableLineRowButtons(true);
}

// One button starts and ends an other-items receipt, depending on the session's current mode.
// Starting discards the lines of a collection in progress, but only after a "yes"; ending offers
// to save first.
void ReceiptPosting::Command4_Click()
{
    const auto& lines = session_.draft().lines;
    if (!session_.otherItemsReceipt()) {
        if (!lines.empty() && session_.collectionStarted()) {
            if (MsgBox(QStringLiteral("您正在处理日常收费，是否要终止日常收费处理？"), vb::vbYesNo | vb::vbExclamation) == vb::vbNo)
                return;
            // The marks on the receivables go together with the lines built from them, otherwise
            // rows would look selected without being on the receipt.
            view_.clearReceivableMarks();
            view_.clearReceiptLines();
            view_.closeLineEditor();
        }
        // The panel shows before the first line is clicked: its lines open every cell.
        view_.showOtherItemsPanel();
        Command5_Click();
        session_.makeOtherItemsReceipt(true);
        view_.drawReceiptMode();
        // These buttons are enabled only when receipts are printed; under noPrint, Command7_Click
        // is the one that stores.
        view_.enableOtherItemsReceiptButtons(!session_.options().noPrint);
        return;
    }
    // Over the fixed-value panel the click closes that panel and ends the receipt as well, so the
    // caption never says the receipt ended while its panel stays.
    view_.leaveOtherItemsReceipt();
    // The conditions run left to right: the question appears only if the first line has an amount,
    // and the save runs only on "yes". A "no" drops the lines, while a failed save returns with
    // the lines and the mode kept for another try.
    if (!lines.empty() && lines.front().amount
        && MsgBox(QStringLiteral("您是否要保存已处理其他收费项目票据数据？"), vb::vbYesNo | vb::vbInformation) == vb::vbYes
        && !票据保存()) {
        MsgBox(QStringLiteral("其他收费项目票据数据未能保存，请处理后再保存其他收费项目票据数据"), vb::vbOKOnly);
        return;
    }
    view_.clearReceiptLines();
    ShowReceiptDraft();
    view_.closeLineEditor();
    view_.hideOtherItemsPanel();
    session_.makeOtherItemsReceipt(false);
    view_.drawReceiptMode();
    view_.enableConfirmation(true);
    // 票据打印 prints only an other-items receipt: a receipt for receivables prints from 收款确定,
    // under the type chosen for it then.
    view_.enablePrinting(false);
}

// The new line goes to the end, so after the append the number of lines is also its position
// counted from 1, which is where the editor opens.
void ReceiptPosting::Command5_Click()
{
    session_.appendLine();
    ShowReceiptDraft();
    view_.openLineEditor(int(session_.draft().lines.size()), receipt_lines::ItemCol);
}

void ReceiptPosting::Command6_Click(int line)
{
    const auto& lines = session_.draft().lines;
    if (lines.empty()) return;
    if (MsgBox(QStringLiteral("是否要删除第 ") + QString::number(line) + QStringLiteral(" 行票据数据？"), vb::vbYesNo | vb::vbInformation)
        == vb::vbNo)
        return;
    // The receipt is not left without a line: deleting the only one clears it and puts a blank one
    // in its place, whatever position was passed in.
    if (lines.size() == 1) {
        view_.clearReceiptLines();
        Command5_Click();
    } else if (line >= 1 && line <= int(lines.size())) {
        RemoveDraftLine(line);
        view_.openLineEditor(int(session_.draft().lines.size()), receipt_lines::ItemCol);
    }
    ShowReceiptDraft();
}

void ReceiptPosting::Command7_Click()
{
    const auto& lines = session_.draft().lines;
    if (lines.empty()) {
        MsgBox(QStringLiteral("没有票据明细，不能保存"), vb::vbOKOnly);
        return;
    }
    // Only the first line's amount is looked at.
    if (drafts::FigureMoney(lines.front().amount).isZero()) {
        MsgBox(QStringLiteral("您没有输入金额"), vb::vbOKOnly);
        return;
    }
    // Without noPrint this click stores nothing, even when the checks above have passed.
    if (!session_.options().noPrint) return;
    WaitCursor wait;
    // A failed save leaves lines, totals and panel standing; all the clearing below relies on the
    // receipt having been stored.
    if (!票据保存()) return;
    view_.clearReceiptLines();
    session_.makeOtherItemsReceipt(false);
    view_.drawReceiptMode();
    view_.hideLineEditBoxAndItemButton();
    view_.zeroTotals();
    view_.hideOtherItemsPanel();
}

// Checks that the receipt can be saved and, when payers are recorded, also writes the payer's name
// into the session. It must therefore run before OtherItemsPosting, which builds the posting from
// that session.
bool ReceiptPosting::otherItemsSaveChecks()
{
    if (session_.draft().payMethod.isEmpty()) {
        MsgBox(QStringLiteral("请选择收款方式!"), vb::vbInformation);
        return false;
    }
    if (session_.draft().number.isEmpty()) {
        MsgBox(QStringLiteral("请选择票据"), vb::vbInformation);
        return false;
    }
    if (session_.options().recordPayer) {
        const DeskShownPayer& shown = session_.shown();
        if (session_.options().householdPayer) {
            if (shown.householdAddress.isEmpty()) {
                MsgBox(QStringLiteral("请确定缴费的业主"));
                return false;
            }
            // The name of the shown household replaces whatever payer the draft held.
            session_.setPayerField(DeskPayerField::Name, shown.householdName);
            view_.drawReceiptPayer();
        } else {
            if (shown.owner.isEmpty()) {
                MsgBox(QStringLiteral("请确定缴费的车主或车位产权人"));
                return false;
            }
            // Owner and group are joined by a space into one payer name.
            session_.setPayerField(DeskPayerField::Name, shown.owner + QStringLiteral(" ") + shown.ownerGroup);
            view_.drawReceiptPayer();
        }
    } else if (session_.draft().payer.isEmpty()
               && MsgBox(QStringLiteral("没有输入付款人，是否确认不保存付款人？"), vb::vbInformation | vb::vbYesNo) == vb::vbNo) {
        return false;
    }
    std::optional<bool> closed;   // unset after a failed read (its error box shown)
    RunHandler([&] {
        closed = data::reference::DepartmentClosedOnOrAfter(db(), session_.department(),
                                                             session_.collectionDate().toString(QStringLiteral("yyyy-MM-dd")));
    });
    // Unset is not the same as open: if the closed periods could not be read, the save is refused.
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
    QSet<QString> depositItems;
    // Tells a failed read from an empty result. No deposit items at all is a valid answer and
    // still gives a posting.
    bool read = false;
    RunHandler([&] {
        depositItems = data::reference::DepositItemCodes(db());
        read = true;
    });
    if (!read) return std::nullopt;
    return OtherItemsPostingOfSession(session_, depositItems);
}

// Runs checks, posting and storing in that order and returns true only once the receipt is stored.
// The used number is dropped last, so a failed save does not drop it; the free numbers are listed
// again instead.
bool ReceiptPosting::票据保存()
{
    if (!otherItemsSaveChecks()) return false;
    const std::optional<CollectionPosting> posting = OtherItemsPosting();
    if (!posting) return false;
    if (!post(*posting)) {
        ListFreeNumbersAgain(posting->number);
        return false;
    }
    DropUsedNumber(false);
    return true;
}
