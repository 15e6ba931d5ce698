// The daily collection report's rows: the six row sets, the exchange lists as (book, number)
// pairs, the scopes, the collector, the order, and the receipt-less sums against a hand-written
// GROUP BY.
#include "DailyReportFixture.h"

#include "reports/daily/DailyCollection.h"

using namespace reports;

namespace {
// An amount with no value becomes "-", so a missing tax stays distinct from a zero one, which
// reads "0.00". Other amounts are compared at two decimals, however many digits the sums carry.
QString shown(const std::optional<Money>& m) { return m ? m->format(2) : QStringLiteral("-"); }
} // namespace

// Each test stores receipts and receivables through the fixture, builds a selection with march(),
// and compares what DailyCollectionRows returns as text. A row numbered kNoReceiptNumber is a
// payment without a receipt; receiptRows and receiptlessRows split a result on that number, so
// together they cover every row of it.
class DailyCollectionTest : public DailyReportFixture {
protected:
    // The ticks leave out item 03 and the method 转账, which rowSetFixture() uses for rows that must
    // not appear. Tests change the scope, office or collector on their own copy, while the
    // department stays D1.
    DailyReportSelection march(DailyReportSelection::Scope scope = DailyReportSelection::Scope::Whole)
    {
        DailyReportSelection s;
        s.officeCode = "01";
        s.officeDeptCode = "D1";
        s.scope = scope;
        s.from = QDate(2024, 3, 1);
        s.to = QDate(2024, 3, 31);
        s.itemCodes = {"01", "02"};
        s.methods = {"现金", "微信"};
        return s;
    }
    // "number amount tax" of the receipt rows, in the result's order.
    QStringList receiptRows(const std::vector<DailyCollectionRow>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            if (r.票据编号 != kNoReceiptNumber) out << r.入库单编号 + "/" + r.票据编号 + " " + shown(r.金额) + " " + shown(r.税额);
        return out;
    }
    QStringList receiptlessRows(const std::vector<DailyCollectionRow>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            if (r.票据编号 == kNoReceiptNumber)
                out << r.付款人 + "|" + r.地址 + "|" + r.项目 + "|" + r.摘要 + "|" + shown(r.金额) + "|" + shown(r.税额) + "|" +
                           r.收款日期;
        // Sorted as text, so the comparison does not depend on the order in which the payers come
        // back.
        out.sort();
        return out;
    }
    // A receipt that still counts also leaves receivables carrying its book and number, so this
    // data tests as well that those do not come back as receipt-less payments.
    void rowSetFixture()
    {
        const QString in = "2024-03-05", at = "2024-03-05 10:00:00";
        receipt({.number = "N1", .issued = in, .collected = at, .lines = {{"01", "100", "5.66"}, {"02", "20", QVariant()}}});
        // Not collected yet, so it is listed as pre-issued with its tax as the amount: 11.32 and
        // 11.32, not 200. Its method 转账 is not ticked and the row is still expected, so the ticked
        // methods must not filter pre-issued receipts.
        receipt({.number = "N2", .issued = "2024-03-10", .collected = QVariant(), .method = "转账",
                 .lines = {{"01", "200", "11.32"}}});
        // Issued before the range but collected in it: the row carries the amount less the tax,
        // 300 - 16.98 = 283.02, and a tax of 0.00.
        receipt({.number = "N3", .issued = "2024-02-20", .collected = "2024-03-02 08:00:00", .lines = {{"01", "300", "16.98"}}});
        receipt({.number = "N4", .issued = in, .collected = at, .lines = {{"01", "1", "0"}}, .returned = "2024-03-06"});
        receipt({.number = "N5", .issued = in, .collected = at, .lines = {{"01", "1", "0"}}, .voided = "2024-03-06"});
        // Exchanged internally for N7: missing from the plain rows, counted when pre-issued.
        receipt({.number = "N6", .issued = in, .collected = at, .lines = {{"01", "60", "3"}},
                 .exchangedOn = "2024-03-07", .exchangedFor = "N7", .exchangeBook = "B1"});
        receipt({.number = "N6P", .issued = in, .collected = QVariant(), .lines = {{"01", "61", "3.1"}},
                 .exchangedOn = "2024-03-07", .exchangedFor = "N8", .exchangeBook = "B1"});
        // N7, issued in N6's place, counts as plain; N8, issued in N6P's place, is no pre-issue.
        receipt({.number = "N7", .issued = "2024-03-07", .collected = "2024-03-07", .lines = {{"01", "60", "3"}}});
        // Uncollected like N2, but N6P names book B1 and number N8 as its replacement. Listing
        // both would report the tax of 3.10 twice.
        receipt({.number = "N8", .issued = "2024-03-07", .collected = QVariant(), .lines = {{"01", "61", "3.1"}}});
        // A receipt exchange: R1 replaces R0; R1 is never listed, R0 still is.
        receipt({.number = "R0", .issued = in, .collected = at, .lines = {{"02", "10", "0.6"}}});
        receipt({.number = "R1", .issued = in, .collected = at, .lines = {{"02", "10", "0.6"}}, .replaces = "R0"});
        // Book A1 number 23 is exchanged for; book A12 number 3 is not, though the joined texts agree.
        receipt({.number = "X9", .issued = in, .collected = at, .lines = {{"01", "5", "0"}},
                 .exchangedOn = "2024-03-07", .exchangedFor = "23", .exchangeBook = "A1"});
        receipt({.book = "A1", .number = "23", .issued = in, .collected = QVariant(), .lines = {{"01", "7", "0.7"}}});
        // Both pairs join to "A123", so a match on the joined text would drop this receipt too.
        // With book and number compared separately, A1/23 goes and A12/3 stays with 0.80.
        receipt({.book = "A12", .number = "3", .issued = in, .collected = QVariant(), .lines = {{"01", "8", "0.8"}}});
        // Left out: another department, an item not ticked, a method not ticked, outside the range.
        receipt({.number = "O1", .issued = in, .collected = at, .dept = "D9", .lines = {{"01", "9", "0"}}});
        receipt({.number = "O2", .issued = in, .collected = at, .lines = {{"03", "9", "0"}}});
        // Unlike N2 this one is collected, so its unticked method keeps it out.
        receipt({.number = "O3", .issued = in, .collected = at, .method = "转账", .lines = {{"01", "9", "0"}}});
        receipt({.number = "O4", .issued = "2024-04-01", .collected = "2024-04-01", .lines = {{"01", "9", "0"}}});

        const qint64 rented = rentedSpace("01", "李四", "地下车库A1");
        // An owned space is stored without an address, hence the empty address in the row expected
        // for 赵六.
        const qint64 owned = ownedSpace("01", "赵六");
        const qint64 elsewhere = rentedSpace("09", "钱七", "别处");
        // Three months paid at one moment make one row: 3 x 33.3333 = 99.9999 shows as 100.00, and
        // the tax is amount less income, 99.9999 - 94.3395 = 5.6604, shown as 5.66. The months
        // become the range 202401-202403.
        for (const char* month : {"202401", "202402", "202403"})
            receivable({.household = household, .month = month, .amount = "33.3333", .income = "31.4465",
                        .paidAt = "2024-03-15 09:30:00"});
        // An empty book text counts as no receipt, just as a Null does. The later time of day
        // gives this payment a row of its own.
        receivable({.household = household, .month = "202404", .amount = "50", .income = "50", .paidAt = "2024-03-15 16:00:00",
                    .book = ""});
        // Same payer, item and time as the payment before it. If the invoice number were ignored,
        // that row would grow to 100.00 over 202404-202405.
        receivable({.household = household, .month = "202405", .amount = "50", .income = "50", .paidAt = "2024-03-15 16:00:00",
                    .invoice = "F1"});
        receivable({.household = household, .month = "202402", .amount = "9", .income = "9", .paidAt = "2024-04-01"});
        receivable({.household = QVariant(), .month = "202403", .amount = "150", .income = "141.51", .paidAt = "2024-03-20",
                    .method = "微信", .rented = rented});
        // Paid in the last second of the range, so the end date has to take in its whole day.
        receivable({.household = QVariant(), .month = "202403", .amount = "80", .income = "80", .paidAt = "2024-03-31 23:59:59",
                    .owned = owned});
        receivable({.household = QVariant(), .month = "202403", .amount = "70", .income = "70", .paidAt = "2024-03-20",
                    .rented = elsewhere});
    }
};

TEST_F(DailyCollectionTest, TheRowSetsAndTheExchangeLists)
{
    rowSetFixture();
    const auto rows = DailyCollectionRows(db(), march());
    QStringList receipts = receiptRows(rows);
    QStringList numbers;
    // Neighbouring repeats collapse, so the two lines of N1 give one entry. If a receipt's rows
    // were scattered, its number would appear twice and the comparison would fail.
    for (const QString& r : receipts)
        if (numbers.isEmpty() || numbers.last() != r.section(' ', 0, 0)) numbers << r.section(' ', 0, 0);
    EXPECT_EQ(numbers, QStringList({"A12/3(预开)", "B1/N1", "B1/N2(预开)", "B1/N3(预开收款)", "B1/N6P(预开)", "B1/N7", "B1/R0"}))
        << "by book, then the number as shown";
    // The order has been checked by now; sorting lets the two N1 lines come in either order.
    receipts.sort();
    const QStringList expected = {
        "A12/3(预开) 0.80 0.80",
        "B1/N1 100.00 5.66",
        "B1/N1 20.00 -",
        "B1/N2(预开) 11.32 11.32",
        "B1/N3(预开收款) 283.02 0.00",
        "B1/N6P(预开) 3.10 3.10",
        "B1/N7 60.00 3.00",
        "B1/R0 10.00 0.60",
    };
    EXPECT_EQ(receipts, expected);
    EXPECT_EQ(receiptlessRows(rows), QStringList({
                                         "李四|地下车库A1|物业费|202403-202403|150.00|8.49|2024-03-20",
                                         "王芳|阳光路1号101室|物业费|202401-202403|100.00|5.66|2024-03-15 09:30:00",
                                         "王芳|阳光路1号101室|物业费|202404-202404|50.00|0.00|2024-03-15 16:00:00",
                                         "赵六||物业费|202403-202403|80.00|0.00|2024-03-31 23:59:59",
                                     }))
        << "one row per payer, item and payment; the invoiced one and other offices' spaces left out";
    // Calling front() on an empty vector is undefined, so the test has to stop here if there are
    // no rows.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().票据编号, kNoReceiptNumber) << "receipt-less rows sort first";
}

TEST_F(DailyCollectionTest, ScopesChooseTheReceiptsAndTheReceiptlessRows)
{
    const QString in = "2024-03-05";
    receipt({.number = "S1", .issued = in, .collected = in, .office = "01", .lines = {{"01", "1", "0"}}});
    receipt({.number = "S2", .issued = in, .collected = in, .office = QVariant(), .lines = {{"01", "2", "0"}}});
    receipt({.number = "S3", .issued = in, .collected = in, .office = "02", .lines = {{"01", "3", "0"}}});
    // The household's building belongs to office 01, which makes this a collection of office 01
    // and of no other.
    receivable({.household = household, .month = "202403", .amount = "4", .income = "4", .paidAt = in});
    using Scope = DailyReportSelection::Scope;
    // Whole takes the department's receipts whatever their office, even a Null one, but the
    // receipt-less rows of the chosen office alone. DepartmentWithoutOffice keeps just the
    // receipts with a Null office and no receipt-less row.
    const struct { Scope scope; QString office; QStringList numbers; } cases[] = {
        {Scope::Whole, "01", {kNoReceiptNumber, "S1", "S2", "S3"}},
        {Scope::DepartmentWithoutOffice, "01", {"S2"}},
        {Scope::Office, "01", {kNoReceiptNumber, "S1"}},
        // Office 02 shares the department: the same receipts, but not office 01's collections.
        {Scope::Whole, "02", {"S1", "S2", "S3"}},
        {Scope::Office, "02", {"S3"}},
    };
    for (const auto& c : cases) {
        DailyReportSelection s = march(c.scope);
        s.officeCode = c.office;
        QStringList numbers;
        for (const auto& r : DailyCollectionRows(db(), s)) numbers << r.票据编号;
        EXPECT_EQ(numbers, c.numbers) << int(c.scope) << c.office.toStdString();
    }
}

// Collector and issuer are swapped between the receipts, so a filter on the wrong column picks the
// wrong ones. Plain receipts, pre-issued ones collected later and receipt-less payments go by the
// collector; pre-issued receipts go by the issuer, which is why C2 appears under 李娜.
TEST_F(DailyCollectionTest, ACollectorNarrowsEachRowSetOnItsOwnColumn)
{
    receipt({.number = "C1", .issued = "2024-03-05", .collected = "2024-03-05", .collector = "李娜", .issuer = "张敏",
             .lines = {{"01", "1", "0"}}});
    receipt({.number = "C2", .issued = "2024-03-05", .collected = QVariant(), .collector = "张敏", .issuer = "李娜",
             .lines = {{"01", "2", "0"}}});
    receipt({.number = "C3", .issued = "2024-02-05", .collected = "2024-03-05", .collector = "张敏", .issuer = "李娜",
             .lines = {{"01", "3", "0"}}});
    receivable({.household = household, .month = "202403", .amount = "4", .income = "4", .paidAt = "2024-03-05",
                .collector = "李娜"});
    receivable({.household = household, .month = "202403", .amount = "5", .income = "5", .paidAt = "2024-03-06"});
    // An empty collector narrows nothing, so all five rows come back.
    const struct { QString collector; QStringList numbers; } cases[] = {
        {"", {kNoReceiptNumber, kNoReceiptNumber, "C1", "C2(预开)", "C3(预开收款)"}},
        {"李娜", {kNoReceiptNumber, "C1", "C2(预开)"}},
        {"张敏", {kNoReceiptNumber, "C3(预开收款)"}},
    };
    for (const auto& c : cases) {
        DailyReportSelection s = march();
        s.collector = c.collector;
        QStringList numbers;
        for (const auto& r : DailyCollectionRows(db(), s)) numbers << r.票据编号;
        EXPECT_EQ(numbers, c.numbers) << c.collector.toStdString();
    }
}

TEST_F(DailyCollectionTest, ReceiptlessSumsEqualAHandWrittenGroupBy)
{
    // The different cycles of item, day and method spread 24 payments over 18 groups, some with
    // several members: i = 4 and i = 14 share item 01, day 5 and 微信, giving 14.4333 + 24.4333 =
    // 38.8666. Four decimals show up any rounding done before the sum.
    for (int i = 0; i < 24; ++i)
        receivable({.household = household, .item = i % 3 ? "01" : "02", .month = QString("2024%1").arg(i % 12 + 1, 2, 10, QChar('0')),
                    .amount = QString("%1.%2").arg(10 + i).arg(i % 10) + "333", .income = "1.1111",
                    .paidAt = QString("2024-03-%1 10:00:00").arg(i % 5 + 1, 2, 10, QChar('0')),
                    .method = i % 2 ? "现金" : "微信"});
    std::map<QString, Money> byHand, reported;
    // No filter is needed here, because every stored receivable is receipt-less and falls within
    // march(). The payer is left out of the key since all belong to one household.
    for (const Row& r : db().query("SELECT f.XM, w.ZJ_SKRQ, w.收款方式, w.ZJ_JE FROM WYZJ w JOIN SETUPSFXM f ON f.DH = w.ZJ_LX"))
        byHand[r.text("XM") + r.text("ZJ_SKRQ") + r.text("收款方式")] += *Money::fromVariant(r.value("ZJ_JE"));
    for (const auto& r : DailyCollectionRows(db(), march())) reported[r.项目 + r.收款日期 + r.收款方式] += *r.金额;
    EXPECT_EQ(reported, byHand);
    // Two empty maps would also be equal, so the number of groups is checked too.
    EXPECT_GT(reported.size(), 10u) << "payments of several days, items and methods";
}
