// A receipt that another screen or workstation issues meanwhile, whole as an issue leaves it: paid,
// with its amount and its one line (a deposit, which pays no receivable).
#pragma once
#include "platform/db/Db.h"

inline void IssueElsewhere(Db& db, const QString& number, const QString& at)
{
    db.exec("UPDATE 票据 SET 开票日期 = ?, 收款日期 = ?, 收款方式 = '现金', 金额 = 50 WHERE 票据编号 = ?", {at, at, number});
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) "
            "SELECT ID, 入库单编号, 票据编号, '押金', 50, 1 FROM 票据 WHERE 票据编号 = ?",
            {number});
}
