// An online order's work grid and receipt lines as the invoicing builds them, at 6 %.
#pragma once
#include "collection/online/OnlineOrderData.h"
#include "collection/online/OnlineReceiptLines.h"
#include "platform/FlexGrid.h"

// Reads the order's receivables in estate 01 into the work grid first, then makes receipt lines
// from those rows, so the work grid must be complete before AddReceiptLine runs. Row 0 of both
// grids is the header: rows start at 1, and the first receivable lands in row 1. The rate passed
// is the exact fraction 6 / 100 = 0.06, and one tax lookup serves the whole order.
inline void BuildOrderGrids(Db& db, FlexGrid& lines, FlexGrid& work, const QString& order, qint64 household)
{
    using namespace online;
    work.setCols(14);
    work.setRows(1);
    for (const OrderReceivable& o : OrderReceivables(db, "01", order, household)) {
        const int r = work.rows();
        work.setRows(r + 1);
        work.setTextMatrix(r, WorkItemName, o.itemName);
        work.setTextMatrix(r, WorkMonth, o.month);
        work.setTextMatrix(r, WorkAmount, o.amount.toString());
        work.setTextMatrix(r, WorkItemCode, o.itemCode);
        work.setTextMatrix(r, WorkKey, QString::number(o.id));
    }
    lines.setCols(16);
    lines.setRows(1);
    ItemTaxLookup lookup;
    for (int r = 1; r < work.rows(); ++r) AddReceiptLine(lines, work, r, Decimal(6).dividedBy(Decimal(100), 2, Rounding::Exact), lookup);
}
