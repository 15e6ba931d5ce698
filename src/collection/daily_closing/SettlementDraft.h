// What the settlement screen is about to post besides the classified rows, as typed values: the
// receipt lines made from the collected groups, the payer, a hand-typed receipt number and the
// refund voucher's lines. The line grid and the boxes show it.
#pragma once
#include "data/receipts/ReceiptDraft.h"
#include "platform/TypedAmount.h"
#include "receivables/ReceivableSettlement.h"

#include <QString>
#include <array>
#include <vector>

class FlexGrid;

struct SettlementVoucherLineDraft {
    QString summary;       // 摘要
    QString accountCode;   // 科目代号
    QString amountText;    // 借方金额 as typed
    TypedAmount amount;    // parsed from it; a blank box counts 0
    void setAmountText(const QString& text);
};

struct SettlementDraft {
    std::vector<data::receipts::DraftLine> receiptLines;
    QString payer;
    QString typedNumber;   // 输入票据编号
    std::array<SettlementVoucherLineDraft, kSettlementVoucherLines> voucherLines;

    // The lines of the collected groups (the first kSettlementReceiptLines), with their summary.
    void setReceiptLines(const std::vector<SettlementGroup>& groups, const QString& payerText);
};

// The line grid (columns item, summary, unit, quantity, price, amount, blank, account, item code).
void ShowSettlementLines(FlexGrid& grid, const std::vector<data::receipts::DraftLine>& lines);
