// The refunds of one office: the receivables refunded on a range of days, of every item or one,
// those of the rooms' current households first, then the others, with a total of the shown amounts.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports {

struct RefundListingQuery {
    QString office;          // 楼表.管理处, the whole code
    QString item;            // ZJ_LX; empty: every item
    QDate from, to;          // refund days, both whole
};

struct RefundRow {
    QString address;         // 路, 弄, 支弄, 号, 室 with their words; empty when road, number or room is missing
    QString name;            // 业主表.姓名
    bool formerHousehold = false;   // 说明 other than "新进户", or none
    QString item;            // ZJ_LX
    QString month;           // ZJ_CNY
    QString paid, refunded;  // ZJ_SKRQ, ZJ_TKRQ as stored; empty when Null
    std::optional<Money> amount;
};

// One statement: current households first, each part by road, lane, branch lane, number, room and
// receivable month.
std::vector<RefundRow> ReadRefundListing(Db& db, const RefundListingQuery& query);

// The grid rows below the header: "序" counting through both parts, the address, the household,
// "否" or "是", the item's entry (the first of `itemEntries` whose code, the text before the first
// blank, is the row's item; empty when none), the month, both dates, the amount "#0.00"; then the
// totals row with "合计：" and the sum of the shown amounts.
std::vector<QStringList> RefundListing(const std::vector<RefundRow>& rows, const QStringList& itemEntries);

// A stored date as listed: the day, followed by the time unless it is midnight.
QString RefundDateText(const QString& stored);

} // namespace reports
