/*
 * Inserts the whole receipt row of an electronic invoice in one statement. Most texts go through
 * textOrEmpty; only the office and the remark have a Null of their own.
 */
#include "data/receipts/EInvoiceReceipts.h"

#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

namespace data::receipts {

namespace {

// An absent ID is a Null typed as a 64-bit number, like the value it stands in for.
QVariant einvIdOrNull(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(QMetaType(QMetaType::LongLong)); }

} // namespace

qint64 AddEInvoiceReceipt(Db& db, const EInvoiceReceipt& r)
{
    // Values follow the placeholders by position: the date is given twice, for 开票日期 and 收款日期, and
    // 预开, 合同编号 and 无需打印票据 are literals that take no value.
    return db.insert(
        QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 金额, 预开, 收款日期, 开票人, 收款人,"
                       " 收款方式, 管理处, 地址, DJ_ID, ZH_ID, 合同编号, CW_ID, 无需打印票据, 税额, 税号, 账号, PDFURL, SPURL,"
                       " 手机号码, 邮箱地址, 备注) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.code, r.number, textOrEmpty(r.deptCode), r.date, textOrEmpty(r.payer), r.amount.toVariant(), r.date, textOrEmpty(r.issuer),
         textOrEmpty(r.collector), textOrEmpty(r.payMethod),
         r.officeCode.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.officeCode), textOrEmpty(r.address),
         einvIdOrNull(r.parkingRegId), einvIdOrNull(r.householdId), einvIdOrNull(r.parkingSpaceId), r.tax.toVariant(),
         textOrEmpty(r.taxNumber), textOrEmpty(r.account), textOrEmpty(r.pdfLink), textOrEmpty(r.link), textOrEmpty(r.mobile),
         textOrEmpty(r.email), r.remark ? textOrEmpty(*r.remark) : QVariant(QMetaType(QMetaType::QString))});
}

} // namespace data::receipts
