// Offices for the older register editor: 01 and 103 residential of department D1, 02
// residential of D2 (granted to the clerk), 05 mixed and 06 commercial of D1; natures 01 住宅,
// 02 without a name, 03 车位. Office 01 has two buildings, the second with rooms.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "platform/Clock.h"
#include "shell/CurrentUser.h"

class PropertyDataFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = false;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
             "('01', '一区', 0, 'D1'), ('103', '百三区', 0, 'D1'), ('02', '二区', 0, 'D2'), ('05', '混合区', 2, 'D1'), "
             "('06', '商场', 1, 'D1')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '02')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅'), ('02', NULL), ('03', '车位')");
    }

    qint64 addBuilding(const QString& office, const QVariant& part1, const QVariant& part2, const QVariant& word2 = {})
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2, 楼宇属性) VALUES (?, ?, ?, ?, '住宅')",
                           {office, part1, part2, word2}, "L_ID");
    }
    qint64 addRoom(qint64 buildingId, const QVariant& number, const QVariant& area = {}, const QVariant& word = {})
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字, 建筑面积) VALUES (?, ?, ?, ?)", {buildingId, number, word, area},
                           "S_ID");
    }
    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& params = {})
    {
        return db().scalar("SELECT count(*) FROM " + table + " WHERE " + where, params).toInt();
    }

    FixedClock clock_{QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5))};
};
