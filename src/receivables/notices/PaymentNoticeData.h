// The data of payment-request notices: read from open receivables of WYZJ; nothing is stored.
#pragma once
#include "receivables/notices/NoticeRenderer.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <optional>
#include <vector>

class Db;

namespace payment_notice {

// What one press of "通知单打印" chose; every later notice of the listing reads this, not the boxes.
struct NoticeListing {
    QString format;
    QString officeCode;
    std::vector<qint64> households;
    QStringList itemCodes;      // empty: every item
    QString firstMonth;         // Text5(0)
    QString lastMonth;          // Text5(1), merged output only
    bool merged = false;        // chHB "合并输出"
    bool energyMerge = false;   // Check1 "能耗合并"
    QString userName;           // 操作员
};

// The notices, one row per household, ordered like the household list; each row carries
// 通知单号码 = ZH_ID. One statement.
std::vector<QVariantMap> ListNotices(Db& db, const NoticeListing& listing);

struct NoticeLines {
    std::vector<ItemLine> lines;
    Money total;
};
// The lines of one notice and their total. One statement.
NoticeLines LoadItemLines(Db& db, const NoticeListing& listing, qint64 householdId);

// The office's 设置管理处 row with 名称 (GYD_Name) and 地址 (GYD_DZ) beside its own columns.
std::optional<QVariantMap> ReadNoticeOffice(Db& db, const QString& officeCode);

// The office's current households as the household list shows them.
struct NoticeHousehold {
    qint64 id = 0;
    QString text;   // "  [" address, room "室", "]  " name
};
std::vector<NoticeHousehold> ListNoticeHouseholds(Db& db, const QString& officeCode);

// A "yyyymm" text one month back (step -1) or on (+1); the text is not validated.
QString StepMonth(const QString& month, int step);

} // namespace payment_notice
