// Every writer of receipts honours the outside acts' claims: a receipt an invoice being issued
// names (the receipt an export or a device invoice reverses or replaces) is neither voided, reopened,
// refunded, reversed nor exchanged until the claim ends. The refusal names each claim
// (data::claims::ClaimedObjectsRefused).
#pragma once
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::receipts {

// Inside the caller's transaction, after the rows' lock: throws data::claims::ClaimedObjectsRefused
// when an open claim holds any of the receipts.
void RefuseClaimedReceipts(Db& db, const std::vector<qint64>& ids);
// Inside the caller's transaction: locks the receipt of the book and number for write and refuses it
// as above. Its ID; nullopt when there is none.
std::optional<qint64> LockReceiptRefusingClaimed(Db& db, const QString& bookNo, const QString& number);

} // namespace data::receipts
