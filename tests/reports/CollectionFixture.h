// The collection summary's company: department D1 with offices "10" (十号苑) and "9" (九号苑),
// D2 with "20" (mixed), D3 with "30" (commercial) and "40". Items 01 物业费 and 02 停车费
// (category 物业) and 03 水费 (水电, ended). Methods 现金 and 微信. Office 10 has building 1号楼
// with room 101 of 陈一; a parking registration of 王五 and a space of 赵六 in office 10.
// The user 1002 holds post P1 of D1 without the project right.
#pragma once
#include "DbFixture.h"

#include "platform/Clock.h"
#include "platform/Money.h"
#include "shell/CurrentUser.h"

#include <vector>

class CollectionFixture : public DbFixture {
protected:
    struct Line {
        QString item;
        QVariant amount;
        QVariant tax = {};
        QString summary = {};
    };
    struct Receipt {
        QString book = "B1";
        QString number;
        QString department = "D1";
        QVariant office = {};          // 票据.管理处
        QString collected = "2023-10-05 10:00:00";
        QString method = "现金";
        std::vector<Line> lines;
        QVariant address = "1号楼101";
        QVariant payer = "陈一";
        QVariant refunded = {}, voided = {}, internalDate = {}, internalNumber = {}, exchangedFor = {};
    };

    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        office("10", "十号苑", 0, "D1");
        office("9", "九号苑", 0, "D1");
        office("20", "二十号苑", 2, "D2");
        office("30", "商场", 1, "D3");
        office("40", "四十号苑", 0, "D3");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '物业')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('02', '停车费', '物业')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('03', '水费', '水电', '2023-06-30')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('微信')");
        building = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('10', '1', '号楼')", {}, "L_ID");
        room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
        household = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '陈一')", {room}, "ZH_ID");
        registration = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名) VALUES ('10', 'G1', '008', '王五')",
                                   {}, "登记ID");
        space = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位名称, 产权人) VALUES ('10', 'G2', '东', '赵六')", {}, "ID");
    }

    void office(const QString& code, const QString& name, int kind, const QString& dept)
    {
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, ?, ?)", {code, name, kind, dept});
    }
    // A receipt with its lines, its 金额 their sum. A receipt issued in a receipt exchange carries
    // lines of no receivable; any other that still counts has the household's receivables its
    // lines paid pointing to it, as a posting leaves them.
    qint64 addReceipt(const Receipt& r)
    {
        Money total;
        for (const Line& l : r.lines) total += Money::fromVariant(l.amount).value_or(Money());
        const qint64 id = db().insert(
            "INSERT INTO 票据 (票据编号, 入库单编号, 开票部门编号, 管理处, 收款日期, 开票日期, 收款方式, 地址, 付款人, 收款人, 开票人, "
            "退票日期, 作废日期, 内换日期, 内换票据编号, 被换票票据编号, 金额) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '张三', '李四', ?, ?, ?, ?, ?, ?)",
            {r.number, r.book, r.department, r.office, r.collected, r.collected, r.method, r.address, r.payer, r.refunded,
             r.voided, r.internalDate, r.internalNumber, r.exchangedFor, total.toVariant()});
        const bool exchangeIssue = !r.exchangedFor.isNull();
        const bool counted = r.voided.isNull() && r.refunded.isNull() && r.internalNumber.isNull();
        for (const Line& l : r.lines) {
            exec("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 收费项目代号, 项目, 摘要, 金额, 税额, 非日常) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {id, r.number, r.book, l.item, "项目" + l.item, l.summary.isEmpty() ? QVariant() : QVariant(l.summary),
                  l.amount, l.tax, exchangeIssue ? 1 : 0});
            if (counted && !exchangeIssue)
                pay({.item = l.item, .month = r.collected.left(7).remove(u'-'), .amount = l.amount.toString(),
                     .paid = r.collected, .method = r.method, .book = r.book, .invoice = r.number},
                    household, {}, {});
        }
        return id;
    }
    // A receivable paid without a receipt, of the household, or of a parking registration or space.
    struct Payment {
        QString item = "01";
        QString month = "202310";
        QString amount;
        QVariant income = {};
        QString paid = "2023-10-05 09:00:00";
        QString method = "现金";
        QVariant book = {};
        QVariant invoice = {};
        QString cashier = "张三";
        QVariant refunded = {};   // ZJ_TKRQ
    };
    void payHousehold(const Payment& p) { pay(p, household, {}, {}); }
    void payRegistration(const Payment& p) { pay(p, {}, registration, {}); }
    void paySpace(const Payment& p) { pay(p, {}, {}, space); }
    void pay(const Payment& p, const QVariant& zh, const QVariant& dj, const QVariant& cw)
    {
        exec("INSERT INTO WYZJ (ZH_ID, DJ_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款方式, 票据入库单编号, 发票号码, 收款人, "
             "ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {zh, dj, cw, p.item, p.month, p.amount, p.income, p.paid, p.method, p.book, p.invoice, p.cashier, p.refunded});
    }

    FixedClock clock_{QDateTime(QDate(2023, 10, 20), QTime(9, 0))};
    qint64 building = 0, room = 0, household = 0, registration = 0, space = 0;
};
