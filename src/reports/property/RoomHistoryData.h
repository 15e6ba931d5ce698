// The room history ledger's reads: a building's rooms for the tree and one room's two histories
// (house-nature changes and household changes), laid side by side as the ledger grid's rows.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Db;

namespace reports {

struct LedgerRoom {
    qint64 id = 0;   // S_ID
    QString number;  // 室, empty when Null
};
// Every room of the building, whatever its end date, by the length of 室, then 室.
std::vector<LedgerRoom> LedgerRooms(Db& db, qint64 buildingId);

struct NatureChange {
    QVariant date;   // GG_GGRQ
    QVariant code;   // FWXZ_DH
};
struct HouseholdChange {
    QVariant date;   // 变更日期
    QVariant kind;   // 说明
    QString name;    // BG_xzh, else 备注, else empty
};
struct RoomHistory {
    std::vector<NatureChange> natures;
    std::vector<HouseholdChange> households;
};
// The room's nature changes by GG_GGRQ and household changes by 变更日期: two statements.
RoomHistory ReadRoomHistory(Db& db, qint64 roomId);

// The first "code name" entry whose code is `code`; empty when none.
QString NatureEntryFor(const QStringList& entries, const QString& code);

// The ledger's data rows, six texts each (sequence, nature date, nature, change date, kind, name):
// the i-th nature change and the i-th household change share row i; as many rows as the longer
// list, at least one (empty) row.
std::vector<QStringList> RoomLedgerRows(const RoomHistory& history, const QStringList& natureEntries);

} // namespace reports
