// The receipt lines built from the selected receivables: receivables of one item and monthly
// amount share a line (of one item whatever the amount for fixed-value receipts), each line
// keeps its amount, tax and net amount, and the panel's totals follow every change. The lines
// live in the window's receipt draft; MSFlexGrid2 and the totals boxes show it.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/drafts/DraftLines.h"
#include "collection/posting/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "collection/posting/LineSummary.h"
#include "platform/GridHelpers.h"
#include "platform/Messages.h"

namespace {

constexpr int kLinesCellMargin = 120;    // twips beside a cell's text

// The grid keeps at least one row below its header, so the last line goes by the row count.
void linesRemove(FlexGrid& lines, int line)
{
    if (lines.rows() > 2) lines.removeItem(line);
    else lines.setRows(1);
}

} // namespace

void ReceiptPosting::connectReceiptLines() {}

receipt_draft::ItemTaxSettings ReceiptPosting::LookedUpSettings() const
{
    return {w_.mCurrentTaxRate, mCurrentTaxAccount, mCurrentDeviceItemCode, mCurrentDeviceItemName};
}

void ReceiptPosting::RemoveDraftLine(int line)
{
    auto& lines = w_.mReceiptDraft.lines;
    lines.erase(lines.begin() + (line - 1));
    linesRemove(*w_.MSFlexGrid2, line);
}

bool ReceiptPosting::UpdateReceiptLines(int row, bool add, int& line)
{
    using namespace receipt_draft;
    ReceiptDraft& draft = w_.mReceiptDraft;
    const DeskListedRow& listed = w_.ListedAt(row);
    const QString& item = listed.itemText;
    const QString& month = listed.receivable.month;
    const Money amount = listed.receivable.amount.value_or(Money());
    const bool fixedValue = w_.Check3->isChecked();

    const int found = FindReceivableLine(draft, item, amount, fixedValue);
    if (found < 0 && add) {
        if (int(draft.lines.size()) >= w_.mReceiptLineLimit) {
            MsgBox("您所选发票只能输入" + QString::number(w_.mReceiptLineLimit) + "个收费项目", vb::vbOKOnly);
            return false;
        }
        draft.lines.push_back(ReceivableLine(item, month, amount, listed.receivable.account,
                                             listed.receivable.itemCode, fixedValue, LookedUpSettings()));
        line = int(draft.lines.size());
        ShowReceiptDraft();
        w_.MSFlexGrid2->setRow(line);
        return true;
    }
    line = 0;
    if (found >= 0) {
        DraftLine changed = draft.lines[size_t(found)];
        const bool kept = fixedValue ? ChangeFixedValueLine(changed, amount, month, add)
                                     : ChangeReceivableCount(changed, amount, add, w_.mCurrentTaxRate);
        draft.lines[size_t(found)] = changed;
        if (!kept) RemoveDraftLine(found + 1);
        else if (!fixedValue) line = found + 1;
    }
    ShowReceiptDraft();
    return true;
}

void ReceiptPosting::ShowReceiptDraft()
{
    using namespace receipt_lines;
    const receipt_draft::ReceiptDraft& draft = w_.mReceiptDraft;
    FlexGrid& grid = *w_.MSFlexGrid2;
    drafts::ShowLines(grid, draft.lines);
    if (draft.lines.empty()) {
        w_.Text1[1]->setText("0");
        w_.Text1[3]->setText("0");
        w_.Text1[2]->setText("0.00");
        return;
    }
    const receipt_draft::ShownTotals totals = receipt_draft::TotalsShown(draft);
    w_.Text1[1]->setText(totals.amount);
    w_.Text1[3]->setText(totals.tax);
    w_.Text1[2]->setText(totals.net);
    // The lines changed: each shown column as wide as its texts (a unit price to six places).
    GrowColumnWidthsIn(grid, windowTextMeasure(grid), kLinesCellMargin, 0, TaxCol);
}

void ReceiptPosting::RecomputeLineTax(int line)
{
    receipt_draft::RecomputeTax(w_.mReceiptDraft.lines[size_t(line - 1)], LookedUpSettings());
    ShowReceiptDraft();
}

void ReceiptPosting::摘要处理(const QString& itemText, const QString&, int line)
{
    const auto& draftLine = w_.mReceiptDraft.lines[size_t(line - 1)];
    const Money amount = receipt_draft::FigureMoney(draftLine.unitPrice);
    QStringList months;
    for (const SelectedReceivable& s : w_.SelectedReceivables())
        if (s.itemText == itemText && s.amount == amount) months << s.month;
    w_.mReceiptDraft.lines[size_t(line - 1)].summary = receipt_lines::ShortenedMonths(months);
    ShowReceiptDraft();
    w_.MSFlexGrid1->setCol(1);
}
