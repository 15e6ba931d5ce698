/*
 * Folds the collections of the chosen rooms into one row per household and writes those rows to a
 * grid. ItemDailyRows builds its statement piece by piece, each condition together with its
 * parameters, reads the result as one ordered stream and asks MonthColumn where an amount belongs.
 * FillItemDailyGrid turns the rows into texts and totals what it has written. The reading half
 * touches no widget, so it can run on a worker's connection.
 */
#include "reports/daily/ItemDaily.h"

#include "platform/FlexGrid.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports {

namespace {
constexpr int kMonthCells = 26;   // columns 4 to 29
}

// The text is tested before any digits are cut from it. For report year 2023, "202212" gives 4,
// "202303" gives 4 + 3 = 7, "202402" gives 16 + 2 = 18 and "202501" gives 29.
int MonthColumn(const QString& yyyymm, int year)
{
    if (MonthIndex(yyyymm) < 0) return -1;
    const int y = yyyymm.left(4).toInt();
    const int m = yyyymm.mid(4, 2).toInt();
    if (y < year) return kFirstMonthColumn;
    if (y == year) return kFirstMonthColumn + m;
    if (y == year + 1) return 16 + m;
    return 29;
}

std::vector<ItemDailyRow> ItemDailyRows(Db& db, const ItemDailySelection& s)
{
    // The key tables are locals declared before the reader, so they outlive the statement that
    // refers to them.
    const KeyTable rooms(db, "rpt_item_rooms", s.roomIds);
    const KeyTable items(db, "rpt_item_items", s.itemCodes);
    const KeyTable natures(db, "rpt_item_natures", s.natureCodes);
    ReportStatement q;
    q.add("SELECT o.S_ID, o.ZH_ID, o.姓名, w.ZJ_CNY, w.ZJ_LX, " + MoneyRawSql("w.ZJ_JE") + " AS 金额, "
          "w.发票号码 FROM WYZJ w JOIN 业主表 o ON w.ZH_ID = o.ZH_ID WHERE " + rooms.in("o.S_ID"),
          rooms.params());
    q.add(" AND ").add(DayInRange("w.ZJ_SKRQ", s.from, s.to));
    if (!s.method.isEmpty()) q.add(" AND w.收款方式 = ?", {s.method});
    if (!s.collector.isEmpty()) q.add(" AND w.收款人 = ?", {s.collector});
    q.add(" AND " + items.in("w.ZJ_LX"), items.params());
    if (!s.natureCodes.isEmpty()) q.add(" AND " + natures.in("w.FWXZ_DH"), natures.params());
    // Every receivable is added where it comes, its cells rounded to cents as written, so the
    // order decides the cents; a household's last receivable gives its receipt number.
    q.add(" ORDER BY " + NullsFirst({"o.S_ID", "o.ZH_ID", "w.发票号码", "o.姓名"}) + ", w.ZJ_ID");

    const int year = s.from.year();
    // An empty cell starts from zero and is set from then on, even by an amount of zero. Rounding
    // at every step matters: two amounts of 0.004 leave 0.00, where rounding their sum would give
    // 0.01.
    const auto addTo = [](std::optional<Money>& cell, Money amount) { cell = ShownCents(cell.value_or(Money()) + amount); };
    std::vector<ItemDailyRow> rows;
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        const qint64 household = r.value(1).toLongLong();
        // Comparing with the last row is enough, because the ORDER BY keeps a household's
        // receivables together.
        if (rows.empty() || rows.back().householdId != household) {
            ItemDailyRow row;
            row.roomId = r.value(0).toLongLong();
            row.householdId = household;
            row.months.assign(kMonthCells, std::nullopt);
            row.items.assign(s.itemCodes.size(), std::nullopt);
            rows.push_back(std::move(row));
        }
        ItemDailyRow& row = rows.back();
        row.name = r.text(2);
        row.lastReceipt = r.text(6);
        const Money amount = MoneyFromRaw(r.value(5)).value_or(Money());
        const int column = MonthColumn(r.text(3), year);
        // An amount whose month text is no month stays out of the month cells, and so out of 合计,
        // but it still reaches its item cell.
        if (column >= 0) addTo(row.months[size_t(column - kFirstMonthColumn)], amount);
        const qsizetype item = s.itemCodes.indexOf(r.text(4));
        if (item >= 0) addTo(row.items[size_t(item)], amount);
    }
    return rows;
}

void FillItemDailyGrid(FlexGrid& grid, const std::vector<ItemDailyRow>& rows,
                       const std::function<QString(qint64 roomId)>& address, const TextMeasure& measure)
{
    const auto shown = [](const std::optional<Money>& m) { return m ? m->format(2) : QString(); };
    QString lastAddress;
    qint64 lastRoom = -1;
    FillReportGrid(grid, int(rows.size()), [&](int i) {
        const ItemDailyRow& row = rows[size_t(i)];
        if (row.roomId != lastRoom) {
            lastRoom = row.roomId;
            lastAddress = address(row.roomId);
        }
        // The texts must follow the heading: three here, then the 26 months, the total in column
        // 30 and the items from 31 on.
        QStringList texts{lastAddress, row.name, row.lastReceipt};
        Money total;
        for (const auto& m : row.months) {
            texts << shown(m);
            total += ShownAmount(texts.last());
        }
        texts << total.format(2);
        for (const auto& m : row.items) texts << shown(m);
        return texts;
    }, TextMeasure(), 0);
    std::vector<int> sums;
    for (int c = kFirstMonthColumn; c < grid.cols(); ++c) sums.push_back(c);
    AppendTotalsRow(grid, {QStringLiteral("总计："), 1, sums, true, kItemDailyTotalColor, kFirstMonthColumn}, TextMeasure(), 0);
    GrowColumnWidths(grid, measure);
    grid.setFixedCols(3);
}

} // namespace reports
