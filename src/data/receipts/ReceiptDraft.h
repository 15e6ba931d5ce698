// A receipt being drawn up at a collection screen: its lines as typed values, the receivables
// each line covers, and the receipt's type, book, number, payer and payment method. Screens show
// the draft and their editors change it; postings, prints and hand-overs take the lines, the
// totals and these choices from it. The rest of what a posting needs (the payer's other fields,
// the panel's ticks, the selection) is the screen's own: the front desk keeps it in its session.
#pragma once
#include "data/receipts/ReceiptData.h"

#include <optional>
#include <vector>

namespace data::receipts {

// One receipt line. The figures keep the decimals they were typed or computed with, since a line
// shows them so ("10.5", "100.000000", "241.00"); an absent figure shows as an empty cell.
struct DraftLine {
    QString item;                          // 项目
    QString summary;                       // 摘要
    QString unit;                          // 单位
    std::optional<Decimal> quantity;       // 数量
    std::optional<Decimal> unitPrice;      // 单价, including tax
    std::optional<Decimal> amount;         // 金额, including tax
    std::optional<Decimal> rate;           // 税率 as a fraction
    std::optional<Money> tax;              // 税额
    std::optional<Decimal> netUnitPrice;   // 不含税单价
    std::optional<Money> netAmount;        // 不含税金额
    QString account;                       // 科目代号 (对应科目)
    QString itemCode;                      // 收费项目代号
    QString taxAccount;                    // 应税科目
    QString deviceItemCode;                // SKDH, for the tax-control device
    QString deviceItemName;                // SKXM
    bool fromReceivables = false;          // made from selected receivables (非日常 0)
    // The receivables the line covers (ZJ_ID) and each one's share of its net amount (收入).
    std::vector<qint64> receivableIds;
    std::vector<Money> shares;

    // The line as 票据开票数据 keeps it: figures to four places half away from zero, an absent
    // quantity, price or amount NULL, an absent rate, tax or net figure 0.
    ReceiptLine stored() const;
};

struct ReceiptDraft {
    std::vector<DraftLine> lines;
    QString bookNo;        // 入库单编号
    QString number;        // 票据编号
    QString payer;         // 付款人
    QString payMethod;     // 收款方式

    // Sums over every line, each running sum to the cent half away from zero.
    Money amount() const;
    Money tax() const;
    Money difference() const { return amount() - tax(); }
    // No line carries an amount (the totals show as for no lines at all).
    bool noAmounts() const;
    // The stored form of every line with an item; a line without one is not stored.
    std::vector<ReceiptLine> storedLines() const;
};

// The stored form of every line with an item; a line without one is not stored.
std::vector<ReceiptLine> StoredLines(const std::vector<DraftLine>& lines);

} // namespace data::receipts
