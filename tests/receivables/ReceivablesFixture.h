// The receivables tests' common start: a clerk (1001, department D1, project right) on 15 March
// 2026, estate 01 with building 甲路5号, the daily items 001 and 002, the natures 01 and 02.
// Households, standards and leases are added by each test.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "platform/Clock.h"
#include "shell/CurrentUser.h"

#include <QDateTime>
#include <optional>

class ReceivablesFixture : public DbFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the inserts below need its database. Derived fixtures that
        // override SetUp have to call this one first for the same reason.
        DbFixture::SetUp();
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        // Department D1 is the one the estate below belongs to, so the clerk finds estate 01 even
        // in a test that takes the project right away.
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '一号管理处', 0, 'D1')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('001', '物业管理费', '日常收费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('002', '停车费', '日常收费')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
        // Kept as the default building of addHousehold.
        buildingId = addBuilding("01", "甲路", "5");
    }

    void TearDown() override
    {
        // Runs in the reverse order of SetUp: the clock goes before the base tears down.
        clock.reset();
        DbFixture::TearDown();
    }

    qint64 addBuilding(const QString& estate, const QString& road, const QString& number)
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址3, 字3) VALUES (?, ?, ?, '号')", {estate, road, number},
                           "L_ID");
    }

    // A room of the building with its household; the charging start is "YYYY-MM-DD" or none.
    qint64 addHousehold(const QString& room, const QString& name, const QVariant& chargingStart = QVariant(),
                        const QString& nature = "01", const QString& state = "新进户", qint64 building = 0)
    {
        // Building 0 stands for the fixture's own building. Each call makes a new room, so two
        // households of one room cannot be set up through this helper.
        const qint64 roomId = db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, ?, ?)",
                                          {building ? building : buildingId, room, nature}, "S_ID");
        // Returns the household's key; the room's key is not handed out.
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 开始收费日期) VALUES (?, ?, ?, ?)",
                           {roomId, state, name, chargingStart}, "ZH_ID");
    }

    // The start date is fixed well before the fixture's clock. Without a lease key the standard is
    // stored with a null lease.
    qint64 addStandard(qint64 householdId, const QString& item, const QString& amount,
                       const QVariant& history = 0, const QVariant& leaseId = QVariant())
    {
        return db().insert("INSERT INTO WYDJ (ZH_ID, ZL_ID, StDate, DH, JE, Histroy) VALUES (?, ?, '2025-01-01', ?, ?, ?)",
                           {householdId, leaseId, item, amount, history});
    }

    // The caller picks the lease key, so it must not repeat within a test. Without an end date the
    // lease is still running.
    void addLease(qint64 householdId, qint64 leaseId, const QString& lessee, const QVariant& endDate = QVariant())
    {
        exec("INSERT INTO 租赁户表 (租赁ID, ZH_ID, 户主名称, 退租日期) VALUES (?, ?, ?, ?)",
             {leaseId, householdId, lessee, endDate});
    }

    // Every receivable as "household item month", ordered.
    QStringList receivableKeys()
    {
        QStringList keys;
        // Sorted by the whole key, so tests can compare the list directly, whatever the order of
        // insertion.
        for (const Row& r : db().query("SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ ORDER BY ZH_ID, ZJ_LX, ZJ_CNY"))
            keys << QStringLiteral("%1 %2 %3").arg(r.text("ZH_ID"), r.text("ZJ_LX"), r.text("ZJ_CNY"));
        return keys;
    }

    qint64 buildingId = 0;
    std::unique_ptr<FixedClock> clock;
};
