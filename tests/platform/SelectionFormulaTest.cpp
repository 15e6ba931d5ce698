/*
 * Checks that ParseSelectionFormula turns the accepted formulas into SQL with bound dates, and
 * throws ReportError for others.
 */
#include "platform/report/SelectionFormula.h"

#include <gtest/gtest.h>

TEST(SelectionFormula, TheScreensFormsBecomeBoundConditions)
{
    // Keywords match in either case. A date range includes its last day whatever the time, by
    // comparing below the day after: up to 2026-02-28 binds 2026-03-01, and 2025-12-31 alone runs
    // to below 2026-01-01.
    const struct {
        const char* formula;
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"", "", {}},
        {"NOT ISNULL({业主表.ZH_yszf}) AND not isnull({业主表.开始收费日期})",
         "NOT ((业主表.ZH_yszf IS NULL)) AND NOT ((业主表.开始收费日期 IS NULL))", {}},
        {"NOT ISNULL({业主表.ZH_yszf}) AND {业主表.开始收费日期} IN DATE(2026,01,05) TO DATE(2026,02,28)",
         "NOT ((业主表.ZH_yszf IS NULL)) AND (业主表.开始收费日期 >= ? AND 业主表.开始收费日期 < ?)",
         {"2026-01-05", "2026-03-01"}},
        {"ISNULL({业主表.开始收费日期}) AND ({业主表.进户日期} in date(2025,12,31) to date(2025,12,31))",
         "(业主表.开始收费日期 IS NULL) AND ((业主表.进户日期 >= ? AND 业主表.进户日期 < ?))", {"2025-12-31", "2026-01-01"}},
    };
    for (const auto& c : cases) {
        const SelectionCondition s = ParseSelectionFormula(c.formula);
        EXPECT_EQ(s.sql.toStdString(), c.sql) << c.formula;
        EXPECT_EQ(s.params, c.params) << c.formula;
    }
}

TEST(SelectionFormula, AnythingElseIsRefused)
{
    // Among these are an impossible date (30 February), text after a complete condition, a blank
    // inside a field name, operators lacking an operand, and a longer word that merely begins with
    // ISNULL.
    for (const char* formula : {"{业主表.ZH_yszf} = 1", "ISNULL({业主表.ZH_yszf}) OR ISNULL({业主表.进户日期})",
                                "{业主表.进户日期} IN DATE(2026,02,30) TO DATE(2026,03,01)", "ISNULL({业主表.ZH_yszf}); DROP TABLE x",
                                "ISNULL({业主表.ZH yszf})", "NOT", "ISNULL({业主表.ZH_yszf}) AND", "ISNULLX({业主表.ZH_yszf})"})
        EXPECT_THROW(ParseSelectionFormula(formula), ReportError) << formula;
}
