/*
 * Runs the graded monthly report over lines inserted into the fixture's database and compares the
 * figures with hand-worked numbers or with independent SQL sums. Households' standards become
 * spans over a shared list of parts, the parts are matched to grid rows, and each charge line is
 * then added to the total and, by ratio, to the grade rows. The last grade row is replaced column
 * by column by the total minus the other grade rows, so many expected values differ from amount
 * times ratio. Standards, parts and lines must be in place before the run, which reads them once.
 * Checking a selection is a separate step, so a run without house natures still returns its rows,
 * without sums.
 */
#include "GradedFixture.h"

#include "platform/Messages.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/Classifiers.h"
#include "shell/ReportRun.h"
#include "reports/graded/GradedReport.h"
#include "shell/Globals.h"

#include <map>
#include <set>
#include <thread>

using namespace reports::graded;
using reports::comprehensive::LineProfile;
using reports::comprehensive::StatsMonth;

namespace {

// The cancel object is local and nothing here sets it, so these runs end by finishing or by
// throwing.
GradedResult RunGraded(Db& db, const GradedSelection& s)
{
    QueryCancel cancel;
    return RunGradedReport(db, s, cancel);
}

// The shown text of report column [c] of result row i (grade rows first, the total row last).
QString GradedCell(const GradedResult& r, int row, int column) { return r.figures[size_t(row)][column - 2]; }

} // namespace

TEST(GradedSelectionCheck, RefusesInTheRunsOrder)
{
    // A case without a value in refused expects the selection to be accepted. The text is compared
    // literally, since it is what the user reads.
    struct Case {
        const char* what;
        GradedSelection s;
        std::optional<GradedCheck> refused;
        const char* text;
    };
    const GradedSelection ok{"A01", "01", "01 物业费", {"1"}, "202406"};
    // Changes a copy and leaves ok as it was, so each case differs from the accepted selection by
    // just what its lambda does.
    auto with = [&](auto change) {
        GradedSelection s = ok;
        change(s);
        return s;
    };
    // Two cases break two things at once to pin the order: a missing item is reported although the
    // month is empty too, and month 13 although no nature is chosen. With a single fault per case
    // a changed order would go unnoticed.
    const std::vector<Case> cases{
        {"nothing chosen", GradedSelection{}, GradedCheck::Estate, "请确定小区（项目）"},
        {"no item", with([](auto& s) { s.itemCode.clear(); s.month.clear(); }), GradedCheck::Item, "请确定收费项目"},
        {"month 13", with([](auto& s) { s.month = "202413"; s.natureCodes.clear(); }), GradedCheck::Month, "统计年月非法"},
        {"empty month", with([](auto& s) { s.month = ""; }), GradedCheck::Month, "统计年月非法"},
        {"five digits", with([](auto& s) { s.month = "20246"; }), GradedCheck::Month, "统计年月非法"},
        {"no nature", with([](auto& s) { s.natureCodes.clear(); }), GradedCheck::Natures, "请确定房屋性质!"},
        {"accepted", ok, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckGradedSelection(c.s);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.what;
        // An accepted selection has no refusal to read, so the comparisons below would dereference
        // an empty optional.
        if (!refusal) continue;
        EXPECT_EQ(refusal->check, *c.refused) << c.what;
        EXPECT_EQ(refusal->refusal.text, QString::fromUtf8(c.text)) << c.what;
    }
    // Index 2 is the month 13 case and index 0 the empty selection; inserting a case before them
    // shifts what these two lines check.
    EXPECT_EQ(CheckGradedSelection(cases[2].s)->refusal.exeTitle, true);
    EXPECT_EQ(CheckGradedSelection(cases[0].s)->refusal.style, vb::vbInformation);
}

// Part edge cases of the 21 shared classifiers: M = 202405 unless said, amount 1.
TEST(GradedClassifiers, EdgeCasesThroughTheSharedTable)
{
    // The short names are the months put into the line profile below: c charge month, sk paid, tk
    // refunded, jz settled, tz adjusted, bd back-dated. An empty string means that the line has no
    // such month.
    struct Case {
        const char* what;
        const char* month;
        const char *c, *sk, *tk, *jz, *tz, *bd;
        std::map<QString, int> expected;   // every classifier not named gives 0
    };
    // An example of reading a case: charged for 202407, paid in 202405 and seen from 202407, the
    // line is due this month, counts as carried over from prepayment and stays in the received
    // totals. Refunded in 202407 it keeps the carry-over but leaves the received totals, and
    // refunded in 202406 it loses the carry-over as well. The neighbouring cases move one month at
    // a time in this way to pin each boundary.
    const std::vector<Case> cases{
        {"this month, no dates", "202405", "202405", "", "", "", "", "", {{"当月应收", 1}, {"当年累计应收", 1}}},
        {"only J set", "202405", "202405", "", "", "202403", "", "", {}},
        {"only T set", "202405", "202405", "", "", "", "202403", "", {}},
        {"T after M", "202405", "202405", "", "", "202403", "202406", "", {{"当月应收", 1}, {"当年累计应收", 1}}},
        {"settled after C", "202405", "202405", "", "", "202406", "202404", "", {{"当月应收", 1}, {"当年累计应收", 1}}},
        {"cancelled, paid earlier", "202405", "202405", "202404", "", "202405", "202405", "",
         {{"溢收累计", 1}, {"当年累计数", 1}, {"预收转入", 0}, {"账面累计实收", 1}}},
        {"back-dated in M", "202405", "202403", "", "", "", "", "202405", {{"当月调整", 1}, {"当年累计应收", 1}}},
        {"back-dated later", "202404", "202403", "", "", "", "", "202405", {}},
        {"back-dated and cancelled in M", "202405", "202403", "", "", "202402", "202405", "202405", {}},
        {"cancelled in M", "202405", "202403", "", "", "202402", "202405", "", {{"当月调整", -1}}},
        {"M January", "202401", "202312", "202401", "", "", "", "", {{"去年旧欠应收", 1}, {"收去年旧欠", 1}, {"去年旧欠累计", 1}, {"账面累计实收", 1}}},
        {"band (Y-2)01", "202405", "202201", "", "", "", "", "", {{"前年旧欠应收", 1}}},
        {"band (Y-1)01", "202405", "202301", "", "", "", "", "", {{"去年旧欠应收", 1}}},
        {"band (Y-1)12", "202405", "202312", "", "", "", "", "", {{"去年旧欠应收", 1}}},
        {"band Y01", "202405", "202401", "", "", "", "", "", {{"当年累计应收", 1}}},
        {"band before (Y-2)01", "202405", "202112", "", "", "", "", "", {{"前年前旧欠应收", 1}}},
        {"last year paid in its December", "202405", "202306", "202312", "", "", "", "", {}},
        {"last year paid in January", "202405", "202306", "202401", "", "", "", "",
         {{"去年旧欠应收", 1}, {"去年旧欠累计", 1}, {"账面累计实收", 1}}},
        {"last year paid next year", "202405", "202306", "202501", "", "", "", "", {{"去年旧欠应收", 1}}},
        {"paid and refunded in M", "202405", "202404", "202405", "202405", "", "", "", {{"当年累计应收", 1}}},
        {"paid earlier, refunded in M", "202405", "202404", "202403", "202405", "", "", "", {{"当年累计应收", 1}, {"收当年", -1}}},
        {"this month paid and refunded", "202405", "202405", "202405", "202405", "", "", "",
         {{"当月应收", 1}, {"当年累计应收", 1}, {"收当月", 1}}},
        {"later month paid in M", "202405", "202407", "202405", "", "", "", "",
         {{"预收", 1}, {"预收余额", 1}, {"账面累计实收", 1}}},
        {"later month paid and refunded in M", "202405", "202407", "202405", "202405", "", "", "", {}},
        {"prepaid into M", "202407", "202407", "202405", "", "", "", "",
         {{"当月应收", 1}, {"当年累计应收", 1}, {"预收转入", 1}, {"当年累计数", 1}, {"账面累计实收", 1}}},
        {"prepaid, refunded in M", "202407", "202407", "202405", "202407", "", "", "",
         {{"当月应收", 1}, {"当年累计应收", 1}, {"预收转入", 1}}},
        {"prepaid, refunded before M", "202407", "202407", "202405", "202406", "", "", "", {{"当月应收", 1}, {"当年累计应收", 1}}},
        {"old debt paid and refunded", "202405", "202012", "202403", "202404", "", "", "", {{"前年前旧欠应收", 1}}},
        {"old debt paid", "202405", "202012", "202403", "", "", "", "", {{"前年前旧欠应收", 1}, {"前年前旧欠累计", 1}, {"账面累计实收", 1}}},
        {"old refund", "202405", "202211", "202312", "202402", "", "", "", {{"旧欠退款累计", 1}, {"账面累计实收", -1}}},
        {"later month paid in February", "202405", "202411", "202402", "", "", "", "", {{"账面累计实收", 1}, {"预收余额", 1}}},
        {"this year paid last year", "202405", "202404", "202312", "", "", "", "", {{"当年累计应收", 1}, {"当年累计数", 1}}},
    };
    for (const Case& k : cases) {
        LineProfile p;
        p.chargeMonth = StatsMonth::fromText(k.c);
        p.paid = StatsMonth::fromText(k.sk);
        p.refunded = StatsMonth::fromText(k.tk);
        p.settled = StatsMonth::fromText(k.jz);
        p.adjusted = StatsMonth::fromText(k.tz);
        p.backDated = StatsMonth::fromText(k.bd);
        // With an amount of 1 the result is the classifier's sign itself: 1, 0 or -1.
        p.amount = Money::fromInteger(1);
        const StatsMonth m(k.month);
        const auto& all = reports::comprehensive::Classifiers();
        // The index serves both lists: feeds[i] tells which report column classifier i goes to, so
        // the two must keep the same order.
        for (size_t i = 0; i < all.size(); ++i) {
            const auto& c = all[i];
            if (reports::comprehensive::VariantB().feeds[i].column < 0) continue;   // tax columns: not in this report
            const QString name = QString::fromUtf8(c.name);
            const auto it = k.expected.find(name);
            // A classifier missing from the expected map must give 0, so a line that turns up in
            // an extra column fails as surely as one that is lost.
            const int want = it == k.expected.end() ? 0 : it->second;
            EXPECT_EQ(Classify(c, p, m), Money::fromInteger(want)) << k.what << " " << name.toStdString();
        }
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GradedReport : public GradedFixture {};

TEST_F(GradedReport, PartsAreSpannedPerHouseholdAndStartedStandardsOnly)
{
    // h201 holds a standard starting after the month; B'02's household is another estate.
    part("G2", "P1", "保洁", "50", 202401, 202404);
    // The second rate starts in the month in which the first ends. The end month is exclusive, so
    // 202404 has one rate, 70 %.
    part("G2", "P1", "保洁", "70", 202404);
    standard(h201, "G2", "2024-07-01");
    standard(h901, "G1");
    // The selection's month is 202406. The standard of h201 starts on 2024-07-01, after that
    // month, which leaves h101 and h102.
    GradeParts p = LoadGradeParts(db(), graded());
    ASSERT_EQ(p.spans.size(), 2u);
    EXPECT_EQ(p.spans[0].zhId, h101);
    EXPECT_EQ(p.spans[0].firstPart, 0);
    // lastPart is inclusive: 0 to 1 covers two parts, and an empty span therefore ends at -1.
    EXPECT_EQ(p.spans[0].lastPart, 1);
    // h102 holds the same standard: its span shares h101's parts.
    EXPECT_EQ(p.spans[1].zhId, h102);
    EXPECT_EQ(p.spans[1].firstPart, 0);
    EXPECT_EQ(p.spans[1].lastPart, 1);
    // Two households with two parts each still give two parts, not four, because parts are stored
    // once per standard.
    EXPECT_EQ(p.parts.size(), 2u);
    // Either ratio may come first, because the order of parts within a standard is not fixed here.
    // The percentages 60 and 40 arrive as the fractions 0.6 and 0.4.
    EXPECT_EQ(p.parts[0].ratio.toPlainString() == "0.6" || p.parts[0].ratio.toPlainString() == "0.4", true);

    // From July h201's two parts of one code both match the first row of the code.
    p = LoadGradeParts(db(), graded("202407"));
    ASSERT_EQ(p.spans.size(), 3u);
    const HouseholdSpan s = p.spans[2];
    EXPECT_EQ(s.zhId, h201);
    ASSERT_EQ(s.lastPart - s.firstPart, 1);
    std::vector<GradeRow> rows;
    // The grade rows come from the same statement that feeds the grid. P1 occurs in both G1 and G2
    // and still gives one row, hence two rows in all.
    ResultReader r = db().read(GradeRowQuery(graded()).sql, GradeRowQuery(graded()).params);
    while (r.next()) rows.push_back({r.text(0), r.text(1)});
    ASSERT_EQ(rows.size(), 2u);   // grade items whatever their month
    EXPECT_EQ(rows[0].code, "P1");
    MatchGridRows(p.parts, rows);
    // Grid rows 0 to 2 are the header, so 3 is the first grade row. Both rates of P1 must point to
    // it, or the amounts before and after the rate change would fall apart.
    EXPECT_EQ(p.parts[size_t(s.firstPart)].gridRow, 3);
    EXPECT_EQ(p.parts[size_t(s.lastPart)].gridRow, 3);
    // A set is compared because the order of the two parts is open. End month 0 stands for a part
    // without an end.
    std::set<int> ends{p.parts[size_t(s.firstPart)].endMonth, p.parts[size_t(s.lastPart)].endMonth};
    EXPECT_EQ(ends, (std::set<int>{0, 202404}));

    // No household with a standard: one span {0, 0, −1} and one empty part.
    GradedSelection none = graded();
    none.itemCode = "02";
    p = LoadGradeParts(db(), none);
    ASSERT_EQ(p.spans.size(), 1u);
    EXPECT_EQ(p.spans[0].zhId, 0);
    EXPECT_EQ(p.spans[0].firstPart, 0);
    EXPECT_EQ(p.spans[0].lastPart, -1);
    ASSERT_EQ(p.parts.size(), 1u);
    EXPECT_EQ(p.parts[0].itemCode, "");
}

// Hand-written sums over the chosen lines of A01 and item 01: a total column by its condition, a
// grade item's by SUM(ZJ_JE * 比例) / 100 over the parts valid in the line's month, rounded once.
class GradedSums : public GradedFixture {
protected:
    // Builds the FROM and WHERE shared by the expected sums. SK in a rule becomes the payment
    // month cut from the stored date: 2024-06-03 gives 202406, and a date shorter than 7
    // characters gives NULL, which fails each comparison and so counts as unpaid. The rule is
    // appended with a plain AND, so it must hold no OR at its top level, or the estate, item and
    // nature conditions would stop applying to part of it. The replacement is textual and would
    // also hit a column name containing SK.
    QString where(const QString& rule, const QString& joins = {})
    {
        QString c = rule;
        c.replace("SK", "(CASE WHEN length(w.ZJ_SKRQ) >= 7 THEN substr(w.ZJ_SKRQ,1,4)||substr(w.ZJ_SKRQ,6,2) END)");
        // The standard is tested with IN rather than joined, so a household with several current
        // standards still has each line counted once in a total.
        return " FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = h.S_ID "
               "JOIN 楼表 b ON b.L_ID = s.L_ID " + joins + " WHERE b.管理处 = 'A01' AND w.ZJ_LX = '01' "
               "AND w.FWXZ_DH IN ('1','2') AND w.ZH_ID IN (SELECT g.ZH_ID FROM WYDJ g WHERE g.DH = '01' "
               "AND g.分等标准 IS NOT NULL AND g.Histroy = 0) AND " + c;
    }
    QString total(const QString& rule)
    {
        // Each amount is scaled to whole ten-thousandths, the unit of Money::fromRaw, before
        // summing, which keeps the sum an integer. No matching line gives NULL, read here as zero.
        const QVariant v = db().scalar("SELECT SUM(CAST(ROUND(w.ZJ_JE*10000) AS BIGINT))" + where(rule));
        return (v.isNull() ? Money() : Money::fromRaw(v.toLongLong())).toString();
    }
    QString grade(const QString& code, const QString& rule)
    {
        // The ratio is a percentage and the result is in ten-thousandths, so the factor is 10000 /
        // 100 = 100: 100.10 at 60 gives 6006, times 100 is 600600, which is 60.06. The standards
        // are joined here, so a household with two current standards would count twice; use it
        // where each household has one.
        const QVariant v = db().scalar(
            "SELECT CAST(ROUND(SUM(w.ZJ_JE * p.比例) * 100) AS BIGINT)" +
                where(rule, "JOIN WYDJ d ON d.ZH_ID = w.ZH_ID AND d.DH = '01' AND d.Histroy = 0 "
                            "JOIN 分等收费标准明细 p ON p.分等代号 = d.分等标准 AND p.执行年月 <= CAST(w.ZJ_CNY AS INTEGER) "
                            "AND (p.取消年月 IS NULL OR CAST(w.ZJ_CNY AS INTEGER) < p.取消年月)") +
                " AND p.项目编号 = ?",
            {code});
        return (v.isNull() ? Money() : Money::fromRaw(v.toLongLong())).toString();
    }
};

TEST_F(GradedSums, TotalAndGradeRowsEqualHandWrittenSums)
{
    // Both households get the same lines, so the totals are twice the amounts below. Column [2] is
    // 2 × (100.10 + 55.55) = 311.30, and [7], its paid part, is 2 × 55.55 = 111.10.
    for (qint64 h : {h101, h102}) {
        line({h, "202406", "100.10"});
        line({h, "202406", "55.55", "2024-06-03"});
        line({h, "202405", "20.01", "2024-05-20"});
        line({h, "202312", "70.03"});
        line({h, "202312", "33.33", "2024-06-09"});
        line({h, "202212", "12"});
        line({h, "202406", "99", {}, {}, {}, {}, {}, "01", "3"});   // nature not chosen
    }
    line({h201, "202406", "77"});   // no standard
    const GradedResult r = RunGraded(db(), graded());
    // The total row is not among rows; in figures it follows the grade rows and so has index 2.
    ASSERT_EQ(r.rows.size(), 2u);
    ASSERT_TRUE(r.accumulated);
    // Each pair holds a report column and its condition written out for June 2024, independently
    // of the classifiers.
    const std::vector<std::pair<int, QString>> rules{
        {2, "w.ZJ_CNY = '202406'"},
        {4, "w.ZJ_CNY BETWEEN '202401' AND '202406'"},
        {5, "w.ZJ_CNY < '202401'"},
        {7, "w.ZJ_CNY = '202406' AND SK = '202406'"},
        {9, "w.ZJ_CNY < '202401' AND SK = '202406'"},
        {14, "w.ZJ_CNY BETWEEN '202401' AND '202406' AND SK <= '202406'"},
        {15, "w.ZJ_CNY < '202401' AND SK BETWEEN '202401' AND '202406'"},
        {24, "SK BETWEEN '202401' AND '202406'"},
    };
    for (const auto& [column, rule] : rules) {
        EXPECT_EQ(GradedCell(r, 2, column), total(rule)) << column;
        EXPECT_EQ(GradedCell(r, 0, column), grade("P1", rule)) << column;
        // P2 is the last grade row and is shown as total minus P1. It still equals its own sum
        // because 60 and 40 make 100 and the roundings here agree: 230.72 in [5] splits into
        // 138.43 and 92.29.
        EXPECT_EQ(GradedCell(r, 1, column), grade("P2", rule)) << column;
    }
    // The lines hold no refund, back-dating or charge for a later month, and nothing may leak into
    // these columns.
    for (int column : {3, 8, 10, 12, 13, 16, 25}) EXPECT_EQ(GradedCell(r, 2, column), "0.00") << column;
    // Column [6] is the sum of [4] and [5]: 351.32 + 230.72 = 582.04.
    EXPECT_EQ(GradedCell(r, 2, 6), (Money::parse(GradedCell(r, 2, 4)).value() + Money::parse(GradedCell(r, 2, 5)).value()).toString());
    EXPECT_EQ(GradedCell(r, 2, 17), "35.69%");   // 111.10 / 311.30
}

TEST_F(GradedSums, WindowsRateChangesAndSquaring)
{
    // h201: P1 at 50 % until April, 70 % from April; P3 from June (start month applies); P2 ended
    // in June (end month does not apply). Ratios over 1 from May on.
    part("G3", "P1", "保洁", "50", 202401, 202404);
    part("G3", "P1", "保洁", "70", 202404);
    part("G3", "P3", "绿化", "30", 202406);
    part("G3", "P2", "保安", "40", 202401, 202406);
    standard(h201, "G3");
    // With the other holders gone, just the three items of G3 form rows; G1's parts stay in the
    // table but nobody holds them.
    exec("DELETE FROM WYDJ WHERE ZH_ID <> ?", {h201});
    line({h201, "202403", "10"});
    // This line is spread at 70 % and 40 %, so 20 gives 14 + 8 = 22, two too many, while the March
    // line of 10 gives 5 + 4 = 9, one too few. That is why the parts add up to 61 against a total
    // of 60.
    line({h201, "202404", "20"});
    line({h201, "202406", "30", "2024-06-05"});
    const GradedResult r = RunGraded(db(), graded());
    ASSERT_EQ(r.rows.size(), 3u);   // P1, P2, P3
    // [4]: P1 10×0.5 + (20+30)×0.7 = 40; P2 (10+20)×0.4 = 12; P3 30×0.3 = 9; total 60.
    EXPECT_EQ(GradedCell(r, 3, 4), "60.00");
    EXPECT_EQ(GradedCell(r, 0, 4), "40.00");
    EXPECT_EQ(GradedCell(r, 1, 4), "12.00");
    // The last grade row takes total − others: 60 − 52 = 8, not its own 9.
    EXPECT_EQ(GradedCell(r, 2, 4), "8.00");
    // [2] of June: P1 21, P2 none (ends in June), P3 9; total 30.
    EXPECT_EQ(GradedCell(r, 0, 2), "21.00");
    EXPECT_EQ(GradedCell(r, 1, 2), "0.00");
    EXPECT_EQ(GradedCell(r, 2, 2), "9.00");
    // The rates of the last grade row come from its sums before the squaring.
    EXPECT_EQ(GradedCell(r, 2, 18), "100.00%");
    EXPECT_EQ(GradedCell(r, 2, 17), "100.00%");
}

TEST_F(GradedSums, NegativeLastRowSingleRowUnreachedRowAndOneRoundingPerRatio)
{
    // Ratios over 1 push the last grade row below zero.
    part("G4", "P1", "保洁", "120", 202401);
    part("G4", "P2", "保安", "30", 202401);
    standard(h201, "G4");
    exec("DELETE FROM WYDJ WHERE ZH_ID <> ?", {h201});
    line({h201, "202406", "100"});
    GradedResult r = RunGraded(db(), graded());
    EXPECT_EQ(GradedCell(r, 0, 2), "120.00");
    // P2's own share would be 30; squared it is 100 − 120. The sign is kept, so the rows still add
    // up to the total.
    EXPECT_EQ(GradedCell(r, 1, 2), "-20.00");
    EXPECT_EQ(GradedCell(r, 2, 2), "100.00");

    // One grade row equals the total in every squared column.
    exec("DELETE FROM 分等收费标准明细 WHERE 分等代号 = 'G4'");
    // At 33.33 % the row's own share of 100 would be 33.33, but as the only grade row it is also
    // the last one and takes the whole total.
    part("G4", "P1", "保洁", "33.33", 202401);
    line({h201, "202405", "3", "2024-06-01"});
    r = RunGraded(db(), graded());
    ASSERT_EQ(r.rows.size(), 1u);
    // Columns 17 to 20 are left out because rates are not squared; they come from the row's own
    // sums.
    for (int c = 2; c < 28; ++c)
        if (c < 17 || c > 20) { EXPECT_EQ(GradedCell(r, 0, c), GradedCell(r, 1, c)) << c; }

    // A grade row no line reaches: empty money cells, "—" rates, "0.00" shortfalls.
    part("G9", "P0", "空项", "10", 202401);
    // History 1 marks a standard that is no longer current, yet its item still forms a row. P0
    // sorts before P1, so P1 moves to index 1 and remains the squared last row.
    standard(h101, "G9", "2024-01-01", 1);
    r = RunGraded(db(), graded());
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(GradedCell(r, 0, 2), "");
    EXPECT_EQ(GradedCell(r, 0, 17), "—");
    EXPECT_EQ(GradedCell(r, 0, 21), "0.00");
    EXPECT_EQ(GradedCell(r, 0, 20), "—");
    // P0 contributes nothing to the others' sum, so P1 still takes the full 100.
    EXPECT_EQ(GradedCell(r, 1, 2), "100.00");

    // Three lines of 0.0001 at 50 %: one rounding of the ratio's sum.
    GradeParts parts;
    // One span: household 7 with parts 0 to 0. The key set on the line profile below is the same
    // number as text, which is how a line finds its span.
    parts.spans = {{7, 0, 0}};
    GradePart half;
    half.itemCode = "P1";
    half.ratio = Decimal::fromScaled(5, 1);
    half.startMonth = 202401;
    // The first grid row below the header, which is rows()[0] of the accumulation.
    half.gridRow = 3;
    parts.parts = {half};
    // The 1 is the number of grade rows; the total row comes right after them, at index 1.
    GradedAccumulation acc(parts, 1, "202406");
    LineProfile p;
    p.key = "7";
    p.chargeMonth = 202406;
    p.amount = Money::fromRaw(1);
    for (int i = 0; i < 3; ++i) acc.add(p);
    // Three times 0.00005 is 0.00015, rounded once to 0.0002. Rounding line by line would give
    // 0.0003. The cells are indexed by report column directly, without the offset of 2 that
    // figures has, and they are not yet squared, or this single row would equal the total.
    EXPECT_EQ(acc.rows()[0].cells[2], Money::fromRaw(2));
    EXPECT_EQ(acc.rows()[1].cells[2], Money::fromRaw(3));
}

// The sums stay exact and [23] adds [21] and [22] as written: at 50 % the year's 100.01 gives
// [21] 50.005 written 50.01 and the old 0.01 gives [22] 0.005 written 0.01, so [23] is 50.02 (the
// exact 50.01 would show 50.01). The last grade row is then squared column by column.
TEST_F(GradedSums, ShortfallTotalAddsTheWrittenShortfalls)
{
    part("G5", "P1", "保洁", "50", 202001);
    part("G5", "P2", "保安", "50", 202001);
    standard(h201, "G5");
    exec("DELETE FROM WYDJ WHERE ZH_ID <> ?", {h201});
    line({h201, "202406", "100.01"});
    // A charge from before the report year, so it lands in [5] and its shortfall in [22], apart
    // from the year's 100.01.
    line({h201, "202212", "0.01"});
    const GradedResult r = RunGraded(db(), graded());
    ASSERT_EQ(r.rows.size(), 2u);
    // One inner list per report row, holding columns 21, 22 and 23 in that order.
    const std::vector<std::vector<QString>> expected{
        {"50.01", "0.01", "50.02"},    // P1
        {"50.00", "0.00", "50.00"},    // P2, squared: 50.01 - 0.01, 0.01 - 0.01, 50.02 - 0.02
        {"100.01", "0.01", "100.02"},  // the item
    };
    for (int row = 0; row < 3; ++row)
        for (int c = 21; c <= 23; ++c) EXPECT_EQ(GradedCell(r, row, c), expected[size_t(row)][size_t(c - 21)]) << row << " [" << c << "]";
    // Nothing is paid, so the amounts due equal the shortfalls, and 50.005 is rounded up here as
    // well.
    EXPECT_EQ(GradedCell(r, 0, 4), "50.01");
    EXPECT_EQ(GradedCell(r, 0, 5), "0.01");
}

TEST_F(GradedSums, TwoCurrentStandardsCountOnceAndQuotedCodesSelectTheirRows)
{
    standard(h101, "G1");   // a second current graded row of the item
    line({h101, "202406", "100"});
    GradedResult r = RunGraded(db(), graded());
    // Joining the lines to both standards would give 200.00 here and 120.00 for P1.
    EXPECT_EQ(GradedCell(r, 2, 2), "100.00");
    EXPECT_EQ(GradedCell(r, 0, 2), "60.00");

    // B'02, its household and an item code holding a quote.
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('0''4', '引号费', '日常收费')");
    // The code is passed as a bound value, so it carries a single quote, whereas the literal in
    // the INSERT above has to double it.
    standard(h901, "G1", "2024-01-01", 0, "0'4");
    line({h901, "202406", "50", {}, {}, {}, {}, {}, "0'4"});
    // Must stay out of the result: the item matches but the estate does not, so a run that dropped
    // the estate condition would show 1049.00.
    line({h101, "202406", "999", {}, {}, {}, {}, {}, "0'4"});   // A01's line of that item
    GradedSelection q = graded();
    q.estateCode = "B'02";
    q.itemCode = "0'4";
    r = RunGraded(db(), q);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(GradedCell(r, 2, 2), "50.00");
    EXPECT_EQ(GradedCell(r, 0, 2), "30.00");
}

TEST_F(GradedSums, WithoutNaturesOrGradesNothingIsWalked)
{
    line({h101, "202406", "100"});
    GradedSelection s = graded();
    s.natureCodes.clear();
    // The grade rows are still listed, and accumulated tells the caller that they carry no
    // figures. This differs from an item without grades, which gives no rows at all.
    GradedResult r = RunGraded(db(), s);
    EXPECT_EQ(r.rows.size(), 2u);
    EXPECT_FALSE(r.accumulated);
    // Position 0 of rowTexts is the label; the 26 texts after it are columns [2] to [27], blank
    // rather than 0.00.
    EXPECT_EQ(r.rowTexts(2, "01 物业费").mid(1, 26), QStringList(26, QString()));
    s = graded();
    s.itemCode = "02";
    r = RunGraded(db(), s);
    EXPECT_TRUE(r.rows.empty());
}

// The run reads a date's month itself: other stored forms (one the engine reads for it) must give
// the month the statements' own SK gives.
TEST_F(GradedSums, DatesStoredInOtherFormsCountAsTheStatementsRead)
{
    line({h101, "202406", "10", "2024/06/03"});
    line({h101, "202406", "20", "2024-06-03 09:30:00"});
    line({h101, "202406", "40", "2024年06月03日"});
    // Seven characters are the shortest form that still holds a month. Paid in May, this line is
    // absent from [7] but counts in [14].
    line({h101, "202405", "80", "2024-05"});
    line({h101, "202406", "160", "2024-6"});   // too short to hold a month: unpaid
    line({h102, "202312", "320", "2024年01月09日"});
    const GradedResult r = RunGraded(db(), graded());
    ASSERT_EQ(r.rows.size(), 2u);
    // 10 + 20 + 40. The 160 would join them if its six-character date were read as June.
    EXPECT_EQ(GradedCell(r, 2, 7), "70.00");
    const std::vector<std::pair<int, QString>> rules{
        {7, "w.ZJ_CNY = '202406' AND SK = '202406'"},
        {14, "w.ZJ_CNY BETWEEN '202401' AND '202406' AND SK <= '202406'"},
        {15, "w.ZJ_CNY < '202401' AND SK BETWEEN '202401' AND '202406'"},
        {24, "SK BETWEEN '202401' AND '202406'"},
    };
    // The expected months come from the database's own substr, so a difference between it and the
    // run's reading of a date shows up here.
    for (const auto& [column, rule] : rules) {
        EXPECT_EQ(GradedCell(r, 2, column), total(rule)) << column;
        EXPECT_EQ(GradedCell(r, 0, column), grade("P1", rule)) << column;
        EXPECT_EQ(GradedCell(r, 1, column), grade("P2", rule)) << column;
    }
}

TEST_F(GradedSums, AMalformedChargeMonthStopsTheRunNamingTheLeastOfItsHousehold)
{
    line({h101, "202406", "10"});
    line({h101, "abc", "1"});
    // The line with abc is inserted earlier, yet the error has to name this one: as text 20246
    // sorts before abc, and of the two lines with 20246 this is the first.
    const qint64 least = line({h101, "20246", "1"});
    line({h101, "20246", "1"});
    try {
        RunGraded(db(), graded());
        FAIL() << "a malformed month must stop the run";
    } catch (const reports::comprehensive::ComprehensiveDataError& e) {
        const QString what = QString::fromStdString(e.what());
        EXPECT_TRUE(what.contains(QString::number(least)) && what.contains("“20246”")) << e.what();
    }
}

TEST_F(GradedSums, TwoConnectionsRunningAtOnceGetEqualResults)
{
    // Months 3, 6, 9 and 12 are unpaid and the others are paid in June. The paid ones after June
    // are prepayments, so the comparison covers more than the amounts due.
    for (int m = 1; m <= 12; ++m)
        for (qint64 h : {h101, h102}) line({h, QString("2024%1").arg(m, 2, 10, QChar('0')), "10.10", m % 3 ? QVariant("2024-06-01") : QVariant()});
    // Sized before the threads start. Each thread writes its own element, so no lock is needed and
    // the vector never reallocates under them.
    std::vector<GradedResult> results(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            // Each thread opens and closes its own connection, so the two runs share no connection
            // state.
            std::unique_ptr<Db> own = Db::open(connectionString());
            results[size_t(i)] = RunGraded(*own, graded());
            own->close();
        });
    // The results may be read only after both joins.
    for (auto& t : threads) t.join();
    EXPECT_EQ(results[0].figures, results[1].figures);
    // A run on the fixture's connection is the reference, because two parallel runs could agree on
    // the same wrong figures.
    EXPECT_EQ(results[0].figures, RunGraded(db(), graded()).figures);
}
