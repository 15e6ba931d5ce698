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

// Values written by hand with commas read as their text, blanks and all, in both files; a saved
// setting leaves them so.
TEST(Settings, HandWrittenCommasReadAsWrittenAndStaySoWhenAnotherSettingIsSaved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Tesmaro.ini");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DBConfig]\n"
            "Svr=dbhost,5432          ; PostgreSQL: host[,port]\n"
            "PWD=\"a;b\",c\n"
            "[CompanyName]\n"
            "Name_ENG=Sunshine Property Co., Ltd.\n"
            "[Folders]\n"
            "银行代收文件=/srv/a,b\n");
    f.close();
    setUserSettingsFile(file);
    setInstallationSettingsFile(file);
    const struct {
        const char* section;
        const char* key;
        QString text;
    } cases[] = {
        {"DBConfig", "Svr", "dbhost,5432"},
        {"DBConfig", "PWD", "a;b,c"},
        {"CompanyName", "Name_ENG", "Sunshine Property Co., Ltd."},
        {"Folders", "银行代收文件", "/srv/a,b"},
    };
    for (const bool saved : {false, true}) {
        if (saved) SaveSetting("DBConfig", "Edition", "2000");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key + (saved ? " after a save" : ""));
            EXPECT_EQ(GetSetting(c.section, c.key), c.text);
            EXPECT_EQ(GetInstallationSetting(c.section, c.key), c.text);
        }
    }
    EXPECT_EQ(GetSetting("DBConfig", "Edition"), "2000");
    setUserSettingsFile(QString());
    setInstallationSettingsFile(QString());
}
