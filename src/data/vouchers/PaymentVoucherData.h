// Payment vouchers (报销单表) and their lines (报销单明细): the one writer of both. A voucher's
// serial and number are taken inside the caller's transaction under the table's named lock, so
// two workstations never make one number; the unique index on 报销单编号 stands behind it.
#pragma once
#include "data/vouchers/VoucherNumbers.h"
#include "platform/Money.h"
#include "platform/db/Db.h"

#include <QString>
#include <vector>

namespace data::vouchers {

struct RefundVoucherLine {
    QString summary;   // 摘要
    QString account;   // 科目代号
    Money amount;      // 金额
};

// A settlement's refund voucher. Dates and times are the texts stored.
struct RefundVoucher {
    QString deptCategory;   // 部门类别编号
    QString deptCode;       // 部门代号, also part of the number
    QString year;           // the number's year, four digits
    QString category;       // 报销费用类别
    QString kind;           // 报销类型
    QString date;           // 报销日期
    QString payMethod;      // 付款方式
    QString cardBank;       // 发卡银行
    QString cardName;       // 银行卡种类
    QString cardNumber;     // 银行卡号
    QString voucherType;    // 报销单类型
    QString preparer;       // 制单人
    QString claimant;       // 报销人
    QString remark;         // 备注 (stored as given, empty text included)
    QString userId;         // CzyDH of the voucher and its lines
    QString updated;        // Updatedate of the voucher and its lines
    std::vector<RefundVoucherLine> lines;
};

// The number of a settlement voucher: year, "-", department, "-", the serial in six digits or more.
QString RefundVoucherNumber(const QString& year, const QString& deptCode, qint64 serial);

// Inside the caller's transaction: the largest 流水号 of all vouchers plus 1 (1 when none), moved
// on while its number is taken; the voucher and its lines in their order.
AddedVoucher AddRefundVoucher(Db& db, const RefundVoucher& voucher);

} // namespace data::vouchers
