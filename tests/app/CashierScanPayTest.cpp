// A cashier at the front desk of the demo, played by the robot on the built program: a parking
// receivable paid by scan, then a print the receipt type refuses. The money is not in the
// drawer, so the method stays 微信支付 and nothing is posted or issued.
#include "BuiltProgram.h"
#include "LedgerInvariants.h"

#include "collection/scanpay/ScanPaySimulator.h"
#include "platform/db/Db.h"
#include "shell/Demo.h"

#include <QDir>
#include <QEventLoop>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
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

// A second scan for the same receivables, after the window that took the first was closed: the
// reopened desk takes the recorded payment for them and posts it; the service is asked once.
const QString kScanCloseReopenPost = QStringLiteral(
    "focus TxtUser\nkeys 1001\nkey Return\nkeys 1234\nkey Return\n"
    "trigger 日常收费处理\nchoose Combo3 01 阳光花园\n"
    "node TreeView1 阳光路200号\nnode TreeView1 103 恒通实业有限公司\n"
    "cell MSFlexGrid1 1 1\ncell MSFlexGrid1 2 1\n"   // 202601 and 202602, 150.00
    "click Command17\nchoose Combo2 01 物业服务收款收据\nchoose Combo1 微信支付\n"
    "click Command26\nfocus Text12(0)\nkeys 111122223333444455\nkey Return\n"
    "box 支付成功，请按[收款确定]按钮，完成票据处理\n"
    "close frm前台收款处理\n"
    "trigger 日常收费处理\nchoose Combo3 01 阳光花园\n"
    "node TreeView1 阳光路200号\nnode TreeView1 103 恒通实业有限公司\n"
    "cell MSFlexGrid1 1 1\n"
    "boxstart 该应收款已扫码支付，已选择该笔支付的应收款\n"
    "click Command17\ndisabled Command26\ndisabled Combo1\nchoose Combo2 不记录票据信息\n"
    "click Command1\nbox 确定不记录票据信息？\nbox 不记录票据信息收款处理完成！\n"
    "close MDIForm1\n");

// The scan service on a thread of its own, so that it answers while the test waits for the program.
class ServedScanPay {
public:
    ServedScanPay()
        : thread_(QThread::create([this] {
              ScanPaySimulator service;
              url_ = service.listen() ? service.url() : QString();
              QEventLoop loop;
              loop_ = &loop;
              ready_.release();
              loop.exec();
              requests_ = service.requests().size();
          }))
    {
        thread_->start();
        ready_.acquire();
    }
    // Stops the service; the number of requests it received.
    size_t stop()
    {
        QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
        thread_->wait();
        return requests_;
    }
    QString url() const { return url_; }

private:
    std::unique_ptr<QThread> thread_;
    QSemaphore ready_;
    QEventLoop* loop_ = nullptr;
    QString url_;
    size_t requests_ = 0;
};

TEST(CashierScanPayTest, AReopenedDeskPostsTheEarlierScanAndTheServiceIsAskedOnce)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString demo = temp.filePath("demo.db");
    CreateDemoDatabase(demo);
    const QString connection = "Provider=SQLite;Data Source=" + demo;
    ServedScanPay service;
    ASSERT_FALSE(service.url().isEmpty());
    {
        auto db = Db::open(connection);
        db->exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = '扫码支付接口URL'", {service.url()});
    }
    // An ordinary start on the demo's database, so that no stand-in of the program's own answers.
    QSettings user(QDir(temp.path()).filePath("config/Tesmaro/Tesmaro.ini"), QSettings::IniFormat);
    user.setValue("DBConfig/Provider", "SQLite");
    user.setValue("DBConfig/Svr", demo);
    user.sync();

    const ProgramOutcome out = RunBuiltProgram({}, kScanCloseReopenPost, temp.path());
    EXPECT_EQ(service.stop(), 1u);
    ASSERT_EQ(out.status, 0) << out.errors.toStdString();

    auto db = Db::open(connection);
    const Rows payments = db->query("SELECT 交易单号 FROM 微信交易记录 WHERE 实收金额 = 150");
    ASSERT_EQ(payments.size(), 1u);
    const Rows rows = db->query("SELECT w.ZJ_CNY, w.收款方式 FROM WYZJ w WHERE w.交易订单号 = ? AND w.ZJ_SKRQ IS NOT NULL ORDER BY w.ZJ_CNY",
                                {payments.front().text(0)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("ZJ_CNY"), "202601");
    EXPECT_EQ(rows[1].text("ZJ_CNY"), "202602");
    EXPECT_EQ(rows[0].text("收款方式"), "微信支付");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM 外部操作占用").toInt(), 0);
    EXPECT_EQ(LedgerViolations(*db).join('\n').toStdString(), "");
}

} // namespace
