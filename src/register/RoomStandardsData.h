// A room's charge standards (WYZJ_TZ, owned by data/receivables/AdjustmentData) and the office's
// graded charge standards the standards frame chooses from.
#pragma once
#include "data/receivables/AdjustmentData.h"
#include "register/RoomStandards.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Money;
class Db;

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
std::vector<RoomStandardRow> CurrentStandardsOfRoom(Db& db, qint64 roomId);
// A new current standard dated today with the remark "新增"; returns its TZ_ID.
qint64 InsertRoomStandard(Db& db, qint64 roomId, const QString& itemCode, Money amount);

// The other writes of room rows are one statement each, so a caller that pairs one with
// household rows wraps both in its own transaction.
using data::receivables::DeleteRoomStandard;
using data::receivables::DeleteStandardsOfRoom;
using data::receivables::MoveRoomStandardDate;
using data::receivables::SetGradedStandardOfRoomItem;
using data::receivables::SupersedeRoomStandards;
using data::receivables::UpdateRoomStandardAmount;

using RoomAdjustment = data::receivables::RoomAdjustment;
using data::receivables::AdjustmentRecordOfRoom;
using data::receivables::AddRoomRecord;

// The office's graded standards; a null rate reads as 0 and a null precision as "0".
std::vector<GradedStandard> GradedStandardsOfOffice(Db& db, const QString& officeCode);
