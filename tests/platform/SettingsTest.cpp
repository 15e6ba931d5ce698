#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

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

TEST(Settings, UserStoreIsPrivateEvenUnderAnOpenMaskAndAWiderFileIsNarrowedWhenRead)
{
    QTemporaryDir dir;
    const mode_t previous = ::umask(0);
    setUserSettingsFile(dir.filePath("new/Tesmaro.ini"));
    SaveSetting("DBConfig", "PWD", "secret");
    ::umask(previous);
    EXPECT_FALSE(QFile::permissions(userSettingsFile()) & kOthers);
    EXPECT_FALSE(QFile::permissions(dir.filePath("new")) & kOthers);

    const QString wide = dir.filePath("wide.ini");
    QFile f(wide);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DBConfig]\nPWD=old\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    setUserSettingsFile(wide);
    EXPECT_EQ(GetSetting("DBConfig", "PWD"), "old");
    EXPECT_FALSE(QFile::permissions(wide) & kOthers);
    setUserSettingsFile(QString());
}
