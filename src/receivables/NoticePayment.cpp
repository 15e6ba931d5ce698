/*
 * Reads the receivables offered for payment through one SELECT, where only the condition choosing
 * a notice's rows or a month's rows on no notice differs.
 */
#include "receivables/NoticePayment.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

std::vector<PaymentRow> NoticePaymentRows(Db& db, const QString& noticeNumber, const QString& month,
                                          qint64 householdId)
{
    // The LEFT JOIN keeps a row whose item code is not in SETUPSFXM; its XM is then NULL and gets
    // the substitute name below.
    const QString select = "SELECT WYZJ.ZJ_ID, WYZJ.ZJ_HM, WYZJ.ZJ_CNY, WYZJ.ZJ_JE, WYZJ.ZJ_SKRQ, SETUPSFXM.XM "
                           "FROM WYZJ LEFT JOIN SETUPSFXM ON WYZJ.ZJ_LX = SETUPSFXM.DH WHERE ";
    // Starts with AND to follow either condition, so householdId is bound second in both queries.
    const QString order = " AND WYZJ.ZH_ID = ? ORDER BY WYZJ.ZJ_CNY, WYZJ.ZJ_LX, WYZJ.ZJ_ID";
    const Rows rows = noticeNumber.isEmpty()
                          ? db.query(select + "WYZJ.HBDJHM IS NULL AND WYZJ.ZJ_CNY = ?" + order, {month, householdId})
                          : db.query(select + "WYZJ.HBDJHM = ?" + order, {noticeNumber.toLongLong(), householdId});
    std::vector<PaymentRow> out;
    for (const Row& r : rows)
        out.push_back({r.toLongLong("ZJ_ID"), r.text("ZJ_HM"), r.text("ZJ_CNY"),
                       r.isNull("XM") ? QStringLiteral("项目不明") : r.text("XM"),
                       AmountOrZero(r, "WYZJ", "ZJ_JE"), r.text("ZJ_SKRQ")});
    return out;
}
