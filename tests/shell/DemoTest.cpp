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

// A row of the demo that names another names one that is there: a receipt of a book whose type no
// row defines, say, cannot be found again to be looked up or voided.
TEST_F(DemoTest, EveryReferenceOfTheDemoRowsFindsItsRow)
{
    runScript(db(), demoDataScript());
    // A custom receipt format's 编号字 is the type of its books, and the book of a format without books.
    const QString bookTypes = "(SELECT 票据类型代号 AS 代号 FROM 票据类型 UNION SELECT 编号字 FROM 票据自定义格式)";
    const QString books = "(SELECT 入库单编号 AS 代号 FROM 票据入库单 UNION SELECT 编号字 FROM 票据自定义格式 WHERE 票据管理 = 0)";
    struct Reference {
        QString table, column, parent, key;
    };
    const Reference references[] = {
        {"票据入库单", "票据类型编号", bookTypes, "代号"},
        {"票据", "入库单编号", books, "代号"},
        {"票据", "开票部门编号", "职能部门new", "职能部门编号"},
        {"票据领用清单", "入库单编号", "票据入库单", "入库单编号"},
        {"票据领用清单", "领用记录编号", "票据领用记录", "票据领用记录编号"},
        {"票据领用记录", "领用部门代号", "职能部门new", "职能部门编号"},
        {"票据共用设置", "共用部门编号", "职能部门new", "职能部门编号"},
        {"票据共用设置", "领用部门编号", "职能部门new", "职能部门编号"},
        {"开票部门对应税控钥匙设置", "部门代号", "职能部门new", "职能部门编号"},
        {"WYZJ", "ZH_ID", "业主表", "ZH_ID"},
        {"WYZJ", "ZJ_LX", "SETUPSFXM", "DH"},
        {"WYZJ", "GYD", "设置管理处", "GYD_DH"},
        {"WYDJ", "ZH_ID", "业主表", "ZH_ID"},
        {"WYDJ", "DH", "SETUPSFXM", "DH"},
        {"分等收费标准", "对应项目编号", "SETUPSFXM", "DH"},
        {"分等收费标准", "管理处", "设置管理处", "GYD_DH"},
        {"业主表", "S_ID", "室表", "S_ID"},
        {"室表", "L_ID", "楼表", "L_ID"},
        {"楼表", "管理处", "设置管理处", "GYD_DH"},
        {"设置管理处", "对应部门代号", "职能部门new", "职能部门编号"},
        {"职能部门new", "职能部门类别代号", "职能部门类别", "部门类别代号"},
        {"岗位信息new", "职能部门代号", "职能部门new", "职能部门编号"},
        {"岗位信息new", "岗位类别代号", "岗位类别", "岗位类别编号"},
        {"岗位员工new", "员工代号", "员工档案", "工号"},
        {"岗位员工new", "岗位代号", "岗位信息new", "岗位代号"},
        {"员工档案", "岗位编号", "岗位信息new", "岗位代号"},
    };
    for (const Reference& r : references) {
        QStringList missing;
        for (const Row& row : db().query("SELECT DISTINCT c." + r.column + " AS 值 FROM " + r.table + " c WHERE c." + r.column
                                         + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + r.parent + " p WHERE p." + r.key
                                         + " = c." + r.column + ") ORDER BY 1"))
            missing << row.text("值");
        EXPECT_EQ(missing.join(' ').toStdString(), "") << (r.table + "." + r.column).toStdString();
    }
}

// A receivable names who collected it once it is collected, never while it is open.
TEST_F(DemoTest, NoOpenDemoReceivableNamesACollector)
{
    runScript(db(), demoDataScript());
    QStringList named;
    for (const Row& row : db().query("SELECT ZJ_ID, 收款人 FROM WYZJ WHERE ZJ_SKRQ IS NULL AND COALESCE(收款人, '') <> '' ORDER BY ZJ_ID"))
        named << row.text("ZJ_ID") + ":" + row.text("收款人");
    EXPECT_EQ(named.join(' ').toStdString(), "");
}
