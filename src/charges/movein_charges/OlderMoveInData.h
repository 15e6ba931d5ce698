// The older move-in fees, read only: the households carrying a fee on their own row (ZH_yszf,
// collected on zh_skrq), and the summaries of the older move-in charge items (WYZF) of the
// households collected in a period. An office is its code (an entry's text before the first blank).
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace movein {

struct OlderFeeHousehold {
    qint64 id = 0;                      // ZH_ID
    QString address;                    // 路, 弄, 支弄, 号 and 室 with their words; empty when road, number or room is missing
    QString name;                       // 姓名
    std::optional<Money> fee;           // ZH_yszf
    QString chargingStart;              // 开始收费日期
    QString nature;                     // 室表.房屋性质
    QString moveInDate;                 // 进户日期
    std::optional<QDate> paidOn;        // zh_skrq; none while unpaid
};

// The older address of a household (路, 弄, 支弄, 号 and 室 with their words) over the building and
// room under these names or aliases; empty when road, house number or room is missing.
QString OlderAddressSql(const QString& building, const QString& room);
// ORDER BY items of that address: road, then lane, sub-lane, number and room each by length and
// text; a missing part sorts first on both engines.
QString OlderAddressOrderSql(const QString& building, const QString& room);

// The office's current households with a fee: unpaid ones, or (with a period) those collected in
// it, both days included; by road, lane, sub-lane, number and room, each shorter first.
std::vector<OlderFeeHousehold> OlderFeeHouseholds(Db& db, const QString& officeCode,
                                                  const std::optional<std::pair<QDate, QDate>>& collectedIn = std::nullopt);

// The detail summary: one row a household of the office collected in the period, current ones
// first, each group by road, lane, sub-lane, number and room; a household's rows of one item add up.
struct MoveInDetailRow {
    qint64 householdId = 0;
    QString label;                              // address + "(" + 姓名 + ")"
    std::vector<std::optional<Money>> amounts;  // one per item; none when it has no row of it
    Money subtotal;
};
struct MoveInDetail {
    std::vector<MoveInDetailRow> rows;
    std::vector<Money> totals;                  // one per item, then the subtotals' total
};
MoveInDetail MoveInDetailSummary(Db& db, const QString& officeCode, const QDate& from, const QDate& to,
                                 const QStringList& items);

// The combined summary: for each office, in order, its total of each item over the households
// (any state) collected in the period; zero where it has none.
std::vector<std::vector<Money>> MoveInCombinedSummary(Db& db, const QStringList& officeCodes, const QDate& from,
                                                      const QDate& to, const QStringList& items);

// The distinct item names of WYZF, Null left out, by name.
QStringList OlderMoveInItemNames(Db& db);

} // namespace movein
