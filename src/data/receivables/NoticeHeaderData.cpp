#include "data/receivables/NoticeHeaderData.h"

#include "data/IdSlices.h"
#include "platform/AmountInCapitals.h"

namespace data::receivables {

qint64 InsertNoticeHeader(Db& db, const NoticeHeader& header)
{
    const QVariant lastMonth = header.lastMonth.isEmpty() ? QVariant() : QVariant(header.lastMonth);
    return db.insert("INSERT INTO HBDD (ZH_ID, DZ, S_sh, S_CYBH, ZH_Name, ZJ_CNY, ZJ_CNY1, JinE, DaXie, LXTJ, FWXZ_DH) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 0, NULL, ?, ?)",
                     {header.householdId, header.address, header.room, header.propertyNumber, header.name,
                      header.firstMonth, lastMonth, header.items, header.nature},
                     "HB_ID");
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
