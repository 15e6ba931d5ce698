// Estates, charge items and accounts shared by the invoicing-settings tests.
#pragma once
#include "platform/db/Db.h"
#include "support/DbFixture.h"

class VatSettingsFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "0101", "阳光花园管理处"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('01', '阳光花园', '0101'), ('02', '翠湖苑', '0102'),"
             " ('03', '金街 商铺', '0103')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('51', '收入', NULL), ('5101', '物业费收入', '51'),"
             " ('5102', '停车费收入', '51'), ('5199', '孤立科目', '99'), ('61', '甲', '62'), ('62', '乙', '61')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 显示名称, 应税科目) VALUES ('002', '停车费', NULL, '5102'),"
             " ('001', '物业管理费', '物业费', '5101'), ('003', '水 费', NULL, NULL)");
        exec("INSERT INTO SETUPSFXM (DH, XM, 终止日期) VALUES ('009', '旧项目', '2020-01-01')");
    }
    void TearDown() override
    {
        currentUser() = CurrentUser();
        DbFixture::TearDown();
    }

    int settingsCount(const QString& estate)
    {
        return db().scalar("SELECT COUNT(*) FROM 税控盘收费项目设置 WHERE 管理处 = ?", {estate}).toInt();
    }
};
