// The collection summary's statements and matrix: payments, refunds and opening-balance receipts
// split at the start year, compared with an independent grouping; and the grid block built from
// the matrix with its subtotals and totals.
#include "SummaryFixture.h"

#include "platform/FlexGrid.h"
#include "reports/summaries/CollectionSummaryGrid.h"

#include <QRegularExpression>
#include <map>

using namespace reports;

namespace {

// Computes the same figures twice, once through the reports code and the matrix and once by one
// SQL grouping, in maps of the same shape so they can be compared directly.
class SummaryStatisticTest : public SummaryFixture {
protected:
    // Amounts are held as two-decimal text, so the comparison covers the rounding that a reader
    // sees and not just the stored value.
    struct Sums {
        qint64 documents = 0;
        QString oldAmount = "0.00", newAmount = "0.00";
        bool operator==(const Sums&) const = default;
    };
    // "item|nature" → sums of the matrix after the office's rows.
    std::map<QString, Sums> summarise(const QString& office, const CollectionSummarySelection& s)
    {
        CollectionSummaryMatrix m = matrixOf3x2();
        // The result of add() is ignored: rows whose item or nature is not in the matrix are
        // dropped.
        for (const auto& row : CollectionSummaryRows(db(), office, s)) m.add(row);
        std::map<QString, Sums> out;
        for (int k = 0; k < m.size(); ++k) {
            const auto c = m.cell(k);
            // Combinations without documents are skipped because GROUP BY yields no empty groups.
            // The test is on the count, not the money, so a payment cancelled out by its refund
            // stays in the map.
            if (c.documents > 0)
                out[m.combination(k).itemCode + "|" + m.combination(k).natureCode] = {
                    c.documents, c.oldAmount.toString(), c.newAmount.toString()};
        }
        return out;
    }
    // The same figures by one hand-written grouping over every table, for the whole range and
    // every method and collector.
    std::map<QString, Sums> byHand(const QString& office, const QString& from, const QString& to, const QString& year)
    {
        // Payments count positive, refunds negative, and both split by the year of ZJ_CNY;
        // opening-balance receipts go wholly to the old side. Each source row counts one document.
        // Dates are cut to ten characters before BETWEEN, so a payment at 23:59 on the last day is
        // inside. Amounts are summed as whole ten-thousandths, which keeps binary fractions out of
        // the sums.
        const QString sql =
            "SELECT LX, XZ, SUM(N) AS N, SUM(CAST(ROUND(OLD * 10000) AS BIGINT)) AS OLD,"
            " SUM(CAST(ROUND(NEW * 10000) AS BIGINT)) AS NEW FROM ("
            " SELECT w.ZJ_LX AS LX, w.FWXZ_DH AS XZ, 1 AS N,"
            "  CASE WHEN substr(w.ZJ_CNY,1,4) < :y THEN w.ZJ_JE ELSE 0 END AS OLD,"
            "  CASE WHEN substr(w.ZJ_CNY,1,4) < :y THEN 0 ELSE w.ZJ_JE END AS NEW"
            " FROM WYZJ w, 业主表 o, 室表 r, 楼表 b WHERE w.ZH_ID = o.ZH_ID AND o.S_ID = r.S_ID AND r.L_ID = b.L_ID"
            " AND b.管理处 = :o AND substr(w.ZJ_SKRQ,1,10) BETWEEN :f AND :t"
            " UNION ALL"
            " SELECT w.ZJ_LX, w.FWXZ_DH, 1,"
            "  CASE WHEN substr(w.ZJ_CNY,1,4) < :y THEN -w.ZJ_JE ELSE 0 END,"
            "  CASE WHEN substr(w.ZJ_CNY,1,4) < :y THEN 0 ELSE -w.ZJ_JE END"
            " FROM WYZJ w, 业主表 o, 室表 r, 楼表 b WHERE w.ZH_ID = o.ZH_ID AND o.S_ID = r.S_ID AND r.L_ID = b.L_ID"
            " AND b.管理处 = :o AND substr(w.ZJ_TKRQ,1,10) BETWEEN :f AND :t"
            " UNION ALL"
            " SELECT q.QC_LX, q.FWXZ_DH, 1, z.SZ_Je, 0"
            " FROM WYZQ q, WYSZ z, 业主表 o, 室表 r, 楼表 b WHERE q.QC_ID = z.QC_ID AND q.ZH_ID = o.ZH_ID"
            " AND o.S_ID = r.S_ID AND r.L_ID = b.L_ID AND b.管理处 = :o AND substr(z.SZ_szrq,1,10) BETWEEN :f AND :t"
            ") x GROUP BY LX, XZ";
        QString bound = sql;
        QVariantList params;
        // Positional parameters in order of appearance.
        static const QRegularExpression named(":[yoft]");
        // Every occurrence needs its own value because the driver gets plain question marks: the
        // three parts use 5, 5 and 3 names, making 13 parameters. The loop walks the untouched sql
        // while the replacement is made in the copy.
        for (auto it = named.globalMatch(sql); it.hasNext();) {
            const QString n = it.next().captured();
            params << (n == ":y" ? year : n == ":o" ? office : n == ":f" ? from : to);
        }
        bound.replace(named, "?");
        std::map<QString, Sums> out;
        for (const Row& r : db().query(bound, params)) {
            // The query returns raw ten-thousandths, so 1070050 becomes 107.005 and is rounded to
            // 107.01 only as text.
            const Money oldAmount = Money::fromRaw(r.value("OLD").toLongLong());
            const Money newAmount = Money::fromRaw(r.value("NEW").toLongLong());
            out[r.text("LX") + "|" + r.text("XZ")] = {r.toLongLong("N"), oldAmount.toString(), newAmount.toString()};
        }
        return out;
    }
    // Rows on both sides of each limit for office 10 in October 2023, with one row for office 9.
    void company()
    {
        // The half cent shows where rounding happens: it must survive until after the summing.
        receivable({.month = "202310", .amount = "100.005"});
        receivable({.month = "202212", .amount = "80", .method = "微信", .collector = "李四"});
        // No payment date, so the refund is the sole event of this receivable.
        receivable({.item = "02", .nature = "2", .month = "202309", .amount = "30", .paid = {},
                    .refunded = "2023-10-07"});
        // Both payment and refund fall in the range, so this one receivable yields two documents
        // whose money cancels out.
        receivable({.item = "02", .month = "202310", .amount = "45.5", .paid = "2023-10-03 08:00:00",
                    .refunded = "2023-10-30"});
        receivable({.month = "202311", .amount = "7", .paid = "2023-10-31 23:59:00"});
        // One second past the end day. The amount of 999 would stand out in the sums if the upper
        // limit slipped.
        receivable({.month = "202310", .amount = "999", .paid = "2023-11-01 00:00:00"});
        receivable({.zh = household9, .month = "202310", .amount = "55"});
        opening(household, "03", "1", "12.34", "2023-10-15");
        // The day before the range starts, so this second opening receipt must not be counted.
        opening(household, "03", "1", "1", "2023-09-30");
    }
};

TEST_F(SummaryStatisticTest, MatrixEqualsAnIndependentGroupingOfPaymentsRefundsAndOpeningBalances)
{
    company();
    const auto got = summarise("10", october());
    EXPECT_EQ(got, byHand("10", "2023-10-01", "2023-10-31", "2023"));
    // Literal figures as well, so that a mistake made alike in both computations is still noticed.
    const std::map<QString, Sums> expected = {
        // 100.005 of 2023 and 7 paid at 23:59 on the end day; 80 of 2022 is earlier.
        {"01|1", {3, "80.00", "107.01"}},
        // paid and refunded in the range: two documents, no money.
        {"02|1", {2, "0.00", "0.00"}},
        // a refund alone: a positive count, negative money.
        {"02|2", {1, "0.00", "-30.00"}},
        {"03|1", {1, "12.34", "0.00"}},
    };
    EXPECT_EQ(got, expected);
    // Office 9 has just its own 55, which shows that the rows are separated by office.
    EXPECT_EQ(summarise("9", october()), (std::map<QString, Sums>{{"01|1", {1, "0.00", "55.00"}}}));
}

TEST_F(SummaryStatisticTest, SelectionNarrowsReceivablesButNeverOpeningBalances)
{
    company();
    auto s = october();
    // Method and collector together drop the 80 received by 微信 and 李四, while the opening receipt
    // stays.
    s.methods = {"现金"};
    s.collector = "张三";
    const auto got = summarise("10", s);
    EXPECT_EQ(got.at("01|1"), (Sums{2, "0.00", "107.01"}));   // 80 by 微信 and 李四 left out
    EXPECT_EQ(got.at("03|1"), (Sums{1, "12.34", "0.00"}));    // whatever method and collector

    // Item and nature are different from method and collector: choosing item 02 and nature 2 also
    // removes the opening receipt under 03|1, and only the refund of 30 remains.
    s = october();
    s.natureCodes = {"2"};
    s.itemCodes = {"02"};
    EXPECT_EQ(summarise("10", s), (std::map<QString, Sums>{{"02|2", {1, "0.00", "-30.00"}}}));

    s = october();
    // A reversed range is not put in order; it simply matches nothing, opening receipts included.
    std::swap(s.from, s.to);   // an end before the start
    EXPECT_TRUE(summarise("10", s).empty());
}

// The month a charge belongs to decides the side, not its payment date. With start year 2022, the
// 1 for 202112 is old even though it was paid in 2022, and 2 + 4 for 202201 and 202301 are new.
TEST_F(SummaryStatisticTest, TheStartYearSplitsReceivablesIntoOldAndNew)
{
    receivable({.month = "202112", .amount = "1", .paid = "2022-12-05"});
    receivable({.month = "202201", .amount = "2", .paid = "2023-01-05"});
    receivable({.month = "202301", .amount = "4", .paid = "2023-01-06"});
    auto s = october();
    s.from = {2022, 12, 1};
    s.to = {2023, 1, 31};
    // The start year is a field of its own and does not follow from the date, so it has to be set
    // along with it.
    s.startYear = "2022";
    EXPECT_EQ(summarise("10", s), (std::map<QString, Sums>{{"01|1", {3, "1.00", "6.00"}}}));
}

TEST_F(SummaryStatisticTest, RowsMatchByTrimmedItemCodeAndExactNatureOrAreDropped)
{
    // Two items whose codes are equal once trimmed. The nature code is the part of the text before
    // the blank, here 1.
    CollectionSummaryMatrix m({{"01", "物业费"}, {" 01 ", "同码"}}, {"1 住宅"});
    EXPECT_TRUE(m.add({SummarySource::NewPaid, "01 ", "1", 1, Money::fromInteger(5)}));
    // A trailing blank is forgiven in the item code but not in the nature code. add() reports a
    // dropped row by returning false.
    EXPECT_FALSE(m.add({SummarySource::NewPaid, "01", "1 ", 1, Money::fromInteger(5)}));
    EXPECT_FALSE(m.add({SummarySource::OpeningReceipt, "09", "1", 1, Money::fromInteger(5)}));
    EXPECT_EQ(m.cell(0).documents, 1);
    EXPECT_EQ(m.cell(0).newAmount, Money::fromInteger(5));
    EXPECT_EQ(m.cell(1).documents, 0);   // the first combination of the codes takes the row

    // Combination k is item k / natures, nature k % natures.
    std::vector<std::pair<QString, QString>> items;
    for (int i = 1; i <= 10; ++i) items.emplace_back(QString::number(i), "项" + QString::number(i));
    CollectionSummaryMatrix big(items, {"1 住宅", "2 商铺", "3 车位"});
    ASSERT_EQ(big.size(), 30);
    // With three natures, 4 / 3 = 1 picks the second item and 4 % 3 = 1 the second nature.
    EXPECT_EQ(big.combination(4).itemCode, "2");
    EXPECT_EQ(big.combination(4).natureCode, "2");
    EXPECT_EQ(big.combination(4).natureText, "2 商铺");
    // No items means no combinations, whatever the natures.
    EXPECT_EQ(CollectionSummaryMatrix({}, {"1 住宅"}).size(), 0);
}

TEST_F(SummaryStatisticTest, OfficeBlockHasSubtotalsPerItemNameAndTotalsFromTheShownTexts)
{
    FlexGrid grid;
    grid.setCols(8);
    // Row 0 is the heading; the office block is appended below it.
    grid.setRows(1);
    CollectionSummaryMatrix m = matrixOf3x2();
    // The amounts sit below the cent on purpose: 10.005 is shown as 10.01 and 0.004 as 0.00,
    // though the latter still adds a document.
    m.add({SummarySource::NewPaid, "01", "1", 2, Money::parse(u"10.005").value()});
    m.add({SummarySource::OldPaid, "01", "1", 1, Money::parse(u"0.004").value()});
    // Refunds are handed over as positive amounts and the matrix turns them negative, hence -3.00
    // below.
    m.add({SummarySource::OldRefunded, "01", "2", 1, Money::fromInteger(3)});
    m.add({SummarySource::OpeningReceipt, "03", "2", 1, Money::fromInteger(4)});
    SummaryGroup group;
    const TextMeasure measure = [](const QString& t) { return double(t.size() * 100); };
    const OfficeTotals totals = AppendOfficeBlock(grid, m, 1, "十号苑", group, measure);
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 8; ++c) cells << grid.textMatrix(r, c);
        rows << cells.join('|');
    }
    // Combinations without documents get no row, so the second item is absent altogether. The
    // subtotal adds the cents as shown: 10.01 - 3.00 = 7.01. The total line then adds the
    // subtotals, 4 + 1 documents and 7.01 + 4.00 = 11.01.
    EXPECT_EQ(rows, QStringList({
                        "1|十号苑|物业费|1 住宅|3|0.00|10.01|10.01",
                        "1|十号苑|物业费|2 商铺|1|-3.00|0.00|-3.00",
                        "1|十号苑|小计||4|-3.00|10.01|7.01",
                        "1|十号苑|水费|2 商铺|1|4.00|0.00|4.00",
                        "1|十号苑|小计||1|4.00|0.00|4.00",
                        "1|十号苑|合计||5|1.00|10.01|11.01",
                    }));
    EXPECT_EQ(totals.documents, 5);
    // The running totals are kept as texts, and the office is added to them column by column: 2 +
    // 5 documents, and 1.00 + 11.01 = 12.01 in the last one.
    EXPECT_EQ(AddOfficeTotals({"2", "1.00", "0.00", "1.00"}, totals), QStringList({"7", "2.00", "10.01", "12.01"}));

    // An office with nothing still gets its zero subtotal and total.
    m.clear();
    AppendOfficeBlock(grid, m, 2, "九号苑", group, measure);
    // The block ends in a subtotal and then the total, so the last two rows are the ones to look
    // at.
    const int last = grid.rows() - 1;
    for (int r : {last - 1, last})
        EXPECT_EQ(QStringList({grid.textMatrix(r, 4), grid.textMatrix(r, 5), grid.textMatrix(r, 6), grid.textMatrix(r, 7)}),
                  QStringList({"0", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(grid.textMatrix(last, 2), "合计");
    EXPECT_EQ(grid.textMatrix(last, 0), "2");
}

} // namespace
