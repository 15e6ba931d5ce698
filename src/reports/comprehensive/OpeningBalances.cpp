/*
 * Works out what is left of the balances carried in with household accounts and what was received
 * against them, for the report's rows and for the list behind one cell. Both paths share the joins
 * from balance to building and cut time at January and at the selected month. AddOpeningBalances
 * sums receipts through a join and adds into rows that may already hold other amounts;
 * OpeningBalanceDetail sums them in a subquery per balance and returns lines. A window or filter
 * changed in one needs the same change in the other, or a cell and its list drift apart.
 */
#include "reports/comprehensive/OpeningBalances.h"

#include "data/reference/ListSql.h"
#include "platform/db/Db.h"
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/frame/ReportSql.h"

#include <algorithm>

namespace reports::comprehensive {

namespace {

// The receipts of the balance z whose month passes `test` ("m" stands for the receipt month), 0
// without any. Summed per balance through the index on QC_ID: a cell's few balances read only
// their own receipts, not every receipt of every estate.
QString receiptSum(const QString& test)
{
    QString t = test;
    // The replacement is case-sensitive and hits every small m, so a test may hold no other one:
    // "m >= ? AND m <= ?" keeps its AND and gets the month expression twice.
    t.replace("m", SqlMonthOf("r.SZ_szrq"));
    return "COALESCE((SELECT " + MoneySumSql("r.SZ_je") + " FROM WYSZ r WHERE r.QC_ID = z.QC_ID AND " + t + "),0)";
}

QString openingPart(const QString& column, const QString& suffix)
{
    // A Null part has to become empty text, as || with a Null makes the whole address Null. A 弄 of
    // 12 gives "12弄", and a missing one leaves no stray suffix.
    return "(CASE WHEN " + column + " IS NULL THEN '' ELSE " + column + "||'" + suffix + "' END)";
}

QString openingBuildingAddress()
{
    return "(COALESCE(b.路,'')||" + openingPart("b.弄", "弄") + "||" + openingPart("b.支弄", "支弄") + "||" +
           openingPart("b.号", "号") + ")";
}

QString openingRoomAddress() { return "(" + openingBuildingAddress() + "||" + openingPart("s.室", "室") + ")"; }

QVariantList openingTexts(const QStringList& list)
{
    QVariantList out;
    for (const QString& s : list) out << s;
    return out;
}

QString openingIn(const QString& column, qsizetype count)
{
    return " AND " + column + " IN (" + data::reference::Placeholders(count) + ")";
}

const char* kOpeningFrom = " FROM WYZQ z INNER JOIN 业主表 h ON h.ZH_ID = z.ZH_ID INNER JOIN 室表 s ON s.S_ID = h.S_ID "
                           "INNER JOIN 楼表 b ON b.L_ID = s.L_ID";

bool estateRowsCount(const ComprehensiveSelection& s) { return s.daily == DailyGrouping::Estates; }

} // namespace

void AddOpeningBalances(Db& db, const ComprehensiveSelection& sel, ComprehensiveRows& rows)
{
    // For the month 202405 the year starts at 202401. Receipts before y01 reduce the outstanding
    // balance, those from y01 to the month count as received.
    const QString month = sel.month, y01 = sel.month.left(4) + "01";
    QString key, label, joins;
    ReportStatement where;
    const QVariantList estates = openingTexts(sel.estateCodes);
    const auto estatePlace = [&] { where.add(openingIn("b.管理处", estates.size()), estates); };
    switch (sel.daily) {
    case DailyGrouping::Estates:
    case DailyGrouping::None:
        // None is treated as Estates whatever rowsOfEstates would say. OpeningBalanceDetail makes
        // the same choice, so a row's key means the same in both.
        switch (estateRowsCount(sel) ? sel.rowsOfEstates() : EstateRows::Estates) {
        case EstateRows::Estates:
            key = "b.管理处";
            label = "(COALESCE(o.GYD_DH,'')||' '||COALESCE(o.GYD_Name,''))";
            joins = " INNER JOIN 设置管理处 o ON o.GYD_DH = b.管理处";
            break;
        case EstateRows::Natures:
            key = "z.FWXZ_DH";
            label = "('['||COALESCE(n.FWXZ_DH,'')||'] '||COALESCE(n.FWXZ_XZ,''))";
            joins = " INNER JOIN FWXZK n ON n.FWXZ_DH = z.FWXZ_DH";
            break;
        case EstateRows::Items:
            key = "i.DH";
            label = "('['||COALESCE(i.DH,'')||'] '||COALESCE(i.XM,''))";
            joins = " INNER JOIN SETUPSFXM i ON i.DH = z.QC_lx";
            break;
        }
        estatePlace();
        break;
    case DailyGrouping::Committees:
        key = "c.YWH_ID";
        label = "c.YWH_MC";
        joins = " INNER JOIN YWH_FW cf ON cf.L_ID = b.L_ID INNER JOIN YWH c ON cf.YWH_ID = c.YWH_ID";
        estatePlace();
        break;
    case DailyGrouping::Buildings:
    case DailyGrouping::Rooms: {
        const bool buildings = sel.daily == DailyGrouping::Buildings;
        key = buildings ? "b.L_ID" : "s.S_ID";
        label = buildings ? openingBuildingAddress() : openingRoomAddress();
        QVariantList ids;
        for (qint64 id : sel.buildingRoomIds) ids << id;
        where.add(openingIn(key, ids.size()), ids);
        break;
    }
    }
    // One pass over each balance's own receipts (by the index on QC_ID), summed per window; a
    // window without receipts sums to Null.
    const QString m = SqlMonthOf("r.SZ_szrq"), raw = MoneyRawSql("r.SZ_je");
    // Parameters are bound by position, so each piece is added with its own values in the order
    // its question marks stand in the text.
    ReportStatement st;
    st.add("SELECT " + key + " AS BZ, " + label + " AS DZ, " + MoneyRawSql("z.QC_yszj") + " AS QC_yszj, ");
    st.add("SUM(CASE WHEN " + m + " < ? THEN " + raw + " END) AS QCSrje, ", {y01});
    st.add("SUM(CASE WHEN " + m + " = ? THEN " + raw + " END) AS DYSrje, ", {month});
    st.add("SUM(CASE WHEN " + m + " >= ? AND " + m + " <= ? THEN " + raw + " END) AS LJSrje", {y01, month});
    st.add(kOpeningFrom + joins + " LEFT JOIN WYSZ r ON r.QC_ID = z.QC_ID WHERE 1=1");
    st.add(where);
    st.add(openingIn("z.QC_lx", sel.items.size()), openingTexts(sel.itemCodes()));
    st.add(openingIn("z.FWXZ_DH", sel.natureCodes.size()), openingTexts(sel.natureCodes));
    // A building in two committees gives its balance once per committee: each is its own group.
    st.add(" GROUP BY z.QC_ID, " + key + ", " + label + ", z.QC_yszj ORDER BY z.QC_ID, " + key);

    const ReportVariant& v = rows.variant();
    ResultReader r = db.read(st.sql, st.params);
    while (r.next()) {
        const QString k = r.text(0);
        // Has to be asked before rowFor, which appends a missing row and would make every key look
        // listed.
        const bool listed = rows.find(k) >= 0;
        const int row = rows.rowFor(k, r.text(1));
        // A balance of 500 with 120 received before January leaves 380 outstanding; later receipts
        // do not lower it but go to the month and year columns.
        const Money owed = MoneyFromSum(r.value(2)) - MoneyFromSum(r.value(3));
        for (int c : v.openingOutstanding) rows.add(row, c, owed);
        for (int c : v.openingMonth) rows.add(row, c, MoneyFromSum(r.value(4)));
        for (int c : v.openingYear) rows.add(row, c, MoneyFromSum(r.value(5)));
        // A row appended just now gets its book column even without receipts, while a listed one
        // is left alone when the sum is Null. A second balance of the same key already finds the
        // row listed.
        if (v.openingYearBook >= 0 && (!listed || !r.value(5).isNull()))
            rows.add(row, v.openingYearBook, MoneyFromSum(r.value(5)));
    }
    rows.rateTouched();
}

std::vector<OpeningDetailLine> OpeningBalanceDetail(Db& db, const ComprehensiveSelection& sel, const QString& key,
                                                    int column, const ReportVariant& v)
{
    const auto yearColumn = [&] {
        return std::find(v.openingYear.begin(), v.openingYear.end(), column) != v.openingYear.end() ||
               column == v.openingYearBook;
    };
    const QString month = sel.month, y01 = sel.month.left(4) + "01";
    QString amount;
    QVariantList sumParams;
    // Only the first column of the outstanding and month lists has a detail, 5 and 9 in both
    // variants; the column after it is a sum. Each column of the year list has one, and in B the
    // book column 24 as well.
    if (column == v.openingOutstanding.front()) {
        amount = MoneyRawSql("z.QC_yszj") + "-" + receiptSum("m < ?");
        sumParams = {y01};
    } else if (column == v.openingMonth.front()) {
        amount = receiptSum("m = ?");
        sumParams = {month};
    } else if (yearColumn()) {
        amount = receiptSum("m >= ? AND m <= ?");
        sumParams = {y01, month};
    } else {
        return {};
    }
    const bool committees = sel.daily == DailyGrouping::Committees;
    ReportStatement st;
    st.add("SELECT " + openingRoomAddress() + " AS DZ, z.QC_lx, " + amount + " AS Je", sumParams);
    st.add(kOpeningFrom);
    st.add(committees ? " INNER JOIN YWH_FW cf ON cf.L_ID = b.L_ID INNER JOIN YWH c ON cf.YWH_ID = c.YWH_ID"
                      : " INNER JOIN 设置管理处 o ON o.GYD_DH = b.管理处");
    // The amount expression stands in the SELECT and again here, so its parameters are bound a
    // second time.
    st.add(" WHERE " + amount + " <> 0", sumParams);
    const QVariantList estates = openingTexts(sel.estateCodes);
    st.add(openingIn("b.管理处", estates.size()), estates);
    st.add(openingIn("z.QC_lx", sel.items.size()), openingTexts(sel.itemCodes()));
    st.add(openingIn("z.FWXZ_DH", sel.natureCodes.size()), openingTexts(sel.natureCodes));
    switch (sel.daily) {
    case DailyGrouping::Estates:
    case DailyGrouping::None:
        switch (sel.daily == DailyGrouping::Estates ? sel.rowsOfEstates() : EstateRows::Estates) {
        case EstateRows::Estates: st.add(" AND b.管理处 = ?", {key}); break;
        case EstateRows::Natures: st.add(" AND z.FWXZ_DH = ?", {key}); break;
        case EstateRows::Items: st.add(" AND z.QC_lx = ?", {key}); break;
        }
        break;
    // Committee, building and room keys are held as text in the rows and go back to numbers here;
    // estate, nature and item codes stay text.
    case DailyGrouping::Committees: st.add(" AND cf.YWH_ID = ?", {key.toLongLong()}); break;
    case DailyGrouping::Buildings: st.add(" AND b.L_ID = ?", {key.toLongLong()}); break;
    case DailyGrouping::Rooms: st.add(" AND s.S_ID = ?", {key.toLongLong()}); break;
    }
    // Length before text puts house numbers in counting order: "2" comes before "10", which plain
    // text order would reverse.
    st.add(" ORDER BY b.管理处 NULLS FIRST, b.路 NULLS FIRST, " +
           NullsFirst({"length(b.弄)", "b.弄", "length(b.支弄)", "b.支弄", "length(b.号)", "b.号", "length(s.室)",
                       "s.室"}) +
           ", s.S_ID, z.QC_lx");
    std::vector<OpeningDetailLine> out;
    for (const Row& row : db.query(st.sql, st.params))
        out.push_back({row.text("DZ"), row.text("QC_lx").trimmed(), MoneyFromSum(row.value("Je"))});
    return out;
}

} // namespace reports::comprehensive
