// The master and sub-meter difference shares 差额分摊: the one writer of the table, the readings
// the difference screen lists, and the billing of saved shares into receivables.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

// The shares of one master meter: office code, month "yyyymm", meter kind and master number.
struct DifferenceShareScope {
    QString office;
    QString month;
    QString kind;
    QString master;
};

// One row of 差额分摊.
struct DifferenceShareRecord {
    qint64 id = 0;                          // ID; 0 before the save
    QString meter;                          // 表具编号, the sub-meter
    std::optional<Decimal> consumption;     // 耗量
    qint64 household = 0;                   // ZH_ID; 0 for none
    std::optional<Decimal> share;           // 分摊数
    std::optional<Decimal> price;           // 单价
    std::optional<Money> amount;            // 金额
    bool billed = false;                    // 单据生成
};

// A master meter's reading of the month.
struct MasterMeterReading {
    QString meter;                          // 表具编号
    Decimal consumption;                    // 本月抄见数 − 上月抄见数
    qint64 readingId = 0;                   // 单元抄表信息.ID
    bool billed = false;                    // 单据生成
};

// The readings of the office, kind and month of meters that another meter names as its master
// (对应总表), with a consumption other than 0, by meter number.
std::vector<MasterMeterReading> MasterMeterReadings(Db& db, const QString& office, const QString& kind,
                                                    const QString& month);

// A sub-meter's household reading of the month.
struct SubMeterReading {
    QString meter;                          // 表具编号
    Decimal consumption;                    // 本月抄见数 − 上月抄见数
    std::optional<Decimal> price;           // 单价
    qint64 household = 0;                   // ZH_ID; 0 for none
};

// The household readings of the scope's office, kind and month of the master's sub-meters, with a
// consumption other than 0, whose link started by the month and ended, if at all, in the month
// or later; by meter number.
std::vector<SubMeterReading> SubMeterReadings(Db& db, const DifferenceShareScope& scope);

// The saved shares of the master, by meter number.
std::vector<DifferenceShareRecord> ReadDifferenceShares(Db& db, const DifferenceShareScope& scope);

// One transaction: the shares are inserted and the master's reading marked 分摊 = 1. When the
// master has saved shares already (saved meanwhile elsewhere) nothing is written and nullopt comes
// back; otherwise the new ids, in order.
std::optional<std::vector<qint64>> SaveDifferenceShares(Db& db, const DifferenceShareScope& scope,
                                                        qint64 masterReading,
                                                        const std::vector<DifferenceShareRecord>& rows);

// One transaction: the master's shares are deleted and its reading marked 分摊 = 0, unless a share
// or the master's reading has been billed (false, nothing deleted).
bool RemoveDifferenceShares(Db& db, const DifferenceShareScope& scope, qint64 masterReading);

// A saved share line to bill, as listed.
struct ShareBillingLine {
    qint64 shareId = 0;                     // 差额分摊.ID
    QString meter;                          // the sub-meter
    qint64 household = 0;                   // ZH_ID
    std::optional<Money> amount;            // "金额"
    int amountDecimals = 2;                 // the decimals it is shown with, as the notes quote it
    QString amountShown() const { return amount ? amount->format(amountDecimals) : QString(); }
};
struct ShareBillingResult {
    // Some line's household has no receivable of its item and month: nothing was written.
    bool missingReceivable = false;
    // A listed line is gone (its shares were removed meanwhile): nothing was written.
    bool removedMeanwhile = false;
    // The lines billed now or found billed already.
    std::vector<qint64> billed;
};
// One receivable batch: each line not yet billed that has a link of the kind, sub-meter and
// household (with an item in the catalogue; a line without one is skipped) is claimed and added
// to the household's receivables with its surcharge (rate × amount ÷ 100 at `decimals`); then
// the master's reading is marked billed.
ShareBillingResult BillDifferenceShares(Db& db, const DifferenceShareScope& scope, qint64 masterReading,
                                        const std::vector<ShareBillingLine>& lines, int decimals);
