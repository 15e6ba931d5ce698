// The receipt lines built from the selected receivables: receivables of one item and monthly
// amount share a line (of one item whatever the amount for fixed-value receipts), each line
// keeps its amount, tax and net amount, and the panel's totals follow every change. The lines
// live in the window's receipt draft; MSFlexGrid2 and the totals boxes show it.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "collection/drafts/LineSummary.h"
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

drafts::ItemTaxSettings ReceiptPosting::LookedUpSettings() const
{
    return {mCurrentTaxRate, mCurrentTaxAccount, mCurrentDeviceItemCode, mCurrentDeviceItemName};
}

void ReceiptPosting::RemoveDraftLine(int line)
{
    w_.mSession.removeLine(line);
    linesRemove(*w_.MSFlexGrid2, line);
}

DeskLineRules ReceiptPosting::LineRules(bool lookUpEach)
{
    DeskLineRules rules;
    rules.lineLimit = w_.mSession.receiptType().lineLimit;
    rules.fixedValue = w_.mSession.options().fixedValue;
    // A click has looked its item up already; a type change looks each receivable's up again.
    rules.settingsOf = [this, lookUpEach](const QString& itemCode) {
        if (lookUpEach) 查找当前税率(itemCode);
        return LookedUpSettings();
    };
    return rules;
}

void ReceiptPosting::ShowLineLimit() const
{
    MsgBox("您所选发票只能输入" + QString::number(w_.mSession.receiptType().lineLimit) + "个收费项目", vb::vbOKOnly);
}

bool ReceiptPosting::UpdateReceiptLines(int row, bool add, int& line)
{
    DeskSession& session = w_.mSession;
    const DeskListedRow& listed = w_.ListedAt(row);
    const DeskLineRules rules = LineRules(false);
    const int found = drafts::FindReceivableLine(session.draft(), listed.itemText, listed.receivable.amount.value_or(Money()),
                                                 rules.fixedValue);
    const size_t before = session.draft().lines.size();
    if (!session.changeLines(size_t(row - 1), add, rules, line)) {
        ShowLineLimit();
        return false;
    }
    if (session.draft().lines.size() < before) linesRemove(*w_.MSFlexGrid2, found + 1);
    ShowReceiptDraft();
    if (found < 0 && add) w_.MSFlexGrid2->setRow(line);
    return true;
}

void ReceiptPosting::RelineSelection()
{
    const DeskRelined relined = w_.mSession.reline(LineRules(true));
    for (int i = 0; i < relined.refused; ++i) ShowLineLimit();
    w_.Text1[0]->setText(relined.anyLined ? relined.lined.toString() : QStringLiteral("0"));
    // The totals stay as they were when nothing went on a line.
    if (!relined.anyLined) return;
    ShowReceiptDraft();
    w_.MSFlexGrid2->setRow(int(w_.mSession.draft().lines.size()));
    w_.MSFlexGrid1->setCol(1);
}

void ReceiptPosting::ShowReceiptDraft()
{
    using namespace receipt_lines;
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
    GrowColumnWidthsIn(grid, windowTextMeasure(grid), kLinesCellMargin, 0, TaxCol);
}

void ReceiptPosting::RecomputeLineTax(int line)
{
    data::receipts::DraftLine computed = w_.mSession.draft().lines.at(size_t(line - 1));
    drafts::RecomputeTax(computed, LookedUpSettings());
    w_.mSession.setLine(line, computed);
    ShowReceiptDraft();
}

void ReceiptPosting::摘要处理(const QString&, const QString&, int line)
{
    w_.mSession.summarise(line);
    ShowReceiptDraft();
    w_.MSFlexGrid1->setCol(1);
}
