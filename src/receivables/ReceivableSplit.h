// Splitting one open receivable into parts: the receivable keeps the first part's amount and
// every further part becomes a new WYZJ row of the same payer and month, all marked "拆分".
#pragma once
#include "platform/Money.h"

#include <QDateTime>
#include <QString>
#include <vector>

class Db;

// A part after the first: a new receivable row.
struct NewReceivablePart {
    QString itemCode;   // ZJ_LX
    QString month;      // ZJ_CNY, "yyyymm"
    Money amount;
    QString remark;     // 备注, stored trimmed; blank stores Null
};

struct ReceivableSplit {
    qint64 ZJ_ID = 0;
    Money amountBefore;        // the amount the split was worked out from
    Money firstAmount;         // what the receivable keeps
    QString firstRemark;       // its new 备注, stored trimmed; blank stores Null
    std::vector<NewReceivablePart> newParts;
    QString operatorId;        // CZY_ID of the new rows
    QDateTime at;              // updatedate of the new rows
};

enum class SplitOutcome {
    Saved,
    Missing,      // the receivable is gone: nothing written
    Changed,      // paid (a scan order's too), on a receipt, settled or no longer amountBefore: nothing written
    Unbalanced,   // the parts do not add up to the stored amount: nothing written
};

// One transaction: reads the receivable again under the write lock, then updates it and inserts
// the new parts, or writes nothing. A database failure throws DbError after rolling back.
SplitOutcome SaveReceivableSplit(Db& db, const ReceivableSplit& split);
