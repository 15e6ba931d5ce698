// Move-in charges: the fixture's office with two move-in items (one without an account), a
// second office, and helpers for lists, items and stored move-in receivables.
#pragma once
#include "ChargesFixture.h"

class MoveInFixture : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('08', '八号管理处', 0, 'D2')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5201', '进户收费收入')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('401', '装修管理费', '进户收费', '5201')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('402', '门禁卡费', '进户收费', '5201')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('403', '无科目', '进户收费', '9999')");
    }
    // A stored move-in receivable of the household; paidAt empty for an unpaid one.
    qint64 addMoveInRow(qint64 household, const QString& item, const QString& amount, const QString& paidAt = {},
                        const QString& month = "202601")
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_LX, ZJ_JE, ZJ_SKRQ, 票据类型) VALUES (?, ?, ?, ?, ?, '收据')",
                           {household, month, item, amount, paidAt.isEmpty() ? QVariant() : QVariant(paidAt)}, "ZJ_ID");
    }
};
