// Standard-change requests over the charges estate: a user of department 03 (category 01), rooms
// 101 (王五) and 102 (李四, with a moved-out 赵六) and 103 without a household, and helpers that
// save requests and write rows as the outside approval system does.
#pragma once
#include "ApprovalSystem.h"
#include "ChargesFixture.h"

#include "charges/standard_changes/ChangeRequestData.h"

class ChangeRequestFixture : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        currentUser().gDeptCode = "03";
        currentUser().gDeptCategoryCode = "01";
        room2 = addRoom("102", "60");
        addHousehold(room2, "赵六", "迁出");
        household2 = addHousehold(room2, "李四");
        room3 = addRoom("103", "40");
    }

    static LineToSave line(qint64 room, const QString& oldAmount, const QString& newAmount,
                           const QString& difference, const QString& unitPrice = {}, const QString& grade = {})
    {
        LineToSave l;
        l.roomId = room;
        l.oldAmount = *Money::parse(oldAmount);
        l.newAmount = Money::parse(newAmount);   // text that is not an amount: no new amount
        l.difference = *Money::parse(difference);
        if (!unitPrice.isEmpty()) l.unitPrice = Decimal::parse(unitPrice);
        l.gradeCode = grade;
        return l;
    }
    RequestToSave request(std::vector<LineToSave> lines, std::optional<qint64> id = std::nullopt)
    {
        RequestToSave r;
        r.id = id;
        r.office = "07";
        r.itemCode = "01";
        r.title = "调价";
        r.reason = "物价上涨";
        r.precision = "金额：角 去分";
        r.calculation = QStringLiteral("建筑面积×单价");
        r.effectiveDate = QDate(2024, 4, 1);
        r.lines = std::move(lines);
        r.userName = "张敏";
        r.deptCode = "03";
        r.deptCategory = "01";
        r.today = QDate(2024, 3, 15);
        return r;
    }
    SaveAnswer saveNew(std::vector<LineToSave> lines)
    {
        SaveAnswer a = SaveRequest(db(), request(std::move(lines)));
        EXPECT_TRUE(a.done);
        return a;
    }
    // A saved request approved at once (no flow for category 01).
    SaveAnswer approvedRequest(std::vector<LineToSave> lines)
    {
        SaveAnswer a = saveNew(std::move(lines));
        EXPECT_TRUE(SubmitRequest(db(), a.request->id, "01", QDate(2024, 3, 16)).approvedAtOnce);
        return a;
    }
    // A request row as another program may have stored it.
    qint64 insertRequest(const QString& number, const QString& drafted, const QVariant& submitted = {},
                         const QVariant& decided = {}, const QVariant& agreed = {}, const QVariant& processed = {},
                         const QVariant& voided = {}, const QString& office = "07", const QString& item = "01")
    {
        return db().insert("INSERT INTO 签报情况表 (文号字, 签报类型, 管理处, 收费项目, 签报标题, 拟稿日期, 提交日期, 审批日期, "
                           "同意修改, 数据修改日期, 作废日期) VALUES (?, '收费标准调整', ?, ?, 'T', ?, ?, ?, ?, ?, ?)",
                           {number, office, item, drafted, submitted, decided, agreed, processed, voided});
    }
    std::unique_ptr<Db> secondConnection() { return Db::open(connectionString()); }

    qint64 room2 = 0, household2 = 0, room3 = 0;
};
