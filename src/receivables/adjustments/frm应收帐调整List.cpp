// The household's receivable list: loading it, a click on a row (the panel, batch marks, the
// buttons enabled by the office's latest closed month).
#include "receivables/adjustments/frm应收帐调整.h"

#include "data/reference/ClosedPeriods.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/OpenReceivables.h"
#include "receivables/adjustments/HouseholdAdjustmentData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <algorithm>

namespace {

// Loads a household's receivables into the grid and reacts to clicks on its rows. The grid,
// listed_ and marks_ are kept in step: data row r belongs to listed_[r - 1], and marks are held by
// receivable id. A click toggles the mark in batch mode or selects the row otherwise, then fills
// the detail panel from listed_ and sets the buttons by the office's latest closed month. When
// rows turn out to have changed elsewhere, they are reported and the list is loaded again.
constexpr VbColor kAdjMarkColour = vbRgb(255, 128, 0);

} // namespace

void frm应收帐调整::显示单据(qint64 householdId)
{
    ErrorBox box;
    box.style = vb::vbCritical;
    box.title = AppExeName();
    RunHandler([this, householdId] {
        WaitCursor wait;
        // Read before anything is emptied: if the query throws, the old list, its rows and its
        // marks are still complete.
        const auto rows = AdjustmentListRows(db(), householdId, itemCode());
        SSCommand3->setEnabled(true);
        SSCommand4->setEnabled(true);
        SSCommand5->setEnabled(true);
        emptyList();
        // Closed again for each load, so that growWidths opens it only if this household has a row
        // with a parking text.
        MSFlexGrid1->setColWidth(kColParking, 0);
        FillGridFromQuery(*MSFlexGrid1, int(rows.size()),
                          [&](int i) { return AdjustmentListCells(rows[size_t(i)], i + 1); });
        for (size_t i = 0; i < rows.size(); ++i) MSFlexGrid1->setRowData(int(i) + 1, rows[i].state.id);
        listed_ = rows;
        growWidths(1, int(rows.size()));
        clearPanel();
    }, box);
}

void frm应收帐调整::emptyList()
{
    // Row 0 is the heading and stays.
    MSFlexGrid1->setRows(1);
    listed_.clear();
    marks_.clear();
}

void frm应收帐调整::growWidths(int firstRow, int lastRow)
{
    // The parking column is hidden until a row names a garage; a hidden column does not grow.
    FlexGrid& g = *MSFlexGrid1;
    // Stops at the first row with a parking text. The width of 1 only makes the column count as
    // visible, so that the call below can widen it.
    for (int r = std::max(firstRow, 1); r <= std::min(lastRow, g.rows() - 1) && g.colWidth(kColParking) == 0; ++r)
        if (!g.textMatrix(r, kColParking).isEmpty()) g.setColWidth(kColParking, 1);
    GrowColumnWidthsToCells(g, windowTextMeasure(*this), 90, kColParking, kColNotice, firstRow, lastRow);
}

void frm应收帐调整::clearPanel()
{
    for (QLineEdit* box : Text1) box->clear();
    Combo2->setListIndex(-1);
    Combo5->setEditText(QString());
}

void frm应收帐调整::setRowCells(int gridRow, const AdjustmentListRow& row, bool withParking)
{
    QStringList cells = AdjustmentListCells(row, gridRow);
    // The cells built from the row know nothing of batch marks, so the mark cell is taken from
    // marks_.
    cells[kColMark] = marks_.cellText(row.state.id);
    for (int c = 0; c < kListCols; ++c)
        if (c != kColParking || withParking) MSFlexGrid1->setTextMatrix(gridRow, c, cells[c]);
    MSFlexGrid1->setRowData(gridRow, row.state.id);
}

void frm应收帐调整::MSFlexGrid1_Click()
{
    if (dataRows() < 1 || MSFlexGrid1->row() < 1) return;
    RunHandler([this] {
        const int r = MSFlexGrid1->row();
        // The size test keeps a grid row without an entry in listed_ from being marked.
        if (batchMode() && size_t(r) <= listed_.size()) {
            const qint64 id = listed_[size_t(r - 1)].state.id;
            const bool mark = marks_.toggle(id);
            MSFlexGrid1->setTextMatrix(r, kColMark, marks_.cellText(id));
            for (int c = kColMark; c <= kColNotice; ++c)
                MSFlexGrid1->setCellBackColor(r, c, mark ? kAdjMarkColour : vbcolor::vbWindowBackground);
        } else {
            MSFlexGrid1->setCol(1);
            MSFlexGrid1->setColSel(kListCols - 1);
        }
        fillPanelFromRow(r);
        enableByClosedMonth(r);
    }, ErrorBox::procedure("MSFlexGrid1_Click"));
}

void frm应收帐调整::fillPanelFromRow(int r)
{
    if (r < 1 || size_t(r) > listed_.size()) return clearPanel();
    // The row as listed, in the texts the list shows.
    const QStringList cells = AdjustmentListCells(listed_[size_t(r - 1)], r);
    const auto cell = [&](int c) { return cells.value(c); };
    // Five boxes from columns 3 to 7: month, document number, amount, payment date and amount in
    // capitals.
    for (int i = 0; i < 5; ++i) Text1[i]->setText(cell(kColMonth + i));
    // Cleared first, so a method that is not in the list leaves the box empty instead of showing
    // the previous row's method.
    Combo1->setListIndex(-1);
    Combo1->setEditText(QString());
    for (int i = 0; i < Combo1->ListCount(); ++i)
        if (Combo1->List(i) == cell(kColMethod)) {
            Combo1->setListIndex(i);
            break;
        }
    Combo2->setListIndex(-1);
    for (int i = 0; i < Combo2->ListCount(); ++i)
        if (OfficeCodeOf(Combo2->List(i)) == cell(kColNature)) {
            Combo2->setListIndex(i);
            break;
        }
    Combo5->setEditText(cell(11));
    // Boxes 5 to 10 take columns 12 to 17; column 11 went to the remark box above.
    for (int i = 5; i <= 10; ++i) Text1[i]->setText(cell(i + 7));
    Check4->setChecked(cell(kColNotice) == QStringLiteral("是"));
}

void frm应收帐调整::enableByClosedMonth(int r)
{
    const auto closed = data::reference::LatestClosedMonthOfOffice(db(), officeCode());
    // The month must lie after the closed one: with May closed, a May row disables the buttons and
    // a June row enables them. With no closed month they are enabled for any row.
    const bool open = !closed || (r >= 1 && size_t(r) <= listed_.size() && listed_[size_t(r - 1)].state.month > *closed);
    SSCommand3->setEnabled(open);
    SSCommand4->setEnabled(open);
    SSCommand5->setEnabled(open);
}

void frm应收帐调整::reportChanged(const std::vector<qint64>& ids)
{
    // Collected before the reload, which replaces listed_ and with it the months and amounts to
    // report. Ids not in the list are skipped.
    std::vector<TakenLine> lines;
    for (qint64 id : ids)
        for (const AdjustmentListRow& row : listed_)
            if (row.state.id == id) {
                lines.push_back({Combo3->Text(), row.state.month, row.amountText});
                break;
            }
    ReportTakenReceivables(lines);
    显示单据(household_);
}
