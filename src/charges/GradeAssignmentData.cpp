/*
 * Reads and writes the grade codes that households and rooms carry for one charge item. The tree
 * query gathers buildings, rooms, households and amounts in one pass, and the marker functions
 * turn those figures into node text. The single-room and single-household lookups answer for the
 * current row, while the assignment writes household and room rows together.
 */
#include "charges/GradeAssignmentData.h"

#include "data/charges/HouseholdStandardData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"
#include "register/RoomStandardsData.h"

namespace {
// Keeps a NULL key apart from a real one: the outer joins yield NULL keys for buildings without
// rooms and rooms without a household.
std::optional<qint64> assignmentOptionalKey(const Row& r, const QString& column)
{
    return r.isNull(column) ? std::nullopt : std::optional<qint64>(r.toLongLong(column));
}

} // namespace

std::vector<GradeTreeRow> GradeTreeOfEstate(Db& db, const QString& officeCode, const QString& itemCode)
{
    // The outer joins keep buildings and rooms that lack a household, a standard or a grade.
    // Sorting by length before text puts number 2 ahead of number 10. The later sort keys also
    // bring one household's rows together, which the loop below relies on.
    const Rows rows = db.query(
        "SELECT b.L_ID, b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, r.S_ID, r.室, r.字 AS 室字, "
        "h.姓名, h.ZH_ID, r.建筑面积, g.金额 AS 分等金额, w.ID AS 标准ID, w.StDate, w.JE FROM 楼表 b "
        "LEFT JOIN 室表 r ON r.L_ID = b.L_ID "
        "LEFT JOIN 业主表 h ON h.S_ID = r.S_ID AND h.说明 = ? "
        "LEFT JOIN WYDJ w ON w.ZH_ID = h.ZH_ID AND w.Histroy = 0 AND w.DH = ? "
        "LEFT JOIN 分等收费标准 g ON g.代号 = w.分等标准 "
        "WHERE b.管理处 = ? "
        "ORDER BY length(COALESCE(b.地址1, '')), COALESCE(b.地址1, ''), length(COALESCE(b.地址2, '')), "
        "COALESCE(b.地址2, ''), length(COALESCE(b.地址3, '')), COALESCE(b.地址3, ''), "
        "length(COALESCE(b.地址4, '')), COALESCE(b.地址4, ''), b.L_ID, length(COALESCE(r.室, '')), "
        "COALESCE(r.室, ''), r.S_ID, h.ZH_ID, w.ID",
        {QStringLiteral("新进户"), itemCode, officeCode});
    std::vector<GradeTreeRow> out;
    out.reserve(rows.size());
    // A household's current rows of the item come one after another; the one that holds stays.
    QDate keptStart;
    qint64 keptId = 0;
    for (const Row& r : rows) {
        const QDate start = data::charges::StandardStartOf(r);
        const qint64 standardId = r.toLongLong("标准ID");
        const auto householdId = assignmentOptionalKey(r, "ZH_ID");
        // Rows without a household are never merged. For a repeat of the same household and room,
        // the row that does not hold is skipped, or the one already stored is popped and replaced,
        // so one entry remains.
        const bool again = householdId && !out.empty() && out.back().householdId == householdId &&
                           out.back().roomId == assignmentOptionalKey(r, "S_ID");
        if (again && !data::charges::HoldsOver(start, standardId, keptStart, keptId)) continue;
        if (again) out.pop_back();
        keptStart = start;
        keptId = standardId;
        GradeTreeRow t;
        t.buildingId = r.toLongLong("L_ID");
        t.address = HouseNumberName(r);
        t.roomId = assignmentOptionalKey(r, "S_ID");
        if (!r.isNull("室")) t.roomText = r.text("室") + r.text("室字");
        t.householdId = assignmentOptionalKey(r, "ZH_ID");
        t.householdName = r.text("姓名");
        t.area = Decimal::fromVariant(r.value("建筑面积"));
        t.gradeAmount = Decimal::fromVariant(r.value("分等金额"));
        t.amount = OptionalAmount(r, "WYDJ", "JE");
        out.push_back(t);
    }
    return out;
}

QString AmountPerSquareMetre(const std::optional<Money>& amount, const std::optional<Decimal>& area)
{
    // Leaves before the division, which a zero area would make impossible.
    if (!area || area->isZero()) return QString();
    return amount.value_or(Money()).dividedBy(*area, 2, Rounding::HalfAwayFromZero).toString();
}

GradeMarker GradeMarkerOf(const std::optional<Decimal>& area, const std::optional<Decimal>& gradeAmount,
                          const std::optional<Money>& amount)
{
    const bool hasArea = area && !area->isZero();
    // The comparison is between texts already rounded to two decimals: a rate of 1.254 with 125.00
    // over 100 m² gives 1.25 on both sides and is not red. A grade without an amount counts as no
    // grade here.
    if (hasArea && gradeAmount) {
        const QString rate = gradeAmount->rescaled(2, Rounding::HalfAwayFromZero).toString();
        const QString perMetre = AmountPerSquareMetre(amount, area);
        return {QStringLiteral("   【") + rate + QStringLiteral(" / ") + perMetre + QStringLiteral("】"), rate != perMetre};
    }
    if (!hasArea && !gradeAmount) return {QStringLiteral("[未分等]"), false};
    // Reached when just one of area and grade amount is present, so neither marker applies.
    return {};
}

QString CurrentGradeOfRoom(Db& db, qint64 roomId, const QString& itemCode)
{
    const auto row = db.queryOne("SELECT 分等标准 FROM WYZJ_TZ WHERE S_ID = ? AND Histroy = 0 AND TZ_LX = ? ORDER BY TZ_ID",
                                 {roomId, itemCode});
    return row ? row->text("分等标准") : QString();
}

std::optional<CurrentGradedRow> CurrentGradedRowOf(Db& db, qint64 householdId, const QString& itemCode)
{
    const Rows rows = db.query("SELECT ID, StDate, 分等标准, JE FROM WYDJ WHERE ZH_ID = ? AND Histroy = 0 AND DH = ?",
                               {householdId, itemCode});
    // The result points to one of the rows read above, so they must outlive its use.
    const Row* holding = data::charges::HoldingRow(rows);
    if (!holding) return std::nullopt;
    return CurrentGradedRow{holding->text("分等标准"), OptionalAmount(*holding, "WYDJ", "JE")};
}

std::optional<Decimal> RoomArea(Db& db, qint64 roomId)
{
    return Decimal::fromVariant(db.scalar("SELECT 建筑面积 FROM 室表 WHERE S_ID = ?", {roomId}));
}

void AssignGrade(Db& db, qint64 roomId, std::optional<qint64> householdId, const QString& itemCode,
                 const QString& gradeCode)
{
    // One commit covers both writes, so household and room cannot end up with different grades.
    // Without a household only the room's rows change.
    Transaction batch(db);
    if (householdId) data::charges::SetGradedStandardOfHouseholdItem(db, *householdId, itemCode, gradeCode);
    SetGradedStandardOfRoomItem(db, roomId, itemCode, gradeCode);
    batch.commit();
}
