// The service desk's company: department D1 (一处) with offices 01 (residential, address and
// telephone), 10 (residential) and 05 (commercial); department D2 with office 02 (mixed). Office
// 01 has buildings "9号楼" and "10号楼" (rooms 101 with 陈一, 102 without household) and a
// building of Null parts. The user 李强 holds post P1 of D1; 张敏 and 李强 are D1's staff.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "platform/Clock.h"
#include "shell/CurrentUser.h"

// Gives the service tests one small company and helpers that add rows to it. The ids of the
// buildings, rooms and household are kept in members, so tests refer to them without assuming
// values.
class ServiceFixture : public DbFixture {
protected:
    // The base set-up has to run first, because each insert below needs its database. The user is
    // set here too, so a screen opened in a test finds its department and post.
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "管理处经理"});
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, GYD_dz, GYD_tel, 商用物业, 对应部门代号) "
             "VALUES ('01', '一号苑', '阳光路1号', '5550001', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十号苑', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('05', '商铺', 1, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '二号苑', 2, 'D2')");
        exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张敏')");
        // The blanks around 李强 are deliberate: the screen has to compare trimmed names to find the
        // current user, while the list shows the name as stored.
        exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1002', ' 李强 ')");
        exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES ('P0', '收费员', 'D1', '1001')");
        exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES ('P1', '经理', 'D1', '1002')");
        // Building 10 goes in before building 9, so a list in order of insertion or id differs
        // from the sorted one.
        building10 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '10', '号楼')", {}, "L_ID");
        building9 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址3) VALUES ('01', '9', '号楼', '东')", {}, "L_ID");
        buildingNull = db().insert("INSERT INTO 楼表 (管理处) VALUES ('01')", {}, "L_ID");
        room101 = addRoom(building9, "101", "室");
        room102 = addRoom(building9, "102", QString());
        household101 = addHousehold(room101, "陈一", "021-1", "139");
    }

    // An empty word is stored as Null. The number is a QVariant, so a test can also add a room
    // whose number is Null.
    qint64 addRoom(qint64 building, const QVariant& number, const QString& word)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, ?)",
                           {building, number, word.isEmpty() ? QVariant() : QVariant(word)}, "S_ID");
    }
    // Empty telephones become Null. The default note 新进户 makes the household the room's current
    // one; passing 迁出 adds one that has moved out. Calls for the same room add further households
    // and replace none.
    qint64 addHousehold(qint64 room, const QString& name, const QString& fixed, const QString& mobile,
                        const QString& note = "新进户")
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 固定电话, 移动电话) VALUES (?, ?, ?, ?, ?)",
                           {room, note, name, fixed.isEmpty() ? QVariant() : QVariant(fixed),
                            mobile.isEmpty() ? QVariant() : QVariant(mobile)},
                           "ZH_ID");
    }
    // Gives the right to department D1 and post P1, which are those of the current user. Call it
    // before opening a screen, since the office list is filled at start-up.
    void grantRepairReception()
    {
        exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('报修接待', 'D1', 'P1')");
    }
    // An order stored bare, as another program or workstation might have left it.
    qint64 addOrder(const QString& number, const QString& dept, const QString& reported, const QVariant& dispatched = {},
                    int closed = 0, const QVariant& voided = {}, const QString& reporter = "王五",
                    const QString& source = "业户报修")
    {
        // The serial is read from the number, so 00000042 also stores 42; a test that wants the
        // two to differ has to change the row afterwards. Dispatch and void times are Null unless
        // given, and no office is stored.
        return db().insert("INSERT INTO PG派工单 (编号, 流水号, 部门编号, 报修人, 报修内容, 报修来源, 报修部位, 报修时间, "
                           "派工日期, 是否销单, 撤消时间, 维修完成, 接待人) VALUES (?, ?, ?, ?, '漏水', ?, '自用部位', ?, ?, ?, ?, 0, '')",
                           {number, number.toLongLong(), dept, reporter, source, reported, dispatched, closed, voided});
    }
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }

    // Constructed with the fixture, before SetUp runs. Expected times such as 2026-03-15 10:30 and
    // the choice of March as the current month rest on this value.
    FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 30))};
    // Zero until SetUp has stored the rows.
    qint64 building9 = 0, building10 = 0, buildingNull = 0;
    qint64 room101 = 0, room102 = 0, household101 = 0;
};
