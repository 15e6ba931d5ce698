// The settlement screens' writes of a household's WYZJ rows: the re-read of the household's rows
// under the write lock before anything is posted, and the stamps of rows adjusted, refunded or
// deleted by a settlement. Both work inside the caller's transaction.
#pragma once
#include "data/receivables/ReceivableAdjustment.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::receivables {

// Which rows of a household a settlement screen lists.
struct HouseholdRowScope {
    qint64 householdId = 0;          // ZH_ID
    bool ownChargesOnly = true;      // ZL_ID Null and an item of SETUPSFXM only
    std::optional<QString> item;     // only this ZJ_LX
};

// The household's rows as stored now, against the rows a screen listed.
struct HouseholdRecheck {
    std::vector<ReceivableState> changed;   // listed rows gone or no longer as listed, as listed
    std::vector<ReceivableState> added;     // rows in scope that were not listed, as stored
    bool clean() const { return changed.empty() && added.empty(); }
};

// Locks the household's rows in scope for write (ascending ZJ_ID) and reads them again, in one
// statement. A front-desk collection or another settlement of the same rows waits for the
// caller's transaction, or has landed and shows here as a change.
HouseholdRecheck RecheckHouseholdRows(Db& db, const HouseholdRowScope& scope, const std::vector<ReceivableState>& listed);

// What a settlement writes on one row. A column whose value is nullopt is left alone; an empty
// text writes Null.
struct SettledRowStamp {
    qint64 id = 0;                          // ZJ_ID
    bool remove = false;                    // the row is deleted (readings billed into it unlinked)
    std::optional<QString> paidAt;          // ZJ_SKRQ
    std::optional<QString> settledOn;       // ZJ_JZRQ
    std::optional<QString> adjustedOn;      // ZJ_TZRQ
    std::optional<QString> refundedOn;      // ZJ_TKRQ
    std::optional<QString> refundVoucher;   // 退款凭证编号
    std::optional<QString> payeeId;         // 收款人ID
    std::optional<QString> operatorCode;    // CzyDh
    std::optional<QString> operatorId;      // CZY_ID
    std::optional<bool> interacted;         // interacted
    std::optional<QString> updated;         // updatedate

    friend bool operator==(const SettledRowStamp&, const SettledRowStamp&) = default;
};

// The final settlement's stamps (all dates "yyyy-MM-dd"):
struct SettlementStampDates {
    QString settledOn;   // the settlement date
    QString adjustedOn;  // the adjustment date
    QString today;       // refund date and updatedate
    QString userId;      // CzyDh of an adjusted row
};
// "调整": settlement and adjustment dates, updatedate and the operator.
SettledRowStamp AdjustedRowStamp(qint64 id, const SettlementStampDates& d);
// "退款": settlement, adjustment and refund dates, updatedate and the voucher's number (none
// when no voucher is made); the operator is left alone.
SettledRowStamp RefundedRowStamp(qint64 id, const SettlementStampDates& d, const std::optional<QString>& voucher);
// "删除".
SettledRowStamp DeletedRowStamp(qint64 id);

// Writes the stamps: rows that take the same values in one statement per slice of ids, deleted
// rows likewise. Throws std::logic_error outside a transaction.
void StampSettledRows(Db& db, const std::vector<SettledRowStamp>& stamps);

} // namespace data::receivables
