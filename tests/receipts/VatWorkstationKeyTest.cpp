// The workstation key: the pair exchange of the disk serial, and where the serial comes from.
#include "platform/Settings.h"
#include "receipts/vat_device/WorkstationKey.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vat_device;

TEST(VatWorkstationKey, ExchangesEachPairAndTrims)
{
    const struct {
        const char* serial;
        const char* key;
    } cases[] = {
        {"AB12CD", "BA21DC"},
        {"AB12CD  ", "BA21DC"},      // blanks around the given serial are not part of it
        {"  AB12CD", "BA21DC"},
        {"ABCDEFG", "BADCFE G"},     // odd: the last character pairs with the field's first pad blank
        {"A", "A"},                  // the pad blank moves in front and is trimmed
        {"", ""},
        {"ABCDEFGHIJKLMNOPQRST", "BADCFEHGJILKNMPORQTS"},   // the whole field, no padding
        {"ABCDEFGHIJKLMNOPQRSTU", "BADCFEHGJILKNMPORQTSU"}, // longer than the field: exchanged as given
    };
    for (const auto& c : cases) EXPECT_EQ(WorkstationKeyFromSerial(c.serial), c.key) << c.serial;
}

TEST(VatWorkstationKey, ReadsTheConfiguredSerialOrNothing)
{
    {
        WorkstationKeyOverride serial(QStringLiteral("S1X2"));
        EXPECT_EQ(GetHardDiskInfo(0, 2), "1S2X");
        EXPECT_EQ(GetHardDiskInfo(0, 2), GetHardDiskInfo(0, 2));
        EXPECT_EQ(GetHardDiskInfo(1, 2), "");   // only drive 0 is configured
    }
    {
        WorkstationKeyOverride unreadable(std::nullopt);
        EXPECT_EQ(GetHardDiskInfo(0, 2), "");
    }
    EXPECT_THROW(GetHardDiskInfo(0, 1), std::invalid_argument);
}

TEST(VatWorkstationKey, InstallationSettingNamesTheSerial)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("installation.ini");
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("TaxDevice/DiskSerial", "WD-1234");
    }
    const QString before = installationSettingsFile();
    setInstallationSettingsFile(file);
    EXPECT_EQ(GetHardDiskInfo(0, 2), "DW1-32 4");
    setInstallationSettingsFile(before);
}
