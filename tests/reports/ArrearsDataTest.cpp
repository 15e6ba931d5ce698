// Arrears and prepayments at a cut-off: month runs, counts and exact sums against a hand-written
// GROUP BY, the cut-off day whole, settled months, back-generated rows, the prepayment branches,
// and details that add up to their line.
#include "SummariesFixture.h"

#include "reports/frame/ReportGrid.h"
#include "reports/summaries/ArrearsData.h"

using namespace reports;

namespace {
// Checks the arrears and prepayment queries at a cut-off by inserting a few receivables and
// comparing result lines as text. The helpers turn lines into strings in two forms: one for
// reading, with name and month runs, and one keyed by household to match a GROUP BY written in the
// test. Selections come from two builders with common defaults, which the tests then alter. Line
// results go on to checkDetailsAddUp, which ties each line to the detail rows fetched with the
// same selection and the line's household and item.
QStringList described(const SummaryResult& r)
{
    QStringList out;
    for (const auto& l : r.lines)
        out << QString("%1 %2 %3 %4 %5").arg(l.name, l.itemCode, MonthRuns(l.months)).arg(l.count).arg(l.amount.format(2));
    return out;
}
} // namespace

// The two selection builders share the same default month, day, building and items, so a test
// states just what it changes.
class ArrearsDataTest : public SummariesFixture {
protected:
    // Leaves range mode, back-generation and natures at their defaults; tests set those on the
    // returned copy.
    ArrearsSelection arrears(const QString& month = "202406", const QDate& cutoff = QDate(2024, 6, 30))
    {
        ArrearsSelection s;
        s.officeCode = "01";
        s.statMonth = month;
        s.cutoff = cutoff;
        s.buildingIds = {building};
        s.itemCodes = {"01", "02"};
        return s;
    }
    PrepaymentSelection prepaid(const QString& month = "202406", const QDate& cutoff = QDate(2024, 6, 30))
    {
        PrepaymentSelection s;
        s.statMonth = month;
        s.cutoff = cutoff;
        s.buildingIds = {building};
        s.itemCodes = {"01", "02"};
        return s;
    }
    // "household item count sum" of a hand-written GROUP BY with the given conditions.
    QStringList groupBy(const QString& where, const QVariantList& params)
    {
        QStringList out;
        // The where text is pasted into the statement and its question marks take params in order.
        // Grouping by room as well lets the rows be sorted by room, which puts 101 (王芳) before 102
        // (李雷) as the report does.
        for (const Row& r : db().query("SELECT w.ZH_ID, w.ZJ_LX, COUNT(*), SUM(w.ZJ_JE) FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID "
                                      "JOIN 室表 s ON s.S_ID = o.S_ID WHERE " + where +
                                          " GROUP BY s.室, w.ZH_ID, w.ZJ_LX ORDER BY s.室, w.ZH_ID, w.ZJ_LX",
                                      params))
            out << QString("%1 %2 %3 %4").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), Money::fromVariant(r.value(3))->format(2));
        return out;
    }
    // Gives the same four fields in the same format as groupBy, so the two lists can be compared
    // directly, order included.
    static QStringList keyed(const SummaryResult& r)
    {
        QStringList out;
        for (const auto& l : r.lines) out << QString("%1 %2 %3 %4").arg(l.householdId).arg(l.itemCode).arg(l.count).arg(l.amount.format(2));
        return out;
    }
    // A detail row without an amount adds nothing to the sum but still counts as a row. This
    // mirrors SQL, where COUNT(*) takes the row and SUM skips the null.
    void checkDetailsAddUp(const std::vector<ArrearsDetailRow>& rows, const ArrearsLine& line)
    {
        Money sum;
        for (const auto& d : rows) sum += d.amount.value_or(Money());
        EXPECT_EQ(int(rows.size()), line.count) << line.name.toStdString();
        EXPECT_EQ(sum, line.amount) << line.name.toStdString();
    }
};

TEST_F(ArrearsDataTest, LinesAreRunsCountsAndExactSumsOfTheUnpaidRows)
{
    // Three adjoining months and one apart give two runs. The four amounts add to 133.3332, shown
    // as 133.33, while the unrounded figure goes on into the total.
    for (const char* m : {"202401", "202402", "202403", "202406"}) wyzj({household, "01", m, "33.3333"});
    const qint64 space = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号) VALUES ('01', 'A', '12')", {}, "登记ID");
    // Two rows share household, item and month: they make one line with count 2 and a single run.
    // Just the first has a parking space, and its label still becomes the line's remark.
    wyzj({.household = household, .item = "02", .month = "202405", .amount = "5", .rented = space});
    wyzj({.household = household, .item = "02", .month = "202405", .amount = "6"});
    // These rows sit on both sides of each limit. The cut-off day counts as paid up to its last
    // second, and a payment at midnight of the next day leaves the row owed.
    wyzj({.household = neighbour, .month = "202312", .paidAt = "2024-06-30 23:59:59"});   // paid on the cut-off day
    wyzj({.household = neighbour, .month = "202401", .paidAt = "2024-07-01 00:00:00"});   // paid the day after: owed
    wyzj({.household = neighbour, .month = "202402", .paidAt = "2024-03-01"});
    wyzj({.household = neighbour, .month = "202407"});                                  // after the month
    wyzj({.household = neighbour, .item = "03", .month = "202401"});                    // item not chosen
    const auto r = ArrearsRows(db(), arrears());
    EXPECT_EQ(described(r), QStringList({"王芳 01 202401-202403,202406-202406 4 133.33", "王芳 02 202405-202405 2 11.00",
                                         "李雷 01 202401-202401 1 10.00"}));
    EXPECT_EQ(r.lines[1].remark, "A-12") << "the first row's parking label";
    EXPECT_EQ(r.lines[0].remark, "");
    EXPECT_EQ(r.lines[0].area, "88.50");
    EXPECT_EQ(r.lines[0].address, "阳光路1号101室");
    // 133.3332 + 11 + 10, so the total is built from exact amounts and not from the two-digit
    // figures of the lines.
    EXPECT_EQ(r.total.format(4), "154.3332");
    // The cut-off is written as "not before the next day", which takes in every time of day on
    // 2024-06-30 without rounding the payment time.
    EXPECT_EQ(keyed(r), groupBy("s.L_ID = ? AND w.ZJ_LX IN ('01','02') AND w.ZJ_CNY <= '202406' AND "
                                "(w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '2024-07-01')",
                                {building}));

    for (const auto& line : r.lines) checkDetailsAddUp(ArrearsDetailRows(db(), arrears(), LineKey{line.householdId, line.itemCode}), line);
    // Without a line key the details cover the whole selection: 4 + 2 + 1 rows. Within 王芳 they run
    // by month across both items, so the two rows of 202405 stand at 3 and 4, ahead of 202406.
    const auto all = ArrearsDetailRows(db(), arrears(), std::nullopt);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].name, "王芳");
    EXPECT_EQ(all[4].month, "202405") << "by household, month, item name";
    auto onlyWater = arrears();
    onlyWater.itemCodes = {"02"};
    EXPECT_EQ(ArrearsDetailRows(db(), onlyWater, std::nullopt).size(), 2u) << "the total line follows the selection";
    // Moving the cut-off by one day makes the payment of 2024-07-01 fall inside it. The
    // neighbour's unpaid 202407 row stays out because the statistics month is still 202406.
    EXPECT_EQ(ArrearsDetailRows(db(), arrears("202406", QDate(2024, 7, 1)), LineKey{neighbour, "01"}).size(), 0u)
        << "a new cut-off after the run";
}

TEST_F(ArrearsDataTest, SettledMonthsBackGenerationNaturesAndModes)
{
    // A settled row is still owed when its month lies before the settlement month: 202402 against
    // March counts, 202403 does not.
    wyzj({.household = household, .month = "202402", .settled = "2024-03-15"});
    wyzj({.household = household, .month = "202403", .settled = "2024-03-15"});   // the settlement month: left out
    // One row is back-generated after the statistics month and one on its last day, which
    // separates them once excludeBackGenerated is set.
    wyzj({.household = neighbour, .month = "202405", .backGenerated = "2024-07-02"});
    wyzj({.household = neighbour, .month = "202404", .backGenerated = "2024-06-30", .nature = "2"});
    struct Case { const char* what; bool range; const char* from; const char* to; bool exclude; QStringList natures; QStringList lines; };
    // In the fourth case the 202404 row was back-generated in June, after the range ends in
    // 202405. It stays because the comparison is with 202406; against the range's end the result
    // would be empty. An empty nature list sets no filter.
    const Case cases[] = {
        {"up to the month", false, "", "", false, {}, {"王芳 01 202402-202402 1 10.00", "李雷 01 202404-202405 2 20.00"}},
        {"back-generated after the month left out", false, "", "", true, {}, {"王芳 01 202402-202402 1 10.00", "李雷 01 202404-202404 1 10.00"}},
        {"range", true, "202404", "202405", false, {}, {"李雷 01 202404-202405 2 20.00"}},
        {"range compares back-generation with the statistics month", true, "202404", "202405", true, {}, {"李雷 01 202404-202404 1 10.00"}},
        {"natures", false, "", "", false, {"2"}, {"李雷 01 202404-202404 1 10.00"}},
    };
    for (const Case& c : cases) {
        auto s = arrears();
        s.rangeMode = c.range;
        s.rangeFrom = c.from;
        s.rangeTo = c.to;
        s.excludeBackGenerated = c.exclude;
        s.natureCodes = c.natures;
        const auto r = ArrearsRows(db(), s);
        EXPECT_EQ(described(r), c.lines) << c.what;
        // The details must follow the same range, exclusion and natures as the line, so the case's
        // own selection is passed on.
        for (const auto& line : r.lines) checkDetailsAddUp(ArrearsDetailRows(db(), s, LineKey{line.householdId, line.itemCode}), line);
    }
    auto none = arrears();
    none.itemCodes = {"02"};
    EXPECT_TRUE(ArrearsRows(db(), none).lines.empty());
}

TEST_F(ArrearsDataTest, AnEmptyCutoffCountsEveryReceivablePaidOrNot)
{
    wyzj({.household = household, .month = "202601", .amount = "60", .paidAt = "2026-01-20"});
    wyzj({.household = household, .month = "202604", .amount = "60", .paidAt = "2026-04-20 10:30:00"});
    wyzj({.household = household, .month = "202605", .amount = "70"});
    wyzj({.household = household, .month = "202606", .amount = "80"});
    // A null date switches the payment test off. With a cut-off of 2026-06-30 the two paid rows
    // would drop out and 150.00 would remain; here all four add up to 270.00.
    const auto s = arrears("202606", QDate());
    const auto r = ArrearsRows(db(), s);
    EXPECT_EQ(described(r), QStringList({"王芳 01 202601-202601,202604-202606 4 270.00"}));
    EXPECT_EQ(r.total.format(2), "270.00");
    ASSERT_EQ(r.lines.size(), 1u);
    checkDetailsAddUp(ArrearsDetailRows(db(), s, LineKey{household, "01"}), r.lines[0]);
    EXPECT_EQ(ArrearsDetailRows(db(), s, std::nullopt).size(), 4u) << "the total line's detail too";
}

TEST_F(ArrearsDataTest, PrepaymentBranches)
{
    struct Case { const char* what; Wyzj row; bool counted; };
    const QString paid = "2024-06-30 23:59:59";
    // Each case holds a single row judged at 202406 and 2024-06-30. A takes months after the
    // statistics month paid by the cut-off; B takes settled and adjusted rows from their
    // settlement month on; C takes paid rows refunded after the cut-off, whatever their month. A
    // refund on the cut-off day itself already ends the prepayment.
    const Case cases[] = {
        {"A: later month paid by the cut-off", {.household = household, .month = "202407", .paidAt = paid}, true},
        {"A: paid the day after", {.household = household, .month = "202407", .paidAt = "2024-07-01"}, false},
        {"A: settled later", {.household = household, .month = "202407", .paidAt = paid, .settled = "2024-09-01"}, true},
        {"A: settled, refunded on the cut-off day",
         {.household = household, .month = "202407", .paidAt = paid, .settled = "2024-07-01", .refunded = "2024-06-30"}, false},
        {"A: settled, refunded the day after (C too)",
         {.household = household, .month = "202407", .paidAt = paid, .settled = "2024-07-01", .refunded = "2024-07-01"}, true},
        {"B: settled and adjusted, not refunded",
         {.household = household, .month = "202405", .paidAt = paid, .settled = "2024-05-01", .adjusted = "2024-05-02"}, true},
        {"B: not adjusted", {.household = household, .month = "202405", .paidAt = paid, .settled = "2024-05-01"}, false},
        {"B: before the settlement month",
         {.household = household, .month = "202404", .paidAt = paid, .settled = "2024-05-01", .adjusted = "2024-05-02"}, false},
        {"C alone: refunded after the cut-off", {.household = household, .month = "202401", .paidAt = paid, .refunded = "2024-07-01"}, true},
        {"C: refunded on the cut-off day", {.household = household, .month = "202401", .paidAt = paid, .refunded = "2024-06-30"}, false},
        {"unpaid", {.household = household, .month = "202408"}, false},
        {"a moved-out household", {.household = neighbour, .month = "202412", .paidAt = "2024-01-01"}, true},
    };
    // Just the last case uses this household, so the mark does not touch the others.
    exec("UPDATE 业主表 SET 说明 = '迁出' WHERE ZH_ID = ?", {neighbour});
    for (const Case& c : cases) {
        // One row at a time, so a line can come from no other case.
        exec("DELETE FROM WYZJ");
        wyzj(c.row);
        const auto r = PrepaymentRows(db(), prepaid());
        EXPECT_EQ(r.lines.size(), c.counted ? 1u : 0u) << c.what;
        // Also keeps r.lines[0] below from being read on an empty result.
        if (r.lines.empty()) continue;
        const auto detail = PrepaymentDetailRows(db(), prepaid(), LineKey{r.lines[0].householdId, r.lines[0].itemCode});
        checkDetailsAddUp(detail, r.lines[0]);
        EXPECT_EQ(detail[0].paidAt, c.row.paidAt.toString());
    }
}

TEST_F(ArrearsDataTest, PrepaymentLinesEqualAGroupByAndTheirDetails)
{
    // 202412 and 202501 are adjoining months, so a run must carry over the year's end. Four times
    // 12.345 is 49.38.
    for (const char* m : {"202407", "202408", "202412", "202501"}) wyzj({.household = household, .month = m, .amount = "12.345", .paidAt = "2024-06-01"});
    wyzj({.household = household, .item = "02", .month = "202409", .amount = "3", .paidAt = "2024-06-01", .nature = "2"});
    wyzj({.household = neighbour, .month = "202407", .amount = "8", .paidAt = "2024-06-02"});
    wyzj({.household = neighbour, .month = "202407", .paidAt = "2024-06-02", .nature = "2"});
    // The amount column is left out of the insert to store a null, which the wyzj helper would
    // fill with its default of 10.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_SKRQ) VALUES (?, '01', '202410', '2024-06-02')", {neighbour});
    const auto r = PrepaymentRows(db(), prepaid());
    // 李雷 shows two rows in 202407 and one in 202410: count 3, but 8 + 10 = 18.00, as the last has
    // no amount.
    EXPECT_EQ(described(r), QStringList({"王芳 01 202407-202408,202412-202501 4 49.38", "王芳 02 202409-202409 1 3.00",
                                         "李雷 01 202407-202407,202410-202410 3 18.00"}));
    EXPECT_EQ(keyed(r), groupBy("s.L_ID = ? AND w.ZJ_CNY > '202406' AND w.ZJ_SKRQ < '2024-07-01'", {building}));
    const auto detail = PrepaymentDetailRows(db(), prepaid(), {neighbour, "01"});
    ASSERT_EQ(detail.size(), 3u);
    EXPECT_FALSE(detail[2].amount.has_value()) << "an amount without value";
    auto natures = prepaid();
    natures.natureCodes = {"2"};
    // With nature 2 alone, 李雷 keeps just the row of 10.00; the 8.00 row and the one without an
    // amount were stored without that nature.
    EXPECT_EQ(described(PrepaymentRows(db(), natures)), QStringList({"王芳 02 202409-202409 1 3.00", "李雷 01 202407-202407 1 10.00"}));
    EXPECT_EQ(PrepaymentDetailRows(db(), natures, {neighbour, "01"}).size(), 1u);
}
