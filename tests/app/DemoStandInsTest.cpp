// Each demo's stand-in services listen on free ports of their own and its database's addresses
// lead to them, so two demos running at once never reach each other's, and a second copy on one
// demo database never moves the first's; a stand-in that cannot listen stops the start with a
// message that names it.
#include "collection/StandIns.h"
#include "data/reference/SystemSettings.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/db/Db.h"
#include "receipts/einvoice/EInvoiceDemo.h"
#include "shell/Demo.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct RunningDemo {
    std::unique_ptr<Db> db;
    StandInServices standIns;
};

// The demo's start as the program makes it: its installation names the stand-ins, they listen,
// and its database is pointed at them.
RunningDemo StartDemo(const QString& path)
{
    CreateDemoDatabase(path);
    const QString folder = DemoDataFolder(path);
    QDir().mkpath(folder);
    einvoice::CreateEInvoiceDemo(folder);
    const QString installation = QDir(folder).filePath("demo-installation.ini");
    AddScanPayDemo(installation);
    setInstallationSettingsFile(installation);
    RunningDemo demo;
    demo.standIns = StartDemoStandIns(path);
    demo.db = Db::open("Provider=SQLite;Data Source=" + path);
    return demo;
}

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(DemoStandIns, TwoDemosAtOnceEachReachOnlyTheirOwnStandIns)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString before = installationSettingsFile();
    const auto restore = qScopeGuard([&] { setInstallationSettingsFile(before); });
    RunningDemo demos[] = {StartDemo(temp.filePath("一/demo.db")), StartDemo(temp.filePath("二/demo.db"))};

    QSet<quint16> ports;
    for (RunningDemo& demo : demos) {
        ASSERT_TRUE(demo.standIns.scanPay && demo.standIns.eInvoice);
        ports << demo.standIns.scanPay->port() << demo.standIns.eInvoice->port();
        EXPECT_EQ(data::reference::ScanPayServiceUrl(*demo.db)->value, demo.standIns.scanPay->url());
        EXPECT_EQ(data::reference::EInvoiceServiceUrl(*demo.db)->value, demo.standIns.eInvoice->url());
    }
    EXPECT_EQ(ports.size(), 4);
    EXPECT_FALSE(ports.contains(0));

    // A request to the first demo's addresses reaches the first demo's stand-ins alone.
    EXPECT_TRUE(HttpExchange(data::reference::ScanPayServiceUrl(*demos[0].db)->value, "lx=1").replied());
    EXPECT_TRUE(HttpExchange(data::reference::EInvoiceServiceUrl(*demos[0].db)->value, "x").replied());
    EXPECT_EQ(demos[0].standIns.scanPay->requests().size(), 1u);
    EXPECT_EQ(demos[0].standIns.eInvoice->requests(), 1);
    EXPECT_EQ(demos[1].standIns.scanPay->requests().size(), 0u);
    EXPECT_EQ(demos[1].standIns.eInvoice->requests(), 0);
}

// A second copy on the same demo database leaves the first's addresses where they are and uses its
// stand-ins; once they are gone, the next copy starts its own and points the database there.
TEST(DemoStandIns, ASecondCopyOnOneDatabaseKeepsTheFirstCopysStandIns)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString before = installationSettingsFile();
    const auto restore = qScopeGuard([&] { setInstallationSettingsFile(before); });
    const QString path = temp.filePath("demo.db");
    std::optional<RunningDemo> first(StartDemo(path));
    ASSERT_TRUE(first->standIns.scanPay && first->standIns.eInvoice);
    const QString scanPay = first->standIns.scanPay->url(), eInvoice = first->standIns.eInvoice->url();

    RunningDemo second = StartDemo(path);
    EXPECT_FALSE(second.standIns.scanPay);
    EXPECT_FALSE(second.standIns.eInvoice);
    EXPECT_EQ(data::reference::ScanPayServiceUrl(*first->db)->value, scanPay);
    EXPECT_EQ(data::reference::EInvoiceServiceUrl(*first->db)->value, eInvoice);
    // The first copy's requests still reach its own stand-ins.
    const size_t asked = first->standIns.scanPay->requests().size();
    EXPECT_TRUE(HttpExchange(data::reference::ScanPayServiceUrl(*first->db)->value, "lx=1").replied());
    EXPECT_EQ(first->standIns.scanPay->requests().size(), asked + 1);

    first.reset();
    RunningDemo third = StartDemo(path);
    ASSERT_TRUE(third.standIns.scanPay && third.standIns.eInvoice);
    EXPECT_EQ(data::reference::ScanPayServiceUrl(*third.db)->value, third.standIns.scanPay->url());
    EXPECT_EQ(data::reference::EInvoiceServiceUrl(*third.db)->value, third.standIns.eInvoice->url());
    EXPECT_NE(third.standIns.scanPay->url(), scanPay);
}

TEST(DemoStandIns, AStandInThatCannotListenStopsTheStartNamingIt)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString before = installationSettingsFile();
    const auto restore = qScopeGuard([&] { setInstallationSettingsFile(before); });
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const QByteArray held = QByteArray::number(holder.serverPort());
    const struct {
        QByteArray ini;
        QString said;
    } cases[] = {
        {"[ScanPay]\nSimulated=1\nPort=" + held + "\n", "扫码支付模拟服务无法在127.0.0.1:" + held + "上启动"},
        {"[EInvoice]\nSimulated=1\nPort=" + held + "\n", "电子发票模拟服务无法在127.0.0.1:" + held + "上启动"},
        {"[ScanPay]\nSimulated=1\nPort=70000\n", "安装设置[ScanPay]的端口“70000”无效"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini.constData());
        const QString installation = temp.filePath(QStringLiteral("installation%1.ini").arg(i++));
        WriteFile(installation, c.ini);
        setInstallationSettingsFile(installation);
        try {
            StartInstalledStandIns();
            ADD_FAILURE() << "started";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(c.said)) << e.what();
        }
    }
}
