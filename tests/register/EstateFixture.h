// The dashboard tests' estate: office 01 of department D1 with house number "1号楼" (steward and
// phone, rooms 101 to 104) and "2号楼" without rooms, shown on a grid three rooms wide.
//   101 住宅, moved in            → 已入住
//   102 住宅, household without move-in date → 未入住
//   103 no house nature, moved in → 空置房
//   104 住宅, renovating and leased → 装修中
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "register/estate/frm产业信息.h"
#include "shell/CurrentUser.h"

class EstateFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '一号管理处', 0, 'D1')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        building1 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 楼宇管家, 联系电话) VALUES ('01', '1号楼', '李管家', '5550001')",
                                {}, "L_ID");
        building2 = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('01', '2号楼')", {}, "L_ID");
        room101 = addRoom("101", "01", "100");
        room102 = addRoom("102", "01", "80");
        room103 = addRoom("103", "", "60");
        room104 = addRoom("104", "01", "");
        household101 = addHousehold(room101, "陈一", "2020-01-01");
        household102 = addHousehold(room102, "王二", "");
        addHousehold(room103, "赵三", "2020-01-01");
        household104 = addHousehold(room104, "孙四", "2020-01-01");
        exec("UPDATE 业主表 SET 装修日期 = '2026-01-01', 出租 = 1 WHERE ZH_ID = ?", {household104});
    }

    qint64 addRoom(const QString& number, const QString& nature, const QString& area)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质, 建筑面积) VALUES (?, ?, ?, ?)",
                           {building1, number, nature.isEmpty() ? QVariant() : QVariant(nature),
                            area.isEmpty() ? QVariant() : QVariant(area)},
                           "S_ID");
    }
    qint64 addHousehold(qint64 room, const QString& name, const QString& movedIn)
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '新进户', ?, ?)",
                           {room, name, movedIn.isEmpty() ? QVariant() : QVariant(movedIn)}, "ZH_ID");
    }

    // A dashboard three rooms wide with office 01 chosen.
    std::unique_ptr<frm产业信息> openDashboard()
    {
        auto form = std::make_unique<frm产业信息>();
        form->MSFlexGrid1->setCols(3);
        form->Combo1->setListIndex(0);
        return form;
    }
    // Clicks the grid cell; on a room it then opens the room card.
    static void click(frm产业信息& form, int row, int col)
    {
        form.MSFlexGrid1->setRow(row);
        form.MSFlexGrid1->setCol(col);
        form.MSFlexGrid1_Click();
    }

    FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    qint64 building1 = 0, building2 = 0;
    qint64 room101 = 0, room102 = 0, room103 = 0, room104 = 0;
    qint64 household101 = 0, household102 = 0, household104 = 0;
};
