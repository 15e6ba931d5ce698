// The online invoicing screen's tests' start: the bank-debit fixture's estate 01 of D1 with more
// estates, staff of D1 and D2, and helpers for paid orders, a stocked book and an order's lines.
#pragma once
#include "BankDebitFixture.h"
#include "platform/FlexGrid.h"

#include "collection/online/SimulatedPaymentPlatform.h"
#include "collection/online/frm线上收费开票处理.h"

class OnlineScreenFixture : public BankDebitFixture {
protected:
    void SetUp() override
    {
        BankDebitFixture::SetUp();
        exec("UPDATE 设置管理处 SET 对应部门代号 = 'D1' WHERE GYD_DH = '01'");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
             "('10', '金街', 1, 'D1'), ('2', '翠湖苑', 2, 'D1'), ('03', '东苑', 0, 'D2'), ('04', '无部门', 0, NULL)");
        exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张敏'), ('1002', '李强'), ('2001', '赵六')");
        exec("INSERT INTO 岗位信息new (工号, 职能部门代号, 岗位代号) VALUES ('1002', 'D1', 'P1'), ('1001', 'D1', 'P2'), "
             "('1001', 'D1', 'P3'), ('2001', 'D2', 'Q1')");
    }
    qint64 paidOrder(const QString& order, qint64 household, const std::vector<QString>& amounts)
    {
        std::vector<qint64> ids;
        int month = 1;
        for (const QString& a : amounts) ids.push_back(receivable(household, "101", QStringLiteral("20240%1").arg(month++), a));
        online::SimulatedPaymentPlatform platform(db());
        EXPECT_EQ(platform.notify({order, household, ids, "2024-05-02 09:00:00", "微信"}),
                  data::receivables::OnlinePaymentOutcome::Recorded);
        return ids.front();
    }
    static QStringList items(const ComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->ListCount(); ++i) out << box->List(i);
        return out;
    }
    static void choose(frm线上收费开票处理& w, const QString& entry) { w.Combo1->setListIndex(w.Combo1->findText(entry)); }
    static void clickCell(FlexGrid* grid, int row, int col, const std::function<void()>& handler)
    {
        grid->setRow(row);
        grid->setCol(col);
        handler();
    }
    // Receipt type 01 and its book RK1, taken out by D1, with blank receipts of these numbers.
    void stockBook(const QStringList& numbers)
    {
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('01', '收据', 0, 0)");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1')");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK1', '01')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES ('L1', 'RK1', NULL)");
        for (const QString& n : numbers) exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', ?)", {n});
    }
    // The order ticked in the order list and its lines built, as the run does.
    static void loadOrder(frm线上收费开票处理& w, const QString& order, qint64 household)
    {
        for (int r = 1; r < w.MSFlexGrid1->rows(); ++r)
            if (w.MSFlexGrid1->textMatrix(r, 4) == order) w.MSFlexGrid1->setRow(r);
        w.MSFlexGrid1->setCol(4);
        w.MSFlexGrid1_Click();
        w.CurrentOrderRow = int(w.Draft.ticked.size());
        w.订单应收明细(order, household);
        for (size_t i = 0; i < w.Draft.order.receivables.size(); ++i) {
            w.CurrentTaxRate = w.查找项目税率(w.Draft.order.receivables[i].itemCode);
            int line = 0;
            ASSERT_TRUE(w.添加票据明细行(int(i) + 1, line));
            w.票据明细摘要(line);
        }
    }
    static QStringList column(const FlexGrid* grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r) out << grid->textMatrix(r, col);
        return out;
    }
};
