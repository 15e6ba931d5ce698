/*
 * Checks the settings stores through real INI files: who may read them, and how hand-written
 * values come back. Each test points the process-wide store at a file in its own temporary folder
 * and clears that name at the end. Some tests save and read back through the store, while others
 * write the raw bytes themselves, since SaveSetting would quote or escape them.
 */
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
    // Neither the folder "sub" nor the file exists yet: the first read must fall back to its
    // default, and the first save must create both.
    setUserSettingsFile(dir.filePath("sub/Tesmaro.ini"));
    EXPECT_EQ(GetSetting("DBConfig", "Edition", "2000"), "2000");
    // An unquoted semicolon starts a comment in an INI file, so this password survives only if it
    // is escaped or quoted when saved.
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
    // With no mask, a file made with the usual defaults would be open to everyone, so the narrow
    // modes must be set by the store itself. The mask is put back before the checks.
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
    // Reading alone has to narrow the file; nothing is saved to it here.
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
    // QSettings splits an unquoted value at its commas into a list, which has to be joined again
    // without losing the blank in "Co., Ltd.". The comment after the semicolon goes, along with
    // the blanks before it, and quotes protect a semicolon but are not part of the value.
    f.write("[DBConfig]\n"
            "Svr=dbhost,5432          ; PostgreSQL: host[,port]\n"
            "PWD=\"a;b\",c\n"
            "[CompanyName]\n"
            "Name_ENG=Sunshine Property Co., Ltd.\n"
            "[Folders]\n"
            "银行代收文件=/srv/a,b\n");
    f.close();
    setUserSettingsFile(file);
    // Both stores share one file, so the second round also shows whether a save through the user
    // store changed what the installation store reads.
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

// A value reads the same whether or not a comma makes QSettings split it: escapes, quotes,
// comments and blanks as QSettings reads a value without commas.
TEST(Settings, ValuesWithAndWithoutCommasReadTheirEscapesAlike)
{
    const struct {
        const char* raw;
        QString text;
    } cases[] = {
        {"x\\;y", "xy"},
        {"a\\", "a"},
        {"a\\\\b", "a\\b"},
        {"t\\tx", "t\tx"},
        {"\"q;r\" ; note", "q;r"},
        {"\\x41\\102C\\xg", "ABCg"},
        {"sp\\ ace  ", "space"},
        {"tab  \\t  ", "tab  \t"},
        {"multi\\\nline", "multiline"},
        {"\"quoted \"  x  ", "quoted x  "},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("Tesmaro.ini");
    setUserSettingsFile(file);
    for (const auto& c : cases) {
        for (const bool comma : {false, true}) {
            SCOPED_TRACE(std::string(c.raw) + (comma ? " after a comma" : ""));
            QFile f(file);
            // Opening for writing empties the file, so each round holds one value. The store's
            // name stays the same, so GetSetting must notice the new content.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Last in the file: a last "\\" would otherwise carry the next line over.
            f.write(QByteArray("[S]\nnext=1\nk=") + (comma ? "z," : "") + c.raw);
            f.close();
            EXPECT_EQ(GetSetting("S", "k"), (comma ? "z," : "") + c.text);
            // Shows that odd escapes in the last value do not disturb the key before it.
            EXPECT_EQ(GetSetting("S", "next"), "1");
        }
    }
    // "@@" stands for "@" at the start of the value only, as in a value QSettings saved.
    for (const auto& [raw, text] : {std::pair{"@@a", "@a"}, {"@@a,b", "@a,b"}, {"a,@@b", "a,@@b"}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[S]\nk=") + raw + "\n");
        f.close();
        EXPECT_EQ(GetSetting("S", "k"), text) << raw;
    }
    // Meets both rules at once: the leading "@" must be escaped on saving and restored on reading,
    // and the comma must not split the value.
    SaveSetting("S", "k", "@a,b");
    EXPECT_EQ(GetSetting("S", "k"), "@a,b");
    setUserSettingsFile(QString());
}
