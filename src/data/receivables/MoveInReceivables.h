// A household's move-in receivables: its WYZJ rows of the items of category "进户收费", priced on
// the move-in charge screen. Only open rows change: a row paid, on a receipt or settled meanwhile
// stops a store or a delete before anything is written.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::receivables {

// A stored move-in receivable as the screen lists it.
struct MoveInReceivable {
    qint64 id = 0;                      // ZJ_ID
    QString month;                      // ZJ_CNY
    QString item;                       // ZJ_LX
    QString itemName;                   // SETUPSFXM.XM
    std::optional<Money> quantity;      // 实耗数; none when Null
    std::optional<Money> unitPrice;     // 单价
    std::optional<Money> amount;        // ZJ_JE
    QString paidAt;                     // ZJ_SKRQ; empty while unpaid
    QString receiptKind;                // 票据类型
    QString invoiceNumber;              // 发票号码
    QString accountCode;                // 财务科目.科目代号
    QString accountName;                // 财务科目.科目名称

    bool paid() const { return !paidAt.isEmpty(); }
};

// Every month and state of the household's rows whose item is of category "进户收费" and has an
// account, by item code.
std::vector<MoveInReceivable> MoveInReceivablesOf(Db& db, qint64 householdId);

// A row to store: a stored one (id set) is updated, a new one (id 0) inserted.
struct MoveInReceivableRow {
    qint64 id = 0;                      // ZJ_ID; 0 for a new row
    QString item;                       // ZJ_LX
    std::optional<Money> quantity;      // 实耗数; none stores Null
    std::optional<Money> unitPrice;     // 单价; none stores Null
    Money amount;                       // ZJ_JE, ZJ_DX in capitals
    QString receiptKind;                // 票据类型; empty stores Null
};

struct MoveInStoreResult {
    std::vector<qint64> ids;            // each row's ZJ_ID, in the rows' order; empty when refused
    std::vector<qint64> taken;          // the stored rows no longer open (paid, on a receipt, settled, gone)
};

// One transaction: locks the stored rows (ascending ZJ_ID) and reads them again; when one is no
// longer an open row of the household nothing is written and the taken ids come back. Otherwise
// stored rows are updated (their month stays) and new rows inserted with `month` ("yyyymm").
MoveInStoreResult StoreMoveInReceivables(Db& db, qint64 householdId, const QString& month,
                                         const std::vector<MoveInReceivableRow>& rows);

// Deletes the row when it is still open, locked and read again first; false when it is not (paid,
// on a receipt, settled or gone) and nothing was deleted.
bool DeleteMoveInReceivable(Db& db, qint64 id);

} // namespace data::receivables
