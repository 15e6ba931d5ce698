// Office 01 阳光花园 and office 02 of the same department D1, with building 阳光路1号 (rooms 101,
// 102), charge items 01 物业费 and 02 水费 (category 物业) and the ended 03 电费 (category 能耗),
// the payment methods 现金 and 微信, and the collectors 张敏 and 李娜 of D1. Helpers add receipts
// with their lines, receivables, parking spaces.
#pragma once
#include "DbFixture.h"

#include "platform/Money.h"
#include "shell/CurrentUser.h"

struct ReceiptLine {
    QString item;          // 收费项目代号
    QVariant amount;       // 金额
    QVariant tax;          // 税额
    QVariant summary = {}; // 摘要
};

struct ReceiptSpec {
    QString book = "B1";
    QString number;
    QVariant issued;       // 开票日期
    QVariant collected;    // 收款日期
    QString method = "现金";
    QString collector = "张敏";
    QString issuer = "张敏";
    QString dept = "D1";
    QVariant office = "01";
    std::vector<ReceiptLine> lines;
    QVariant returned = {}, voided = {};
    QVariant exchangedOn = {}, exchangedFor = {}, exchangeBook = {};   // 内换日期, 内换票据编号, 对应调换票据入库单
    QVariant replaces = {};                                            // 被换票票据编号
    QString payer = "王芳";
};

class DailyReportFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '阳光花园', 0, 'D1'), "
             "('02', '二号管理处', 2, 'D1')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '物业'), ('02', '水费', '物业')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('03', '电费', '能耗', '2023-12-31')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金'), ('微信')");
        exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张敏'), ('1002', '李娜')");
        exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES ('P2', '会计', 'D1', '1002'), "
             "('P1', '收费员', 'D1', '1001')");
        building = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '阳光路1', '号')", {}, "L_ID");
        room101 = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
        room102 = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '102')", {building}, "S_ID");
        household = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '王芳')", {room101}, "ZH_ID");
    }

    // A receipt with its lines, its 金额 their sum. A receipt issued in a receipt exchange carries
    // lines of no receivable; any other that still counts has the household's receivables its
    // lines paid pointing to it (unpaid while it is pre-issued), as a posting leaves them.
    qint64 receipt(const ReceiptSpec& r)
    {
        Money total;
        for (const ReceiptLine& l : r.lines) total += Money::fromVariant(l.amount).value_or(Money());
        const qint64 id = db().insert(
            "INSERT INTO 票据 (票据编号, 入库单编号, 开票日期, 收款日期, 收款方式, 收款人, 开票人, 开票部门编号, 管理处, "
            "退票日期, 作废日期, 内换日期, 内换票据编号, 对应调换票据入库单, 被换票票据编号, 付款人, 地址, 备注, 金额) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '阳光路1号101室', '备', ?)",
            {r.number, r.book, r.issued, r.collected, r.method, r.collector, r.issuer, r.dept, r.office, r.returned,
             r.voided, r.exchangedOn, r.exchangedFor, r.exchangeBook, r.replaces, r.payer,
             r.lines.empty() ? QVariant() : total.toVariant()},
            "ID");
        const bool exchangeIssue = !r.replaces.isNull();
        const bool counted = r.voided.isNull() && r.returned.isNull() && r.exchangedFor.isNull();
        for (const ReceiptLine& l : r.lines) {
            exec("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 金额, 税额, 收费项目代号, 非日常) "
                 "SELECT ?, ?, ?, XM, ?, ?, ?, DH, ? FROM SETUPSFXM WHERE DH = ?",
                 {id, r.number, r.book, l.summary, l.amount, l.tax, exchangeIssue ? 1 : 0, l.item});
            if (counted && !exchangeIssue && !l.amount.isNull())
                exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {household, l.item, r.issued.toString().left(7).remove(u'-'), l.amount, r.collected,
                      r.collected.isNull() ? QVariant() : r.collector, r.collected.isNull() ? QVariant() : r.method,
                      r.book, r.number});
        }
        return id;
    }

    struct Receivable {
        QVariant household;
        QString item = "01";
        QString month;
        QString amount;
        QVariant income;
        QVariant paidAt;
        QString collector = "张敏";
        QString method = "现金";
        QVariant book = {}, invoice = {};
        QVariant rented = {}, owned = {};   // DJ_ID, CW_ID
    };
    void receivable(const Receivable& r)
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码, DJ_ID, CW_ID) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {r.household, r.item, r.month, r.amount, r.income, r.paidAt, r.collector, r.method, r.book, r.invoice,
              r.rented, r.owned});
    }
    qint64 rentedSpace(const QString& office, const QString& owner, const QString& address)
    {
        return db().insert("INSERT INTO 车位申请登记表 (管理处, 车主姓名, 地址) VALUES (?, ?, ?)", {office, owner, address},
                           "登记ID");
    }
    qint64 ownedSpace(const QString& office, const QString& owner)
    {
        return db().insert("INSERT INTO 车位说明表 (管理处, 产权人) VALUES (?, ?)", {office, owner}, "ID");
    }

    qint64 building = 0, room101 = 0, room102 = 0, household = 0;
};
