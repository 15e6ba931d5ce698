// The household charge standards (WYDJ) and the lookups that the charge-standard, receivable and
// adjustment screens share. Room rows (WYZJ_TZ) are read and written through
// register/RoomStandardsData.h: the room's current standards (CurrentStandardsOfRoom) and its
// adjustment record (AdjustmentRecordOfRoom) are there.
//
// A row is current while Histroy is 0; a superseded row (1) stays for the month-by-month rule.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct HouseholdStandardRow {
    qint64 id = 0;                          // ID
    qint64 householdId = 0;                 // ZH_ID
    std::optional<qint64> leaseId;          // ZL_ID, set for a lessee's charges
    QDate startDate;                        // StDate; invalid when empty
    QString itemCode;                       // DH
    std::optional<Money> amount;            // JE, charged per month
    std::optional<Money> standardAmount;    // BZ, per month by the standard
    bool superseded = false;                // Histroy non-zero
    QString documentNumber;                 // WenHao
    std::optional<qint64> roomStandardId;   // TZ_ID of the room row it came from
    std::optional<int> kind;                // 类型
    QString calculation;                    // 计算方式
    QString gradeCode;                      // 分等标准
    bool bankDebit = false;                 // 银行划转; empty reads as not collected
    // Filled by the listing lookups from the item catalogue and the ledger accounts.
    QString itemName;                       // SETUPSFXM.XM
    QString accountName;                    // 财务科目.科目名称
    QString accountCode;                    // 财务科目.科目代号
};

// The household's current rows whose item is in the catalogue, by item code.
std::vector<HouseholdStandardRow> CurrentStandardsOfHousehold(qint64 householdId);
// All of the household's rows whose item is in the catalogue, by item code, then start date.
std::vector<HouseholdStandardRow> AllStandardsOfHousehold(qint64 householdId);

// The row in force for the household, item and month ("yyyymm"): among all its rows of the item,
// superseded ones included, those starting in or before the month, the latest start date; of two
// rows with one start date, the later inserted (higher ID). None when no row has started yet.
std::optional<HouseholdStandardRow> StandardInForce(qint64 householdId, const QString& itemCode, const QString& month);
// JE of the row in force; 0 when none is (or its JE is empty).
Money AmountInForce(qint64 householdId, const QString& itemCode, const QString& month);

// Supersedes the current rows of the room and item, and those of the item of the room's current
// household, in one transaction. Rows already superseded stay as they are.
void SupersedeStandards(qint64 roomId, const QString& itemCode);

// True when some row of the household and item, current or not, has 银行划转 = 1.
bool CollectedByBankDebit(qint64 householdId, const QString& itemCode);
int SetBankDebit(qint64 standardId, bool collected);

// Copies the room's current rows into new current household rows starting on `start`, with
// BZ = JE = the room amount and the link to the room row, in one transaction: all land or none.
// Returns the new rows in the room's order, empty when the room has no current row.
std::vector<HouseholdStandardRow> CopyRoomStandards(qint64 householdId, qint64 roomId, const QDate& start);

struct StartDateMove {
    qint64 standardId = 0;                  // WYDJ.ID
    std::optional<qint64> roomStandardId;   // WYZJ_TZ.TZ_ID moved along; none for an empty link
    QDate date;
};
// Sets StDate of every household row, then TZ_TZRQ of every linked room row, in one transaction.
// Throws DbError, writing nothing, when a date is not valid.
void MoveStartDates(const std::vector<StartDateMove>& moves);

// Sets (or, with an empty code, clears) the graded standard on every row of the household and item.
int SetGradedStandardOfHouseholdItem(qint64 householdId, const QString& itemCode, const QString& gradeCode);
