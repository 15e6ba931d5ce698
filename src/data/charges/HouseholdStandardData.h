// The household charge standards (WYDJ) and the lookups that the charge-standard, receivable and
// adjustment screens share; the one writer of WYDJ. The batches that change room rows (WYZJ_TZ)
// along with household rows are the charges area's (charges/HouseholdStandardBatches.h).
//
// A row is current while Histroy is 0; a superseded row (1) stays for the month-by-month rule.
#pragma once
#include "platform/Money.h"
#include "platform/db/Row.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::charges {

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
std::vector<HouseholdStandardRow> CurrentStandardsOfHousehold(Db& db, qint64 householdId);
// All of the household's rows whose item is in the catalogue, by item code, then start date.
std::vector<HouseholdStandardRow> AllStandardsOfHousehold(Db& db, qint64 householdId);

// Whether a row (start, id) holds over another of the same household and item: the later start;
// of one start date, the higher ID (the later entry). The one rule of every reader that picks a
// single row of a household and item: generation, completeness, the standards screens, the room card.
bool HoldsOver(const QDate& start, qint64 id, const QDate& otherStart, qint64 otherId);
// StDate of a row read from WYDJ; invalid when empty.
QDate StandardStartOf(const Row& row, const QString& column = QStringLiteral("StDate"));
// The same of StDate's stored text.
QDate StandardStartOfText(const QString& stDate);
// Of rows read with the columns ID and StDate, the one that holds over the others; null for none.
const Row* HoldingRow(const Rows& rows);

// The row in force for the household, item and month ("yyyymm"): among all its rows of the item,
// superseded ones included, those starting in or before the month, the one that holds over the
// others. None when no row has started yet.
std::optional<HouseholdStandardRow> StandardInForce(Db& db, qint64 householdId, const QString& itemCode,
                                                    const QString& month);
// JE of the row in force; 0 when none is (or its JE is empty).
Money AmountInForce(Db& db, qint64 householdId, const QString& itemCode, const QString& month);

// Supersedes the current rows of the item of the room's current household. Rows already
// superseded stay as they are.
void SupersedeStandardsOfRoomHousehold(Db& db, qint64 roomId, const QString& itemCode);

// Supersedes the household's current rows (Histroy 0) of the item; rows with an empty Histroy
// stay. Returns the rows changed.
int SupersedeHouseholdStandards(Db& db, qint64 householdId, const QString& itemCode);
// Adds a row with the record's household, lease, start, item, amounts (rounded as
// HouseholdStandardAmount), Histroy (0 or 1 from `superseded`), document number, room row, kind,
// calculation and grade; empty texts and absent values are stored as Null. Returns its ID.
qint64 AddHouseholdStandard(Db& db, const HouseholdStandardRow& row);

// True when some row of the household and item, current or not, has 银行划转 = 1.
bool CollectedByBankDebit(Db& db, qint64 householdId, const QString& itemCode);
int SetBankDebit(Db& db, qint64 standardId, bool collected);

// A new current row of the household from its start date, item, BZ = JE = amount (Null when
// none; rounded as HouseholdStandardAmount) and the room row it comes from; returns its ID.
qint64 InsertHouseholdStandard(Db& db, qint64 householdId, const QDate& start, const QString& itemCode,
                               const std::optional<Money>& amount, qint64 roomStandardId);
// WYDJ.JE and WYDJ.BZ are declared with two decimals: an amount is stored rounded half away from
// zero to them, so both engines keep the same value.
Money HouseholdStandardAmount(Money amount);

// Sets StDate of one row.
void SetStandardStartDate(Db& db, qint64 standardId, const QDate& date);

// Sets (or, with an empty code, clears) the graded standard on every row of the household and item.
int SetGradedStandardOfHouseholdItem(Db& db, qint64 householdId, const QString& itemCode, const QString& gradeCode);

// The household's own rows (ZL_ID empty): the current ones (Histroy 0 or empty) or, with
// `withHistory`, all; by item, start date and ID. One statement.
std::vector<HouseholdStandardRow> OwnStandardsOfHousehold(Db& db, qint64 householdId, bool withHistory);
// The household's rows with Histroy 0 (an empty Histroy does not count), every item, lessees'
// too; by item, then start date.
std::vector<HouseholdStandardRow> CurrentRowsOfHousehold(Db& db, qint64 householdId);
// Inside the caller's transaction: the row locked for write and read again; none when it is gone.
std::optional<HouseholdStandardRow> LockHouseholdStandard(Db& db, qint64 id);
// Sets Histroy 1 on one row.
int SupersedeHouseholdStandard(Db& db, qint64 id);
// Rewrites StDate, BZ, JE (rounded as HouseholdStandardAmount), WenHao and 类型 of one row, 计算方式
// only with 类型 1, and TZ_ID when the row gives one.
int RewriteHouseholdStandard(Db& db, const HouseholdStandardRow& row);
int DeleteHouseholdStandardRow(Db& db, qint64 id);
// Whether a row other than `exceptId` names the room record.
bool RoomRecordNamedByOthers(Db& db, qint64 roomRecordId, qint64 exceptId);
// Whether the household has a current own row (Histroy 0 or empty) of exactly this item code.
bool HasCurrentOwnStandard(Db& db, qint64 householdId, const QString& itemCode);

// A room record as stored, to be carried into the standards of the household living in the room.
struct RoomRecordCarry {
    qint64 roomId = 0;         // S_ID
    qint64 roomRecordId = 0;   // TZ_ID
    QString itemCode;          // TZ_LX
    bool isNew = false;        // a new record (else a correction)
    QDate date;                // StDate; invalid stores Null
    Money standardAmount;      // BZ
    Money amount;              // JE
    QString documentNumber;    // WenHao; empty stores Null
    QDate today;               // updatedate
};
enum class CarryOutcome {
    NothingToCarry,   // a correction whose record no row names, or a room without a household
    Corrected,        // the lowest ID naming the record was rewritten
    Added,            // a successor was added (current unless its amount is 0)
    AddedPast,        // added superseded: dated before the household's latest row of the item
};
struct CarryAnswer {
    CarryOutcome outcome = CarryOutcome::NothingToCarry;
    qint64 standardId = 0;     // the row written
    qint64 supersededId = 0;   // the current row it superseded; 0 for none
};
// In one transaction under the room's lock. A correction rewrites StDate, BZ, JE, WenHao,
// interacted (0) and updatedate of the lowest ID naming the record. A new record goes to the
// room's first household that has not moved out: its first current row (Histroy 0) of the item is
// superseded and a successor added, superseded when its amount is 0; without a current row the
// successor is added, superseded as well when dated before the latest row of the item.
CarryAnswer CarryRoomRecord(Db& db, const RoomRecordCarry& carry);

} // namespace data::charges
