/*
 * Reads the older move-in fees through one join, from household to room to building, filtered by
 * the building's office. The household list and the two summaries share the same period condition,
 * and the list and the detail summary share the same address order. Parameters are bound by
 * position, so each SQL fragment with a "?" must be joined in the order its values were appended.
 * The summaries fetch sums already grouped by the database and place them into rows and columns
 * through hashes.
 */
#include "charges/movein_charges/OlderMoveInData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QHash>

namespace movein {

// A lane or sub-lane of '0' counts as absent: road 中山路, lane 12, sub-lane 0, number 5, room 301
// gives "中山路12弄5号301室".
QString OlderAddressSql(const QString& building, const QString& room)
{
    return QStringLiteral("CASE WHEN %1.路 IS NULL OR %1.号 IS NULL OR %2.室 IS NULL THEN '' ELSE %1.路 "
                          "|| CASE WHEN %1.弄 IS NULL OR %1.弄 = '0' THEN '' ELSE %1.弄 || '弄' END "
                          "|| CASE WHEN %1.支弄 IS NULL OR %1.支弄 = '0' THEN '' ELSE %1.支弄 || '支弄' END "
                          "|| %1.号 || '号' || %2.室 || '室' END")
        .arg(building, room);
}

// Comparing length before text puts "9" ahead of "10", which plain text order would reverse. A
// missing part becomes '' with length 0.
QString OlderAddressOrderSql(const QString& building, const QString& room)
{
    return QStringLiteral("COALESCE(%1.路, ''), length(COALESCE(%1.弄, '')), COALESCE(%1.弄, ''), "
                          "length(COALESCE(%1.支弄, '')), COALESCE(%1.支弄, ''), length(COALESCE(%1.号, '')), "
                          "COALESCE(%1.号, ''), length(COALESCE(%2.室, '')), COALESCE(%2.室, '')")
        .arg(building, room);
}

namespace {

// The building's address parts joined, a Null part empty.
const QString kBuildingAddress = QStringLiteral(
    "COALESCE(L.地址1, '') || COALESCE(L.字1, '') || COALESCE(L.地址2, '') || COALESCE(L.字2, '') "
    "|| COALESCE(L.地址3, '') || COALESCE(L.字3, '') || COALESCE(L.地址4, '') || COALESCE(L.字4, '')");
// Needs the aliases L, S and Y in the query. ZH_ID settles the order of households at one address.
const QString kAddressOrder = OlderAddressOrderSql("L", "S") + ", Y.ZH_ID";
const QString kHouseholdsOfOffice =
    QStringLiteral("FROM 业主表 Y INNER JOIN 室表 S ON Y.S_ID = S.S_ID INNER JOIN 楼表 L ON S.L_ID = L.L_ID "
                   "WHERE L.管理处 = ? ");

// zh_skrq within the days, both included; a stored time of day stays inside its day.
QString collectedWithin(QVariantList& params, const QDate& from, const QDate& to)
{
    // The upper bound is the day after `to`, excluded: for 2026-01-31 it is < '2026-02-01', so
    // '2026-01-31 15:20' still counts. Both values are appended here, so the fragment must follow
    // the placeholders already filled.
    params << from.toString("yyyy-MM-dd") << to.addDays(1).toString("yyyy-MM-dd");
    return QStringLiteral(" AND Y.zh_skrq >= ? AND Y.zh_skrq < ? ");
}

// 3 gives "?, ?, ?". 0 gives an empty text, which would make an invalid IN (), so both summaries
// return early on an empty item list.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

std::vector<OlderFeeHousehold> OlderFeeHouseholds(Db& db, const QString& officeCode,
                                                  const std::optional<std::pair<QDate, QDate>>& collectedIn)
{
    QVariantList params{officeCode};
    QString sql = "SELECT Y.ZH_ID, " + OlderAddressSql("L", "S") + " AS DZ, Y.姓名, Y.ZH_yszf, Y.开始收费日期, S.房屋性质, Y.进户日期, "
                  "Y.zh_skrq " + kHouseholdsOfOffice + "AND Y.说明 = '新进户' AND Y.ZH_yszf IS NOT NULL ";
    if (collectedIn) sql += collectedWithin(params, collectedIn->first, collectedIn->second);
    else sql += QStringLiteral("AND (Y.zh_skrq IS NULL OR Y.zh_skrq = '') ");
    std::vector<OlderFeeHousehold> out;
    for (const Row& r : db.query(sql + "ORDER BY " + kAddressOrder, params)) {
        OlderFeeHousehold h;
        h.id = r.toLongLong("ZH_ID");
        h.address = r.text("DZ");
        h.name = r.text("姓名");
        h.fee = OptionalAmount(r, "业主表", "ZH_yszf");
        h.chargingStart = r.text("开始收费日期");
        h.nature = r.text("房屋性质");
        h.moveInDate = r.text("进户日期");
        // Cutting to ten characters drops a stored time of day; a text that is no such date leaves
        // paidOn none.
        const QDate paid = QDate::fromString(r.text("zh_skrq").left(10), "yyyy-MM-dd");
        if (paid.isValid()) h.paidOn = paid;
        out.push_back(std::move(h));
    }
    return out;
}

MoveInDetail MoveInDetailSummary(Db& db, const QString& officeCode, const QDate& from, const QDate& to,
                                 const QStringList& items)
{
    MoveInDetail out;
    // Keeps positions rather than pointers, because out.rows may move its elements while it grows.
    QHash<qint64, size_t> rowOf;
    QVariantList params{officeCode};
    const QString within = collectedWithin(params, from, to);
    for (const Row& r : db.query("SELECT Y.ZH_ID, " + kBuildingAddress + " AS 地址, Y.姓名 " + kHouseholdsOfOffice + within
                                     + "AND Y.说明 IS NOT NULL AND Y.说明 <> '' "
                                       "ORDER BY CASE WHEN Y.说明 = '新进户' THEN 0 ELSE 1 END, "
                                     + kAddressOrder,
                                 params)) {
        MoveInDetailRow row;
        row.householdId = r.toLongLong("ZH_ID");
        row.label = r.text("地址") + u'(' + r.text("姓名") + u')';
        row.amounts.resize(size_t(items.size()));
        rowOf.insert(row.householdId, out.rows.size());
        out.rows.push_back(std::move(row));
    }
    // The extra last slot is the grand total. Filling this before the early return gives the
    // caller zero totals even when there is nothing to sum.
    out.totals.assign(size_t(items.size()) + 1, Money());
    if (items.isEmpty() || out.rows.empty()) return out;

    // An item listed twice is filled in its first column only, so the subtotals do not count it
    // twice.
    QHash<QString, size_t> column;
    for (int i = 0; i < items.size(); ++i)
        if (!column.contains(items[i])) column.insert(items[i], size_t(i));
    // The order must match the SQL: office, the two dates, then the item names.
    QVariantList sumParams = params;
    for (const QString& item : items) sumParams << item;
    ResultReader sums = db.read("SELECT W.ZH_ID, W.ZF_xm, ROUND(SUM(W.ZF_je), 4) FROM WYZF W "
                                "INNER JOIN 业主表 Y ON W.ZH_ID = Y.ZH_ID INNER JOIN 室表 S ON Y.S_ID = S.S_ID "
                                "INNER JOIN 楼表 L ON S.L_ID = L.L_ID WHERE L.管理处 = ? "
                                    + within + "AND Y.说明 IS NOT NULL AND Y.说明 <> '' AND W.ZF_xm IN ("
                                    + placeholders(int(items.size())) + ") GROUP BY W.ZH_ID, W.ZF_xm",
                                sumParams);
    while (sums.next()) {
        const auto row = rowOf.constFind(sums.value(0).toLongLong());
        const auto col = column.constFind(sums.text(1));
        // A sum with no listed household or item is skipped, such as one for a household that
        // entered the period between the two reads.
        if (row == rowOf.constEnd() || col == column.constEnd()) continue;
        out.rows[row.value()].amounts[col.value()] = AmountOrZero(sums.value(2), "WYZF", "ZF_je");
    }
    for (MoveInDetailRow& row : out.rows) {
        for (size_t i = 0; i < row.amounts.size(); ++i) {
            // A missing item counts as zero here but stays none in the row. Rows of 100 and none,
            // then 100 and 50, give subtotals 100 and 150 and totals 200, 50 and 250.
            const Money amount = row.amounts[i].value_or(Money());
            row.subtotal += amount;
            out.totals[i] += amount;
        }
        out.totals.back() += row.subtotal;
    }
    return out;
}

std::vector<std::vector<Money>> MoveInCombinedSummary(Db& db, const QStringList& officeCodes, const QDate& from,
                                                      const QDate& to, const QStringList& items)
{
    // Sized and zeroed first, so an office and item without a sum keep zero.
    std::vector<std::vector<Money>> out(size_t(officeCodes.size()), std::vector<Money>(size_t(items.size())));
    if (officeCodes.isEmpty() || items.isEmpty()) return out;
    QHash<QString, std::vector<size_t>> rowsOf;   // an office listed twice fills both rows
    for (int i = 0; i < officeCodes.size(); ++i) rowsOf[officeCodes[i]].push_back(size_t(i));
    QHash<QString, std::vector<size_t>> colsOf;
    for (int i = 0; i < items.size(); ++i) colsOf[items[i]].push_back(size_t(i));

    QVariantList params;
    // The dates are bound before the offices here, so this fragment must come first in the WHERE;
    // "1 = 1" gives its leading AND something to follow.
    const QString within = collectedWithin(params, from, to);
    // Hash keys come in no fixed order, which does no harm because each result is placed by its
    // office and item names.
    const QStringList offices = rowsOf.keys();
    const QStringList names = colsOf.keys();
    for (const QString& o : offices) params << o;
    for (const QString& n : names) params << n;
    ResultReader sums = db.read("SELECT L.管理处, W.ZF_xm, ROUND(SUM(W.ZF_je), 4) FROM WYZF W "
                                "INNER JOIN 业主表 Y ON W.ZH_ID = Y.ZH_ID INNER JOIN 室表 S ON Y.S_ID = S.S_ID "
                                "INNER JOIN 楼表 L ON S.L_ID = L.L_ID WHERE 1 = 1 "
                                    + within + "AND L.管理处 IN (" + placeholders(int(offices.size()))
                                    + ") AND W.ZF_xm IN (" + placeholders(int(names.size()))
                                    + ") GROUP BY L.管理处, W.ZF_xm",
                                params);
    while (sums.next()) {
        const Money sum = AmountOrZero(sums.value(2), "WYZF", "ZF_je");
        // For offices A, B, A the sum of A goes to rows 0 and 2. An unknown name yields an empty
        // list and places nothing.
        for (size_t r : rowsOf.value(sums.text(0)))
            for (size_t c : colsOf.value(sums.text(1))) out[r][c] = sum;
    }
    return out;
}

QStringList OlderMoveInItemNames(Db& db)
{
    QStringList out;
    for (const Row& r : db.query("SELECT DISTINCT ZF_xm FROM WYZF WHERE ZF_xm IS NOT NULL ORDER BY ZF_xm"))
        out << r.text("ZF_xm");
    return out;
}

} // namespace movein
