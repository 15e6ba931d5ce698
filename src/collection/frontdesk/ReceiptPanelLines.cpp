// The receipt lines as the panel shows them: MSFlexGrid2 drawn from the session's draft, with the
// totals under it.
#include "collection/frontdesk/ReceiptPanel.h"

#include "collection/drafts/DraftLines.h"
#include "collection/drafts/LineColumns.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"

namespace {

constexpr int kLinesCellMargin = 120;    // twips beside a cell's text

} // namespace

void ReceiptPanel::drawReceiptLines()
{
    const drafts::ReceiptDraft& draft = w_.mSession.draft();
    FlexGrid& grid = *w_.MSFlexGrid2;
    drafts::ShowLines(grid, draft.lines);
    if (draft.lines.empty()) {
        w_.Text1[1]->setText("0");
        w_.Text1[3]->setText("0");
        w_.Text1[2]->setText("0.00");
        return;
    }
    const drafts::ShownTotals totals = drafts::TotalsShown(draft);
    w_.Text1[1]->setText(totals.amount);
    w_.Text1[3]->setText(totals.tax);
    w_.Text1[2]->setText(totals.net);
    // The lines changed: each shown column as wide as its texts (a unit price to six places).
    GrowColumnWidthsIn(grid, windowTextMeasure(grid), kLinesCellMargin, 0, receipt_lines::TaxCol);
}

// The grid keeps at least one row below its header, so the last line goes by the row count.
void ReceiptPanel::removeReceiptLineRow(int line)
{
    FlexGrid& grid = *w_.MSFlexGrid2;
    if (grid.rows() > 2) grid.removeItem(line);
    else grid.setRows(1);
}

void ReceiptPanel::showCurrentReceiptLine(int line) { w_.MSFlexGrid2->setRow(line); }

void ReceiptPanel::showLinedTotal(const QString& total) { w_.Text1[0]->setText(total); }

void ReceiptPanel::moveReceivablesToFirstColumn() { w_.MSFlexGrid1->setCol(1); }
