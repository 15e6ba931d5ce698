/*
 * Reads one office's unpaid receivables as grouped rows, turns a row into grid cells and collects
 * the item names to choose from. A single SQL statement does the filtering, summing and ordering,
 * so the C++ side only copies its columns by position. The names chosen from the categories come
 * back as the statement's IN list.
 */
#include "service/sms/ArrearsStatistic.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/ListSql.h"
#include "data/register/BuildingData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <map>
#include <set>

namespace service {

std::vector<ArrearsRow> ArrearsRows(Db& db, const QString& officeCode, const QString& month, const QStringList& itemNames)
{
    // With no names the IN list would have no placeholder and no row could match, so the query is
    // skipped.
    if (itemNames.isEmpty()) return {};
    const QString address = data::registry::HouseNumberNameSql(QStringLiteral("b"));
    // A ZJ_JZRQ of 2024-05-10 is cut to 202405, so month 202404 stays listed and 202405 drops out.
    // Ordering by the length of 室 before its text puts room 99 ahead of room 101.
    const QString sql =
        QStringLiteral("SELECT ") + address
        + QStringLiteral(", s.室, h.姓名, MIN(w.ZJ_CNY), MAX(w.ZJ_CNY), x.显示名称, SUM(w.ZJ_JE), h.移动电话 FROM 楼表 b "
                         "INNER JOIN 室表 s ON s.L_ID = b.L_ID INNER JOIN 业主表 h ON h.S_ID = s.S_ID "
                         "INNER JOIN WYZJ w ON w.ZH_ID = h.ZH_ID INNER JOIN SETUPSFXM x ON w.ZJ_LX = x.DH "
                         "WHERE w.ZJ_SKRQ IS NULL AND w.ZJ_CNY <= ? AND x.显示名称 IN (")
        + data::reference::Placeholders(itemNames.size())
        // A receivable is settled for its month and later ones from the settlement's month on.
        + QStringLiteral(") AND (w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < substr(replace(w.ZJ_JZRQ, '-', ''), 1, 6)) "
                         "AND b.管理处 = ? GROUP BY ")
        + address + QStringLiteral(", s.室, h.姓名, s.建筑面积, x.显示名称, h.移动电话 ORDER BY ") + address
        + QStringLiteral(", length(s.室), s.室, h.姓名, s.建筑面积, x.显示名称, h.移动电话");
    // Values are bound by position, so they must follow the SQL: month, one value per name, then
    // the office.
    QVariantList params{month};
    for (const QString& name : itemNames) params << name;
    params << officeCode;

    std::vector<ArrearsRow> rows;
    ResultReader r = db.read(sql, params);
    while (r.next()) {
        ArrearsRow row;
        // A room without a number has no address, as a Null joined into a text gives Null.
        if (!r.value(1).isNull()) row.address = r.text(0) + r.text(1) + QStringLiteral("室");
        row.name = r.text(2);
        row.firstMonth = r.text(3);
        row.lastMonth = r.text(4);
        row.item = r.text(5);
        row.amount = OptionalAmount(r.value(6), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
        row.mobile = r.text(7);
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList ArrearsCells(const ArrearsRow& row, int number)
{
    // A single unpaid month still shows both ends, as 202403-202403.
    const QString period = row.firstMonth.isEmpty() && row.lastMonth.isEmpty() ? QString()
                                                                                : row.firstMonth + u'-' + row.lastMonth;
    return {QString::number(number), QString(), row.address, row.name, row.item, period,
            row.amount ? row.amount->toString() : QString(), row.mobile};
}

std::vector<ArrearsItemCategory> ArrearsItemCategories(Db& db)
{
    data::reference::ChargeItemQuery query;
    query.currentOnly = true;
    std::map<QString, std::set<QString>> byCategory;
    for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db, query)) {
        // The category is entered before the name is tested, so one whose items all lack a display
        // name still appears, with an empty list. Map and set keep both levels sorted.
        std::set<QString>& names = byCategory[item.category];
        if (!item.displayName.isEmpty()) names.insert(item.displayName);
    }
    std::vector<ArrearsItemCategory> categories;
    for (const auto& [category, names] : byCategory)
        categories.push_back({category, QStringList(names.begin(), names.end())});
    return categories;
}

} // namespace service
