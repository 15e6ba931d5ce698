/*
 * Inserts notice headers with a total still to come, sets that total by HB_ID, and deletes
 * headers; it touches HBDD alone, so WYZJ.HBDJHM is left as it is, also on a delete.
 */
#include "data/receivables/NoticeHeaderData.h"

#include "platform/Money.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/AmountInCapitals.h"

namespace data::receivables {

std::vector<qint64> InsertNoticeHeaders(Db& db, const std::vector<NoticeHeader>& headers)
{
    std::vector<QVariantList> rows;
    rows.reserve(headers.size());
    // Values meet the columns below by position: the 0 is JinE and the Null after it DaXie. A new
    // column has to go into both lists at the same place.
    for (const NoticeHeader& h : headers)
        rows.push_back({h.householdId, h.address, h.room, h.propertyNumber, h.name, h.firstMonth,
                        h.lastMonth.isEmpty() ? QVariant() : QVariant(h.lastMonth), 0, QVariant(), h.items, h.nature});
    return db.insertRowsReturning(QStringLiteral("HBDD"),
                                  {"ZH_ID", "DZ", "S_sh", "S_CYBH", "ZH_Name", "ZJ_CNY", "ZJ_CNY1", "JinE", "DaXie", "LXTJ",
                                   "FWXZ_DH"},
                                  rows, QStringLiteral("HB_ID"));
}

void SetNoticeTotal(Db& db, qint64 noticeId, Money total)
{
    db.exec("UPDATE HBDD SET JinE = ?, DaXie = ? WHERE HB_ID = ?", {total.toVariant(), AmountInCapitals(total), noticeId});
}

int DeleteNoticeHeaders(Db& db, const std::vector<qint64>& noticeIds)
{
    return ExecOverIds(db, "DELETE FROM HBDD WHERE HB_ID IN (%1)", noticeIds);
}

} // namespace data::receivables
