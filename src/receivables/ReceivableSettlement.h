// A household's final settlement as the settlement screen computes it: the household's own rows
// as listed, and the class of each row against the settlement and adjustment months, with the
// totals and the per-item groups of what is collected and what is refunded.
#pragma once
#include "data/receivables/ReceivableAdjustment.h"

#include <QString>
#include <vector>

class Money;
class Db;

// A row as the settlement screen lists it; `state` is what the posting finds again.
struct SettlementRow {
    data::receivables::ReceivableState state;
    QString itemName;   // SETUPSFXM.XM
    QString account;    // SETUPSFXM.对应科目
};
// The household's own rows (ZL_ID Null) of items in the catalogue, paid, settled and open
// alike, by item code and month.
std::vector<SettlementRow> SettlementRowsOfHousehold(Db& db, qint64 householdId);

enum class SettlementClass {
    Settled,     // "OK": settled before; left alone
    Unchanged,   // "不变"
    Collect,     // "补收"
    Refund,      // "退款"
    Adjust,      // "调整"
    Delete,      // "删除"
};
QString SettlementClassText(SettlementClass c);

// The collected or the refunded rows of one item name, in a run.
struct SettlementGroup {
    QString itemName;
    QString account;    // the group's first row's
    QString itemCode;   // the group's first row's
    Money amount;
};

inline constexpr int kSettlementReceiptLines = 4;
inline constexpr int kSettlementVoucherLines = 7;

struct SettlementClassification {
    std::vector<SettlementClass> classes;   // one per row
    Money collectTotal;
    Money refundTotal;
    std::vector<SettlementGroup> collectGroups;
    std::vector<SettlementGroup> refundGroups;

    Money netRefund() const { return refundTotal - collectTotal; }
    // More groups than the receipt's or the voucher's lines hold.
    bool overflows() const
    {
        return collectGroups.size() > size_t(kSettlementReceiptLines) || refundGroups.size() > size_t(kSettlementVoucherLines);
    }
};

// Classes the rows: paid rows before the settlement month stay, later ones are refunded; unpaid
// rows before it are collected, those up to the adjustment month adjusted, later ones deleted.
// With noClearing nothing is collected or refunded: those rows stay, their groups are still
// made, with zero amounts. Months are "yyyymm", compared as text.
SettlementClassification ClassifySettlement(const std::vector<SettlementRow>& rows, const QString& settlementMonth,
                                            const QString& adjustmentMonth, bool noClearing);
