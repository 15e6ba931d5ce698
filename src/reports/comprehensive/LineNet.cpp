/*
 * Supplies the query expression that finds a line's tax rate and the calculation that takes the
 * tax out of an amount.
 */
#include "reports/comprehensive/LineNet.h"

#include "receipts/LineFigures.h"
#include "reports/frame/ReportSql.h"

namespace reports::comprehensive {

QString LineRateSql(const QString& office)
{
    // The correlated subquery needs WYZJ in the surrounding query.
    const QString at = office.isEmpty() ? QStringLiteral("(SELECT lb.管理处 FROM 业主表 lh INNER JOIN 室表 ls ON ls.S_ID = lh.S_ID "
                                                         "INNER JOIN 楼表 lb ON lb.L_ID = ls.L_ID WHERE lh.ZH_ID = WYZJ.ZH_ID)")
                                        : office;
    // The CASE has no ELSE, so Null means "no split needed", while 0 means a split at rate zero.
    return "(CASE WHEN WYZJ.ZJ_SKRQ IS NOT NULL AND COALESCE(WYZJ.收入, 0) = 0 AND WYZJ.ZJ_JE <> 0 THEN COALESCE((SELECT " +
           MoneyRawSql("lr.税率") + " FROM 税控盘收费项目设置 lr WHERE lr.管理处 = " + at +
           " AND lr.DH = WYZJ.ZJ_LX), 0) END)";
}

Money NetAtRate(Money amount, Money percent)
{
    using namespace receipt_lines;
    // The amount counts as a single unit, quantity 1.
    const Decimal rate = TaxRateOfPercent(Decimal(percent));
    return LineNetAmount(amount, LineTax(rate, Decimal(1), NetUnitPrice(amount, rate)));
}

} // namespace reports::comprehensive
