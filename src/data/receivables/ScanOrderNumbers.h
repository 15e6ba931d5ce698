// The order number of a scan payment on the receivables it pays (WYZJ.交易订单号), written when
// the payment is taken, before the collection is posted.
#pragma once
#include "data/receivables/ReceivablePayment.h"

#include <QHash>
#include <QString>
#include <vector>

namespace data::receivables {

// Inside the caller's transaction: locks and re-reads the receivables as a posting does and, when
// every one is still open and of its selected amount, sets their 交易订单号. Returns the ids that
// are not (then nothing is written).
std::vector<qint64> SetScanOrderNumber(Db& db, const std::vector<HeldReceivable>& held, const QString& orderNo);

// The open receivables that carry the order number, by ZJ_ID.
std::vector<qint64> OpenReceivablesOfScanOrder(Db& db, const QString& orderNo);

// The order numbers these receivables carry while open, by ZJ_ID; those without one are left out.
QHash<qint64, QString> OpenScanOrdersOf(Db& db, const std::vector<qint64>& ids);

} // namespace data::receivables
