// What the receivables list hands on: the marked rows for the posting, and one row for the split.
#pragma once
#include "platform/Money.h"

#include <QString>

// A marked row of the receivables list.
struct SelectedReceivable {
    int row = 0;
    qint64 ZJ_ID = 0;
    QString itemText;     // column 2, with its two trailing blanks
    QString month;        // "yyyymm"
    Money amount;
    QString amountText;   // column 4 as shown
    QString itemCode;     // ZJ_LX
};

// The receivable a split starts from, as the list shows it.
struct ReceivableSplitRequest {
    QString itemText;
    QString month;
    QString amountText;
    QString account;
    QString itemCode;
    qint64 ZJ_ID = 0;
    QString amountBefore;   // the amount "#0.00"
    Money amount;           // the amount exactly, as stored (Null as 0)
};

inline const QString kReceivableSplitScreen = QStringLiteral("frm应收金额调整");

// The split screen ("frm应收金额调整" in the screen registry) takes its receivable this way
// before it is shown modally.
class ReceivableSplitTarget {
public:
    virtual ~ReceivableSplitTarget() = default;
    virtual void prepareSplit(const ReceivableSplitRequest& request) = 0;
};
