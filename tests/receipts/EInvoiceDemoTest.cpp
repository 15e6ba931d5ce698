// The demo's electronic invoices: its installation starts the simulated service on a free port
// (the demo points its database there when it starts), and its receipt types name electronic
// invoices.
#include "DbFixture.h"

#include "platform/Settings.h"
#include "receipts/einvoice/EInvoiceDemo.h"
#include "shell/SchemaScripts.h"

#include <QScopeGuard>
#include <QSettings>

class EInvoiceDemoTest : public DbFixture {};

TEST_F(EInvoiceDemoTest, DemoInstallationNamesTheServiceOnAFreePort)
{
    runScript(db(), demoDataScript());
    const QString before = installationSettingsFile();
    const auto restore = qScopeGuard([&] { setInstallationSettingsFile(before); });
    // An installation file of an earlier demo named a fixed port, which two demos would share.
    {
        QSettings earlier(tempPath("demo-installation.ini"), QSettings::IniFormat);
        earlier.setValue("EInvoice/Port", "18601");
    }
    einvoice::CreateEInvoiceDemo(temp_.path());
    setInstallationSettingsFile(tempPath("demo-installation.ini"));
    EXPECT_EQ(GetInstallationSetting("EInvoice", "Simulated"), "1");
    EXPECT_EQ(GetInstallationSetting("EInvoice", "Port"), "");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据类型 WHERE 票据类型 LIKE '%电子发票%'").toInt(), 1);
}
