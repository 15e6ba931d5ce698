// A cashier at the front desk of the demo, played by the robot on the built program: a parking
// receivable paid by scan, then a print the receipt type refuses. The money is not in the
// drawer, so the method stays 微信支付 and nothing is posted or issued.
#include "BuiltProgram.h"
#include "LedgerInvariants.h"

#include "platform/db/Db.h"
#include "shell/Demo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kScanThenRefusedPrint = QStringLiteral(
    "focus TxtUser\nkeys 1001\nkey Return\nkeys 1234\nkey Return\n"
    "trigger 日常收费处理\nchoose Combo3 01 阳光花园\n"
    "node TreeView1 阳光路100弄1号\nnode TreeView1 203 钱立新\n"
    "cell MSFlexGrid1 6 1\n"   // 停车费 202605, 95.00
    "click Command17\nchoose Combo2 08 电子发票\nchoose Combo1 微信支付\n"
    "click Command26\nfocus Text12(0)\nkeys 134567890123456789\nkey Return\n"
    "box 支付成功，请按[收款确定]按钮，完成票据处理\n"
    "click Command1\nbox 是否要开始打印票据？\nboxstart 【电子发票】不是增值税票据类型！\n"
    "disabled Combo1\n"
    "close MDIForm1\n");

TEST(CashierScanPayTest, ARefusedPrintAfterAScanPaymentPostsNothingAndKeepsTheMethod)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString demo = temp.filePath("demo.db");
    CreateDemoDatabase(demo);
    const QString connection = "Provider=SQLite;Data Source=" + demo;
    const auto issued = [&](Db& db) { return db.scalar("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(); };
    int issuedBefore = 0;
    {
        auto db = Db::open(connection);
        issuedBefore = issued(*db);
    }

    const ProgramOutcome out = RunBuiltProgram({"--demo", demo}, kScanThenRefusedPrint, temp.path());
    ASSERT_EQ(out.status, 0) << out.errors.toStdString();

    auto db = Db::open(connection);
    const Rows payments = db->query("SELECT 交易单号, 实收金额, 类型 FROM 微信交易记录 WHERE 日期 IS NOT NULL AND 实收金额 = 95");
    ASSERT_EQ(payments.size(), 1u);
    const QString order = payments.front().text(0);
    const Rows rows = db->query("SELECT w.ZJ_CNY, w.ZJ_SKRQ, w.收款方式, w.发票号码 FROM WYZJ w JOIN 业主表 o ON w.ZH_ID = o.ZH_ID"
                                " WHERE o.姓名 = '钱立新' AND w.交易订单号 = ?",
                                {order});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().text("ZJ_CNY"), "202605");
    EXPECT_TRUE(rows.front().isNull("ZJ_SKRQ")) << "paid by scan, posted by nobody yet";
    EXPECT_TRUE(rows.front().isNull("发票号码"));
    EXPECT_EQ(issued(*db), issuedBefore);
    EXPECT_EQ(LedgerViolations(*db).join('\n').toStdString(), "");
}

} // namespace
