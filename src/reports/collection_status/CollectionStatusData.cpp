/*
 * Reads households and their monthly sums in two statements, then turns them into a grid of due
 * and collected column pairs. Both steps look up the same period table, so a query must be passed
 * unchanged from the read to the layout. While the household rows are built, one set of totals
 * fills for the period and for each month; the four summary rows are drawn from it afterwards.
 */
#include "reports/collection_status/CollectionStatusData.h"

#include "data/reference/ListSql.h"
#include "platform/ValueFormat.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"

#include <QHash>
#include <QRegularExpression>
#include <array>

namespace reports {

using data::reference::Placeholders;

namespace {

// The months that decide who is listed can be wider than the months that get columns.
struct Period {
    int listFirst, listLast;   // months of the household list
    int first, count;          // month columns
};
// Indexed by the position in StatusPeriodNames, so both orders must match. Entry 4, the second
// quarter, lists households with a receivable in any month of the year but shows only April to
// June.
constexpr std::array<Period, kStatusPeriods> kPeriods{{
    {1, 6, 1, 6}, {7, 12, 7, 6}, {1, 12, 1, 12}, {1, 12, 1, 3}, {1, 12, 4, 3}, {1, 12, 7, 3}, {1, 12, 10, 3},
}};

// Positions outside the list are clamped: -1 gives the first period, 9 the last.
const Period& PeriodOf(int index) { return kPeriods[size_t(qBound(0, index, kStatusPeriods - 1))]; }

QString MonthText(const QString& year, int month) { return year + QString::number(month).rightJustified(2, u'0'); }

QVariantList Values(const QStringList& texts)
{
    QVariantList values;
    for (const QString& t : texts) values << t;
    return values;
}
QVariantList Ids(const QStringList& texts)
{
    QVariantList values;
    // Text that is no number becomes 0.
    for (const QString& t : texts) values << t.toLongLong();
    return values;
}

// The receivable rows of the selection: ticked buildings, items and natures, months in range.
ReportStatement Selection(const CollectionStatusQuery& q, int firstMonth, int lastMonth)
{
    // Begins with a bare condition, so the caller's text must end in WHERE or AND, and it must
    // provide the aliases r and w.
    ReportStatement s;
    s.add(" r.L_ID IN (" + Placeholders(q.buildings.size()) + ")", Ids(q.buildings));
    s.add(" AND w.ZJ_CNY BETWEEN ? AND ?", {MonthText(q.year, firstMonth), MonthText(q.year, lastMonth)});
    s.add(" AND w.ZJ_LX IN (" + Placeholders(q.items.size()) + ")", Values(q.items));
    if (!q.natures.isEmpty()) s.add(" AND w.FWXZ_DH IN (" + Placeholders(q.natures.size()) + ")", Values(q.natures));
    return s;
}

// A payment counts when it has a time, and with a cut-off when it falls before the next day.
ReportStatement Paid(const CollectionStatusQuery& q)
{
    ReportStatement s;
    // A cut-off of 2024-03-31 compares with "2024-04-01", which keeps every time on the 31st; a
    // Null time fails the comparison and counts as unpaid.
    if (q.cutOff) return s.add("w.ZJ_SKRQ < ?", {q.cutOff->addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
    return s.add(QStringLiteral("w.ZJ_SKRQ IS NOT NULL"));
}

QString Amount(Money m) { return m.format(2); }
QString Grouped(Money m) { return FormatValue(m.format(4), QStringLiteral("##,##0.00")); }
QString Rate(Money part, Money whole)
{
    // Nothing due gives "-" and avoids dividing by zero. Otherwise the raw values share one scale,
    // which cancels out in the quotient.
    if (whole == Money()) return QStringLiteral("-");
    return FormatValue(double(part.raw()) / double(whole.raw()), QStringLiteral("#0.00%"));
}

} // namespace

QStringList StatusPeriodNames()
{
    return {"上半年", "下半年", "全年", "第一季度", "第二季度", "第三季度", "第四季度"};
}

CollectionStatusData ReadCollectionStatus(Db& db, const CollectionStatusQuery& q)
{
    CollectionStatusData data;
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    // Empty lists would leave an IN without values, and the month comparison needs a four-digit
    // year.
    if (q.buildings.isEmpty() || q.items.isEmpty() || !fourDigits.match(q.year).hasMatch()) return data;
    const Period& p = PeriodOf(q.period);
    const QString joins = QStringLiteral(" FROM 楼表 b INNER JOIN 室表 r ON r.L_ID = b.L_ID INNER JOIN 业主表 h ON h.S_ID = r.S_ID");

    ReportStatement households;
    // EXISTS lists a household once however many receivables match; a join would repeat it. The
    // bracket stays open until the ORDER BY piece closes it.
    households.add("SELECT h.ZH_ID, h.说明, h.姓名, (" + BuildingAddressSql("b") + "||COALESCE(r.室,'')||COALESCE(r.字,'')) AS DZ" +
                   joins + " WHERE EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = h.ZH_ID AND");
    households.add(Selection(q, p.listFirst, p.listLast));
    households.add(") ORDER BY " + BuildingOrderSql("b") + ", " + RoomOrderSql("r") + ", h.ZH_ID");
    for (const Row& r : db.query(households.sql, households.params))
        data.households.push_back({r.toLongLong("ZH_ID"), r.text("DZ"), r.text("姓名"), r.text("说明")});
    if (data.households.empty()) return data;

    const ReportStatement paid = Paid(q);
    ReportStatement months;
    months.add("SELECT w.ZH_ID, w.ZJ_CNY, " + MoneySumSql("w.ZJ_JE") + " AS due, ");
    // The paid condition appears three times in the SELECT list, so its parameters are added with
    // each use, ahead of those of the selection.
    months.add(MoneySumSql("CASE WHEN " + paid.sql + " THEN w.ZJ_JE END") + " AS collected, ", paid.params);
    // Counting rows tells a collected amount of zero from no payment at all, which the sum cannot.
    months.add("SUM(CASE WHEN " + paid.sql + " THEN 1 ELSE 0 END) AS paid_rows, ", paid.params);
    months.add("MAX(CASE WHEN " + paid.sql + " THEN w.ZJ_SKRQ END) AS latest", paid.params);
    months.add(joins + " INNER JOIN WYZJ w ON w.ZH_ID = h.ZH_ID WHERE");
    // Reads the column months only: the second quarter runs from 4 to 4 + 3 - 1 = 6.
    months.add(Selection(q, p.first, p.first + p.count - 1));
    months.add(QStringLiteral(" GROUP BY w.ZH_ID, w.ZJ_CNY ORDER BY w.ZH_ID, w.ZJ_CNY"));
    for (const Row& r : db.query(months.sql, months.params))
        data.months.push_back({r.toLongLong("ZH_ID"), r.text("ZJ_CNY"), MoneyFromSum(r.value("due")),
                               MoneyFromSum(r.value("collected")), r.toInt("paid_rows"), r.text("latest")});
    return data;
}

StatusGrid CollectionStatus(const CollectionStatusData& data, const CollectionStatusQuery& q)
{
    const Period& p = PeriodOf(q.period);
    StatusGrid grid;
    grid.format = QStringLiteral("<序  |<地址                 |<住户     |");
    for (int k = 0; k < p.count; ++k)
        grid.format += ">" + QStringLiteral("%1月").arg(p.first + k).leftJustified(5) + "|>收款 |";
    grid.format += QStringLiteral(">合计应收|>合计已收");
    // Three leading columns, two per month and two for the sums: a quarter has 11, a full year 29.
    // Month k takes columns 2k + 1 and 2k + 2.
    const int columns = 2 * p.count + 5;

    // Position 0 is the period, k the period's k-th month.
    struct Totals {
        Money due, collected;
        qint64 householdsDue = 0, householdsPaying = 0;
    };
    std::vector<Totals> totals(size_t(p.count + 1));
    // Keeps pointers into data.months, which must not change while the grid is built.
    QHash<qint64, std::vector<const StatusMonth*>> byHousehold;
    for (const StatusMonth& m : data.months) byHousehold[m.household].push_back(&m);

    for (const StatusHousehold& h : data.households) {
        QStringList row(columns);
        row[0] = QString::number(grid.rows.size() + 1);
        row[1] = h.address;
        row[2] = h.name.isEmpty() ? QString() : h.name + (h.note == QStringLiteral("迁出") ? QStringLiteral("[迁出]") : QString());
        Money due, collected;
        for (const StatusMonth* m : byHousehold.value(h.id)) {
            // In the second quarter "202405" gives 5 - 4 + 1 = 2, the second month pair; other
            // years and months without a column are skipped.
            const int k = m->month.mid(4).toInt() - p.first + 1;
            if (m->month.left(4) != q.year || k < 1 || k > p.count) continue;
            row[2 * k + 1] = Amount(m->due);
            due += m->due;
            // Each month counts for the period and for itself, so a household with three due
            // months adds 3 at position 0.
            for (int at : {0, k}) {
                totals[size_t(at)].due += m->due;
                totals[size_t(at)].householdsDue += 1;
            }
            if (m->collectedRows == 0) continue;
            // Paid in full shows a tick or the latest payment day; otherwise the rest stands in
            // brackets: 100 due and 60 collected give "√(40.00)". Both cases count as paying
            // below.
            if (m->collected == m->due)
                row[2 * k + 2] = q.showDates ? DayText(m->latestPaid) : QStringLiteral("√");
            else
                row[2 * k + 2] = "√(" + Amount(m->due - m->collected) + ")";
            collected += m->collected;
            for (int at : {0, k}) {
                totals[size_t(at)].collected += m->collected;
                totals[size_t(at)].householdsPaying += 1;
            }
        }
        row[columns - 2] = Grouped(due);
        row[columns - 1] = Grouped(collected);
        grid.rows.push_back(row);
    }

    const QStringList labels{"按金额统计：", "按金额统计收缴率：", "按应缴户数统计：", "按应缴户数统计收缴率："};
    for (int s = 0; s < 4; ++s) {
        QStringList row(columns);
        const int number = int(grid.rows.size()) + 1;
        // The grid keeps one empty data row under its header, so a first summary row is no new row.
        row[0] = number == 1 ? QString() : QString::number(number);
        row[1] = labels[s];
        for (int k = 0; k <= p.count; ++k) {
            const Totals& t = totals[size_t(k)];
            // Position 0 goes to the last two columns, the months to their own pairs.
            const int dueColumn = k == 0 ? columns - 2 : 2 * k + 1;
            const int paidColumn = dueColumn + 1;
            switch (s) {
            case 0: row[dueColumn] = Grouped(t.due); row[paidColumn] = Grouped(t.collected); break;
            case 1: row[paidColumn] = Rate(t.collected, t.due); break;
            case 2:
                row[dueColumn] = QString::number(t.householdsDue);
                row[paidColumn] = QString::number(t.householdsPaying);
                break;
            default:
                // Counts are turned into Money so that Rate serves them too: 2 of 4 give 50.00%,
                // and none due gives "-".
                row[paidColumn] = Rate(Money::fromInteger(t.householdsPaying), Money::fromInteger(t.householdsDue));
            }
        }
        grid.rows.push_back(row);
    }
    return grid;
}

} // namespace reports
