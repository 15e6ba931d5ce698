/*
 * Reads issued receipt lines with three statements in turn, fills the detail grid from them, and
 * copies rows matching a payer into a second grid. The filter works on the texts of the filled
 * detail grid, not on the database, so it relies on the column order and closing totals row that
 * FillIssueDetailGrid leaves there.
 */
#include "reports/daily/IssueDetail.h"

#include "platform/FlexGrid.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "reports/daily/ExchangeLists.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports {

namespace {

constexpr int kIssueDetailMargin = 90;

enum class IssueQuery { ReceiptBooks, CustomFormats, Exchanges };

// One skeleton serves the three queries. CustomFormats finds its kind through 票据自定义格式 and compares
// kinds with the numbering word; the other two go through 票据入库单 and compare the type code. Text
// and parameters are added together, which keeps the bound values in placeholder order.
ReportStatement issueQuery(const IssueSelection& s, IssueQuery which, const KeyTable& items, const KeyTable& kinds,
                           const KeyTable& methods)
{
    const bool custom = which == IssueQuery::CustomFormats;
    ReportStatement q;
    q.add(QString("SELECT p.入库单编号 AS 入库单编号, ") +
          (which == IssueQuery::Exchanges ? "p.票据编号 || '(换票)'" : "p.票据编号") +
          " AS 票据编号, p.付款人, d.项目, d.摘要, " + MoneyRawSql("d.金额") + " AS 金额, " + MoneyRawSql("d.税额") +
          " AS 税额, p.开票日期, p.开票人, p.收款日期, p.收款方式, p.票据编号 AS 原票据编号 "
          "FROM 票据 p JOIN 票据开票数据 d ON p.ID = d.票据ID " +
          (custom ? "JOIN 票据自定义格式 k ON p.入库单编号 = k.编号字 " : "JOIN 票据入库单 k ON p.入库单编号 = k.入库单编号 ") +
          "JOIN SETUPSFXM f ON d.收费项目代号 = f.DH "
          "JOIN 设置管理处 s ON p.开票部门编号 = s.对应部门代号 WHERE s.GYD_DH = ?",
          {s.officeCode});
    q.add(" AND ").add(DayInRange("p.开票日期", s.from, s.to));
    q.add(" AND p.退票日期 IS NULL AND p.作废日期 IS NULL");
    q.add(" AND " + items.in("f.DH"), items.params());
    q.add(" AND " + kinds.in(custom ? "k.编号字" : "k.票据类型编号"), kinds.params());
    if (custom) q.add(" AND NOT ").add(InInternalExchanges(s.officeCode)).add(" AND NOT ").add(InReplacements(s.officeCode));
    // Only exchange rows are filtered by payment method, and they must be the target of an
    // internal exchange without being a replacement.
    if (which == IssueQuery::Exchanges) {
        q.add(" AND ").add(InInternalExchanges(s.officeCode)).add(" AND NOT ").add(InReplacements(s.officeCode));
        q.add(" AND " + methods.in("p.收款方式"), methods.params());
    }
    if (s.unpaidOnly) q.add(" AND p.收款日期 IS NULL");
    // Sorts by the bare number, not the one with the suffix, and only within this query; the order
    // of the three sets comes from the loop in IssueDetailRows.
    q.add(" ORDER BY " + NullsFirst({"p.入库单编号", "p.票据编号", "p.付款人"}));
    return q;
}

} // namespace

std::vector<IssueDetailRow> IssueDetailRows(Db& db, const IssueSelection& s)
{
    const KeyTable items(db, "rpt_issue_items", s.itemCodes);
    const KeyTable kinds(db, "rpt_issue_kinds", s.kindCodes);
    const KeyTable methods(db, "rpt_issue_methods", s.methods);
    std::vector<IssueDetailRow> rows;
    for (const IssueQuery which : {IssueQuery::ReceiptBooks, IssueQuery::CustomFormats, IssueQuery::Exchanges}) {
        const ReportStatement q = issueQuery(s, which, items, kinds, methods);
        ResultReader r = db.read(q.sql, q.params);
        // Columns are looked up by name for each result, so the names must stay the same in the
        // SELECT list of issueQuery.
        const ResultColumns& c = r.columns();
        const int book = c.indexOf("入库单编号"), number = c.indexOf("票据编号"), payer = c.indexOf("付款人"),
                  item = c.indexOf("项目"), summary = c.indexOf("摘要"), amount = c.indexOf("金额"), tax = c.indexOf("税额"),
                  issued = c.indexOf("开票日期"), issuer = c.indexOf("开票人"), paid = c.indexOf("收款日期"),
                  method = c.indexOf("收款方式");
        while (r.next()) {
            IssueDetailRow row;
            row.book = r.text(book);
            row.number = r.text(number);
            row.payer = r.text(payer);
            row.item = r.text(item);
            // The Null test comes before the brackets are added: a Null summary stays empty, while
            // an empty text becomes "[]".
            if (!r.value(summary).isNull()) row.summary = "[" + r.text(summary) + "]";
            // Rounded here and kept as a number: 2.345 becomes 2.35 and -2.345 becomes -2.35. Tax
            // is stored as text straight away.
            if (const auto m = MoneyFromRaw(r.value(amount))) row.amount = m->round(2, Rounding::HalfAwayFromZero);
            if (const auto t = MoneyFromRaw(r.value(tax))) row.tax = t->format(2);
            row.issueDate = DayText(r.text(issued));
            row.paymentDate = DayText(r.text(paid));
            row.issuer = r.text(issuer);
            row.method = r.text(method);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void FillIssueDetailGrid(FlexGrid& grid, const std::vector<IssueDetailRow>& rows, const TextMeasure& measure)
{
    FillReportGrid(grid, int(rows.size()), [&](int i) {
        const IssueDetailRow& r = rows[size_t(i)];
        return QStringList{r.book, r.number, r.payer, r.item, r.summary, r.amount ? r.amount->format(2) : QString(),
                           r.tax, r.issueDate, r.issuer, r.paymentDate, r.method};
    }, measure, kIssueDetailMargin);
    // The totals row covers amount and tax in columns 6 and 7. It is skipped when there are no
    // rows, which leaves the heading alone.
    if (!rows.empty())
        AppendTotalsRow(grid, {QStringLiteral("合计："), 1, {6, 7}, true, vbRgb(224, 224, 224), 1, true}, measure,
                        kIssueDetailMargin);
    grid.setMergeCells(flex::MergeRestrictColumns);
    for (int c = 0; c <= 2; ++c) grid.setMergeCol(c, true);
}

bool FilterByPayer(const FlexGrid& detail, FlexGrid& payers, const QString& payer)
{
    payers.setRows(1);
    Money total;
    // Row 0 is the heading and the last row the totals, so both are passed over: with five data
    // rows the grid has seven, and rows 1 to 5 are checked. A grid with only its heading gives no
    // pass at all.
    for (int r = 1; r <= detail.rows() - 2; ++r) {
        // Column 3 holds the payer. An empty search text is contained in every name, so it copies
        // all the data rows.
        if (!detail.textMatrix(r, 3).contains(payer, Qt::CaseSensitive)) continue;
        const int row = payers.rows();
        payers.setRows(row + 1);
        // Copied rows are numbered afresh from 1; the other columns keep their positions, so both
        // grids need the same column layout.
        payers.setTextMatrix(row, 0, QString::number(row));
        for (int c = 1; c < payers.cols(); ++c) payers.setTextMatrix(row, c, detail.textMatrix(r, c));
        total += ShownAmount(payers.textMatrix(row, 6));
    }
    if (payers.rows() == 1) return false;
    const int row = payers.rows();
    payers.setRows(row + 1);
    payers.setTextMatrix(row, 1, QStringLiteral("合计"));
    // Only the amount is totalled, from the texts as shown; the tax cell of this row is not
    // written.
    payers.setTextMatrix(row, 6, total.format(2));
    return true;
}

} // namespace reports
