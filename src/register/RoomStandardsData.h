// A room's charge standards (WYZJ_TZ, owned by data/receivables/AdjustmentData) and the office's
// graded charge standards the standards frame chooses from.
#pragma once
#include "data/receivables/AdjustmentData.h"
#include "platform/Money.h"
#include "register/RoomStandards.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct RoomStandardRow {
    qint64 TZ_ID = 0;
    QString itemCode;      // TZ_LX
    QString itemName;      // SETUPSFXM.XM
    std::optional<Money> amount;   // TZ_JE
    QString accountName;   // 财务科目.科目名称
    QString accountCode;   // 财务科目.科目代号
};

// The room's current standards (Histroy 0 or not set) whose item exists, in the order they were
// added.
std::vector<RoomStandardRow> CurrentStandardsOfRoom(qint64 roomId);
// A new current standard dated today with the remark "新增"; returns its TZ_ID.
qint64 InsertRoomStandard(qint64 roomId, const QString& itemCode, Money amount);
// Returns the number of rows changed.
int UpdateRoomStandardAmount(qint64 standardId, Money amount);
int DeleteRoomStandard(qint64 standardId);

// Writes of the charge-standard screens on room rows, on the shared connection; each is one
// statement, so a caller that pairs it with household rows wraps both in its own transaction.
// Marks every current row of the room and item superseded (Histroy 1); returns the rows changed.
int SupersedeRoomStandards(qint64 roomId, const QString& itemCode);
// Moves the adjustment date of one room row.
int MoveRoomStandardDate(qint64 standardId, const QDate& date);
// Sets (or, with an empty code, clears) the graded standard on every row of the room and item.
int SetGradedStandardOfRoomItem(qint64 roomId, const QString& itemCode, const QString& gradeCode);

using RoomAdjustment = data::receivables::RoomAdjustment;
// Every row of the room and item, current and superseded, by adjustment date, then key.
std::vector<RoomAdjustment> AdjustmentRecordOfRoom(qint64 roomId, const QString& itemCode);

// The office's graded standards; a null rate reads as 0 and a null precision as "0".
std::vector<GradedStandard> GradedStandardsOfOffice(const QString& officeCode);
