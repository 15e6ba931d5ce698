/*
 * Reads a room's current charge standards and an office's graded standards into plain structs, and
 * adds a room standard through the receivables module.
 */
#include "register/RoomStandardsData.h"

#include "platform/Clock.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

std::vector<RoomStandardRow> CurrentStandardsOfRoom(Db& db, qint64 roomId)
{
    // The inner join drops a standard whose item is missing from SETUPSFXM; the left join keeps
    // one whose item has no matching account.
    const Rows rows = db.query(
        "SELECT t.TZ_ID, t.TZ_LX, t.TZ_JE, x.XM, k.科目名称, k.科目代号 FROM WYZJ_TZ t "
        "INNER JOIN SETUPSFXM x ON t.TZ_LX = x.DH "
        "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 "
        "WHERE t.S_ID = ? AND (t.Histroy = 0 OR t.Histroy IS NULL) ORDER BY t.TZ_ID",
        {roomId});
    std::vector<RoomStandardRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toLongLong("TZ_ID"), r.text("TZ_LX"), r.text("XM"), OptionalAmount(r, "WYZJ_TZ", "TZ_JE"),
                       r.text("科目名称"), r.text("科目代号")});
    return out;
}

qint64 InsertRoomStandard(Db& db, qint64 roomId, const QString& itemCode, Money amount)
{
    // The date is fixed here, so callers cannot back-date a new standard.
    return data::receivables::InsertRoomStandard(db, roomId, itemCode, amount, Today());
}

std::vector<GradedStandard> GradedStandardsOfOffice(Db& db, const QString& officeCode)
{
    const Rows rows = db.query("SELECT ID, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度 FROM 分等收费标准 "
                               "WHERE 管理处 = ? ORDER BY ID",
                               {officeCode});
    std::vector<GradedStandard> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        GradedStandard s;
        s.id = r.toLongLong("ID");
        s.code = r.text("代号");
        s.name = r.text("名称");
        s.itemName = r.text("对应项目");
        s.itemCode = r.text("对应项目编号");
        s.rate = AmountOrZero(r, "分等收费标准", "金额");
        // "0" is none of the names PrecisionDecimals knows, so GradedMonthlyAmount yields no
        // amount for such a standard instead of guessing a rounding.
        s.precision = r.isNull("精度") ? QStringLiteral("0") : r.text("精度");
        out.push_back(s);
    }
    return out;
}
