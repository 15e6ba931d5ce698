// Office 01 (阳光) with apartment settings, the daily items 071-073 with accounts, segments "1"
// (coefficient 1) and "2" (1.5), and one building with apartment rooms added per test.
#pragma once
#include "MeterFixture.h"

#include "meters/allocation/AllocationRecordData.h"

// A "确定" refused by one of its checks: the typed boxes, the message and the year box afterwards.
struct RunCheckCase {
    const char* month;
    const char* total;
    const char* price;
    const char* message;
    const char* year;
};

// SetUp prepares the settings and the empty building; tests add rooms and households with the
// helpers. header() and line() build values in memory and touch no table.
class AllocationFixture : public MeterFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the UPDATE below changes office 01, which is not inserted here.
        MeterFixture::SetUp();
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('04', '公寓')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '电费收入')");
        // Split by position: "071 电梯电费" gives code "071" and, past the blank, name "电梯电费". A code
        // must therefore have three characters.
        for (const char* item : {"071 电梯电费", "072 水泵电费", "073 照明电费"})
            exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES (?, ?, '日常收费', '5101')",
                 {QString::fromUtf8(item).left(3), QString::fromUtf8(item).mid(4)});
        exec("UPDATE 设置管理处 SET 公寓电梯电费项目 = '071', 公寓电梯电费房屋性质 = '04', 公寓水泵电费项目 = '072', "
             "公寓水泵楼层 = 3, 公寓楼内照明电费项目 = '073' WHERE GYD_DH = '01'");
        exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数, 说明) VALUES ('01', '1', 1, '低区')");
        exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数, 说明) VALUES ('01', '2', 1.5, '高区')");
        building_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '1', '号楼')", {}, "L_ID");
    }

    // A room of the building; name empty: no household.
    qint64 addRoom(const QString& room, const QVariant& area, const QVariant& segment, int floor = 1,
                   const QString& name = {}, const QString& nature = "04", qint64 building = 0)
    {
        // Building 0 stands for the fixture's own building. Area and segment are variants so that
        // a test can store NULL in them.
        const qint64 s = db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积, 段, 层次, 房屋性质) VALUES (?, ?, ?, ?, ?, ?)",
                                     {building ? building : building_, room, area, segment, floor, nature}, "S_ID");
        if (!name.isEmpty()) addHousehold(s, name);
        return s;
    }
    // Can be called again for the same room to give it a second household. Another state than the
    // default hides the household from householdOf().
    qint64 addHousehold(qint64 room, const QString& name, const QString& state = "新进户")
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {room, name, state}, "ZH_ID");
    }
    qint64 householdOf(qint64 room)
    {
        // With several current households in a room, the one with the lowest ZH_ID is taken.
        return db().scalar("SELECT ZH_ID FROM 业主表 WHERE S_ID = ? AND 说明 = '新进户' ORDER BY ZH_ID", {room}).toLongLong();
    }

    // The parse result is dereferenced unchecked, so pass well-formed literals.
    static Decimal dec(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
    static Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

    // The figures agree with each other: 1000 consumed at 0.6 makes the total of 600. Building
    // texts are fixed and do not follow building_.
    static allocation::AllocationHeader header(const QString& month, const QString& office = "01")
    {
        allocation::AllocationHeader h;
        h.office = office;
        h.month = month;
        h.buildings = "1号楼";
        h.buildingIds = "1";
        h.total = Money::fromInteger(600);
        h.consumption = 1000;
        h.price = money("0.6");
        h.date = "2026-05-01";
        h.author = "1001";
        h.precision = "分";
        h.basis = 240;
        return h;
    }
    // Without a household the name stays empty; with one it is "户" plus the room text. Area,
    // consumption and price are the same whatever the amount, so they do not multiply up to it.
    static allocation::AllocationLine line(const QString& room, qint64 roomId, std::optional<qint64> household,
                                                   const char* amount, const QString& item = "071 电梯电费")
    {
        allocation::AllocationLine l;
        l.room = room;
        l.householdName = household ? "户" + room : QString();
        l.area = dec("50");
        l.consumption = dec("12.5");
        l.price = money("0.6");
        l.amount = money(amount);
        l.item = item;
        l.account = "5101 电费收入";
        l.roomId = roomId;
        l.householdId = household;
        return l;
    }
    // Table and condition become part of the SQL text; values belong in params.
    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& params = {})
    {
        return db().scalar("SELECT count(*) FROM " + table + " WHERE " + where, params).toInt();
    }

    qint64 building_ = 0;
};
