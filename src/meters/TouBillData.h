// The monthly bills of time-of-use master meters (分时电表信息): one per master meter and month,
// each with its estimated unit price 测算单价. The one writer of the table.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace tou {

// A time-of-use master meter of an office as the bill screen lists it, with its bill of the month.
struct TouMeterRow {
    QString meter;                   // 电表编号
    bool inUse = false;              // 状态 set
    qint64 dbId = 0;                 // DB_ID
    std::optional<qint64> billId;    // the month's bill; none without one
    std::optional<Decimal> billPrice;   // its 测算单价; none without a bill or for Null
    int mode = 0;                    // 单价测算: 1 contract fee spread, 2 inside the price
};
// One statement: the office's electricity meters marked time-of-use whose 单价测算 is not 0, of
// every level, installed no later than the month or without an installation date; by number.
std::vector<TouMeterRow> TouBillMeters(Db& db, const QString& office, const QString& month);

// One bill. Numbers are stored with four decimals, the price and the coefficient with six.
struct TouBillRecord {
    qint64 id = 0;                   // ID; 0 before the first save
    QString master;                  // 总表编号
    QString month;                   // 年月 "yyyymm"
    Decimal baseKw, basePrice, baseAmount;   // 基本电费千瓦时, 单价, 金额 (the contract fee)
    Decimal peakKwh, peakPrice, peakAmount;
    Decimal flatKwh, flatPrice, flatAmount;
    Decimal offPeakKwh, offPeakPrice, offPeakAmount;
    Decimal powerFactor;             // 力率调整金额
    Decimal price;                   // 测算单价
    Decimal coefficient;             // 契约电费分摊系数
    QString operatorId;              // 操作员, written on insert only
    QString time;                    // 时间 "yyyy-MM-dd HH:mm:ss", the insert's
};
// The bill of that id; Null numbers read as 0.
std::optional<TouBillRecord> LoadTouBill(Db& db, qint64 id);

struct TouBillSaved {
    qint64 id = 0;
    bool inserted = false;
    Decimal coefficient;             // what the contract-fee step worked out (also stored)
};
// One transaction under the master meter's lock: the contract-fee step, then the bill row of the
// master and month (bill.id is not used: the row found by master and month is updated, else one
// is inserted, also when the listed bill was deleted meanwhile). For mode 1 the coefficient is
// the contract fee (none when its box is empty: 0) over the floor area of the links in force in
// the bill's month, and each of those links gets its share as 固定补贴金额; other modes store the
// coefficient 0 and leave the links alone.
TouBillSaved SaveTouBill(Db& db, const TouBillRecord& bill, int mode, const std::optional<Decimal>& contractFee,
                         const QString& userId);

} // namespace tou
