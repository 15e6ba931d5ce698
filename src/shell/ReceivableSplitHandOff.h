// What the front desk hands to the split of one receivable. The collection area installs the
// function that shows the split; while it is empty the front desk offers no split cell.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <functional>

class QWidget;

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
    // The window that owns the split: centred on it, and no window of its own in the task bar.
    QWidget* owner = nullptr;
};

// Shows the split modally and returns when it closes; the caller reads its receivables again.
extern std::function<void(const ReceivableSplitRequest&)> ShowReceivableSplit;
