/*
 * Builds the settlement's receipt lines from the collected groups and lays them out in the grid,
 * and keeps each voucher amount in step with its typed text.
 */
#include "collection/daily_closing/SettlementDraft.h"

#include "platform/FlexGrid.h"

void SettlementVoucherLineDraft::setAmountText(const QString& text)
{
    amountText = text;
    // A box holding only spaces counts as zero with no fault and never reaches ParseTypedAmount.
    amount = text.trimmed().isEmpty() ? TypedAmount{Money(), AmountFault::None} : ParseTypedAmount(text);
}

void SettlementDraft::setReceiptLines(const std::vector<SettlementGroup>& groups, const QString& payerText)
{
    receiptLines.clear();
    // Stops at kSettlementReceiptLines, the number of rows ShowSettlementLines lays out below row
    // 0.
    for (size_t k = 0; k < groups.size() && k < size_t(kSettlementReceiptLines); ++k) {
        const SettlementGroup& g = groups[k];
        data::receipts::DraftLine l;
        l.item = g.itemName;
        l.summary = "结账补收" + payerText + "的" + g.itemName;
        // The exact sum of the group.
        l.amount = Decimal(g.amount);
        l.account = g.account;
        l.itemCode = g.itemCode;
        l.fromReceivables = true;
        receiptLines.push_back(std::move(l));
    }
}

void ShowSettlementLines(FlexGrid& grid, const std::vector<data::receipts::DraftLine>& lines)
{
    grid.setRows(1);
    grid.setRows(1 + kSettlementReceiptLines);
    for (int row = 1; row <= int(lines.size()); ++row) {
        const data::receipts::DraftLine& l = lines[size_t(row - 1)];
        // A line without an amount shows an empty cell, not a zero.
        const QString amount = l.amount ? l.amount->toPlainString() : QString();
        const QStringList cells{l.item, l.summary, l.unit, QString(), QString(), amount, QString(), l.account, l.itemCode};
        for (int c = 0; c < cells.size() && c < grid.cols(); ++c) grid.setTextMatrix(row, c, cells[c]);
    }
}
