// Payment vouchers (报销单表) and their lines (报销单明细): the one writer of both. A voucher's
// serial and number are taken inside the caller's transaction under the table's named lock, so
// two workstations never make one number; the unique index on 报销单编号 stands behind it.
#pragma once
#include "data/vouchers/VoucherNumbers.h"
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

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

// A renovation refund: a voucher of one line with its attachment record (报销附件).
struct RenovationRefundVoucher {
    QString deptCode;       // first part of 报销单编号
    QString year;           // the voucher number's year, four digits
    QString kind;           // 报销类型: "预算" or "非预算"
    QString refundDate;     // 报销日期 and 报批日期
    QString today;          // 财务支付确认日期 and 审批日期
    QString preparer;       // 制单人
    QString claimant;       // 报销人
    QString remark;         // 备注
    QString summary;        // the line's 摘要
    QString account;        // the line's 科目代号
    Money amount;           // the line's 金额 and the attachment's
    QString itemName;       // the attachment's 项目; its 附件类型 is this + "装修退款"
    QString userId;         // CzyDH of the line and the attachment
    QString updated;        // Updatedate "YYYY/MM/DD HH:mm:SS" of the line and the attachment
};
struct AddedRenovationVoucher {
    AddedVoucher voucher;   // 报销单ID, 报销单编号 and 流水号
    QString number;         // 凭证编号
    qint64 serial = 0;      // 凭证流水号
    qint64 lineId = 0;      // 报销单明细.ID
};
// Document number dept + "-" + 流水号 in eight digits; voucher number "TK-" + year + 凭证流水号
// in eight digits, the serial running over all years.
QString RenovationDocumentNumber(const QString& deptCode, qint64 serial);
QString RenovationVoucherNumber(const QString& year, qint64 serial);
// Inside the caller's transaction: both numbers under the table's lock (the 流水号 shared with
// the settlement's vouchers), the voucher, its line and the line's attachment record.
AddedRenovationVoucher AddRenovationRefundVoucher(Db& db, const RenovationRefundVoucher& voucher);

// A voucher as the refund view shows it: its first line with the account's name.
struct VoucherView {
    QString number;        // 凭证编号
    QString kind;          // 报销类型
    QString claimant;      // 报销人
    QString preparer;      // 制单人
    QString summary;       // 摘要
    QString account;       // 科目代号
    QString accountName;   // 科目名称
    Money amount;          // 金额
};
std::optional<VoucherView> VoucherByNumber(Db& db, const QString& voucherNumber);

} // namespace data::vouchers
