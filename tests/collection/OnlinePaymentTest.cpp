// Online payments: the platform stand-in's notifications and the reads of the online screens.
#include "BankDebitFixture.h"

#include "collection/online/OnlineOrderData.h"
#include "collection/online/SimulatedPaymentPlatform.h"
#include "shell/Demo.h"

using data::receivables::OnlinePayment;
using data::receivables::OnlinePaymentOutcome;
using namespace online;

namespace {

// Sends notifications to the simulated platform and reads their effect back, first in the WYZJ
// columns, then through the queries of the online screens. A notification is taken whole or not at
// all: it is recorded, recognised as a duplicate, or refused without touching a row. The derived
// fixture builds four orders in two estates, with payment times on the edges of days and some null
// address parts, so the reads can be checked for order, filters and missing values. The last test
// runs the demo data twice on a file of its own.
class OnlinePaymentTest : public BankDebitFixture {
protected:
    OnlinePaymentOutcome notify(const QString& order, qint64 household, std::vector<qint64> ids,
                                const QString& at = "2024-05-03 10:00:00")
    {
        SimulatedPaymentPlatform platform(db());
        return platform.notify({order, household, std::move(ids), at, "微信"});
    }
    // The column name is joined into the SQL text because a placeholder can only stand for a
    // value. A null column comes back as an empty string, so the tests for null use value()
    // directly.
    QString column(qint64 id, const QString& name) { return value("SELECT " + name + " FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(); }
};

TEST_F(OnlinePaymentTest, NotificationRecordsOnceAndRefusesWhole)
{
    const qint64 h1 = household("王一", "101");
    const qint64 h2 = household("李二", "102");
    // One free receivable of each item, one already paid without an order, and one of another
    // household: the last two are the material for the refusals below.
    const qint64 a = receivable(h1, "101", "202404", "100");
    const qint64 b = receivable(h1, "105", "202404", "20");
    const qint64 paid = receivable(h1, "101", "202403", "100", "ZJ_SKRQ = '2024-04-01'");
    const qint64 other = receivable(h2, "101", "202404", "90");

    EXPECT_EQ(notify("T1", h1, {a, b}), OnlinePaymentOutcome::Recorded);
    EXPECT_EQ(column(a, "交易订单号"), "T1");
    EXPECT_EQ(column(b, "ZJ_SKRQ"), "2024-05-03 10:00:00");
    EXPECT_EQ(column(b, "收款方式"), "微信");

    // The same again changes nothing, even with another time.
    EXPECT_EQ(notify("T1", h1, {b, a}, "2024-05-09 08:00:00"), OnlinePaymentOutcome::Duplicate);
    // The repeat listed the ids in reverse and still counted as the same order, so the set of
    // receivables decides, not their sequence. The first payment time is kept.
    EXPECT_EQ(column(a, "ZJ_SKRQ"), "2024-05-03 10:00:00");

    // This receivable is free and valid, and it is paired with a bad one in the first four cases.
    // If valid rows were written before the bad one was found, c would carry an order number.
    const qint64 c = receivable(h1, "105", "202405", "20");
    struct Case {
        const char* what;
        QString order;
        qint64 household;
        std::vector<qint64> ids;
    };
    // The cases with T1 mark the line between a duplicate and a refusal: only exactly {a, b} is a
    // repeat. Neither another row nor a part of the order passes as one.
    const Case refused[] = {
        {"an id already in an order", "T2", h1, {c, a}},
        {"a paid receivable", "T2", h1, {c, paid}},
        {"another household's receivable", "T2", h1, {c, other}},
        {"a missing id", "T2", h1, {c, 999999}},
        {"an order number already used for other rows", "T1", h1, {c}},
        {"part of the order again", "T1", h1, {a}},
        {"no receivables", "T3", h1, {}},
    };
    for (const Case& k : refused) {
        EXPECT_EQ(notify(k.order, k.household, k.ids), OnlinePaymentOutcome::Refused) << k.what;
        EXPECT_TRUE(value("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {c}).isNull()) << k.what;
    }
    EXPECT_TRUE(value("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {other}).isNull());
}

class OnlineOrdersTest : public OnlinePaymentTest {
protected:
    void SetUp() override
    {
        OnlinePaymentTest::SetUp();
        estate("02", "翠湖苑");
        // The second building belongs to the same estate and has no 字1, and 李二's room gets no 字
        // below. Joined carelessly in SQL, one null part would make the whole address null; the
        // expected result is 湖滨路201室.
        const qint64 second = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '湖滨路', NULL)", {}, "L_ID");
        const qint64 elsewhere = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('02', '翠湖')", {}, "L_ID");
        wang = household("王一", "101");
        li = household("李二", "201", "中国工商银行", {"101"}, second);
        zhou = household("周三", "301", "中国工商银行", {"101"}, elsewhere);
        exec("UPDATE 室表 SET 字 = NULL WHERE S_ID = (SELECT S_ID FROM 业主表 WHERE ZH_ID = ?)", {li});
        // The mobile is set to null so that a household without a number can be told apart from a
        // household that does not exist.
        exec("UPDATE 业主表 SET 移动电话 = NULL WHERE ZH_ID = ?", {li});
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('109', '水费', '5109')");
        w1 = receivable(wang, "105", "202404", "20");
        w2 = receivable(wang, "101", "202404", "100.5");
        w3 = receivable(wang, "101", "202403", "100.5");
        wOut = receivable(wang, "999", "202404", "7");   // item not in the catalogue
        l1 = receivable(li, "101", "202404", "60");
        z1 = receivable(zhou, "101", "202404", "80");
        // The payments are not made in the order of their numbers or times, so a read that merely
        // returned rows as stored would fail the sort checks. A100 falls in the last second of
        // 05-01 and A000 in the first of 05-04.
        EXPECT_EQ(notify("B200", wang, {w1, w2, wOut}, "2024-05-02 09:00:00"), OnlinePaymentOutcome::Recorded);
        EXPECT_EQ(notify("A100", wang, {w3}, "2024-05-01 23:59:59"), OnlinePaymentOutcome::Recorded);
        EXPECT_EQ(notify("A000", li, {l1}, "2024-05-04 00:00:00"), OnlinePaymentOutcome::Recorded);
        EXPECT_EQ(notify("C300", zhou, {z1}, "2024-05-03 12:00:00"), OnlinePaymentOutcome::Recorded);
    }
    qint64 wang = 0, li = 0, zhou = 0, w1 = 0, w2 = 0, w3 = 0, wOut = 0, l1 = 0, z1 = 0;
};

TEST_F(OnlineOrdersTest, OrdersOfAnEstateByAddressThenNumber)
{
    // A100 consists of w3 alone, so this one invoice number removes the whole order from the list
    // and leaves A000 and B200 for estate 01.
    exec("UPDATE WYZJ SET 发票号码 = '00000001' WHERE ZJ_ID = ?", {w3});
    const auto orders = OnlineOrders(db(), "01");
    ASSERT_EQ(orders.size(), 2u);
    // 湖滨路 sorts before 阳光路1 by text; the invoiced order and the other estate's are gone.
    EXPECT_EQ(orders[0].orderNumber, "A000");
    EXPECT_EQ(orders[0].address, "湖滨路201室");
    EXPECT_EQ(orders[0].householdId, li);
    EXPECT_EQ(orders[1].orderNumber, "B200");
    EXPECT_EQ(orders[1].address, "阳光路1号101室");
    EXPECT_EQ(orders[1].name, "王一");
    // The amount counts the row whose item is outside the catalogue.
    EXPECT_EQ(orders[1].amount, Money::parse(u"127.5").value());
    EXPECT_TRUE(OnlineOrders(db(), "03").empty());
}

TEST_F(OnlineOrdersTest, ReceivablesOfAnOrderAndMobile)
{
    // The order list counts 127.5 for B200 (20 + 100.5 + 7), but only 120.5 can be read here,
    // because the row of 7 has an item outside the catalogue. The two reads therefore need not
    // agree on the amount.
    const auto rows = OrderReceivables(db(), "01", "B200", wang);
    ASSERT_EQ(rows.size(), 2u);   // the uncatalogued item is left out
    EXPECT_EQ(rows[0].id, w1);    // same day and month: by id
    EXPECT_EQ(rows[1].id, w2);
    EXPECT_EQ(rows[0].paidOn, "2024-05-02");
    EXPECT_EQ(rows[1].itemName, "物业费");
    EXPECT_EQ(rows[1].account, "5101");
    EXPECT_EQ(rows[1].method, "微信");
    EXPECT_EQ(rows[1].amount, Money::parse(u"100.5").value());
    // Without a household argument the read covers every household under the order number.
    const auto earlier = OrderReceivables(db(), "01", "A100");
    ASSERT_EQ(earlier.size(), 1u);
    EXPECT_EQ(earlier[0].month, "202403");
    EXPECT_TRUE(OrderReceivables(db(), "02", "B200").empty());   // another estate
    EXPECT_TRUE(OrderReceivables(db(), "01", "B200", li).empty());   // another household

    // Two households under one order number: each reads its own rows.
    const qint64 l2 = receivable(li, "101", "202405", "60");
    // Written directly, since the platform refuses an order number that is already used for other
    // rows.
    exec("UPDATE WYZJ SET 交易订单号 = 'B200', ZJ_SKRQ = '2024-05-02', 收款方式 = '微信' WHERE ZJ_ID = ?", {l2});
    // Two catalogued rows of 王一 and one of 李二. The uncatalogued row stays out here too.
    EXPECT_EQ(OrderReceivables(db(), "01", "B200").size(), 3u);
    ASSERT_EQ(OrderReceivables(db(), "01", "B200", li).size(), 1u);
    // Orders are told apart by number and household together: A000, A100 and B200 twice make 4.
    EXPECT_EQ(OnlineOrders(db(), "01").size(), 4u);

    // An empty string means the household exists without a mobile, while nullopt means there is no
    // such household; callers have to keep the two apart.
    EXPECT_EQ(HouseholdMobile(db(), li), QString());
    EXPECT_EQ(HouseholdMobile(db(), wang), "139001, 138002");
    EXPECT_EQ(HouseholdMobile(db(), 999999), std::nullopt);
}

TEST_F(OnlineOrdersTest, PaymentsOfDaysInclusiveAndSorted)
{
    receivable(wang, "101", "202402", "5", "ZJ_SKRQ = '2024-05-02 08:00:00'");   // paid, no order number
    // Order number and month are enough to tell the rows in these checks apart, apart from the two
    // B200 rows of 202404, which look the same.
    auto numbers = [](const std::vector<OnlinePaymentRow>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.orderNumber + "/" + r.month;
        return out;
    };
    // A100 was paid at 23:59:59, so the last day has to be searched to its end and not just to
    // midnight at its start.
    EXPECT_EQ(numbers(OnlinePayments(db(), {"01"}, "2024-05-01", "2024-05-01", PaymentSort::PaidAtAscending)),
              QStringList({"A100/202403"}));
    EXPECT_EQ(numbers(OnlinePayments(db(), {"01", "02"}, "2024-05-02", "2024-05-04", PaymentSort::PaidAtDescending)),
              QStringList({"A000/202404", "C300/202404", "B200/202404", "B200/202404"}));
    // The building 湖滨路 comes first. Within 王一's address the month is not the leading key, as
    // 202403 stands between two rows of 202404.
    EXPECT_EQ(numbers(OnlinePayments(db(), {"01"}, "2024-05-01", "2024-05-04", PaymentSort::ByAddress)),
              QStringList({"A000/202404", "B200/202404", "A100/202403", "B200/202404"}));
    // An empty list of estates means no rows, not every estate.
    EXPECT_TRUE(OnlinePayments(db(), {}, "2024-05-01", "2024-05-31", PaymentSort::ByItem).empty());
    // The parking fee comes first although its code 105 is higher than 101, so the codes do not
    // set the order.
    const auto byItem = OnlinePayments(db(), {"01"}, "2024-05-02", "2024-05-02", PaymentSort::ByItem);
    ASSERT_EQ(byItem.size(), 2u);
    EXPECT_EQ(byItem[0].itemName, "停车费");
    EXPECT_EQ(byItem[1].paidAt, "2024-05-02 09:00:00");
}

TEST_F(OnlinePaymentTest, DemoNotifiesOrdersInTwoEstatesOnce)
{
    // The demo functions take a file path, so there is nothing to run them on when the tests use
    // PostgreSQL.
    if (onPostgres()) GTEST_SKIP() << "the demo is a SQLite file";
    const QString path = tempPath("demo.db");
    CreateDemoDatabase(path);
    CreateOnlinePaymentDemo(path);
    auto demo = Db::open("Provider=SQLite;Data Source=" + path);
    // The count is taken from the first run instead of being written as a number, so the demo data
    // may grow without breaking this test.
    const int paid = demo->scalar("SELECT count(*) FROM WYZJ WHERE 交易订单号 IS NOT NULL").toInt();
    CreateOnlinePaymentDemo(path);   // a second start adds nothing
    EXPECT_EQ(demo->scalar("SELECT count(*) FROM WYZJ WHERE 交易订单号 IS NOT NULL").toInt(), paid);
    EXPECT_FALSE(OnlineOrders(*demo, "01").empty());
    EXPECT_FALSE(OnlineOrders(*demo, "02").empty());
}

} // namespace
