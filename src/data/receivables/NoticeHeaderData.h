// The notice headers HBDD: one row per payment notice; its receivables carry its HB_ID in
// WYZJ.HBDJHM (ReceivableData). The one writer of HBDD.
#pragma once
#include <QString>
#include <vector>

class Money;
class Db;

namespace data::receivables {

struct NoticeHeader {
    qint64 householdId = 0;            // ZH_ID
    QString address;                   // DZ
    QString room;                      // S_sh
    QString propertyNumber;            // S_CYBH
    QString name;                      // ZH_Name
    QString firstMonth;                // ZJ_CNY
    QString lastMonth;                 // ZJ_CNY1; empty (stored Null) on a notice of one month
    QString items;                     // LXTJ
    QString nature;                    // FWXZ_DH
};

// New notices with a total of 0 and no amount in capitals, in one statement; returns their HB_IDs
// in order.
std::vector<qint64> InsertNoticeHeaders(Db& db, const std::vector<NoticeHeader>& headers);
// Sets the notice's total and its amount in capitals.
void SetNoticeTotal(Db& db, qint64 noticeId, Money total);
// Returns the number of notices deleted.
int DeleteNoticeHeaders(Db& db, const std::vector<qint64>& noticeIds);

} // namespace data::receivables
