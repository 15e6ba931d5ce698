// Selecting receivables: a click marks or unmarks a row and puts it on or takes it off the
// receipt lines, Ctrl with the left button marks a run of rows, and the split cell opens the
// split of an unmarked row. The session holds the selection and the marks are drawn from it;
// nothing is reserved in the database.
#include "receivables/ClaimedRowText.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "data/receivables/ScanOrderNumbers.h"
#include "data/receivables/ScanPayClaims.h"
#include "data/receivables/DebitOrderHolds.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receivables/OpenReceivables.h"
#include "shell/Globals.h"
#include "shell/ReceivableSplitHandOff.h"

#include <utility>

namespace {

// Must match the place of the split mark in the rows that fillReceivables builds.
constexpr int kDeskSplitCol = 6;

} // namespace

// Grid rows count from 1 below the header, session entries from 0. The test for row 1 comes first
// because row 0 would turn into a huge unsigned index.
bool frm前台收款处理::IsSelectedRow(int row) const { return row >= 1 && mSession.isSelected(size_t(row - 1)); }

void frm前台收款处理::drawRowMark(int row)
{
    MSFlexGrid1->setCellPicture(row, 1, (IsSelectedRow(row) ? Image2 : Image1)->pixmap());
}

// Changes the session first, since drawRowMark takes the picture from it, then shows the new
// total. The receipt lines are not touched: callers that keep lines update them beforehand. The
// row must be 1 or more.
void frm前台收款处理::setRowMark(int row, bool selected)
{
    mSession.setSelected(size_t(row - 1), selected);
    drawRowMark(row);
    Text1[0]->setText(mSession.selectedTotal().toString());
}

void frm前台收款处理::ClearReceivableMarks()
{
    for (const SelectedReceivable& s : mSession.selected()) setRowMark(s.row, false);
}

// The row must lie below the header, inside the grid and inside the session's list; ListedAt and
// the marking rely on this being checked first.
bool frm前台收款处理::holdsReceivable(int row) const
{
    return row >= 1 && row < MSFlexGrid1->rows() && row <= int(mSession.listed().size());
}

void frm前台收款处理::MSFlexGrid1_Click()
{
    RunHandler([this] {
        // MSFlexGrid1_MouseDown sets the flag when it refuses a Ctrl press. Reading it also clears
        // it, so just the one click belonging to that press is dropped.
        if (std::exchange(dropNextClick_, false)) return;
        const int row = MSFlexGrid1->row();
        if (!holdsReceivable(row)) return;
        Picture4->hide();
        // An open other-items panel has to be settled first. Without lines it simply closes. With
        // lines, No to the first question leaves everything as it was; after Yes the lines are
        // either saved or dropped, and the click then goes on to its row.
        if (!Picture1->isHidden()) {
            if (MSFlexGrid2->rows() <= 1) {
                Picture1->hide();
            } else {
                if (MsgBox("您是否要放弃处理其他项目收费票据处理？", vb::vbYesNo | vb::vbInformation) == vb::vbNo) return;
                // A refused or failed save keeps the panel and its lines.
                if (MsgBox("您是否要保存处理其他项目收费票据处理数据？", vb::vbYesNo | vb::vbInformation) == vb::vbYes
                    && !posting_->票据保存())
                    return;
                ClearReceiptLines();
                Text4->hide();
                Picture1->hide();
            }
        }
        // Where the split screen is not offered, a click on the split column does nothing.
        if (MSFlexGrid1->col() != kDeskSplitCol) toggleRow(row);
        else if (ShowReceivableSplit) openSplit(row);
    });
}

void frm前台收款处理::toggleRow(int row)
{
    MSFlexGrid1->setCol(1);
    const DeskListedRow& listed = ListedAt(row);
    posting_->查找当前税率(listed.receivable.itemCode);
    // "不记录票据信息", always the last receipt type, collects without receipt lines.
    const bool noReceipt = mSession.receiptType().noRecord;
    // Holds are checked only when a row is being selected, so a selected row that has since become
    // held can still be taken off. The first refusal ends the checks, which gives one message at
    // most.
    const bool selecting = !IsSelectedRow(row);
    if (selecting
        && (refusedAsDebitHeld(row, QStringLiteral("收款")) || refusedAsScanHeld(row) || refusedAsClaimed(row, QStringLiteral("收款"))))
        return;
    // UpdateReceiptLines may set this to the line it worked on; while it stays 0 no summary is
    // written.
    int line = 0;
    if (noReceipt) {
        setRowMark(row, selecting);
    } else if (posting_->UpdateReceiptLines(row, selecting, line)) {
        setRowMark(row, selecting);
        if (line > 0) posting_->摘要处理(listed.itemText, listed.receivable.amountText, line);
        if (selecting) Command2->setEnabled(true);
    }
    // Taking off the row that held the last receipt line leaves just the header, and Command2 goes
    // off with it.
    if (!noReceipt && !selecting && MSFlexGrid2->rows() <= 1) Command2->setEnabled(false);
    mSession.startCollection();
}

void frm前台收款处理::MSFlexGrid1_MouseDown(Qt::KeyboardModifiers modifiers)
{
    RunHandler([this, modifiers] {
        // Ctrl must be the only modifier held; Ctrl with Shift does not mark a run.
        if (modifiers != Qt::ControlModifier) return;
        const int pressed = MSFlexGrid1->row();
        if (!holdsReceivable(pressed)) return;
        MSFlexGrid1->setCol(1);
        if (IsSelectedRow(pressed)) return;   // the click that follows takes it off
        // The run starts below the lowest selected row, or at row 1 if none is selected. With rows
        // 2 and 4 selected, a press on row 8 marks 5, 6 and 7 here and leaves 8 to the click; a
        // press on row 3 is refused.
        int start = 1;
        for (int r = MSFlexGrid1->rows() - 1; r >= 1; --r)
            if (IsSelectedRow(r)) {
                start = r + 1;
                break;
            }
        if (pressed < start) {
            MsgBox("请按照顺序从上向下选择应收帐款！", vb::vbInformation);
            dropNextClick_ = true;
            return;
        }
        // The pressed row itself is selected by the click that follows.
        if (pressed == start) return;
        MSFlexGrid1->setRedraw(false);
        for (int r = start; r < pressed; ++r) {
            // Held rows inside the run are passed over without a message, and the run goes on
            // below them.
            if (listedAsDebitHeld(r) || listedAsScanHeld(r) || listedAsClaimed(r)) continue;
            MSFlexGrid1->setRow(r);
            MSFlexGrid1->setCol(1);
            const DeskListedRow& listed = ListedAt(r);
            posting_->查找当前税率(listed.receivable.itemCode);
            int line = 0;
            // A row the receipt lines refuse stays unmarked, and the run continues with the next
            // one.
            if (!posting_->UpdateReceiptLines(r, true, line)) continue;
            setRowMark(r, true);
            Command2->setEnabled(true);
            if (line > 0) posting_->摘要处理(listed.itemText, listed.receivable.amountText, line);
        }
        // The loop moved the current row, and the click that follows reads it, so it is put back
        // on the pressed row.
        MSFlexGrid1->setRow(pressed);
        MSFlexGrid1->setCol(1);
        MSFlexGrid1->setRedraw(true);
    });
}

void frm前台收款处理::openSplit(int row)
{
    MSFlexGrid1->setCol(1);
    // A selected receivable already counts in the total and may stand on a receipt line with its
    // full amount, so it must be taken off before it can be split.
    if (IsSelectedRow(row)) {
        MsgBox("您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分");
        return;
    }
    if (refusedAsDebitHeld(row, QStringLiteral("拆分")) || refusedAsClaimed(row, QStringLiteral("拆分"))) return;
    if (listedAsScanHeld(row)) {
        MsgBox(QStringLiteral("该应收款正由扫码支付占用或已扫码支付，不能拆分！"), vb::vbInformation, QStringLiteral("系统提示"));
        return;
    }
    ReceivableSplitRequest request;
    const DeskListedRow& listed = ListedAt(row);
    const ListedReceivable& o = listed.receivable;
    request.itemText = listed.itemText;
    request.month = o.month;
    request.amountText = o.amountText;
    request.account = o.account;
    request.itemCode = o.itemCode;
    request.ZJ_ID = o.ZJ_ID;
    // A receivable without an amount goes to the split as zero. amountBefore is made from this
    // value, not from the listed amountText.
    request.amount = o.amount.value_or(Money());
    request.amountBefore = request.amount.toString();
    request.owner = this;
    ShowReceivableSplit(request);
    // The list is filled again whatever came of the split, so it shows the receivables as they now
    // stand.
    ReloadPayer();
}

// Checks the selected receivables, with the amounts shown to the cashier, against the database.
// True means at least one was taken; it has then been reported and the list filled again, so rows
// read earlier no longer hold.
bool frm前台收款处理::ReportTakenReceivables()
{
    const auto selected = SelectedReceivables();
    std::vector<ShownReceivable> shown;
    shown.reserve(selected.size());
    for (const SelectedReceivable& s : selected) shown.push_back({s.ZJ_ID, s.amount});
    return ReportTakenReceivables(TakenReceivables(db(), shown));
}

bool frm前台收款处理::ReportTakenReceivables(const std::vector<qint64>& taken, const QString& notice)
{
    // With nothing taken, the notice is not shown either.
    if (taken.empty()) return false;
    std::vector<TakenLine> lines, held, scanned, claimed, acted;
    const QHash<qint64, QString> scanOrders = data::receivables::OpenScanOrdersOf(db(), taken);
    const auto claims = data::receivables::ScanPayClaimsOf(db(), taken);
    const auto actClaims = ClaimsOnListedReceivables(db(), taken);
    for (const SelectedReceivable& s : SelectedReceivables()) {
        if (std::find(taken.begin(), taken.end(), s.ZJ_ID) == taken.end()) continue;
        // Held by a debit order since the list was filled, paid by a scan payment not yet posted
        // or claimed by a scan request whose fate is open: the order or the claim is named.
        if (const auto order = data::receivables::DebitOrderHolding(db(), s.ZJ_ID))
            held.push_back({s.itemText, s.month, s.amountText + QStringLiteral(" 扣缴单 ") + order->trimmed()});
        else if (claims.contains(s.ZJ_ID))
            claimed.push_back({s.itemText, s.month, s.amountText + u' ' + data::claims::ClaimText(claims.value(s.ZJ_ID))});
        else if (actClaims.contains(s.ZJ_ID))
            acted.push_back({s.itemText, s.month, s.amountText + u' ' + data::claims::ClaimText(actClaims.value(s.ZJ_ID))});
        else if (scanOrders.contains(s.ZJ_ID))
            scanned.push_back({s.itemText, s.month, s.amountText + QStringLiteral(" 交易单号 ") + scanOrders.value(s.ZJ_ID)});
        else
            lines.push_back({s.itemText, s.month, s.amountText});
    }
    // The notice goes out with the first group that has rows and is then emptied, so it appears
    // once. If no taken receivable is among the selected ones, it is shown by itself at the end.
    QString closing = notice;
    const auto report = [&closing](const std::vector<TakenLine>& rows, const QString& heading) {
        ::ReportTakenReceivables(rows, heading, closing);
        if (!rows.empty()) closing.clear();
    };
    report(lines, kTakenReceivablesHeading);
    report(held, QStringLiteral("下列应收款已列入银行扣缴单，扣缴确认前不能收款："));
    report(scanned, QStringLiteral("下列应收款已扫码支付，只能按该扫码支付方式收款："));
    report(claimed, QStringLiteral("下列应收款正由扫码支付占用，请先与付款人核实："));
    report(acted, QStringLiteral("下列应收款正由外部操作占用，待其了结后方可收款："));
    if (!closing.isEmpty()) MsgBox(closing, vb::vbInformation, QStringLiteral("系统提示"));
    ReloadPayer();
    return true;
}

void frm前台收款处理::RemovePaidReceivables()
{
    MSFlexGrid1->setRedraw(false);
    // The grid keeps one row below its header, so the last receivable goes by the row count.
    for (const size_t index : mSession.removeSelected()) {
        // Each index must fit the grid as it stands after the earlier removals, as an order from
        // the highest down does. Adding 1 steps over the header.
        if (MSFlexGrid1->rows() < 3) MSFlexGrid1->setRows(1);
        else MSFlexGrid1->removeItem(int(index) + 1);
    }
    // Removal leaves gaps in the running numbers of column 0, so they are written anew from 1.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
    MSFlexGrid1->setRedraw(true);
}
