// An online order's draft (its receivables and receipt lines) as the invoicing builds it, at 6 %.
#pragma once
#include "collection/online/OnlineOrderData.h"
#include "collection/online/OnlineReceiptLines.h"

inline online::OrderDraft BuildOrderDraft(Db& db, const QString& order, qint64 household)
{
    using namespace online;
    OrderDraft d{order, household, OrderReceivables(db, "01", order, household), {}, {}};
    ItemTaxLookup lookup;
    for (size_t i = 0; i < d.receivables.size(); ++i)
        SummariseLine(d, AddReceiptLine(d, i, Decimal(6).dividedBy(Decimal(100), 2, Rounding::Exact), lookup));
    return d;
}
