// An estate with one building, a room with its current household and two daily charge items,
// for the charge-standard tests.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

class ChargesFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('07', '七号管理处', 0, 'D1')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '物业管理费收入')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('01', '物业费', '日常收费', '5101')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('02', '停车费', '日常收费')");
        buildingId = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('07', '甲路5号')", {}, "L_ID");
        roomId = addRoom("101", "88.25");
        householdId = addHousehold(roomId, "王五");
    }
    qint64 addRoom(const QString& number, const QString& area)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, ?, ?)", {buildingId, number, area}, "S_ID");
    }
    qint64 addHousehold(qint64 room, const QString& name, const QString& state = "新进户")
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, ?, ?)", {room, state, name}, "ZH_ID");
    }
    // A household row; history as stored (a null QVariant for an empty Histroy).
    qint64 addStandard(qint64 household, const QString& item, const QString& start, const QString& amount,
                       const QVariant& history = 0, const QVariant& roomLink = {})
    {
        return db().insert("INSERT INTO WYDJ (ZH_ID, DH, StDate, JE, BZ, Histroy, TZ_ID) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {household, item, start, amount, amount, history, roomLink});
    }
    qint64 addRoomStandard(qint64 room, const QString& item, const QString& amount, int history = 0,
                           const QString& date = "2023-01-01")
    {
        return db().insert("INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_JE, TZ_TZRQ, Histroy) VALUES (?, ?, ?, ?, ?)",
                           {room, item, amount, date, history}, "TZ_ID");
    }
    // Makes the database refuse a second row with equal values in the columns: a failure that
    // both engines raise in the middle of a batch.
    void refuseDuplicates(const QString& table, const QString& columns)
    {
        exec("CREATE UNIQUE INDEX test_refuse_duplicates ON " + table + " (" + columns + ")");
    }
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }

    qint64 buildingId = 0, roomId = 0, householdId = 0;
};
