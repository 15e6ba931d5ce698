/*
 * Keeps a voucher line's typed text and parsed amount in step, turns settlement groups into
 * receipt lines and shows such lines in a grid of fixed height.
 */
#include "collection/settlement/SettlementDraft.h"

#include "platform/FlexGrid.h"

void SettlementVoucherLineDraft::setAmountText(const QString& text)
{
    amountText = text;
    // Blank text is a zero amount without a fault; it does not reach the parser.
    amount = text.trimmed().isEmpty() ? TypedAmount{Money(), AmountFault::None} : ParseTypedAmount(text);
}

void SettlementDraft::setReceiptLines(const std::vector<SettlementGroup>& groups, const QString& payerText)
{
    receiptLines.clear();
    // Stops at the number of body rows that ShowSettlementLines gives the grid.
    for (size_t k = 0; k < groups.size() && k < size_t(kSettlementReceiptLines); ++k) {
        const SettlementGroup& g = groups[k];
        data::receipts::ReceiptLine l;
        l.项目 = g.itemName;
        l.摘要 = "结账补收" + payerText + "的" + g.itemName;
        // The exact sum of the group.
        l.金额 = g.amount;
        l.科目代号 = g.account;
        l.收费项目代号 = g.itemCode;
        l.非日常 = 0;
        receiptLines.push_back(std::move(l));
    }
}

void ShowSettlementLines(FlexGrid& grid, const std::vector<data::receipts::ReceiptLine>& lines)
{
    // Down to the header first, so that no text of an earlier showing stays in rows the new lines
    // don't fill.
    grid.setRows(1);
    grid.setRows(1 + kSettlementReceiptLines);
    for (int row = 1; row <= int(lines.size()); ++row) {
        const data::receipts::ReceiptLine& l = lines[size_t(row - 1)];
        const QStringList cells{l.项目, l.摘要, l.单位, QString(), QString(),
                                l.金额 ? Decimal(*l.金额).toPlainString() : QString(), QString(), l.科目代号, l.收费项目代号};
        for (int c = 0; c < cells.size() && c < grid.cols(); ++c) grid.setTextMatrix(row, c, cells[c]);
    }
}
