#include "DbFixture.h"

#include "shell/Demo.h"
#include "shell/MDIForm1.h"
#include "shell/OfficeScope.h"
#include "shell/SchemaScripts.h"
#include "shell/frmLogin.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

class DemoTest : public DbFixture {
protected:
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }
};

TEST_F(DemoTest, DemoCompanyLoadsAndItsStaffLogIn)
{
    runScript(db(), demoDataScript());

    frmLogin cashier;
    cashier.TxtUser->setText("1001");
    cashier.txtPassword->setText("1234");
    cashier.cmdOK_Click();
    EXPECT_EQ(currentUser().gPostName, "收费员");
    EXPECT_TRUE(MDIForm1::instance().menuItemGranted("日常收费处理"));
    EXPECT_FALSE(MDIForm1::instance().menuItemGranted("系统设置WY"));
    EXPECT_FALSE(currentUser().gProjectAuditRight);
    EXPECT_EQ(BuildOfficeList(OfficeFilter::residentialOrMixed()), QStringList({"01 阳光花园", "02 翠湖苑"}));
    MDIForm1::destroyInstance();

    frmLogin manager;
    manager.TxtUser->setText("1002");
    manager.txtPassword->setText("1234");
    manager.cmdOK_Click();
    EXPECT_EQ(manager.List1->ListCount(), 2);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();

    // The demo scripts of several areas add receivables; together they keep one row per payer,
    // item and month.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM (SELECT ZH_ID, DJ_ID, CW_ID, ZJ_LX, ZJ_CNY FROM WYZJ "
                          "GROUP BY ZH_ID, DJ_ID, CW_ID, ZJ_LX, ZJ_CNY HAVING count(*) > 1) doubled").toInt(),
              0);
}

TEST(Demo, DatabaseFileIsCreatedOnceAndComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("demo/demo.db");
    const mode_t previous = ::umask(0);   // the files are private whatever the mask allows
    CreateDemoDatabase(path);
    ::umask(previous);
    ASSERT_TRUE(QFileInfo::exists(path));
    // It holds staff passwords.
    const auto kinds = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                       | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                       | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & kinds, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const qint64 size = QFileInfo(path).size();
    CreateDemoDatabase(path);
    EXPECT_EQ(QFileInfo(path).size(), size);
    auto db = Db::open("Provider=SQLite;Data Source=" + path);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM 员工档案").toInt(), 3);
}
