// The settlement tests' start: the front-desk fixture's cashier 1001 张敏 (department D1) and
// office 01, on 20 June 2024, with staff 1001 and 1002 李收 in D1's posts, a card for 1001, the
// payment method 现金, the item 01 物业费 (account 5101), building 1号 with room 101 and its
// household 王五, and D1's invoice book B1 with the free numbers 0001 to 0003.
#pragma once
#include "FrontDeskFixture.h"

#include "collection/daily_closing/frm日常收费结账处理.h"
#include "platform/Clock.h"

class SettlementFixture : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 6, 20), QTime(9, 30, 0)));
        currentUser().gDeptCategoryCode = "C1";
        staff("1001", "张敏", "D1", "P1");
        staff("1002", "李收", "D1", "P2");
        exec("INSERT INTO 银行卡设置 (员工编号, 卡号, 卡名, 银行) VALUES ('1001', '6222', '工资卡', '工商银行')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        item("01", "物业费", "5101");
        buildingId = building("1");
        roomId = room(buildingId, "101");
        householdId = household(roomId, "王五");
        invoiceType("T1", "普通发票");
        book("D1", "B1", "T1", {"0001", "0002", "0003"});
    }
    void TearDown() override
    {
        clock.reset();
        FrontDeskFixture::TearDown();
    }

    void staff(const QString& id, const QString& name, const QString& dept, const QString& post)
    {
        exec("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?) ON CONFLICT DO NOTHING", {id, name});
        exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES (?, ?, ?)", {post, dept, id});
    }
    // A receipt type; the flags and kind make an ordinary invoice unless given otherwise.
    void invoiceType(const QString& code, const QString& name, int fixedValue = 0, const QString& kind = "发票", int flags = 1)
    {
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别, 摘要, 项目, 单价, 数量) VALUES (?, ?, ?, ?, 1, 1, 1, ?)",
             {code, name, fixedValue, kind, flags});
    }
    // A book of the type issued to the department, with blank receipts of these numbers.
    void book(const QString& dept, const QString& bookNo, const QString& type, const QStringList& numbers,
              const QVariant& writtenOff = {})
    {
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {bookNo, type});
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + bookNo, dept});
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期) VALUES (?, ?, ?)", {"L" + bookNo, bookNo, writtenOff});
        for (const QString& n : numbers) exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {bookNo, n});
    }

    std::unique_ptr<frm日常收费结账处理> openSettlement()
    {
        auto w = std::make_unique<frm日常收费结账处理>();
        messages_.clear();
        return w;
    }
    // The screen on the household of room 101, its rows listed.
    std::unique_ptr<frm日常收费结账处理> openOnHousehold(qint64 household = 0)
    {
        auto w = openSettlement();
        w->Combo6->setListIndex(w->Combo6->findText("01 一号管理处"));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(buildingId)));
        w->TreeView1->clickNode(
            w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(roomId).arg(household ? household : householdId)));
        messages_.clear();
        return w;
    }
    // Classifies for a settlement date and an adjustment date, with a book number chosen.
    static void classify(frm日常收费结账处理& w, const QDate& settlement, const QDate& adjustment, bool noClearing = false)
    {
        w.DTPicker1[0]->setDate(settlement);
        w.DTPicker1[1]->setDate(adjustment);
        w.Check1->setChecked(noClearing);
        w.Command1_Click();
    }
    static void chooseReceipt(frm日常收费结账处理& w, const QString& number = "0001")
    {
        w.Combo4->setListIndex(0);
        w.Combo5->setListIndex(w.Combo5->findText(number));
        w.Combo1->setListIndex(0);
    }

    std::unique_ptr<FixedClock> clock;
    qint64 buildingId = 0, roomId = 0, householdId = 0;
};
