/*
 * Reads and writes household rows of 业主表: move-in, correction, move-out, the current household of
 * a room and the rooms of a building. The 说明 column carries the state that ties them together: a
 * row marked 新进户 occupies its room, and MoveOutHousehold marks it 迁出, which frees the room for the
 * next move-in while the row stays. The column list and householdValues() are a matched pair
 * shared by insert and update.
 */
#include "register/households/HouseholdData.h"

#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "register/TextOrNull.h"
#include "shell/Globals.h"

#include <QStringList>

namespace {

HouseholdRecord householdFromRow(const Row& r)
{
    HouseholdRecord h;
    h.name = r.text("姓名");
    h.fixedPhone = r.text("固定电话");
    h.mobilePhone = r.text("移动电话");
    h.idCard = r.text("身份证");
    h.purchaseDate = r.text("购房日期");
    h.handoverDate = r.text("交房日期");
    h.moveInDate = r.text("进户日期");
    h.chargingStartDate = r.text("开始收费日期");
    h.employer = r.text("工作单位");
    h.residence = r.text("户籍所在地");
    h.remark = r.text("备注");
    h.bank = r.text("银行");
    h.account = r.text("账号");
    h.accountName = r.text("账户名");
    h.province = r.text("所在省");
    h.city = r.text("所在市");
    h.smsAllowed = r.toBool("短信");
    return h;
}

// The columns a move-in and a correction both write, in the order of householdValues.
const QStringList kHouseholdWrittenColumns = {"固定电话", "移动电话", "身份证", "购房日期", "交房日期", "进户日期",
                                              "开始收费日期", "工作单位", "户籍所在地", "备注", "短信",
                                              "银行", "账号", "账户名", "所在省", "所在市"};

QVariantList householdValues(const HouseholdRecord& h)
{
    // The values must stay in step with kHouseholdWrittenColumns, 16 of each; two swapped entries
    // would write into each other's columns without an error from the SQL itself.
    return {textOrNull(h.fixedPhone), textOrNull(h.mobilePhone), textOrNull(h.idCard), textOrNull(h.purchaseDate),
            textOrNull(h.handoverDate), textOrNull(h.moveInDate), textOrNull(h.chargingStartDate),
            textOrNull(h.employer), textOrNull(h.residence), textOrNull(h.remark), h.smsAllowed ? 1 : 0,
            textOrNull(h.bank), textOrNull(h.account), textOrNull(h.accountName), textOrNull(h.province),
            textOrNull(h.city)};
}

} // namespace

std::optional<qint64> MoveInHousehold(qint64 roomId, const HouseholdRecord& household)
{
    Transaction batch(db());
    // The count and the insert share one transaction, so the room is checked and taken together;
    // an occupied room returns before anything is written.
    if (db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ? AND 说明 = ?", {roomId, QStringLiteral("新进户")}).toInt() > 0)
        return std::nullopt;
    // Three leading values and the 16 shared ones make 19, and marks gets one ? for each.
    const QVariantList values = QVariantList{roomId, textOrNull(household.name), QStringLiteral("新进户")}
                                + householdValues(household);
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(", ");
    const qint64 id = db().insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 说明, %1) VALUES (%2)")
                                      .arg(kHouseholdWrittenColumns.join(", "), marks),
                                  values, "ZH_ID");
    batch.commit();
    return id;
}

bool CorrectHousehold(qint64 householdId, const HouseholdRecord& household)
{
    // The join puts " = ?, " between the columns and the format adds the last " = ?"; the id is
    // bound last, for the WHERE. The name is not among the columns, so a correction leaves it
    // unchanged. The result is false when no row was updated.
    return db().exec(QStringLiteral("UPDATE 业主表 SET %1 = ? WHERE ZH_ID = ?").arg(kHouseholdWrittenColumns.join(" = ?, ")),
                     householdValues(household) << householdId)
           > 0;
}

std::optional<int> HouseholdSettlement(qint64 householdId)
{
    const QVariant settled = db().scalar("SELECT 结账 FROM 业主表 WHERE ZH_ID = ?", {householdId});
    if (!settled.isValid() || settled.isNull()) return std::nullopt;
    return settled.toInt();
}

void MoveOutHousehold(qint64 householdId, const QString& moveOutDate, const QString& reason)
{
    // The reason takes the place of the remark, and 迁出注记日期 gets today's date, which can differ
    // from the move-out date given.
    db().exec("UPDATE 业主表 SET 说明 = ?, 退户日期 = ?, 备注 = ?, 迁出注记日期 = ? WHERE ZH_ID = ?",
              {QStringLiteral("迁出"), moveOutDate, textOrNull(reason), Today().toString("yyyy-MM-dd"), householdId});
}

std::optional<CurrentHousehold> CurrentHouseholdOfRoom(qint64 roomId)
{
    // The subquery gives one row for each household that has WYDJ rows with Histroy = 0, so the
    // join never doubles a household. Without such rows M is NULL, which is what hasStandards
    // tests.
    const auto row = db().queryOne(
        "SELECT 业主表.*, household_standards.M FROM 业主表 "
        "LEFT JOIN (SELECT ZH_ID, count(*) AS M FROM WYDJ WHERE Histroy = 0 GROUP BY ZH_ID) household_standards "
        "ON household_standards.ZH_ID = 业主表.ZH_ID "
        "WHERE 业主表.S_ID = ? AND 业主表.说明 = ? ORDER BY 业主表.ZH_ID",
        {roomId, QStringLiteral("新进户")});
    if (!row) return std::nullopt;
    CurrentHousehold out;
    out.ZH_ID = row->toLongLong("ZH_ID");
    out.record = householdFromRow(*row);
    out.movedIn = !row->isNull("进户日期");
    out.hasStandards = !row->isNull("M");
    return out;
}

std::vector<HouseholdRoomEntry> HouseholdRoomsOfBuilding(qint64 buildingId)
{
    // Sorting by length before text puts room 2 before room 10 and 102 before 1001; S_ID settles
    // ties.
    const Rows rows = db().query("SELECT S_ID, 室, 字, 建筑面积 FROM 室表 WHERE L_ID = ? "
                                 "ORDER BY length(COALESCE(室, '')), COALESCE(室, ''), S_ID",
                                 {buildingId});
    std::vector<HouseholdRoomEntry> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toLongLong("S_ID"), r.text("室") + r.text("字"), r.value("建筑面积").toDouble()});
    return out;
}
