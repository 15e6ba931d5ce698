#include "receivables/NoticePayment.h"

std::vector<PaymentRow> NoticePaymentRows(Db& db, const QString& noticeNumber, const QString& month,
                                          qint64 householdId)
{
    const QString select = "SELECT WYZJ.ZJ_ID, WYZJ.ZJ_HM, WYZJ.ZJ_CNY, WYZJ.ZJ_JE, WYZJ.ZJ_SKRQ, SETUPSFXM.XM "
                           "FROM WYZJ LEFT JOIN SETUPSFXM ON WYZJ.ZJ_LX = SETUPSFXM.DH WHERE ";
    const QString order = " AND WYZJ.ZH_ID = ? ORDER BY WYZJ.ZJ_CNY, WYZJ.ZJ_LX, WYZJ.ZJ_ID";
    const Rows rows = noticeNumber.isEmpty()
                          ? db.query(select + "WYZJ.HBDJHM IS NULL AND WYZJ.ZJ_CNY = ?" + order, {month, householdId})
                          : db.query(select + "WYZJ.HBDJHM = ?" + order, {noticeNumber.toLongLong(), householdId});
    std::vector<PaymentRow> out;
    for (const Row& r : rows)
        out.push_back({r.toLongLong("ZJ_ID"), r.text("ZJ_HM"), r.text("ZJ_CNY"),
                       r.isNull("XM") ? QStringLiteral("项目不明") : r.text("XM"),
                       Money::fromVariant(r.value("ZJ_JE")).value_or(Money()), r.text("ZJ_SKRQ")});
    return out;
}

bool PostPayment(Db& db, qint64 rowId, const Posting& posting)
{
    return db.exec("UPDATE WYZJ SET ZJ_SKRQ = ?, 收款方式ID = ?, 收款人ID = ?, 凭证号码 = ? "
                   "WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL",
                   {posting.paidOn, posting.methodId, posting.payeeId, posting.voucher, rowId})
           == 1;
}
