// The arrears reminders' company on top of the service desk's: charge items 001 and 003 shown as
// 物业费 (category 物业类), 002 水费 and 004 电费 (ended) of 公用事业, 005 物业费 again under 其他, 006
// without a display name, 007 of a category with ended items only. Households: 陈一 (101 of
// "9号楼东", mobile 13900000001), 王二 moved out of the same room without a mobile, 李三 in 201 of
// "10号楼" and 赵六 of office 02.
#pragma once
#include "ServiceFixture.h"

class ArrearsFixture : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        addItem("001", "物业类", "物业费");
        addItem("003", "物业类", "物业费");
        addItem("002", "公用事业", "水费");
        addItem("004", "公用事业", "电费", "2025-12-31");
        addItem("005", "其他", "物业费");
        addItem("006", "公用事业", QString());
        addItem("007", "停用类", "旧费", "2024-01-01");
        exec("UPDATE 业主表 SET 移动电话 = '13900000001' WHERE ZH_ID = ?", {household101});
        movedOut = addHousehold(room101, "王二", QString(), QString(), "已迁出");
        const qint64 room201 = addRoom(building10, "201", QString());
        li = addHousehold(room201, "李三", QString(), "13900000003");
        const qint64 other = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('02', '二号楼')", {}, "L_ID");
        zhao = addHousehold(addRoom(other, "1", QString()), "赵六", QString(), "13900000006");
    }

    void addItem(const QString& code, const QString& category, const QString& displayName, const QString& ended = QString())
    {
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 显示名称, 终止日期) VALUES (?, ?, ?, ?, ?)",
             {code, displayName.isEmpty() ? code : displayName, category,
              displayName.isEmpty() ? QVariant() : QVariant(displayName), ended.isEmpty() ? QVariant() : QVariant(ended)});
    }
    void addReceivable(qint64 household, const QString& item, const QString& month, const QString& amount,
                       const QString& paid = QString(), const QString& settled = QString())
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ) VALUES (?, ?, ?, ?, ?, ?)",
             {household, item, month, amount.isEmpty() ? QVariant() : QVariant(amount), paid.isEmpty() ? QVariant() : QVariant(paid),
              settled.isEmpty() ? QVariant() : QVariant(settled)});
    }

    qint64 movedOut = 0, li = 0, zhao = 0;
};
