/*
 * Writes refund vouchers into 报销单表 with their lines, and reads one back by its 凭证编号. Both writing
 * functions follow one path: settle serial and number under the table's lock, insert the voucher
 * to get its key, then insert what hangs on that key. They neither open nor commit a transaction,
 * so undoing a failure half way is up to the caller's. A settlement voucher takes one number from
 * ClaimVoucherNumber; a renovation voucher takes two, and adds an attachment record under its
 * line.
 */
#include "data/vouchers/PaymentVoucherData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

namespace data::vouchers {

// Year 2024, department 03 and serial 57 give 2024-03-000057. Six digits is a minimum: serial
// 1234567 is written in full.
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
    // The lines carry the key the insert above returned, so the voucher has to be written first. A
    // voucher without lines is accepted.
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

// Department 03 and serial 57 give 03-00000057.
QString RenovationDocumentNumber(const QString& deptCode, qint64 serial)
{
    return deptCode + u'-' + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

// Year 2024 and serial 57 give TK-202400000057.
QString RenovationVoucherNumber(const QString& year, qint64 serial)
{
    return QStringLiteral("TK-") + year + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

AddedRenovationVoucher AddRenovationRefundVoucher(Db& db, const RenovationRefundVoucher& v)
{
    AddedRenovationVoucher added;
    // Both serials in one read, under the lock every writer of the table takes.
    locks::LockNamed(db, QStringLiteral("报销单表"));
    // Each maximum its own subquery, so that each reads the end of its index.
    const Row top = *db.queryOne(QStringLiteral("SELECT (SELECT COALESCE(MAX(流水号), 0) FROM 报销单表) AS a,"
                                                " (SELECT COALESCE(MAX(凭证流水号), 0) FROM 报销单表) AS b"));
    // With maxima of 41 and 7 the two searches start at 42 and 8; in an empty table both start at
    // 1. Each moves on by itself, so the serials need not keep a fixed distance.
    added.voucher = FirstFreeVoucherNumber(db, QStringLiteral("报销单表"), QStringLiteral("报销单编号"), top.toLongLong("a") + 1,
                                           [&](qint64 serial) { return RenovationDocumentNumber(v.deptCode, serial); });
    const AddedVoucher second = FirstFreeVoucherNumber(db, QStringLiteral("报销单表"), QStringLiteral("凭证编号"), top.toLongLong("b") + 1,
                                                       [&](qint64 serial) { return RenovationVoucherNumber(v.year, serial); });
    added.number = second.number;
    added.serial = second.serial;
    // The voucher is stored as already approved: 审批通过 is a literal 1 in the statement, and the
    // approval and payment confirmation dates are both v.today. The literal takes no parameter, so
    // v.remark follows directly on the second v.today.
    added.voucher.id = db.insert(
        QStringLiteral("INSERT INTO 报销单表 (报销单编号, 流水号, 报销费用类别, 报销类型, 付款方式, 报销日期, 报批日期, 制单人, 报销人,"
                       " 财务支付确认日期, 报销单类型, 审批日期, 审批通过, 备注, 凭证编号, 凭证流水号)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
        {added.voucher.number, added.voucher.serial, QStringLiteral("装修收费"), v.kind, QStringLiteral("现金"), v.refundDate,
         v.refundDate, v.preparer, v.claimant, v.today, QStringLiteral("装修退款"), v.today, v.remark, added.number, added.serial},
        QStringLiteral("报销单ID"));
    added.lineId = db.insert(QStringLiteral("INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额, CzyDH, Updatedate) VALUES (?, ?, ?, ?, ?, ?)"),
                             {added.voucher.id, v.account, v.summary, v.amount.toVariant(), v.userId, v.updated});
    // The attachment refers to the line's key, not the voucher's, so the line is inserted on its
    // own first.
    db.exec(QStringLiteral("INSERT INTO 报销附件 (报销单明细ID, 附件类型, 项目, 金额, 附件数量, CzyDH, Updatedate) VALUES (?, ?, ?, ?, 1, ?, ?)"),
            {added.lineId, v.itemName + QStringLiteral("装修退款"), v.itemName, v.amount.toVariant(), v.userId, v.updated});
    return added;
}

// The inner join gives nothing for a voucher without lines, while the left join keeps a line whose
// 科目代号 is not in 财务科目. AddRefundVoucher writes no 凭证编号, so its vouchers are not found by their
// 报销单编号 here.
std::optional<VoucherView> VoucherByNumber(Db& db, const QString& voucherNumber)
{
    const std::optional<Row> row = db.queryOne(
        QStringLiteral("SELECT a.凭证编号, a.报销类型, a.报销人, a.制单人, b.摘要, b.科目代号, c.科目名称, b.金额 FROM 报销单表 a"
                       " JOIN 报销单明细 b ON b.报销单ID = a.报销单ID LEFT JOIN 财务科目 c ON c.科目代号 = b.科目代号"
                       " WHERE a.凭证编号 = ? ORDER BY b.ID LIMIT 1"),
        {voucherNumber});
    if (!row) return std::nullopt;
    return VoucherView{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4), row->text(5), row->text(6),
                       AmountOrZero(row->value(7), QStringLiteral("报销单明细"), QStringLiteral("金额"))};
}

} // namespace data::vouchers
