#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Settings, UserStoreKeepsValuesAndIsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    setUserSettingsFile(dir.filePath("sub/Tesmaro.ini"));
    EXPECT_EQ(GetSetting("DBConfig", "Edition", "2000"), "2000");
    SaveSetting("DBConfig", "PWD", "pa;ss word");
    SaveSetting("CompanyName", "Name", "示范物业");
    EXPECT_EQ(GetSetting("DBConfig", "PWD"), "pa;ss word");
    EXPECT_EQ(GetSetting("CompanyName", "Name"), "示范物业");
    const auto permissions = QFile::permissions(userSettingsFile());
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                | QFileDevice::WriteOther));
    setUserSettingsFile(QString());
}
