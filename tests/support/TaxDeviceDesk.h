// A front desk set up for the tax device: the taxpayer and server row, the department's key on the
// workstation "BA21" (key "K-01", password "pw9") and the book "RK-VAT" of VAT invoices holding
// the given blank numbers; the user is 张敏 of department 0101.
#pragma once
#include "platform/db/Db.h"
#include "shell/CurrentUser.h"

#include <QStringList>

inline void PlantTaxDeviceDesk(Db& db, const QStringList& blankNumbers)
{
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "0101", "阳光花园管理处"});
    db.exec("INSERT INTO 开票服务器及纳税人设置 VALUES ('kp.example.cn', '8001', '9144S', '示范物业', '广州 020-1', '工行 62')");
    db.exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 开票机器硬盘ID, 开票机器地点, 税控钥匙标识, 税控钥匙密码) "
            "VALUES ('0101', '阳光花园管理处', 'BA21', '前台一号机', 'K-01', 'pw9')");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK-VAT', '04')");
    for (const QString& number : blankNumbers) db.exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, 'RK-VAT')", {number});
}
