// What the receivables list holds and hands on: its rows as filled and the marked rows for the
// posting.
#pragma once
#include "platform/Money.h"
#include "receivables/OpenReceivables.h"

#include <QString>

// A row of the receivables list as it was filled: the receivable and its item as column 2 shows
// it. The list's clicks, selection and receipt lines read these, never the cells.
struct DeskListedRow {
    ListedReceivable receivable;
    QString itemText;
};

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
