// The charge lines of one merged bill: the unpaid receivables of its notice, one line per run
// of rows with the same item name, and the unpaid total.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <vector>

class Db;

struct BillItemLine {
    QString XM;     // item name
    QString JEZC;   // "(price×count) " for each item code of the name
    Money JE;
};

struct BillItems {
    std::vector<BillItemLine> lines{1};   // one empty line when there is nothing to pay
    Money total;
};

// Loads the lines of notice hbId. A notice without its row in HBDD, or with a last month but no
// first month, has nothing to pay. Throws DbError.
BillItems LoadBillItemsOf(Db& db, qint64 hbId);

// The amount column's text: "#0.00" padded on the left to 10 characters, never cut.
QString BillAmountText(Money amount);
