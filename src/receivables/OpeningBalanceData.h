// Opening balances (WYZQ, kept outside the program and only read here) and the receipts against
// them (WYSZ): the one writer of WYSZ.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

// One opening balance with what it has received so far.
struct OpeningBalance {
    qint64 id = 0;                    // QC_ID
    QString item;                     // QC_LX
    std::optional<Money> opening;     // QC_yszj
    Money received;                   // the sum of its receipts' SZ_Je

    friend bool operator==(const OpeningBalance&, const OpeningBalance&) = default;
};

// The household's opening balances, of one item when `item` is given, by item (then QC_ID).
std::vector<OpeningBalance> OpeningBalancesOfHousehold(Db& db, qint64 householdId,
                                                       const std::optional<QString>& item);

// Inside the caller's transaction: the same list, read again after its balances are locked for
// write. Every writer of receipts locks the balances first, so what is read stays true until the
// transaction ends.
std::vector<OpeningBalance> LockOpeningBalancesOfHousehold(Db& db, qint64 householdId,
                                                           const std::optional<QString>& item);

// A receipt against an opening balance.
struct OpeningBalanceReceipt {
    qint64 balanceId = 0;   // QC_ID
    QString month;          // sz_cny, "yyyymm"
    QString date;           // SZ_szrq, "yyyy-MM-dd"
    Money amount;           // SZ_Je, negative for a refund
    QString updated;        // Updatedate, "yyyy-MM-dd"
};

// Inside the caller's transaction, after LockOpeningBalancesOfHousehold: appends the receipts,
// each with an empty CZY_ID and interacted 0.
void AddOpeningBalanceReceipts(Db& db, const std::vector<OpeningBalanceReceipt>& receipts);
