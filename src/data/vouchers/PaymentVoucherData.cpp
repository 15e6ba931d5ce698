#include "data/vouchers/PaymentVoucherData.h"

#include "platform/db/Locks.h"

namespace data::vouchers {

QString RefundVoucherNumber(const QString& year, const QString& deptCode, qint64 serial)
{
    return year + u'-' + deptCode + u'-' + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

AddedVoucher AddRefundVoucher(Db& db, const RefundVoucher& v)
{
    // Every writer of 报销单表 takes this lock before it reads the largest serial.
    locks::LockNamed(db, QStringLiteral("报销单表"));
    AddedVoucher added;
    added.serial = db.scalar(QStringLiteral("SELECT COALESCE(MAX(流水号), 0) FROM 报销单表")).toLongLong() + 1;
    added.number = RefundVoucherNumber(v.year, v.deptCode, added.serial);
    while (db.queryOne(QStringLiteral("SELECT 报销单ID FROM 报销单表 WHERE 报销单编号 = ?"), {added.number}))
        added.number = RefundVoucherNumber(v.year, v.deptCode, ++added.serial);
    added.id = db.insert(QStringLiteral("INSERT INTO 报销单表 (报销单编号, 部门类别编号, 部门代号, 流水号, 报销费用类别, 报销类型, 报销日期,"
                                        " 付款方式, 发卡银行, 银行卡种类, 银行卡号, 报销单类型, 制单人, 报销人, 备注, CzyDH, Updatedate)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {added.number, v.deptCategory, v.deptCode, added.serial, v.category, v.kind, v.date, v.payMethod,
                          v.cardBank, v.cardName, v.cardNumber, v.voucherType, v.preparer, v.claimant, v.remark, v.userId,
                          v.updated},
                         QStringLiteral("报销单ID"));
    std::vector<QVariantList> lines;
    lines.reserve(v.lines.size());
    for (const RefundVoucherLine& l : v.lines)
        lines.push_back({added.id, l.summary, l.account, l.amount.toVariant(), v.userId, v.updated});
    if (!lines.empty())
        db.insertRows(QStringLiteral("报销单明细"),
                      {QStringLiteral("报销单ID"), QStringLiteral("摘要"), QStringLiteral("科目代号"), QStringLiteral("金额"),
                       QStringLiteral("CzyDH"), QStringLiteral("Updatedate")},
                      lines);
    return added;
}

} // namespace data::vouchers
