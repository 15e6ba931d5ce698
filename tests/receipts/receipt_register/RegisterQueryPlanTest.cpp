// Every statement the receipt register sends, explained by SQLite: none may read 票据, 票据开票数据
// or WYZJ row by row, since those hold millions of rows.
#include "QueryPlanWatch.h"
#include "ReceiptVoidingFixture.h"

#include "data/receipts/FixedValueBatch.h"
#include "data/receipts/PreIssuedPayment.h"
#include "receipts/receipt_register/FixedValueBooks.h"
#include "receipts/receipt_register/HouseholdReceiptData.h"
#include "receipts/receipt_register/PreIssuedList.h"
#include "receipts/receipt_register/ReceiptRegisterData.h"
#include "receipts/receipt_register/ReceiptUsageData.h"

#include <functional>

// Book B1 (a receipt type) and the fixed-value book F1 issued to D1, whose books D2 shares; the
// office 01 stands for D1. B1 holds paid and pre-issued receipts with lines, receivables and
// collections for households 1 and 2, and a blank one; F1 two issued receipts.
class RegisterQueryPlanTest : public ReceiptVoidingFixture {
protected:
    void SetUp() override
    {
        ReceiptVoidingFixture::SetUp();
        if (onPostgres()) GTEST_SKIP() << "query plans are checked on SQLite";
        exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '一处')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('01', '一区', 'D1')");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额, 面值) VALUES ('PT', '普通收据', '收据', 0, NULL), ('DE', '定额票', '发票', 1, 5)");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 状态) VALUES ('B1', 'PT', '领用'), ('F1', 'DE', '领用')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY1', 'D1')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY1', 'B1'), ('LY1', 'F1')");
        exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('D2', 'D1')");
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('01', '物业费')");
        for (const char* number : {"0001", "0002", "0003"}) issuedReceipt(number);
        issuedReceipt("0004", true);
        exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0005')");
        exec("UPDATE 票据 SET ZH_ID = 1, 地址 = '长寿路1号' WHERE 入库单编号 = 'B1'");
        exec("UPDATE 票据开票数据 SET 收费项目代号 = '01'");
        for (const char* number : {"0001", "0002"}) {
            exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 金额) VALUES ('F1', ?, 'D1', '2024-03-05', '2024-03-05', 5)",
                 {number});
            exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 金额, 收费项目代号, 非日常) VALUES ('F1', ?, '物业费', 5, '01', 1)",
                 {number});
        }
    }

    // Runs the work with the plans watched; fails on each scan no index serves.
    void expectIndexedOnly(const std::function<void()>& work, const QSet<QString>& tablesUsed)
    {
        PlanWatch watch(db());
        ASSERT_TRUE(watch.attached());
        work();
        EXPECT_TRUE(watch.unindexedScans().isEmpty()) << watch.unindexedScans().join('\n').toStdString();
        // The work really went through the watched tables it should.
        EXPECT_TRUE(watch.watchedTablesSeen() == tablesUsed) << QStringList(watch.watchedTablesSeen().values()).join(' ').toStdString();
    }
};

TEST_F(RegisterQueryPlanTest, TheRegisterReadsThroughIndexes)
{
    using namespace receipt_register;
    std::vector<qint64> manyHouseholds;
    for (qint64 id = 1; id <= 600; ++id) manyHouseholds.push_back(id);
    expectIndexedOnly(
        [&] {
            EXPECT_EQ(LoadBookTable(db(), "D2").size(), 2u);
            EXPECT_EQ(LoadBookReceipts(db(), "B1", false, "D1").size(), 5u);
            EXPECT_EQ(LoadBookReceipts(db(), "B1", true, "D2").size(), 4u);
            EXPECT_TRUE(LocateReceipt(db(), "0002", "D2"));
            EXPECT_EQ(LoadReceiptDetail(db(), "B1", "0002")->lines.size(), 2u);
            EXPECT_EQ(LoadPreIssuedReceipts(db(), "D1").size(), 1u);
            EXPECT_EQ(LoadFixedValueTypes(db(), "D1").size(), 1u);
            const ReceiptNumberRange range{"0001", "0002"};
            EXPECT_EQ(LoadFixedValueBooks(db(), "D1", "DE", &range), QStringList{"F1"});
            EXPECT_EQ(LoadOpenFixedValueReceipts(db(), {"F1"}).size(), 2u);
            for (const std::vector<qint64>& households : {std::vector<qint64>{1, 2}, manyHouseholds}) {
                household_receipts::ReceiptQuery query{QDate(2024, 3, 1), QDate(2024, 3, 31), households, household_receipts::ReceiptOrder::Address};
                EXPECT_EQ(household_receipts::HouseholdReceipts(db(), query).size(), 4u);
            }
            const receipts::usage::DayRange march{QDate(2024, 3, 1), QDate(2024, 3, 31)};
            EXPECT_EQ(receipts::usage::CountReceiptUsage(db(), {"01"}, {"PT", "DE"}, march).size(), 2u);
            EXPECT_EQ(receipts::usage::ReceiptUsageDetail(db(), "01", "PT", march).size(), 8u);
        },
        {"票据", "票据开票数据"});
}

TEST_F(RegisterQueryPlanTest, TheRegisterWritesThroughIndexes)
{
    using namespace data::receipts;
    const qint64 reopened = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'").toLongLong();
    const ShownReceipt voidShown = shownNow(db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'").toLongLong());
    const ShownReceipt reopenShown = shownNow(reopened);
    expectIndexedOnly(
        [&] {
            EXPECT_EQ(VoidIssuedReceipt(db(), voidOf("0001", voidShown), alwaysOpen).outcome, ReceiptChange::Done);
            EXPECT_EQ(VoidIssuedReceipt(db(), voidOf("0009", voidShown), alwaysOpen).outcome, ReceiptChange::Missing);
            EXPECT_EQ(ReopenReceipt(db(), reopened, reopenShown, alwaysOpen).outcome, ReceiptChange::Done);
            EXPECT_EQ(ConfirmPreIssuedPayment(db(), {"D1", "B1", "0004", QDate(2024, 3, 6), "现金", "张敏"}), PreIssuedPaymentOutcome::Paid);
            EXPECT_TRUE(BatchReopenFixedValue(db(), {{"F1", "0001"}}).empty());
            EXPECT_TRUE(BatchVoidFixedValue(db(), {{"F1", "0002"}}, "1001", QDate(2024, 6, 1)).empty());
        },
        {"票据", "票据开票数据", "WYZJ"});
}

// The watch itself: a scan of a watched table under an alias is caught, an indexed search is not.
TEST_F(RegisterQueryPlanTest, TheWatchCatchesAScan)
{
    PlanWatch watch(db());
    db().query("SELECT 1 FROM WYZJ w WHERE w.备注 = ?", {"x"});
    db().query("SELECT 1 FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?", {"B1", "0001"});
    ASSERT_EQ(watch.unindexedScans().size(), 1);
    EXPECT_TRUE(watch.unindexedScans()[0].startsWith("SCAN w ← ")) << watch.unindexedScans()[0].toStdString();
}
