// Office 01 (一号管理处) of department D1 with house number 甲路5号: room 101 with its current
// household 王芳 (moved in 2020-05-01), room 102 vacant; the clerk 张敏 holds the project right.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "shell/CurrentUser.h"

// Gives a test its starting rows through SetUp and inserts that return the new key, so further
// rooms, households and history can be added without repeating the column lists.
class HouseholdChangeFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '一号管理处', 0, 'D1')");
        buildingId = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '甲路5', '号')", {}, "L_ID");
        room101 = addRoom("101");
        room102 = addRoom("102");
        // Written straight to 业主表 without a matching history row, so 业主信息变更 starts out empty and
        // tests can count from zero.
        household = addHousehold(room101, "王芳", "新进户", "2020-05-01");
    }

    // Without a word, 字 is stored as NULL and the room is labelled by its number alone; "2" with 室
    // becomes 2室.
    qint64 addRoom(const QString& number, const QVariant& word = {})
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, ?)", {buildingId, number, word}, "S_ID");
    }
    // Charging start, contact and remark are fixed because the rename test compares them with
    // 2020-06-01, 139 and 旧备注.
    qint64 addHousehold(qint64 roomId, const QVariant& name, const QString& state, const QVariant& moveIn)
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明, 进户日期, 开始收费日期, 联系方式, 备注) "
                           "VALUES (?, ?, ?, ?, '2020-06-01', '139', '旧备注')",
                           {roomId, name, state, moveIn}, "ZH_ID");
    }
    // ZH_ID is left NULL; a test that needs the link to a household sets it afterwards.
    qint64 addChange(qint64 roomId, const QString& date, const QString& kind, const QString& name)
    {
        return db().insert("INSERT INTO 业主信息变更 (S_ID, 变更日期, 说明, 姓名, 签报文号) VALUES (?, ?, ?, ?, 'QB-1')",
                           {roomId, date, kind, name}, "ID");
    }
    // Table and condition become part of the SQL text; values go into params, one for each
    // question mark.
    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& params = {})
    {
        return db().scalar("SELECT count(*) FROM " + table + " WHERE " + where, params).toInt();
    }

    qint64 buildingId = 0, room101 = 0, room102 = 0, household = 0;
};
