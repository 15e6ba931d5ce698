/*
 * Reads and writes the dated changes of a room's nature, and answers two questions the screens ask
 * around them: which nature each room has now, and whether a household still lives there. The
 * history functions touch WYXZ_GG alone; the current nature kept in 室表 is read here but not
 * updated, so a caller changing it must write both. Inserts from SaveNatureChange go through
 * AddNatureHistory, so both store dates and empty texts alike.
 */
#include "register/NatureHistoryData.h"

#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

#include <QDateTime>

std::vector<RoomWithNature> RoomsWithNature(Db& db, qint64 buildingId)
{
    // The left join keeps rooms whose nature code is null or unknown. Sorting by length before
    // text puts room 2 before room 10, and S_ID settles ties.
    const Rows rows = db.query(
        "SELECT 室表.S_ID, 室表.室, 室表.字, FWXZK.FWXZ_DH, FWXZK.FWXZ_XZ "
        "FROM 室表 LEFT JOIN FWXZK ON 室表.房屋性质 = FWXZK.FWXZ_DH "
        "WHERE 室表.L_ID = ? "
        "ORDER BY length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 室表.S_ID",
        {buildingId});
    std::vector<RoomWithNature> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        RoomWithNature room{r.toLongLong("S_ID"), r.text("室") + r.text("字"), std::nullopt};
        // The joined code is tested, not the name, so a known code with a null name gives an empty
        // name instead of none.
        if (!r.isNull("FWXZ_DH")) room.natureName = r.text("FWXZ_XZ");
        out.push_back(room);
    }
    return out;
}

std::vector<NatureChange> NatureHistoryOfRoom(Db& db, qint64 roomId)
{
    // Rows without a date come first. For one day, a date alone sorts before the same date with a
    // time, being its prefix; GG_ID orders equal texts.
    const Rows rows = db.query("SELECT GG_ID, GG_GGRQ, WENHAO, FWXZ_DH, GG_SM FROM WYXZ_GG WHERE S_ID = ? "
                               "ORDER BY COALESCE(GG_GGRQ, ''), GG_ID",
                               {roomId});
    std::vector<NatureChange> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toLongLong("GG_ID"), r.text("GG_GGRQ"), r.text("WENHAO"), r.text("FWXZ_DH"), r.text("GG_SM")});
    return out;
}

namespace {
QString changeDateText(const NatureHistoryRecord& e)
{
    // A default QTime is invalid, so a record whose time was not set stores the date alone.
    return e.time.isValid() ? QDateTime(e.date, e.time).toString("yyyy-MM-dd HH:mm:ss") : e.date.toString("yyyy-MM-dd");
}
} // namespace

qint64 AddNatureHistory(Db& db, const NatureHistoryRecord& e)
{
    return db.insert("INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, WENHAO, FWXZ_DH, GG_SM, CZY_DH, UpdateDate) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {e.S_ID, changeDateText(e), textOrNull(e.documentNo), e.natureCode,
                      textOrNull(e.remark), textOrNull(e.operatorId), textOrNull(e.updatedAt)},
                     "GG_ID");
}

qint64 SaveNatureChange(Db& db, std::optional<qint64> existingId, const NatureHistoryRecord& e)
{
    Transaction batch(db);
    qint64 id = 0;
    // An update that hits no row means the entry has gone, and the else branch inserts it anew. An
    // updated row keeps its S_ID, CZY_DH and UpdateDate.
    if (existingId
        && db.exec("UPDATE WYXZ_GG SET GG_GGRQ = ?, WENHAO = ?, FWXZ_DH = ?, GG_SM = ? WHERE GG_ID = ?",
                   {changeDateText(e), textOrNull(e.documentNo), e.natureCode,
                    textOrNull(e.remark), *existingId}) > 0) {
        id = *existingId;
    } else {
        id = AddNatureHistory(db, e);
    }
    batch.commit();
    return id;
}

void DeleteNatureChange(Db& db, qint64 changeId)
{
    db.exec("DELETE FROM WYXZ_GG WHERE GG_ID = ?", {changeId});
}

void DeleteNatureHistoryOfRoom(Db& db, qint64 roomId)
{
    db.exec("DELETE FROM WYXZ_GG WHERE S_ID = ?", {roomId});
}

std::optional<qint64> HouseholdNotMovedOut(Db& db, qint64 roomId)
{
    // Comparing a null 说明 with <> yields null, not true, so such households are left out.
    const QVariant id = db.scalar("SELECT ZH_ID FROM 业主表 WHERE S_ID = ? AND 说明 <> ? ORDER BY ZH_ID LIMIT 1",
                                  {roomId, QStringLiteral("迁出")});
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}
