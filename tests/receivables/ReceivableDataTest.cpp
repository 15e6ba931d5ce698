#include "ReceivablesFixture.h"

#include "data/receivables/ReceivableData.h"
#include "shell/Globals.h"

namespace {

using ReceivableDataTest = ReceivablesFixture;

TEST_F(ReceivableDataTest, AMonthWrittenAsAWholeNumberReadsBackAsSixDigitText)
{
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (5, '001', ?, 10)", {202603});
    EXPECT_EQ(db().scalar("SELECT ZJ_CNY FROM WYZJ").toString(), "202603");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_CNY = ?", {QString("202603")}).toInt(), 1);
    EXPECT_TRUE(ReceivableExists(db(), 5, "001", "202603"));
    EXPECT_FALSE(ReceivableExists(db(), 5, "002", "202603"));
    EXPECT_FALSE(ReceivableExists(db(), 6, "001", "202603"));
}

TEST_F(ReceivableDataTest, OpenTestsReadPaymentInvoiceAndSettlement)
{
    struct Case {
        const char* state;
        QVariant paid, invoice, settled, adjusted;
        bool unpaid, atFrontDesk, unsettled;
    } cases[] = {
        {"open", {}, {}, {}, {}, true, true, true},
        {"paid", "2026-03-01 09:00:00", "0001", {}, {}, false, false, false},
        {"invoiced unpaid", {}, "0002", {}, {}, true, false, true},
        {"settled", {}, {}, "2026-03-01", "2026-03-01", true, true, false},
        {"adjusted", {}, {}, {}, "2026-03-01", true, true, false},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_SKRQ, 发票号码, ZJ_JZRQ, ZJ_TZRQ) VALUES (1, '001', '202603', ?, ?, ?, ?)",
             {c.paid, c.invoice, c.settled, c.adjusted});
        auto open = [](OpenReceivable test) {
            return db().scalar("SELECT count(*) FROM WYZJ WHERE " + OpenReceivableCondition(test)).toInt() == 1;
        };
        EXPECT_EQ(open(OpenReceivable::Unpaid), c.unpaid) << c.state;
        EXPECT_EQ(open(OpenReceivable::AtFrontDesk), c.atFrontDesk) << c.state;
        EXPECT_EQ(open(OpenReceivable::Unsettled), c.unsettled) << c.state;
    }
}

TEST_F(ReceivableDataTest, MissingRowsAreAddedFromEachChargesFirstMonth)
{
    MonthlyCharge charge;
    charge.householdId = 3;
    charge.leaseId = 4;
    charge.item = "001";
    charge.amount = Money::fromInteger(20);
    charge.amountInCapitals = "贰拾圆整";
    charge.firstMonth = "202603";
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY) VALUES (3, '001', '202604')");

    ReceivableWriteBatch batch(db());
    EXPECT_EQ(AddMissingMonthlyReceivables(db(), {charge}, {"202602", "202603", "202604", "202605"},
                                           {"1001", QDateTime(QDate(2026, 3, 15), QTime(8, 0))}),
              2);
    batch.commit();
    EXPECT_EQ(receivableKeys(), QStringList({"3 001 202603", "3 001 202604", "3 001 202605"}));
    const Row added = *db().queryOne("SELECT * FROM WYZJ WHERE ZJ_CNY = '202605'");
    EXPECT_EQ(added.toLongLong("ZL_ID"), 4);
    EXPECT_TRUE(added.isNull("FWXZ_DH"));
    EXPECT_TRUE(added.isNull("GYD"));
    EXPECT_EQ(added.text("ZJ_DX"), "贰拾圆整");
}

} // namespace
