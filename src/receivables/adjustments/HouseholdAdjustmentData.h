// What the household adjustment screen reads: the office's buildings, rooms and households for its
// tree, and one household's receivables of one item for its list.
#pragma once
#include "data/receivables/ReceivableAdjustment.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

// One room of the office with one of its households (none for a room without any).
struct AdjustmentTreeRow {
    qint64 buildingId = 0;           // L_ID
    QString address;                 // 地址k + 字k for each part whose 地址k is not empty
    qint64 roomId = 0;               // S_ID
    QString roomText;                // 室 + 字; empty when 室 is
    QString roomNumber;              // 室 alone
    std::optional<qint64> householdId;
    QString householdText;           // 姓名, with "已迁出" unless 说明 is "新进户"
    QString natureEntry;             // the room's house nature as "FWXZ_DH FWXZ_XZ"; empty without one
};
// How the rooms of a building follow each other: by the length of 室, then 室; or by 室 as text.
enum class RoomOrder { LengthThenText, Text };
// Buildings by their address parts (length, then text) and id, rooms by 室 as `rooms` says and id,
// the household that moved in last first. Without `movedOut` only current households, so rooms
// without one drop out.
std::vector<AdjustmentTreeRow> AdjustmentTreeRows(Db& db, const QString& officeCode, bool movedOut, RoomOrder rooms);

// The rooms whose address key — 弄, "/", 支弄, "/", 号, "/", 室 (an empty 弄 or 支弄 counts as empty
// text; a room without 号 or 室 has none) — equals the text, with their buildings' offices.
struct RoomAtAddress {
    qint64 roomId = 0;
    QString office;   // 楼表.管理处
};
std::vector<RoomAtAddress> RoomsAtAddressKey(Db& db, const QString& key);

// One row of the adjustment list.
struct AdjustmentListRow {
    data::receivables::ReceivableState state;
    QString parking;        // "车库名 第车位编号(牌照号)"; empty without a garage name
    QString number;         // ZJ_HM
    QString amountText;     // ZJ_JE as a plain number
    QString capitals;       // ZJ_DX
    QString paymentMethod;  // 收款方式
    QString voucher;        // 凭证号码
    QString natureName;     // FWXZ_XZ
    QString mark;           // ZJ_BZ
    QString refundedOn;     // ZJ_TKRQ
    QString backDatedOn;    // ZJ_BDRQ
    QString natureCode;     // FWXZ_DH
};
// The household's receivables of the item by month, the latest payment first and unpaid rows last.
std::vector<AdjustmentListRow> AdjustmentListRows(Db& db, qint64 householdId, const QString& item);
// One receivable as the list shows it; nullopt when it is gone.
std::optional<AdjustmentListRow> AdjustmentListRowById(Db& db, qint64 id);
// Many receivables as the list shows them, in no particular order; gone ones are left out.
std::vector<AdjustmentListRow> AdjustmentListRowsByIds(Db& db, const std::vector<qint64>& ids);

// The list's 20 cells of a row: 序, 选择 (empty), 车牌 … 是否打印过, the hidden nature code.
QStringList AdjustmentListCells(const AdjustmentListRow& row, int number);
