// Reopening or voiding issued fixed-value receipts many at a time. Each receipt is a transaction
// of its own: a failure leaves the receipts before it done and the rest untouched; a receipt an
// outside act holds refuses the whole batch first (data::claims::ClaimedObjectsRefused). The
// receivables and the actual-payment rows stay as they are.
#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Db;

namespace data::receipts {

struct FixedValueReceipt {
    QString bookNo;   // 入库单编号
    QString number;   // 票据编号

    friend bool operator==(const FixedValueReceipt&, const FixedValueReceipt&) = default;
};

// Runs after each receipt's transaction with its position in the list and whether it was changed
// (false: it no longer qualified and was left alone).
using FixedValueStep = std::function<void(size_t index, bool changed)>;

// A receipt issued and neither voided, written off nor carrying a voucher becomes blank again:
// issue, payment and void columns emptied, 税额 0, its lines deleted. 预开 and 管理处 stay.
// Returns the receipts left alone.
std::vector<FixedValueReceipt> BatchReopenFixedValue(Db& db, const std::vector<FixedValueReceipt>& receipts,
                                                     const FixedValueStep& step = {});
// A receipt issued and neither voided nor written off becomes void ("系统批量作废", the user's
// id, the day); its lines stay. Returns the receipts left alone.
std::vector<FixedValueReceipt> BatchVoidFixedValue(Db& db, const std::vector<FixedValueReceipt>& receipts,
                                                   const QString& userId, const QDate& on, const FixedValueStep& step = {});

} // namespace data::receipts
