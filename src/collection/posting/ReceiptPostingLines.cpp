// The receipt lines built from the selected receivables: receivables of one item and monthly
// amount share a line (of one item whatever the amount for fixed-value receipts), each line
// keeps its amount, tax and net amount, and the panel's totals follow every change. The lines
// live in the session's receipt draft; the view draws it.
#include "collection/posting/ReceiptPosting.h"

#include "collection/drafts/DraftLines.h"
#include "platform/Messages.h"

drafts::ItemTaxSettings ReceiptPosting::LookedUpSettings() const
{
    return {mCurrentTaxRate, mCurrentTaxAccount, mCurrentDeviceItemCode, mCurrentDeviceItemName};
}

void ReceiptPosting::RemoveDraftLine(int line)
{
    session_.removeLine(line);
    view_.removeReceiptLineRow(line);
}

DeskLineRules ReceiptPosting::LineRules(bool lookUpEach)
{
    DeskLineRules rules;
    rules.lineLimit = session_.receiptType().lineLimit;
    rules.fixedValue = session_.options().fixedValue;
    // A click has looked its item up already; a type change looks each receivable's up again.
    rules.settingsOf = [this, lookUpEach](const QString& itemCode) {
        if (lookUpEach) 查找当前税率(itemCode);
        return LookedUpSettings();
    };
    return rules;
}

void ReceiptPosting::ShowLineLimit() const
{
    MsgBox("您所选发票只能输入" + QString::number(session_.receiptType().lineLimit) + "个收费项目", vb::vbOKOnly);
}

bool ReceiptPosting::UpdateReceiptLines(int row, bool add, int& line)
{
    const DeskListedRow& listed = session_.listedAt(size_t(row - 1));
    const DeskLineRules rules = LineRules(false);
    const int found = drafts::FindReceivableLine(session_.draft(), listed.itemText, listed.receivable.amount.value_or(Money()),
                                                 rules.fixedValue);
    const size_t before = session_.draft().lines.size();
    if (!session_.changeLines(size_t(row - 1), add, rules, line)) {
        ShowLineLimit();
        return false;
    }
    if (session_.draft().lines.size() < before) view_.removeReceiptLineRow(found + 1);
    ShowReceiptDraft();
    if (found < 0 && add) view_.showCurrentReceiptLine(line);
    return true;
}

void ReceiptPosting::RelineSelection()
{
    const DeskRelined relined = session_.reline(LineRules(true));
    for (int i = 0; i < relined.refused; ++i) ShowLineLimit();
    // A receipt a scan payment paid keeps the other lines it was paid with.
    if (scanPaymentPending()) TakeScanPaymentLines();
    view_.showLinedTotal(relined.anyLined ? relined.lined.toString() : QStringLiteral("0"));
    // The totals stay as they were when nothing went on a line.
    if (!relined.anyLined) return;
    ShowReceiptDraft();
    view_.showCurrentReceiptLine(int(session_.draft().lines.size()));
    view_.moveReceivablesToFirstColumn();
}

void ReceiptPosting::ShowReceiptDraft() { view_.drawReceiptLines(); }

void ReceiptPosting::RecomputeLineTax(int line)
{
    data::receipts::DraftLine computed = session_.draft().lines.at(size_t(line - 1));
    drafts::RecomputeTax(computed, LookedUpSettings());
    session_.setLine(line, computed);
    ShowReceiptDraft();
}

void ReceiptPosting::摘要处理(const QString&, const QString&, int line)
{
    session_.summarise(line);
    ShowReceiptDraft();
    view_.moveReceivablesToFirstColumn();
}
