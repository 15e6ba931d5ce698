// Listing and deleting payment notices. A deletion releases the notice's unpaid rows, or deletes
// them and makes their meter readings billable again; paid rows are never deleted here.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <vector>

class Db;

struct NoticeEntry {
    qint64 id = 0;                     // HB_ID
    QString month;                     // ZJ_CNY
};
// A household's notices with a month, by month.
std::vector<NoticeEntry> NoticesOfHousehold(Db& db, qint64 householdId);

struct NoticeRowEntry {
    QString month;                     // ZJ_CNY
    QString item;                      // ZJ_LX
    Money amount;                      // ZJ_JE
};
// Every row on a notice, paid or not, by month and item.
std::vector<NoticeRowEntry> RowsOfNotice(Db& db, qint64 noticeId);

struct NoticeHousehold {
    qint64 id = 0;                     // ZH_ID
    QString room;                      // 室
    QString name;                      // 姓名
};
// The households of a building's rooms, current ones or, with formerOnly, only those that are
// not, by room.
std::vector<NoticeHousehold> HouseholdsOfBuilding(Db& db, qint64 buildingId, bool formerOnly);

// Deletes one notice in one transaction. Returns the number of receivables deleted.
int DeleteNotice(Db& db, qint64 noticeId, bool deleteReceivables);

enum class NoticeScope { Office, Building, Household };
// Deletes, in one transaction, the notices of an office, a building or a household whose first
// month lies from firstMonth to lastMonth. Without deleteReceivables every row of those notices,
// paid or not, is released. Returns the number of notices deleted.
int DeleteNotices(Db& db, NoticeScope scope, const QVariant& key, const QString& firstMonth, const QString& lastMonth,
                  bool deleteReceivables);
