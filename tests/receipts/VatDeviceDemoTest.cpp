#include "platform/Paths.h"
#include "platform/Settings.h"
#include "receipts/vat_device/VatDeviceDemo.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(VatDeviceDemo, InstallationFileTakesTheSettingsButNotThePasswords)
{
    QTemporaryDir dir;
    const QString previous = installationSettingsFile();
    setProgramFolders(dir.path(), dir.path());
    const QString real = dir.filePath("installation.ini");
    {
        QSettings installation(real, QSettings::IniFormat);
        installation.setValue("SuperUser/Password", "secret");
        installation.setValue("SavedQuery/ReaderPassword", "secret");
        installation.setValue("Supplier/WebAddress", "https://example.org");
    }
    setInstallationSettingsFile(real);
    const QString demoFile = vat_device::CreateVatDeviceDemo(dir.path());
    setInstallationSettingsFile(previous);

    QSettings demo(demoFile, QSettings::IniFormat);
    EXPECT_EQ(demo.value("Supplier/WebAddress").toString(), "https://example.org");
    EXPECT_EQ(demo.value("TaxDevice/Adapter").toString(), "simulated");
    EXPECT_FALSE(demo.contains("SuperUser/Password"));
    EXPECT_FALSE(demo.contains("SavedQuery/ReaderPassword"));
}
