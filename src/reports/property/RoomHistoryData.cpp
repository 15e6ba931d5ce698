#include "reports/property/RoomHistoryData.h"

#include "platform/db/Db.h"
#include "reports/frame/ReportSql.h"

#include <algorithm>

namespace reports {

std::vector<LedgerRoom> LedgerRooms(Db& db, qint64 buildingId)
{
    std::vector<LedgerRoom> rooms;
    for (const Row& r : db.query("SELECT r.S_ID, r.室 FROM 室表 r WHERE r.L_ID = ? ORDER BY " + RoomOrderSql("r") + ", r.S_ID",
                                 {buildingId}))
        rooms.push_back({r.toLongLong("S_ID"), r.text("室")});
    return rooms;
}

RoomHistory ReadRoomHistory(Db& db, qint64 roomId)
{
    RoomHistory h;
    for (const Row& r : db.query("SELECT GG_GGRQ, FWXZ_DH FROM WYXZ_GG WHERE S_ID = ? ORDER BY " +
                                     NullsFirst({"GG_GGRQ", "GG_ID"}),
                                 {roomId}))
        h.natures.push_back({r.value("GG_GGRQ"), r.value("FWXZ_DH")});
    for (const Row& r : db.query("SELECT 变更日期, 说明, COALESCE(BG_xzh, 备注, '') AS 名称 FROM 业主信息变更 WHERE S_ID = ? "
                                 "ORDER BY " + NullsFirst({"变更日期", "ID"}),
                                 {roomId}))
        h.households.push_back({r.value("变更日期"), r.value("说明"), r.text("名称")});
    return h;
}

QString NatureEntryFor(const QStringList& entries, const QString& code)
{
    for (const QString& e : entries)
        if (e.section(u' ', 0, 0) == code) return e;
    return {};
}

std::vector<QStringList> RoomLedgerRows(const RoomHistory& history, const QStringList& natureEntries)
{
    const size_t n = std::max<size_t>({1, history.natures.size(), history.households.size()});
    std::vector<QStringList> rows(n, QStringList(6));
    for (size_t i = 0; i < history.natures.size(); ++i) {
        const NatureChange& c = history.natures[i];
        rows[i][0] = QString::number(i + 1);
        rows[i][1] = c.date.isNull() ? QString() : c.date.toString();
        rows[i][2] = c.code.isNull() ? QString() : NatureEntryFor(natureEntries, c.code.toString());
    }
    for (size_t i = 0; i < history.households.size(); ++i) {
        const HouseholdChange& c = history.households[i];
        rows[i][0] = QString::number(i + 1);
        rows[i][3] = c.date.isNull() ? QString() : c.date.toString();
        rows[i][4] = c.kind.isNull() ? QString() : c.kind.toString();
        rows[i][5] = c.name;
    }
    return rows;
}

} // namespace reports
