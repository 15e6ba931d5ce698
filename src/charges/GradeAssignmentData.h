// The grade assignment of an estate's rooms and their current households for one daily charge
// item: the rooms with their households' current amounts and grades, the marker comparing a
// grade's rate with the amount per square metre, and the writes of the grade code, which change
// no amount.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

struct GradeTreeRow {
    qint64 buildingId = 0;
    QString address;                       // the building's house-number name
    std::optional<qint64> roomId;          // none for a building without rooms
    QString roomText;                      // 室 followed by 字
    std::optional<qint64> householdId;     // the room's current household
    QString householdName;
    std::optional<Decimal> area;           // 建筑面积
    std::optional<Decimal> gradeAmount;    // 金额 of the grade on the household's current row
    std::optional<Money> amount;           // JE of the household's current row
};
// The estate's buildings and rooms in address order, then room order; a household with two
// current rows of the item gives its room twice.
std::vector<GradeTreeRow> GradeTreeOfEstate(Db& db, const QString& officeCode, const QString& itemCode);

struct GradeMarker {
    QString text;   // appended to the room's node text
    bool red = false;
};
// "   【rate / amount per m²】" for a graded room with an area (red when the two differ at two
// decimals), "[未分等]" for an ungraded room without an area, nothing otherwise.
GradeMarker GradeMarkerOf(const std::optional<Decimal>& area, const std::optional<Decimal>& gradeAmount,
                          const std::optional<Money>& amount);
// JE per square metre at two decimals; a missing amount counts as 0. Empty for a zero area.
QString AmountPerSquareMetre(const std::optional<Money>& amount, const std::optional<Decimal>& area);

// 分等标准 of the room's current row of the item; empty when there is none or it is empty.
QString CurrentGradeOfRoom(Db& db, qint64 roomId, const QString& itemCode);
// The household's current row of the item: its 分等标准 and JE; none when it has no current row.
struct CurrentGradedRow {
    QString gradeCode;
    std::optional<Money> amount;
};
std::optional<CurrentGradedRow> CurrentGradedRowOf(Db& db, qint64 householdId, const QString& itemCode);
std::optional<Decimal> RoomArea(Db& db, qint64 roomId);

// Sets (or, with an empty code, clears) the grade on every row of the household (when there is
// one) and then of the room for the item, current and superseded alike, in one transaction.
void AssignGrade(Db& db, qint64 roomId, std::optional<qint64> householdId, const QString& itemCode,
                 const QString& gradeCode);
