// The demo's electronic invoices: its installation starts the simulated service where the demo
// database's setting points, and its receipt types name electronic invoices.
#include "DbFixture.h"

#include "platform/Settings.h"
#include "receipts/einvoice/EInvoiceDemo.h"
#include "shell/SchemaScripts.h"

#include <QScopeGuard>

class EInvoiceDemoTest : public DbFixture {};

TEST_F(EInvoiceDemoTest, DemoInvoicingServiceIsWhereTheDemoDatabaseLooksForIt)
{
    runScript(db(), demoDataScript());
    const QString before = installationSettingsFile();
    const auto restore = qScopeGuard([&] { setInstallationSettingsFile(before); });
    einvoice::CreateEInvoiceDemo(temp_.path());
    setInstallationSettingsFile(tempPath("demo-installation.ini"));
    EXPECT_EQ(GetInstallationSetting("EInvoice", "Simulated"), "1");
    const QString port = GetInstallationSetting("EInvoice", "Port");
    EXPECT_EQ(db().scalar("SELECT 值 FROM 系统设置表 WHERE 名称 = '电子发票接口URL'").toString(),
              "http://127.0.0.1:" + port + "/einvoice");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据类型 WHERE 票据类型 LIKE '%电子发票%'").toInt(), 1);
}
