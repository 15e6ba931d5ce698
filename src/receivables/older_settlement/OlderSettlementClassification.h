// The older settlement's classification: each unsettled receivable row of a household and each of
// its opening balances against the settlement month S and the adjustment month A, with the sums
// and the summary line the screen shows. Reads and writes nothing.
#pragma once
#include "data/receivables/ReceivableAdjustment.h"
#include "receivables/OpeningBalanceData.h"

#include <QString>
#include <deque>
#include <vector>

class Money;

// A receivable row as the older screen lists it.
struct OlderSettlementRow {
    data::receivables::ReceivableState state;
    QString number;   // ZJ_HM

    friend bool operator==(const OlderSettlementRow&, const OlderSettlementRow&) = default;
};
// A household's rows in small blocks: one list of a thousand rows would be mapped in and out
// of memory whole at every listing.
using OlderSettlementRows = std::deque<OlderSettlementRow>;

enum class OlderClass {
    Settled,    // "√": already settled, or an opening balance fully received
    Collect,    // "补收"
    Close,      // "结账"
    Refund,     // "退款"
    Delete,     // "删除"
    Adjust,     // "调整"
};
QString OlderClassText(OlderClass c);

// An opening balance as classified: its remainder after the receipts, and the class of its sign.
struct OlderOpeningLine {
    Money opening;     // QC_yszj, Null as 0
    Money received;
    Money remainder;   // opening less received
    OlderClass cls = OlderClass::Settled;
};

struct OlderSettlementTotals {
    Money receivable;        // 应收
    Money received;          // 已收
    int collectCount = 0;    // 补收
    Money collectAmount;
    int refundCount = 0;     // 退款
    Money refundAmount;
    int adjustCount = 0;     // 调整
    Money adjustAmount;
    Money openingCollect;    // 期初补收
    Money openingRefund;     // 期初退款, a magnitude
};

struct OlderClassification {
    std::vector<OlderClass> rows;             // one per row, in order
    std::vector<OlderOpeningLine> openings;   // one per opening balance, in order
    OlderSettlementTotals totals;
};

// Months are "yyyymm", compared as text.
OlderClassification ClassifyOlderSettlement(const OlderSettlementRows& rows,
                                            const std::vector<OpeningBalance>& openings,
                                            const QString& settlementMonth, const QString& adjustmentMonth);

// The one-line summary ("补收单据1张，补收金额100元；…"), amounts in plain form.
QString OlderSettlementSummary(const OlderSettlementTotals& totals);
