// The comprehensive report with VAT: its receipts net of tax with the tax in columns of their own,
// its rates and shortfalls, its opening-balance columns and its refusals.
#include "ComprehensiveFixture.h"

#include "platform/Messages.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/comprehensive/LineNet.h"
#include "reports/comprehensive/OpeningBalances.h"
#include "reports/frame/ReportGrid.h"

using namespace reports::comprehensive;

namespace {

// Runs the report with the VariantC columns and keeps only its rows. The cancel object is created
// here and nothing shown triggers it, so each call is meant to run to its end.
ComprehensiveRows RunVat(Db& db, const ComprehensiveSelection& s)
{
    QueryCancel cancel;
    return RunComprehensiveReport(db, s, VariantC(), nullptr, cancel).rows;
}

// Renders a row held by value, which the total row needs because it is not reached by an index as
// the listed rows are. Columns are numbered as in VariantC, so the result can be compared with
// `rows.text(r, column)`.
QString cell(const ComprehensiveRow& r, int column) { return ComprehensiveRows::text(r, VariantC(), column); }

} // namespace

// Each classifier must pick the line and then return the share the caller asks for: net as stored,
// gross as charged, tax as the difference, here 106.00 - 100.00 = 6.00.
TEST(ComprehensiveVat, AmountsOfTheLineByKind)
{
    LineProfile line;
    line.chargeMonth = 202406;
    line.paid = 202406;
    line.amount = Money::fromRaw(1060000);   // 106.00
    line.net = Money::fromRaw(1000000);      // 100.00
    const StatsMonth m("202406");
    struct Case {
        const char* classifier;
        Amount kind;
        const char* expected;
    };
    // The line is charged and paid in the report month itself, so the month, year-to-date and book
    // classifiers in this table must all count it once with a plus sign.
    const Case cases[]{
        {"收当月", Amount::Net, "100.00"},        {"当月税额", Amount::Tax, "6.00"},
        {"当年累计数", Amount::Net, "100.00"},    {"当年累计税额", Amount::Tax, "6.00"},
        {"账面累计实收", Amount::Net, "100.00"},  {"账面累计实收税额", Amount::Tax, "6.00"},
        {"当月应收", Amount::Gross, "106.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Classify(*FindClassifier(c.classifier), line, m, c.kind).toString(), c.expected) << c.classifier;
    // Refunded this year after a payment of an earlier year: the book receipts lose net and tax.
    line.chargeMonth = 202310;
    // The payment now lies before the report year and only the refund of 202403 inside it, so
    // nothing is added and the refund is taken off: 0 - 100.00 net and 0 - 6.00 tax.
    line.paid = 202310;
    line.refunded = 202403;
    EXPECT_EQ(Classify(*FindClassifier("账面累计实收"), line, m, Amount::Net).toString(), "-100.00");
    EXPECT_EQ(Classify(*FindClassifier("账面累计实收税额"), line, m, Amount::Tax).toString(), "-6.00");
    // The same refund counts with a plus sign here, because this classifier totals what was
    // refunded instead of netting it against receipts.
    EXPECT_EQ(Classify(*FindClassifier("旧欠退款累计"), line, m, Amount::Net).toString(), "100.00");
}

// A paid line without 收入 is split as a receipt line of that one receivable: the net unit price
// to six places, the tax from it to the cent, the net the rest.
TEST(ComprehensiveVat, NetOfALineWithoutIncomeFromItsRate)
{
    struct Case {
        const char* amount;
        const char* percent;
        const char* net;
    };
    // The order of rounding decides the cent. For 1 at 13 %, the unit price is 0.884956, its tax
    // 0.115044 rounds to 0.12, and the net is 1 - 0.12 = 0.88. For 10.55 at 1.5 %, the tax
    // 0.155911 becomes 0.16 and the net 10.39. A negative amount keeps its sign, and a rate of 0
    // leaves the whole amount as net.
    const Case cases[]{
        {"260.60", "6", "245.85"},   // 245.849057 a unit, 14.75 of tax
        {"53", "6", "50.00"},        {"55.55", "6", "52.41"},   {"1", "13", "0.88"},
        {"-106", "6", "-100.00"},    {"80", "0", "80.00"},      {"10.55", "1.5", "10.39"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetAtRate(*Money::parse(QString(c.amount)), *Money::parse(QString(c.percent))).toString(), c.net) << c.amount;
}

// Feeds cells directly, without a database, so that only the derived columns are under test. A
// rate without a base shows a dash, while a shortfall without one shows 0.00.
TEST(ComprehensiveVat, RatesAndShortfallsFromExactSums)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, qint64>> cells;   // column, ten-thousandths
        std::map<int, QString> expected;
    };
    // In the last case 30.00 is due for the year, and 10.00 net plus 0.60 tax is received: column
    // 20 is 10.60 / 30.00 = 35.33% and column 25 is 30.00 - 10.60 = 19.40. Against the 40.00 of
    // column 6, receipts including the 3.00 of column 17 give 13.60 / 40.00 = 34.00% in column 24
    // and leave 26.40 in column 27.
    const std::vector<Case> cases{
        {"nothing due in the month", {{7, 50000}}, {{19, "—"}, {20, "—"}, {25, "0.00"}, {27, "0.00"}}},
        {"month rate counts net, tax and prepayment",
         {{2, 1200000}, {7, 500000}, {11, 30000}, {13, 70000}}, {{19, "50.00%"}}},
        {"a negative base is rated", {{4, -200000}, {15, 100000}}, {{20, "-50.00%"}, {25, "-30.00"}}},
        {"opening balances only",
         {{5, 1000000}, {6, 1000000}, {9, 100000}, {12, 100000}, {17, 250000}, {28, 250000}},
         {{19, "—"}, {20, "—"}, {21, "25.00%"}, {22, "0.00%"}, {23, "25.00%"}, {24, "25.00%"}, {25, "0.00"}, {26, "75.00"},
          {27, "75.00"}}},
        {"year rates with tax",
         {{4, 300000}, {5, 100000}, {6, 400000}, {15, 100000}, {16, 6000}, {17, 30000}},
         {{20, "35.33%"}, {21, "30.00%"}, {22, "26.50%"}, {23, "7.50%"}, {24, "34.00%"}, {25, "19.40"}, {26, "7.00"},
          {27, "26.40"}}},
    };
    for (const Case& c : cases) {
        ComprehensiveRows rows(VariantC());
        const int r = rows.rowFor("k", "k");
        for (const auto& [column, raw] : c.cells) rows.add(r, column, Money::fromRaw(raw));
        // Derived cells are filled only by this call, so it has to follow the additions. The
        // second call below must change nothing: rates and shortfalls are computed afresh from
        // their source cells, not added to what is already there.
        rows.rateTouched();
        const QStringList once = rows.texts(r);
        rows.rateTouched();
        EXPECT_EQ(rows.texts(r), once) << c.what << ": twice the same";
        for (const auto& [column, text] : c.expected) EXPECT_EQ(rows.text(r, column), text) << c.what << " [" << column << "]";
    }
}

// Adds an independent SQL calculation to the fixture, so the report's figures are checked against
// sums that do not pass through its classifiers.
class ComprehensiveVatReport : public ComprehensiveFixture {
protected:
    // Hand-written sum of the chosen lines of A01: a condition times an amount expression, each
    // line's in cents as the report adds it (no line here is a half cent).
    Money handSum(const QString& rule, const QString& amount)
    {
        // Turns a date text into a yyyymm month, such as 2024-06-03 into 202406. A missing or too
        // short date gives NULL, and a comparison with it is not true, so an unpaid line falls to
        // the ELSE 0 of the condition.
        const QString sk = "(CASE WHEN length(w.ZJ_SKRQ) >= 7 THEN substr(w.ZJ_SKRQ,1,4)||substr(w.ZJ_SKRQ,6,2) END)";
        const QString tk = "(CASE WHEN length(w.ZJ_TKRQ) >= 7 THEN substr(w.ZJ_TKRQ,1,4)||substr(w.ZJ_TKRQ,6,2) END)";
        // A rule that starts with CASE is used as the factor itself and may be -1 for a refund.
        // Any other rule is a plain condition and is wrapped to give 1 or 0.
        QString c = rule.startsWith("CASE") ? rule : "CASE WHEN " + rule + " THEN 1 ELSE 0 END";
        // The replacement is textual, so a rule may contain the letters SK or TK only as these
        // placeholders; a column name such as ZJ_SKRQ written in a rule would be broken. The
        // amount expression is not replaced.
        c.replace("SK", sk).replace("TK", tk);
        // Each amount is rounded to whole cents and then multiplied by 100 to reach the
        // ten-thousandths that Money holds: 52.41 becomes 5241, then 524100.
        const QVariant v = db().scalar(
            "SELECT SUM(CAST(ROUND((" + amount + ")*100) AS BIGINT) * 100 * (" + c + ")) FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
            "JOIN 室表 s ON s.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 = 'A01' "
            "AND w.ZJ_LX IN ('01','02') AND w.FWXZ_DH IN ('1','2')");
        // SUM over no rows is NULL, which stands for a zero amount here.
        return v.isNull() ? Money() : Money::fromRaw(v.toLongLong());
    }
    // Gives three households the same set of lines, covering month, earlier months, a refund, a
    // prepayment, an old debt and a second item. Two amounts end in the household's number, so the
    // rooms differ: 21.1, 21.2 and 21.3 over a net of 20 give taxes of 1.10, 1.20 and 1.30.
    void linesWithTax()
    {
        // Needed by the 55.55 lines below, which have no net of their own. Without a rate for
        // their item they would count wholly as net.
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) VALUES ('A01', '01', 6)");
        const qint64 hs[] = {h101, h102, h201};
        for (int i = 0; i < 3; ++i) {
            const QVariant h = hs[i];
            const QString n = QString::number(i + 1);
            line({.household = h, .month = "202406", .amount = "106", .paid = "2024-06-03", .net = "100"});
            line({.household = h, .month = "202406", .amount = "55.55", .paid = "2024-06-03"});   // no net: by the rate
            line({.household = h, .month = "202403", .amount = "21." + n, .paid = "2024-04-01", .net = "20"});
            line({.household = h, .month = "202305", .amount = "13", .paid = "2023-05-02", .refunded = "2024-02-02", .net = "12"});
            line({.household = h, .month = "202408", .amount = "30", .paid = "2024-06-01", .net = "28.3019"});
            line({.household = h, .month = "202212", .amount = "70." + n, .paid = "2024-06-09", .net = "66"});
            line({.household = h, .month = "202406", .amount = "17", .item = "02", .nature = "2", .net = "16"});
        }
        // Must not reach any sum. Its large amounts would show at once if the estate filter let it
        // through.
        line({.household = h901, .month = "202406", .amount = "500", .paid = "2024-06-01", .net = "400"});   // another estate
    }
};

TEST_F(ComprehensiveVatReport, NetAndTaxColumnsMatchHandWrittenSums)
{
    linesWithTax();
    // A paid 55.55 without 收入 at 6 %: 52.405660 net a unit, 3.14 of tax, 52.41 net.
    const QString net = "CASE WHEN w.收入 IS NULL AND w.ZJ_JE = 55.55 THEN 52.41 ELSE COALESCE(w.收入, 0) END";
    // Tax is never read from a column; it is what remains of the gross amount after the net.
    const QString tax = "w.ZJ_JE - (" + net + ")", gross = "w.ZJ_JE";
    const QString paidThisYear = "SK BETWEEN '202401' AND '202406'";
    const QString refundedThisYear = "TK BETWEEN '202401' AND '202406'";
    // Payment and refund are judged separately, so a line both paid and refunded this year gives 1
    // - 1 = 0, and one paid in 2023 and refunded in 2024 gives -1. It starts with CASE, so handSum
    // takes it as a factor.
    const QString book = "CASE WHEN " + paidThisYear + " THEN 1 ELSE 0 END - CASE WHEN SK IS NOT NULL AND " +
                         refundedThisYear + " THEN 1 ELSE 0 END";
    // A line counts while its payment stands at the end of the report month: paid by then, and not
    // refunded or refunded only later.
    const QString yearToDate = "w.ZJ_CNY BETWEEN '202401' AND '202406' AND SK <= '202406' AND (TK IS NULL OR TK > '202406')";
    // Each entry is a column, the rule for its lines and the amount summed. For column 2, each
    // household has 106 + 55.55 + 17 = 178.55 due in the month, paid or not, so the estate shows
    // 535.65.
    const std::vector<std::tuple<int, QString, QString>> rules{
        {2, "w.ZJ_CNY = '202406'", gross},
        {7, "w.ZJ_CNY = '202406' AND SK = '202406'", net},
        {11, "w.ZJ_CNY = '202406' AND SK = '202406'", tax},
        {15, yearToDate, net},
        {16, yearToDate, tax},
        {18, "w.ZJ_CNY < '202401' AND SK < '202401' AND " + refundedThisYear, net},
        {28, book, net},
        {29, book, tax},
        {10, "w.ZJ_CNY > '202406' AND SK = '202406'", gross},
    };
    for (DailyGrouping g : {DailyGrouping::Estates, DailyGrouping::Buildings, DailyGrouping::Rooms}) {
        const ComprehensiveRows rows = RunVat(db(), selection(g));
        const ComprehensiveRow total = rows.total();
        // The estate's one row holds the hand-written sums; the total row adds every grouping's
        // rows as they show (28.3019 nets show 28.30 a room).
        for (const auto& [column, rule, amount] : rules) {
            // Adds the cells as displayed. Three nets of 28.3019 total 84.9057 exactly, but three
            // rooms showing 28.30 make 84.90, and the total row must agree with what the reader
            // can add up.
            Money shown;
            for (int r = 0; r < rows.count(); ++r) shown += reports::ShownAmount(cell(rows.row(r), column));
            EXPECT_EQ(cell(total, column), shown.toString()) << int(g) << " [" << column << "]";
            if (g == DailyGrouping::Estates) {
                EXPECT_EQ(cell(total, column), handSum(rule, amount).toString()) << " [" << column << "]";
            }
        }
        // Sum columns of the total row from its own cells.
        const auto value = [&](int c) { return Money::fromVariant(cell(total, c)).value_or(Money()); };
        // An empty cell is read as zero here, so the identities hold for columns that received
        // nothing.
        EXPECT_EQ(value(12), value(7) + value(8) + value(9) + value(10) + value(11)) << int(g);
        EXPECT_EQ(value(30), value(28) + value(29)) << int(g);
        // The month's shortfall is what is due less net receipts, their tax and column 13.
        EXPECT_EQ(value(33), value(2) - value(7) - value(11) - value(13)) << int(g);
        EXPECT_EQ(cell(total, 34), "");
    }
    // Three room rows against one hand-written sum each.
    const ComprehensiveRows rooms = RunVat(db(), selection(DailyGrouping::Rooms));
    // Stops the test if the count is off, since the checks below address rows by index.
    ASSERT_EQ(rooms.count(), 3);
    EXPECT_EQ(rooms.text(0, 7), "152.41");    // 100.00 + the 55.55 without 收入, net of its 6 %
    EXPECT_EQ(rooms.text(0, 11), "9.14");     // 6.00 + its 3.14
    EXPECT_EQ(rooms.text(2, 16), "10.44");    // 6.00 + 3.14 + 1.30
}

// Shows that a cell is rounded after every addition, not once at the end. The tax column tells the
// two apart: the exact 20.0001 would show 20.00, while stepwise rounding gives 20.01.
TEST_F(ComprehensiveVatReport, EachAdditionRoundsItsCellAndARowWithoutLinesStaysEmpty)
{
    for (int i = 0; i < 3; ++i) line({.household = h101, .month = "202406", .amount = "40", .paid = "2024-06-01", .net = "33.3333"});
    line({.household = h101, .month = "202406", .amount = "0.125", .paid = "2024-06-01", .net = "0.125"});
    line({.household = h101, .month = "202406", .amount = "0.125", .paid = "2024-06-01", .net = "0.125"});
    const ComprehensiveRows rows = RunVat(db(), selection(DailyGrouping::Rooms));
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.text(0, 7), "100.25");    // 33.33, 66.66, 99.99, then 100.115 → 100.12 and 100.245 → 100.25
    EXPECT_EQ(rows.text(0, 11), "20.01");    // 6.6667 three times: 6.67, 13.34, 20.01
    // The lines amount to 120.25 in all, yet the sum column adds the rounded cells, 100.25 +
    // 20.01, so the row stays consistent with itself.
    EXPECT_EQ(rows.text(0, 12), "120.26");   // from the cells
    EXPECT_EQ(rows.text(0, 31), "0.00");     // fed by a zero amount
    EXPECT_EQ(rows.text(1, 7), "");           // a listed room without lines
    EXPECT_EQ(rows.text(1, 19), "");
}

TEST_F(ComprehensiveVatReport, APaidLineWithoutIncomeIsSplitByItsItemsRateAtItsOffice)
{
    // 01 has a rate at A01, 02 none; B'02's 6 % for 02 is another office's.
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) VALUES ('A01', '01', 6), ('B''02', '02', 6)");
    line({.household = h101, .month = "202406", .amount = "55.55", .paid = "2024-06-03"});
    // A stored net of 0 on a paid line is treated like a missing one. The line is split by the
    // rate into 100.00 and 6.00, which with 52.41 and 3.14 from the line above gives 152.41 and
    // 9.14.
    line({.household = h101, .month = "202406", .amount = "106", .paid = "2024-06-03", .net = "0"});
    // No rate applies to this item at this office, so the full 80.00 is net and the tax cell shows
    // 0.00.
    line({.household = h102, .month = "202406", .amount = "80", .paid = "2024-06-03", .item = "02"});
    // A stored net wins over the rate: 6 % would give 50.00, but 51 is kept and the tax is 53 - 51
    // = 2.00.
    line({.household = h201, .month = "202406", .amount = "53", .paid = "2024-06-03", .net = "51"});
    line({.household = h201, .month = "202406", .amount = "40"});   // unpaid: its Null 收入 counts 0
    const ComprehensiveRows rows = RunVat(db(), selection(DailyGrouping::Rooms));
    ASSERT_EQ(rows.count(), 3);
    const struct {
        int row;
        const char *net, *tax;
    } cases[]{{0, "152.41", "9.14"}, {1, "80.00", "0.00"}, {2, "51.00", "2.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(rows.text(c.row, 7), c.net) << c.row;
        EXPECT_EQ(rows.text(c.row, 11), c.tax) << c.row;
    }
    // The amount due takes both lines at their gross value, 53 + 40, including the unpaid one.
    EXPECT_EQ(rows.text(2, 2), "93.00");
}

// No charge lines exist here, so every filled cell comes from opening balances and their receipts.
TEST_F(ComprehensiveVatReport, OpeningBalancesFeedTheirOwnColumns)
{
    const qint64 q = opening(h101, "100");
    receipt(q, "10", "2023-12-31");   // before the year: only lowers what is owed
    receipt(q, "7", "2024-06-02");    // in the month: counted in the month and the year
    receipt(q, "5", "2024-02-02");
    opening(h201, "50");              // a building not chosen
    ComprehensiveSelection s = selection(DailyGrouping::Buildings);
    s.buildingRoomIds = {b1};
    const ComprehensiveRows rows = RunVat(db(), s);
    ASSERT_EQ(rows.count(), 1);
    // 100 less the 10 received before the year leaves 90.00 owed. The year's receipts are 7 + 5 =
    // 12.00, which leaves 78.00 in column 26 and gives 12 / 90 = 13.33% in column 21. Columns fed
    // only by charge lines stay empty, not zero.
    const std::map<int, QString> expected{{5, "90.00"}, {6, "90.00"}, {9, "7.00"}, {12, "7.00"}, {17, "12.00"}, {28, "12.00"},
                                          {11, ""},      {15, ""},      {30, ""},     {26, "78.00"}, {21, "13.33%"}};
    for (const auto& [column, text] : expected) EXPECT_EQ(rows.text(0, column), text) << column;

    // With rows grouped by building, the row key is the building's id as text.
    const QString key = QString::number(b1);
    EXPECT_EQ(OpeningBalanceDetail(db(), s, key, 28, VariantC()).front().amount.toString(), "12.00");
    EXPECT_EQ(OpeningBalanceDetail(db(), s, key, 17, VariantC()).front().amount.toString(), "12.00");
    EXPECT_EQ(OpeningBalanceDetail(db(), s, key, 9, VariantC()).front().amount.toString(), "7.00");
    // Column 12 shows 7.00 in the report but is a sum of other columns, so it has no detail of its
    // own. Column 6 gives none either, although it shows 90.00.
    EXPECT_TRUE(OpeningBalanceDetail(db(), s, key, 12, VariantC()).empty());
    EXPECT_TRUE(OpeningBalanceDetail(db(), s, key, 6, VariantC()).empty());
}

// The same selection is run twice. With the panel in use, the two items give two rows; with it out
// of use, the choice stays set but is ignored and the estate is one row.
TEST_F(ComprehensiveVatReport, EstateSubChoiceCountsOnlyWhileItsPanelIsInUse)
{
    line({.household = h101, .month = "202406", .amount = "10", .net = "9"});
    line({.household = h101, .month = "202406", .amount = "20", .item = "02", .net = "18"});
    ComprehensiveSelection s = selection(DailyGrouping::Estates);
    s.estateRows = EstateRows::Items;
    EXPECT_EQ(RunVat(db(), s).count(), 2);
    s.estateRowsInUse = false;
    const ComprehensiveRows estates = RunVat(db(), s);
    ASSERT_EQ(estates.count(), 1);
    EXPECT_EQ(estates.row(0).key, "A01");
    EXPECT_EQ(estates.text(0, 2), "30.00");
}

TEST_F(ComprehensiveVatReport, RefusalsTitledAndIconedAsTheReportWithVat)
{
    struct Case {
        const char* what;
        std::function<void(ComprehensiveSelection&)> change;
        const char* text;
        int icon;
    };
    // Each change spoils an otherwise valid selection. The month case spoils two things at once, a
    // thirteenth month and an empty room list, to fix the order of checks: the month must be
    // reported first.
    const std::vector<Case> cases{
        {"no estate", [](auto& s) { s.estateCodes.clear(); }, "请确定小区（项目）", vb::vbInformation},
        {"no nature", [](auto& s) { s.natureCodes.clear(); }, "请确定房屋性质目", vb::vbInformation},
        {"month before the rooms", [](auto& s) { s.month = "202413"; s.daily = DailyGrouping::Rooms; s.buildingRoomIds.clear(); },
         "统计年月非法！", vb::vbExclamation},
        {"no building", [](auto& s) { s.buildingRoomIds.clear(); }, "请选择要统计的门牌号", vb::vbInformation},
        {"no garage", [](auto& s) { s.kind = ChargeKind::Parking; s.parking = ParkingGrouping::Spaces; }, "请选择车库",
         vb::vbInformation},
    };
    for (const Case& c : cases) {
        ComprehensiveSelection s = selection(DailyGrouping::Buildings);
        c.change(s);
        const auto r = CheckSelectionWithVat(s);
        // The result is empty when the selection is accepted, so it must be known to hold a
        // refusal before its text, style and title are read.
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->text, c.text) << c.what;
        EXPECT_EQ(r->style, c.icon) << c.what;
        EXPECT_EQ(r->title, "系统提示") << c.what;
    }
    // The unchanged selection must pass, which shows that the refusals above come from the changes
    // and not from the starting values.
    EXPECT_FALSE(CheckSelectionWithVat(selection(DailyGrouping::Buildings)));
}
