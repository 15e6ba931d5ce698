// The open-receivables list: its fills for a household and for parking spaces, the two orders,
// and ticking every receivable that has fallen due.
#include "collection/frontdesk/ReceivableSelection.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/WaitCursor.h"
#include "receivables/OpenReceivables.h"
#include "shell/Globals.h"
#include "shell/ReceivableSplitHandOff.h"

namespace {

constexpr VbColor kDeskRowColor = vbRgb(249, 243, 214);

// Due months are those not after today's month, compared as "yyyymm" text.
bool deskIsDue(const QString& month, const QString& thisMonth) { return month <= thisMonth; }

} // namespace

// Grid row r and the session's entry r - 1 are the same receivable, and every row test in the form
// relies on that. Change the session's list and the grid together, or clicks act on the wrong
// receivable.
void frm前台收款处理::fillReceivables(const std::vector<ListedReceivable>& rows, bool itemsAsStored)
{
    const QPixmap unselected = Image1->pixmap();
    // The split cell is offered only once the split screen is part of the program.
    const QString splitMark = ShowReceivableSplit ? QStringLiteral("…") : QString();
    std::vector<DeskListedRow> listed;
    listed.reserve(rows.size());
    for (const ListedReceivable& o : rows) {
        const QString item = o.itemName.trimmed();
        // Unless the stored text is wanted, the name is trimmed and gets two spaces after it; a
        // blank name stays empty without them.
        listed.push_back({o, itemsAsStored ? o.itemName : item.isEmpty() ? QString() : item + "  "});
    }
    // The session must hold the rows before the grid is filled, because the fill reads each row
    // back through listedAt.
    mSession.list(std::move(listed));
    FillGridFromQuery(*MSFlexGrid1, int(rows.size()), [this, &splitMark](int i) {
        const DeskListedRow& l = mSession.listedAt(size_t(i));
        const ListedReceivable& o = l.receivable;
        // The order sets the column numbers used elsewhere: 1 holds the mark, 2 the item, 3 the
        // month, 6 the split cell, 8 the item code and 9 ZJ_ID. Moving a cell means changing the
        // click handling, the widths and the hidden columns too.
        return QStringList{QString::number(i + 1), QString(), l.itemText, o.month,
                           o.amountText, o.account, splitMark, o.remark, o.itemCode,
                           QString::number(o.ZJ_ID)};
    });
    for (int r = 1; r <= int(rows.size()); ++r) {
        MSFlexGrid1->setCellPicture(r, 1, unselected);
        MSFlexGrid1->setCellPictureAlignment(r, 1, flex::AlignCenterCenter);
    }
    markDebitHeld(rows);
    markScanHeld(rows);
    markClaimed(rows);
}

void frm前台收款处理::colourRow(int row, int firstCol)
{
    for (int c = firstCol; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellBackColor(row, c, kDeskRowColor);
}

// By item, the colour flips at each change of name, so equal names must stand together: A, A, B, C
// colours rows 1, 2 and 4. Otherwise every second row is coloured, beginning with row 2.
void frm前台收款处理::bandReceivables(const std::vector<ListedReceivable>& rows, bool byItem)
{
    bool coloured = false;
    QString previous;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (byItem) {
            if (rows[size_t(i)].itemName != previous) coloured = !coloured;
            previous = rows[size_t(i)].itemName;
        } else {
            coloured = i % 2 == 1;
        }
        if (coloured) colourRow(i + 1, 1);
    }
}

void frm前台收款处理::drawHouseholdReceivables(const std::vector<ListedReceivable>& rows, bool byItem, bool itemsAsStored)
{
    MSFlexGrid1->setRedraw(false);
    fillReceivables(rows, itemsAsStored);
    bandReceivables(rows, byItem);
    GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, 7);
    // Item code and ZJ_ID stay in the grid at width 0, so the cashier does not see them.
    MSFlexGrid1->setColWidth(8, 0);
    MSFlexGrid1->setColWidth(9, 0);
    MSFlexGrid1->setRedraw(true);
}

// Both functions are kept in mListRead_ after this call, so they must own what they capture; a
// reference to a caller's local would dangle when they are run again.
void frm前台收款处理::showReceivables(ListedRowsRead read, ListedRowsDrawn draw)
{
    mListRead_ = {std::move(read), std::move(draw)};
    mListRead_.draw(mListRead_.read());
}

void frm前台收款处理::业户应收列表(qint64 householdId)
{
    WaitCursor wait;
    // The order is read once and captured, so running the stored read again keeps this order even
    // if Option1 has changed since.
    const bool byItem = Option1[0]->isChecked();
    // Unapplied scan payments are dealt with before the list is read, so the list shows the state
    // after them. The outcome is kept and told only once the list is drawn and the receipt lines
    // are cleared.
    const auto applied = applyUnappliedScanPayments(QStringLiteral("ZH_ID"), {householdId});
    showReceivables(
        [householdId, byItem] { return OpenReceivablesOfHousehold(db(), householdId, byItem ? ReceivableOrder::ByItem : ReceivableOrder::ByMonth); },
        [this, byItem](const std::vector<ListedReceivable>& rows) { drawHouseholdReceivables(rows, byItem, false); });
    ClearReceiptLines();
    tellUnappliedScanPayments(QStringLiteral("ZH_ID"), {householdId}, applied);
}

void frm前台收款处理::车位应收列表(const std::vector<qint64>& ids, const QString& kind)
{
    WaitCursor wait;
    // The kind "登记" goes by DJ_ID and reads as rented; any other kind goes by CW_ID.
    const QString payerColumn = kind == "登记" ? QStringLiteral("DJ_ID") : QStringLiteral("CW_ID");
    const auto applied = applyUnappliedScanPayments(payerColumn, ids);
    const bool rented = kind == "登记";
    const ReceivableOrder order = Option1[0]->isChecked() ? ReceivableOrder::ByItem : ReceivableOrder::ByMonth;
    showReceivables([ids, rented, order] { return OpenReceivablesOfParking(db(), ids, rented, order); },
                    [this](const std::vector<ListedReceivable>& rows) {
                        MSFlexGrid1->setRedraw(false);
                        fillReceivables(rows);
                        // Today is asked at each drawing, so a list drawn again in a new month
                        // colours by that month.
                        const QString thisMonth = Today().toString("yyyyMM");
                        for (int i = 0; i < int(rows.size()); ++i)
                            if (deskIsDue(rows[size_t(i)].month, thisMonth)) colourRow(i + 1, 2);
                        GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 600, 2, 7);
                        MSFlexGrid1->setColWidth(MSFlexGrid1->cols() - 1, 0);
                        MSFlexGrid1->setRedraw(true);
                    });
    ClearReceiptLines();
    tellUnappliedScanPayments(payerColumn, ids, applied);
}

void frm前台收款处理::Option1_Click(int)
{
    // The fills read the order from Option1 when the list is filled again; a combined household
    // list is listed again as a whole.
    if (List5->ListCount() > 0) Command12_Click();
    else ReloadPayer();
}

void frm前台收款处理::ClearDueTick()
{
    // Without this return, Check1_Click would run with the box clear and take off every row the
    // cashier had selected by hand.
    if (!Check1->isChecked()) return;
    Check1->setChecked(false);
    // setChecked sends no clicked signal, so the rows are taken off by this direct call.
    Check1_Click();
}

void frm前台收款处理::Check1_Click()
{
    RunHandler([this] {
        const int rows = MSFlexGrid1->rows();
        const QString thisMonth = Today().toString("yyyyMM");
        const bool ticked = Check1->isChecked();
        for (int r = 1; r < rows; ++r) {
            const bool selected = IsSelectedRow(r);
            // Rows a debit order or a scan payment holds stay unticked without a message each.
            const bool take = ticked ? !selected && !listedAsDebitHeld(r) && !listedAsScanHeld(r) && !listedAsClaimed(r) && holdsReceivable(r)
                                           && deskIsDue(ListedAt(r).receivable.month, thisMonth)
                                     : selected;
            if (!take) continue;
            MSFlexGrid1->setRow(r);
            MSFlexGrid1->setCol(1);
            // Each row goes through the ordinary click, so its mark, receipt line and total change
            // as they would by hand. The current column must be 1, since a click on the split
            // column does not toggle.
            MSFlexGrid1_Click();
        }
    });
}
