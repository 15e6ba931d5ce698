/*
 * Builds one UNION ALL statement from three receipt queries and up to three queries over WYZJ,
 * then reads it into DailyCollectionRow values. The receipt queries share one skeleton and differ
 * in their date tests and in how they split amount and tax; the WYZJ queries sum lines that carry
 * no receipt number. Each branch selects the same fourteen columns in the same order, because both
 * the union and the reading loop match them by position.
 */
#include "reports/daily/DailyCollection.h"

#include "platform/db/Db.h"
#include "reports/daily/ExchangeLists.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports {

namespace {

// The condition that receiptRows places straight after WHERE and continues with AND, so each scope
// has to yield one. Whole and Office look the department up from the office code;
// DepartmentWithoutOffice compares with the code given in the selection.
ReportStatement receiptScope(const DailyReportSelection& s)
{
    ReportStatement scope;
    switch (s.scope) {
    case DailyReportSelection::Scope::Whole:
        return scope.add("p.开票部门编号 IN ").add(OfficeDepartmentOf(s.officeCode));
    case DailyReportSelection::Scope::DepartmentWithoutOffice:
        return scope.add("p.开票部门编号 = ? AND p.管理处 IS NULL", {s.officeDeptCode});
    case DailyReportSelection::Scope::Office:
        return scope.add("p.开票部门编号 IN ").add(OfficeDepartmentOf(s.officeCode)).add(" AND p.管理处 = ?", {s.officeCode});
    }
    return scope;
}

// The collector is bound, but the column name is joined into the SQL, so it must be a literal from
// the code. An empty collector adds no condition.
ReportStatement collectorOn(const QString& column, const QString& collector)
{
    if (collector.isEmpty()) return {};
    return ReportStatement().add(" AND " + column + " = ?", {collector});
}

struct Lists {
    const KeyTable& items;
    const KeyTable& methods;
};

// Plain is issued and collected within the range; PreIssued is issued within it but collected
// outside it or not yet; PreIssuedCollected is collected within it but issued outside it. The date
// tests keep one receipt from entering two sets of the same report.
enum class ReceiptSet { Plain, PreIssued, PreIssuedCollected };

ReportStatement receiptRows(const DailyReportSelection& s, const Lists& lists, ReceiptSet set)
{
    const QString number = set == ReceiptSet::Plain       ? "p.票据编号"
                           : set == ReceiptSet::PreIssued ? "p.票据编号 || '(预开)'"
                                                          : "p.票据编号 || '(预开收款)'";
    // Pre-issued receipts are split so that income, which the grid takes as amount less tax, falls
    // on collection. For a line of 106 with tax 6, Plain gives 106 and 6 (income 100), PreIssued
    // gives 6 and 6 (income 0), and PreIssuedCollected gives 100 and 0 (income 100).
    const QString amount = set == ReceiptSet::Plain       ? "d.金额"
                           : set == ReceiptSet::PreIssued ? "d.税额"
                                                          : "d.金额 - d.税额";
    const QString tax = set == ReceiptSet::PreIssuedCollected ? "0" : "d.税额";
    ReportStatement q;
    // The join yields one row per line of 票据开票数据, so a receipt with three lines appears three
    // times.
    q.add("SELECT p.入库单编号 AS 入库单编号, " + number + " AS 票据编号, p.付款人 AS 付款人, p.地址 AS 地址, "
          "d.项目 AS 项目, d.摘要 AS 摘要, " + MoneyRawSql(amount) + " AS 金额, p.开票日期 AS 开票日期, "
          "p.开票人 AS 开票人, p.收款日期 AS 收款日期, p.收款人 AS 收款人, " + MoneyRawSql(tax) + " AS 税额, "
          "p.收款方式 AS 收款方式, p.备注 AS 备注 "
          "FROM 票据 p JOIN 票据开票数据 d ON p.ID = d.票据ID WHERE ");
    q.add(receiptScope(s));
    q.add(" AND p.退票日期 IS NULL AND p.作废日期 IS NULL AND " + lists.items.in("d.收费项目代号"), lists.items.params());
    switch (set) {
    case ReceiptSet::Plain:
        q.add(" AND ").add(DayInRange("p.收款日期", s.from, s.to)).add(" AND ").add(DayInRange("p.开票日期", s.from, s.to));
        // Drops a receipt only when both 内换日期 and 内换票据编号 are set; an exchange date without a
        // number still counts as plain.
        q.add(" AND (p.内换日期 IS NULL OR (p.内换日期 IS NOT NULL AND p.内换票据编号 IS NULL))");
        q.add(" AND NOT ").add(InReplacements(s.officeCode));
        q.add(" AND " + lists.methods.in("p.收款方式"), lists.methods.params());
        q.add(collectorOn("p.收款人", s.collector));
        break;
    case ReceiptSet::PreIssued:
        q.add(" AND ").add(DayInRange("p.开票日期", s.from, s.to));
        q.add(" AND (p.收款日期 IS NULL OR ").add(DayNotInRange("p.收款日期", s.from, s.to)).add(")");
        q.add(" AND NOT ").add(InInternalExchanges(s.officeCode)).add(" AND NOT ").add(InReplacements(s.officeCode));
        // The collector is matched against the issuer here, and payment methods are not filtered,
        // since these receipts may not have been collected yet.
        q.add(collectorOn("p.开票人", s.collector));
        break;
    case ReceiptSet::PreIssuedCollected:
        q.add(" AND ").add(DayInRange("p.收款日期", s.from, s.to));
        q.add(" AND p.开票日期 IS NOT NULL AND ").add(DayNotInRange("p.开票日期", s.from, s.to));
        q.add(" AND NOT ").add(InInternalExchanges(s.officeCode)).add(" AND NOT ").add(InReplacements(s.officeCode));
        q.add(" AND " + lists.methods.in("p.收款方式"), lists.methods.params());
        q.add(collectorOn("p.收款人", s.collector));
        break;
    }
    return q;
}

enum class Payer { Household, RentedSpace, OwnedSpace };

// Sums WYZJ lines per payer, address, item, collection date, collector and method. The payer kind
// decides the joined tables and the column that names the office; groupBy has to cover whatever
// name and address are built from, as those are selected without an aggregate.
ReportStatement receiptlessRows(const DailyReportSelection& s, const Lists& lists, Payer payer)
{
    QString name, address, from, office, groupBy;
    switch (payer) {
    case Payer::Household:
        name = "o.姓名";
        address = RoomAddressSql("b", "r");
        from = " JOIN 业主表 o ON w.ZH_ID = o.ZH_ID JOIN 室表 r ON o.S_ID = r.S_ID JOIN 楼表 b ON r.L_ID = b.L_ID";
        office = "b.管理处";
        groupBy = BuildingAddressSql("b") + ", r.室, o.姓名";
        break;
    case Payer::RentedSpace:
        name = "c.车主姓名";
        address = "c.地址";
        from = " JOIN 车位申请登记表 c ON w.DJ_ID = c.登记ID";
        office = "c.管理处";
        groupBy = "c.车主姓名, c.地址";
        break;
    case Payer::OwnedSpace:
        name = "v.产权人";
        address = "''";
        from = " JOIN 车位说明表 v ON w.CW_ID = v.ID";
        office = "v.管理处";
        groupBy = "v.产权人";
        break;
    }
    ReportStatement q;
    // Tax is derived as the sum of ZJ_JE less the sum of 收入: 106 against 100 gives 6, so the
    // grid's income comes back to 100. The summary joins the lowest and highest ZJ_CNY, and a
    // group with a single value shows it on both sides of the dash.
    q.add("SELECT '' AS 入库单编号, '" + kNoReceiptNumber + "' AS 票据编号, " + name + " AS 付款人, " + address +
          " AS 地址, f.XM AS 项目, MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY) AS 摘要, " + MoneySumSql("w.ZJ_JE") +
          " AS 金额, NULL AS 开票日期, NULL AS 开票人, w.ZJ_SKRQ AS 收款日期, w.收款人 AS 收款人, " +
          MoneySumSql("w.ZJ_JE") + " - " + MoneySumSql("w.收入") + " AS 税额, w.收款方式 AS 收款方式, NULL AS 备注 "
          "FROM WYZJ w JOIN SETUPSFXM f ON w.ZJ_LX = f.DH" + from + " WHERE " + office + " = ?",
          {s.officeCode});
    // Lines with a ZH_ID belong to the Household set; without this test, one that also names a
    // parking space would be counted twice.
    if (payer != Payer::Household) q.add(" AND w.ZH_ID IS NULL");
    q.add(" AND ").add(DayInRange("w.ZJ_SKRQ", s.from, s.to));
    q.add(" AND " + lists.items.in("w.ZJ_LX"), lists.items.params());
    q.add(" AND " + lists.methods.in("w.收款方式"), lists.methods.params());
    // Null and empty text both count as having no receipt, for the book number and the invoice
    // number alike.
    q.add(" AND (w.票据入库单编号 IS NULL OR w.票据入库单编号 = '') AND (w.发票号码 IS NULL OR w.发票号码 = '')");
    q.add(collectorOn("w.收款人", s.collector));
    q.add(" GROUP BY " + groupBy + ", f.XM, w.ZJ_SKRQ, w.收款人, w.收款方式");
    return q;
}

} // namespace

std::vector<DailyCollectionRow> DailyCollectionRows(Db& db, const DailyReportSelection& s)
{
    const KeyTable items(db, "rpt_daily_items", s.itemCodes);
    const KeyTable methods(db, "rpt_daily_methods", s.methods);
    // Lists holds references only, so both key tables must outlive it and the building of the
    // statement.
    const Lists lists{items, methods};
    ReportStatement q;
    q.add(receiptRows(s, lists, ReceiptSet::Plain));
    q.add(" UNION ALL ").add(receiptRows(s, lists, ReceiptSet::PreIssued));
    q.add(" UNION ALL ").add(receiptRows(s, lists, ReceiptSet::PreIssuedCollected));
    // The WYZJ queries select by office code, so they have no counterpart for receipts that carry
    // no office.
    if (s.scope != DailyReportSelection::Scope::DepartmentWithoutOffice)
        for (const Payer payer : {Payer::Household, Payer::RentedSpace, Payer::OwnedSpace})
            q.add(" UNION ALL ").add(receiptlessRows(s, lists, payer));
    q.add(" ORDER BY " + NullsFirst({"入库单编号", "票据编号", "付款人"}));

    std::vector<DailyCollectionRow> rows;
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        DailyCollectionRow row;
        // The indexes follow the SELECT lists above; a column added or moved there must change in
        // both row builders and here.
        row.入库单编号 = r.text(0);
        row.票据编号 = r.text(1);
        row.付款人 = r.text(2);
        row.地址 = r.text(3);
        row.项目 = r.text(4);
        row.摘要 = r.text(5);
        row.金额 = MoneyFromRaw(r.value(6));
        row.开票日期 = r.text(7);
        row.开票人 = r.text(8);
        row.收款日期 = r.text(9);
        row.收款人 = r.text(10);
        row.税额 = MoneyFromRaw(r.value(11));
        row.收款方式 = r.text(12);
        row.备注 = r.text(13);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace reports
