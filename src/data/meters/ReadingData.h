// The monthly meter readings 单元抄表信息: the one writer of the table, the billing mark (单据生成,
// 单据ID) included. A household reading belongs to a link (设置ID) and is unique per link and month;
// a reading of a meter that bills no household is unique per office, kind, meter number and month.
//
// The reading screen works with these pieces:
//   - HouseholdMeterRows / NonHouseholdMeterRows fill its two grids, one statement each;
//   - ReadingCharge works out a household row's amount and surcharge from its typed figures;
//   - SaveReadings stores the rows in one transaction and answers their ids;
//   - BillReadings (ReadingBilling.h) turns saved household readings into receivables.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::meters {

// What a grid is filled, saved and billed for: the office code (GYD_DH), the meter kind and the
// month "yyyymm"; the household grid also a building (L_ID; 0 for every building of the office).
struct ReadingScope {
    QString office;
    QString kind;
    QString month;
    qint64 building = 0;
};

// One record of 单元抄表信息. Zero and Null are one: an absent number is nullopt and the save
// stores a zero as Null, except 单价, 谷时单价 and 倍率, which are always numbers.
struct ReadingRecord {
    qint64 id = 0;                          // ID; 0 for a row without a record
    std::optional<qint64> household;        // ZH_ID; none on a non-household reading
    std::optional<qint64> link;             // 设置ID; none on a non-household reading
    QString meter;                          // 表具编号, the number alone
    std::optional<Decimal> lastReading;     // 上月抄见数
    std::optional<Decimal> reading;         // 本月抄见数
    std::optional<Decimal> lastOffPeak;     // 上月谷时抄见数
    std::optional<Decimal> offPeak;         // 本月谷时抄见数
    QString readOn;                         // 抄表日期 "yyyy-MM-dd"; empty for none
    std::optional<Decimal> consumption;     // 耗量, before the multiplier
    std::optional<Decimal> offPeakConsumption;   // 谷时耗量
    Decimal multiplier;                     // 倍率
    // Household readings only (a non-household save leaves them as they are):
    Decimal price;                          // 单价
    Decimal offPeakPrice;                   // 谷时单价
    std::optional<Money> subsidy;           // 固定补贴金额
    std::optional<Money> amount;            // 应收
    std::optional<Decimal> surchargeRate;   // 附加费率
    std::optional<Money> surcharge;         // 附加金额
    QString item;                           // 收费项目; empty for none
    QString surchargeItem;                  // 附加收费项目; empty for none
    // Read only:
    QString reader;                         // 抄表人
    std::optional<int> billed;              // 单据生成 (1 billed); none for Null
    std::optional<qint64> receivable;       // 单据ID
    std::optional<int> allocated;           // 分摊
};

// ---- The household grid

// One link in force in the month, with its household, meter and saved and previous readings.
struct HouseholdMeterRow {
    qint64 link = 0;                        // 设置ID
    qint64 household = 0;                   // ZH_ID
    QString meter;                          // link 表具编号
    QString meterName;                      // 电表设置.器具名称; empty for none
    QString attributeName;                  // 表具属性设置.属性
    QString buildingAddress;                // 地址1 字1 … 地址4 字4 run together
    QString room;                           // 室 then 字
    QString name;                           // 业主表.姓名
    bool stopped = false;                   // 说明 holds something other than "新进户" (" *已中止*")
    QString linkEndDate;                    // 终止日期; empty while current
    // The link's terms.
    QString item, itemName;                 // 项目ID and its SETUPSFXM.XM
    int method = -1;                        // 处理流程; -1 for Null
    std::optional<Decimal> fixedPrice;      // 固定单价
    std::optional<Money> linkSubsidy;       // 固定补贴金额
    bool chargesSurcharge = false;          // 收附加费 (Null counts as not)
    std::optional<Decimal> linkSurchargeRate;   // 附加费费率
    QString linkSurchargeItem, linkSurchargeItemName;   // 附加费项目ID and its name
    std::optional<Decimal> linkMultiplier;  // 倍率
    std::optional<Decimal> initial;         // 起始抄见数
    std::optional<Decimal> offPeakInitial;  // 谷时起始抄见数
    // The master meter's time-of-use bill of the month (测算单价); none without a bill.
    std::optional<Decimal> billPrice;
    // The month's record, with its item names (left joined).
    std::optional<ReadingRecord> saved;
    QString savedItemName, savedSurchargeItemName;
    // The latest earlier record of the link (its 本月抄见数, 本月谷时抄见数).
    std::optional<Decimal> earlierReading, earlierOffPeak;

    // "上月平时抄见数": the saved one, else the latest earlier reading, else the link's start
    // reading; none when that is absent or 0 (an empty cell).
    std::optional<Decimal> previousReading() const;
    std::optional<Decimal> previousOffPeak() const;
    // "平时单价" of a row: the saved price when the record has one (non-zero); otherwise by the
    // link's method: 1 or 2 the master's bill price, else the link's fixed price; none for an
    // empty cell.
    std::optional<Decimal> unitPrice() const;
    // "倍率": the saved multiplier when the record has one, else the link's.
    std::optional<Decimal> multiplier() const;
    // "固定补额": the saved subsidy when the record has one, else the link's.
    std::optional<Money> subsidy() const;
};

// One statement: the links of the scope's kind in force in its month (the condition of
// LinkInForce) whose attribute is a household one, of the building or of every building of the
// office, ordered as the grid lists them (meter attribute, building address parts and room by
// length then text, household).
std::vector<HouseholdMeterRow> HouseholdMeterRows(Db& db, const ReadingScope& scope);

// ---- The non-household list

// One meter of the office and kind whose attribute is not a household one (业户表 = 0),
// installed by the month.
struct NonHouseholdMeterRow {
    QString meter;                          // 电表编号
    QString meterName;                      // 器具名称; empty for none
    QString attributeName;                  // 表具属性设置.属性
    std::optional<Decimal> initial;         // 初始数
    std::optional<Decimal> offPeakInitial;  // 谷时初始数
    std::optional<Decimal> meterMultiplier; // 电表设置.倍率
    std::optional<ReadingRecord> saved;     // the month's record
    std::optional<Decimal> earlierReading, earlierOffPeak;   // the latest earlier record's

    // "上月平时抄见数": with a record of the month its own previous reading, else the meter's
    // initial reading; without one the latest earlier reading, else the initial reading; 0 last.
    Decimal previousReading() const;
    Decimal previousOffPeak() const;
    // "倍率": the meter's, 1 when it has none.
    Decimal multiplier() const;
};

// One statement, ordered by meter number.
std::vector<NonHouseholdMeterRow> NonHouseholdMeterRows(Db& db, const ReadingScope& scope);

// ---- Saving

// Whether the household save stores a row: one with a record, or with a non-zero consumption of
// either register, fixed subsidy or amount.
bool HouseholdRowToSave(const ReadingRecord& row);

// 抄表日期 as stored: "yyyy-MM-dd" however the date was typed; empty for a text that is no date.
QString ReadingDate(const QString& typed);

// One transaction under the scope's lock: each row's identity (its link and the month, or the
// scope's office, kind and month and its meter number for a row without a link) is looked up
// afresh; the record found is updated, else a record is inserted, also for a row whose record was
// deleted since the fill. Office, kind and month come from the scope, ZH_ID and 设置ID from the row
// on insert only; the billing and allocation marks are never written. Zeros are stored as Null,
// dates as ReadingDate. Returns each row's record id, in order; nothing is stored on a failure.
std::vector<qint64> SaveReadings(Db& db, const ReadingScope& scope, const std::vector<ReadingRecord>& rows,
                                 const QString& reader);

// The records of these ids (no row for an id gone), for billing's re-read: their keys, readings,
// consumptions, amount, surcharge and billing mark; the other fields stay empty.
std::vector<ReadingRecord> ReadReadings(Db& db, const std::vector<qint64>& ids);

// ---- Deleting

// Deletes the reading of this id while it is still unbilled (单据生成 0 or Null), the condition in
// the statement itself so that one billed meanwhile stays. False when the reading is there and
// billed; true when it was deleted or was already gone.
bool DeleteUnbilledReading(Db& db, qint64 id);

// ---- The billing mark

// Claims the unbilled (单据生成 0 or Null) records of these ids for billing. Returns how many it
// claimed; the caller compares that with what it re-read under its lock.
int ClaimReadingsForBilling(Db& db, const std::vector<qint64>& ids);
// Names the receivable each claimed record was billed into (pairs of reading id and ZJ_ID).
void SetReadingReceivables(Db& db, const std::vector<std::pair<qint64, qint64>>& readingReceivables);

// The difference-share mark 分摊 of a master meter's reading: 1 while the master's shares of the
// month are saved, 0 once they are removed.
void SetReadingAllocated(Db& db, qint64 id, bool allocated);

// Makes the readings billed into these receivables (WYZJ.ZJ_ID) billable again, as when the
// receivables are deleted with their payment notice; 单据ID is kept. Returns the number changed.
int MakeReadingsBillableAgain(Db& db, const std::vector<qint64>& receivableIds);

// Undoes the link of the readings billed into these receivables, as when the receivables are
// deleted: not billed, and no receivable named. Returns the number of readings changed.
int UnlinkReadingsFromReceivables(Db& db, const std::vector<qint64>& receivableIds);

// ---- The charge rule

// A household row's figures, as the screen holds them typed (named after the columns that show them).
struct ReadingChargeCells {
    Decimal multiplier;                     // "倍率"
    Decimal consumption;                    // "平时耗量"
    Decimal price;                          // "平时单价"
    Decimal offPeakConsumption;             // "谷时耗量"
    Decimal offPeakPrice;                   // "谷时单价"
    Money subsidy;                          // "固定补额"
    Decimal surchargeRate;                  // "附加费率"
};
struct ReadingChargeResult {
    Decimal totalConsumption;               // "总耗量": both consumptions, before the multiplier
    Money amount;                           // "应收金额"
    std::optional<Money> surcharge;         // "附加费"; none when the total consumption is 0
};
// The one rule: amount = multiplier × (consumption × price + off-peak consumption × off-peak
// price) + subsidy, rounded once half away from zero to `decimals` (0 "元", 1 "角", 2 "分");
// surcharge = the rate as shown (two decimals) × total consumption, rounded once the same way.
ReadingChargeResult ReadingCharge(const ReadingChargeCells& cells, int decimals);

} // namespace data::meters
