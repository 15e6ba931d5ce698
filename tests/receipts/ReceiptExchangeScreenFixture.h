// The receipt exchange screen opened on the department 0101 with a second department and office
// granted, a loaded old receipt whose lines are taken over, and two new receipts composed.
#pragma once
#include "InternalExchangeFixture.h"
#include "receipts/exchange/frm票据调换处理.h"

#include <functional>

namespace receipt_exchange {

class ReceiptExchangeScreenTest : public InternalExchangeFixture {
protected:
    void SetUp() override
    {
        InternalExchangeFixture::SetUp();
        exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0101', '收费部')");
        exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0202', '二部')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('B1', '东园', 0, '0202')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('B2', '西园', 2, '0202')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('0001', 'B1')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('0001', 'B2')");
        for (const auto& [id, name, post] : {std::tuple{"0001", " 李四 ", "P1"}, {"0002", "王五", "P0"}}) {
            exec("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)", {id, name});
            exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES (?, '0101', ?)", {post, id});
        }
    }
    void TearDown() override
    {
        screen_.reset();
        InternalExchangeFixture::TearDown();
    }

    frm票据调换处理& open()
    {
        screen_ = std::make_unique<frm票据调换处理>();
        return *screen_;
    }
    static QStringList entries(const ComboBox& c)
    {
        QStringList t;
        for (int i = 0; i < c.ListCount(); ++i) t << c.List(i);
        return t;
    }
    static void pick(ComboBox& c, const QString& text)
    {
        const int i = c.findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c.setListIndex(i);
    }
    // A line of the new receipt on screen with its amount and tax.
    static void addLine(frm票据调换处理& w, const QString& summary, const QString& amount, const QString& tax)
    {
        InvoiceLine l;
        l.项目 = "物业费";
        l.摘要 = summary;
        l.金额 = Money::parse(amount);
        l.税额 = *Money::parse(tax);
        w.NewLines.push_back(l);
        w.showNewLines();
    }
    QStringList shownTexts() const { return messages_.texts(); }
    // Searches the old type for the number and loads the receipt of that ID.
    static void loadByNumber(frm票据调换处理& w, const QString& type, const QString& number, qint64 id)
    {
        pick(*w.Combo2, type);
        w.Check2->setChecked(true);
        w.Text2->setText(number);
        w.Command1_Click();
        w.TreeView1_NodeClick(w.TreeView1->findNode("P" + QString::number(id)));
    }

    std::unique_ptr<frm票据调换处理> screen_;
};

class ReceiptExchangeLinesTest : public ReceiptExchangeScreenTest {
protected:
    // The old receipt ZP1/00000901 of 239.00 (its lines at 0.06): 物业费 100.00, now set at 13 %,
    // 停车费 109.00, 水费 (no setting) 30.00.
    frm票据调换处理& loaded()
    {
        const qint64 id = addOldReceipt();
        if (beforeLoad) beforeLoad(id);
        frm票据调换处理& w = open();
        loadByNumber(w, "ZP 增值税普通发票", "00000901", id);
        pick(*w.Combo4, "SJ 内部收据");
        return w;
    }
    std::function<void(qint64)> beforeLoad;
    qint64 addOldReceipt()
    {
        setTax("A1", "01", "13", "222101", "3040502", "物业服务费");
        return addReceipt("ZP1", "00000901", "2024-05-02", "张三",
                          {{"01", "物业费", "五月", "1", "100", "100"}, {"02", "停车费", "", "1", "109", "109"}, {"03", "水费", "", "1", "30", "30"}});
    }

    static void takeOver(frm票据调换处理& w, int oldRow)
    {
        w.MSFlexGrid1->setRow(oldRow);
        w.MSFlexGrid1_Click();
    }
    static void commit(frm票据调换处理& w, int row, int col, const QString& text)
    {
        w.MSFlexGrid2->setRow(row);
        w.MSFlexGrid2->setCol(col);
        w.MSFlexGrid2_Click();
        w.Text5->setText(text);
        int enter = 13;
        w.Text5_KeyPress(enter);
    }
    static QStringList cells(const frm票据调换处理& w, int row, std::initializer_list<int> cols)
    {
        QStringList t;
        for (int c : cols) t << w.MSFlexGrid2->textMatrix(row, c);
        return t;
    }
};

class ReceiptExchangeConfirmTest : public ReceiptExchangeLinesTest {
protected:
    // Two new ZP1 receipts recorded without printing (物业费 and 停车费 on 00000001, 水费 on
    // 00000002), the second one shown.
    frm票据调换处理& composed()
    {
        frm票据调换处理& w = loaded();
        w.Check4->setChecked(true);
        w.Check4_Click();
        pick(*w.Combo4, "ZP 增值税普通发票");
        pick(*w.Combo1, "ZP1");
        takeOver(w, 1);
        takeOver(w, 2);
        w.Command3_Click(0);
        w.List1->setListIndex(1);
        takeOver(w, 3);
        w.Command3_Click(0);
        w.Command3_Click(1);
        return w;
    }
    qint64 oldId() { return db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '00000901'").toLongLong(); }
    // Time passes for the device claims: none can be in flight any more (a killed copy's heartbeat
    // has aged, its deadline passed).
    void expireDeviceClaims()
    {
        exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = NULL WHERE 类别 = '税控设备'");
    }
    // The old receipt's request row: issued on the device under code 0440999.
    void recordOldIssuedOnDevice()
    {
        exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码, "
             "开票类型) VALUES ('S0', '0101', 1, 2024, '2024-05-01 09:00:00', 'ZP1', '0440999', '00000901', '正数票开具')");
    }
};

} // namespace receipt_exchange
