// The rooms' charge standards and their adjustment record WYZJ_TZ: one row per room, item and
// adjustment, the current one with Histroy 0 (or not set). The one writer of WYZJ_TZ.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::receivables {

// A new current standard dated `on` with the remark "新增"; returns its TZ_ID.
qint64 InsertRoomStandard(Db& db, qint64 roomId, const QString& itemCode, Money amount, const QDate& on);
// Each returns the number of rows changed.
int UpdateRoomStandardAmount(Db& db, qint64 standardId, Money amount);
int DeleteRoomStandard(Db& db, qint64 standardId);
// Every row of the room, current or not.
int DeleteStandardsOfRoom(Db& db, qint64 roomId);
// Marks every current row of the room and item superseded (Histroy 1).
int SupersedeRoomStandards(Db& db, qint64 roomId, const QString& itemCode);
// Moves the adjustment date of one row.
int MoveRoomStandardDate(Db& db, qint64 standardId, const QDate& date);
// Sets (or, with an empty code, clears) the graded standard on every row of the room and item.
int SetGradedStandardOfRoomItem(Db& db, qint64 roomId, const QString& itemCode, const QString& gradeCode);

struct RoomAdjustment {
    qint64 TZ_ID = 0;
    QString date;                          // TZ_TZRQ as stored
    std::optional<Money> amount;           // TZ_JE
    std::optional<Money> chargedAmount;    // TZ_sszj
    QString note;                          // TZ_SM
    std::optional<Money> standardChange;   // TZ_BZJETZS
    std::optional<Money> chargedChange;    // TZ_ssjetzs
    QString documentNumber;                // WENHAO
    bool superseded = false;               // Histroy non-zero
    QString gradeCode;                     // 分等标准
    // The further columns; AdjustmentRecordOfRoom fills only room and item of them.
    qint64 roomId = 0;                     // S_ID
    QString itemCode;                      // TZ_LX
    std::optional<int> kind;               // 类型
    QString calculation;                   // 计算方式
    QString operatorId;                    // CZY_ID
    QString updateDate;                    // updatedate
    std::optional<bool> interacted;        // interacted
    std::optional<int> sc;                 // SC
    QString office;                        // GYD
};
// Adds one record with every column given (empty texts and absent values stored as Null,
// Histroy 0 or 1 from `superseded`); returns its TZ_ID.
qint64 AddRoomRecord(Db& db, const RoomAdjustment& record);
// Every row of the room and item, current and superseded, by adjustment date, then key.
std::vector<RoomAdjustment> AdjustmentRecordOfRoom(Db& db, qint64 roomId, const QString& itemCode);

// Every column of one record; none when it is gone.
std::optional<RoomAdjustment> RoomRecordById(Db& db, qint64 id);
// Which columns RewriteRoomRecord writes besides the date, amounts, changes and document number.
enum class RecordRewrite {
    WithKind,    // 类型, and 计算方式 only with 类型 1 (the household screen)
    WithNote,    // TZ_SM, updatedate and interacted (the room screen)
};
// Rewrites one record by TZ_ID (S_ID, TZ_LX and Histroy stay); returns the rows changed.
int RewriteRoomRecord(Db& db, const RoomAdjustment& record, RecordRewrite columns);

} // namespace data::receivables
