/*
 * Produces the standards summary with one SQL statement whose columns depend on the items asked
 * for, and supplies the category tree of items. The statement joins rooms to their household and
 * to a pivot of standard amounts, and the result is read back by column name. The position of an
 * item in the list ties everything together: it sets the order of the bound codes, the alias of
 * the column and the place in the row's amounts.
 */
#include "charges/StandardsSummaryData.h"

#include "data/reference/ChargeItems.h"
#include "platform/Money.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"

std::vector<SummaryCategory> SummaryItemTree(Db& db)
{
    using namespace data::reference;
    std::vector<SummaryCategory> out;
    for (const QString& name : ChargeItemCategories(db, true)) {
        SummaryCategory category{name, {}};
        for (const ChargeItem& item : ChargeItems(db, {true, {name}, false, ListOrder::ByCodeLength}))
            category.items.push_back({item.code, item.name});
        out.push_back(category);
    }
    return out;
}

std::vector<SummaryRow> StandardsSummary(Db& db, const QStringList& officeCodes, const std::vector<SummaryItem>& items)
{
    // Returning here also means that the IN list below gets at least one placeholder.
    if (officeCodes.isEmpty() || items.empty()) return {};
    // Bound in the order the placeholders stand in the text: the household state, the item codes
    // of the pivot, the estates.
    QVariantList params{QStringLiteral("新进户")};
    QString pivot = "SELECT ZH_ID";
    QString sums;
    for (size_t i = 0; i < items.size(); ++i) {
        // The first item becomes c0 and the second c1, both inside the pivot and in the outer
        // select. The reading loop rebuilds the same names, so the three places must change
        // together.
        const QString alias = "c" + QString::number(i);
        // Without an ELSE, a household with no row of the item sums to NULL, not 0, which keeps
        // "no standard" apart from a standard of zero.
        pivot += ", SUM(CASE WHEN DH = ? THEN JE END) AS " + alias;
        sums += ", SUM(p." + alias + ") AS " + alias;
        params << items[i].code;
    }
    // Grouping to one row per household before the join keeps several standards from repeating the
    // room in the outer query.
    pivot += " FROM WYDJ WHERE Histroy = 0 GROUP BY ZH_ID";
    QString offices;
    for (const QString& code : officeCodes) {
        offices += offices.isEmpty() ? "?" : ", ?";
        params << code;
    }
    // Joining text with || gives NULL as soon as one part is NULL, hence the COALESCE around each
    // address part. The household state is tested in the join condition, not in WHERE, so a room
    // without a current household still gets a row. Sorting by length before text puts "9" ahead
    // of "10".
    const QString sql =
        "SELECT s.GYD_DH, s.GYD_Name, "
        "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') || "
        "COALESCE(b.地址3, '') || COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '') || "
        "COALESCE(r.室, '') || COALESCE(r.字, '') AS 地址, "
        "h.姓名, h.移动电话, r.建筑面积, f.FWXZ_XZ, h.进户日期, h.开始收费日期" +
        sums +
        " FROM 楼表 b INNER JOIN 室表 r ON r.L_ID = b.L_ID "
        "INNER JOIN 设置管理处 s ON s.GYD_DH = b.管理处 "
        "LEFT JOIN 业主表 h ON h.S_ID = r.S_ID AND h.说明 = ? "
        "LEFT JOIN (" + pivot + ") p ON p.ZH_ID = h.ZH_ID "
        "LEFT JOIN FWXZK f ON f.FWXZ_DH = r.房屋性质 "
        "WHERE s.GYD_DH IN (" + offices + ") "
        "GROUP BY s.GYD_DH, s.GYD_Name, r.室, r.字, f.FWXZ_XZ, b.地址1, b.地址2, b.地址3, b.地址4, "
        "b.字1, b.字2, b.字3, b.字4, r.建筑面积, h.姓名, h.进户日期, h.开始收费日期, h.移动电话 "
        "ORDER BY s.GYD_DH, length(COALESCE(b.地址1, '')), COALESCE(b.地址1, ''), "
        "length(COALESCE(b.地址2, '')), COALESCE(b.地址2, ''), length(COALESCE(b.地址3, '')), COALESCE(b.地址3, ''), "
        "length(COALESCE(b.地址4, '')), COALESCE(b.地址4, ''), length(COALESCE(r.室, '')), COALESCE(r.室, '')";
    std::vector<SummaryRow> out;
    for (const Row& r : db.query(sql, params)) {
        SummaryRow row;
        row.officeCode = r.text("GYD_DH");
        row.officeName = r.text("GYD_Name");
        row.address = r.text("地址");
        row.householdName = r.text("姓名");
        row.phone = r.text("移动电话");
        row.area = PlainNumber(r.value("建筑面积"));
        row.nature = r.text("FWXZ_XZ");
        row.moveIn = r.text("进户日期");
        row.chargingStart = r.text("开始收费日期");
        // Each pivot column sums one item's JE.
        for (size_t i = 0; i < items.size(); ++i)
            row.amounts.push_back(OptionalAmount(r.value("c" + QString::number(i)), "WYDJ", "JE"));
        out.push_back(row);
    }
    return out;
}
