#include "data/vouchers/PaymentVoucherData.h"


namespace data::vouchers {

QString RefundVoucherNumber(const QString& year, const QString& deptCode, qint64 serial)
{
    return year + u'-' + deptCode + u'-' + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

AddedVoucher AddRefundVoucher(Db& db, const RefundVoucher& v)
{
    AddedVoucher added = ClaimVoucherNumber(db, QStringLiteral("报销单表"), QStringLiteral("报销单编号"),
                                            [&](qint64 serial) { return RefundVoucherNumber(v.year, v.deptCode, serial); });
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
