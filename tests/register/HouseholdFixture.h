// The household tests' common start: a clerk of department D1 holding the project right, and
// office 01 (一号管理处) of that department; seedRoom adds its house number 甲路5号 with room 101.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "shell/CurrentUser.h"

class HouseholdFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '一号管理处', 0, 'D1')");
    }

    void seedRoom()
    {
        buildingId = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('01', '甲路5号')", {}, "L_ID");
        roomId = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {buildingId}, "S_ID");
    }

    qint64 buildingId = 0, roomId = 0;
};
