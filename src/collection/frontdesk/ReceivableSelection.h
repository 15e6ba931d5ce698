// What the receivables list hands on: the marked rows for the posting.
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
