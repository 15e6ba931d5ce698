/*
 * Reads online payments out of WYZJ, joined to household, room and building, and turns each row
 * into a typed value. One query sums the uninvoiced charges per order, a second lists the charges
 * behind one order, and a third lists payments over a range of days whether invoiced or not. They
 * share the address expression and the join text below, so the aliases A to D mean the same tables
 * in each. Nothing here writes to the database.
 */
#include "collection/online/OnlineOrderData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QDate>

namespace online {

namespace {

// The building address DZ of 楼表 under the alias D, each Null part empty.
const QString kOnlineDz = QStringLiteral(
    "COALESCE(D.地址1, '') || COALESCE(D.字1, '') || COALESCE(D.地址2, '') || COALESCE(D.字2, '') || "
    "COALESCE(D.地址3, '') || COALESCE(D.字3, '') || COALESCE(D.地址4, '') || COALESCE(D.字4, '')");
// Inner joins: a charge without its household, room or building drops out of every list. The
// trailing space matters, since WHERE or JOIN follows directly in the queries.
const QString kOnlineJoins = QStringLiteral(
    "FROM WYZJ A JOIN 业主表 B ON B.ZH_ID = A.ZH_ID JOIN 室表 C ON C.S_ID = B.S_ID JOIN 楼表 D ON D.L_ID = C.L_ID ");

// Needs DZ, 室 and 字 in the row. A Null 字 becomes "室", so DZ "1栋", 室 "301" gives "1栋301室"; a 字 that
// is present is used as stored.
QString onlineAddress(const Row& r)
{
    return r.text(QStringLiteral("DZ")) + r.text(QStringLiteral("室"))
           + (r.isNull(QStringLiteral("字")) ? QStringLiteral("室") : r.text(QStringLiteral("字")));
}

// Keeps the day of a stored date and time: "2024-03-05 14:20:00" gives "2024-03-05". Shorter text
// comes back whole.
QString onlineDay(const QString& stored)
{
    return stored.left(10);
}

} // namespace

QString RoomAddress(const Row& row) { return onlineAddress(row); }

std::vector<OnlineOrder> OnlineOrders(Db& db, const QString& estate)
{
    std::vector<OnlineOrder> out;
    // One entry per order and household, so an order covering two households appears twice, each
    // with its own sum. Charges of 120.50 and 30.00 in one group give 150.50.
    for (const Row& r : db.query(QStringLiteral("SELECT A.交易订单号, A.ZH_ID, B.姓名, C.室, C.字, %1 AS DZ, SUM(A.ZJ_JE) AS 金额 "
                                                "%2WHERE D.管理处 = ? AND A.交易订单号 IS NOT NULL AND A.发票号码 IS NULL "
                                                "GROUP BY A.交易订单号, A.ZH_ID, B.姓名, C.室, C.字, D.地址1, D.字1, D.地址2, "
                                                "D.字2, D.地址3, D.字3, D.地址4, D.字4 ORDER BY DZ, A.交易订单号")
                                     .arg(kOnlineDz, kOnlineJoins),
                                 {estate})) {
        OnlineOrder o;
        o.address = onlineAddress(r);
        o.name = r.text(QStringLiteral("姓名"));
        o.amount = AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("金额"));
        o.orderNumber = r.text(QStringLiteral("交易订单号"));
        o.householdId = r.toLongLong(QStringLiteral("ZH_ID"));
        out.push_back(o);
    }
    return out;
}

std::vector<OrderReceivable> OrderReceivables(Db& db, const QString& estate, const QString& order, qint64 household)
{
    QVariantList params{estate, order};
    QString extra;
    // Household 0 means every household of the order. The extra condition holds the last
    // placeholder in the statement, so its value must be appended last.
    if (household != 0) {
        extra = QStringLiteral("AND A.ZH_ID = ? ");
        params << household;
    }
    std::vector<OrderReceivable> out;
    for (const Row& r : db.query(QStringLiteral("SELECT A.ZJ_ID, A.ZH_ID, A.ZJ_CNY, A.ZJ_SKRQ, A.ZJ_JE, A.ZJ_LX, A.收款方式, "
                                                "A.交易订单号, E.XM, E.对应科目, B.姓名, C.室, C.字, %1 AS DZ "
                                                "%2JOIN SETUPSFXM E ON E.DH = A.ZJ_LX "
                                                "WHERE D.管理处 = ? AND A.交易订单号 = ? AND A.发票号码 IS NULL %3"
                                                "ORDER BY A.ZJ_SKRQ, A.ZJ_CNY, A.ZJ_ID")
                                     .arg(kOnlineDz, kOnlineJoins, extra),
                                 params)) {
        OrderReceivable o;
        o.id = r.toLongLong(QStringLiteral("ZJ_ID"));
        o.householdId = r.toLongLong(QStringLiteral("ZH_ID"));
        o.address = onlineAddress(r);
        o.name = r.text(QStringLiteral("姓名"));
        o.paidOn = onlineDay(r.text(QStringLiteral("ZJ_SKRQ")));
        o.month = r.text(QStringLiteral("ZJ_CNY"));
        o.amount = AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
        o.itemCode = r.text(QStringLiteral("ZJ_LX"));
        o.itemName = r.text(QStringLiteral("XM"));
        o.account = r.text(QStringLiteral("对应科目"));
        o.method = r.text(QStringLiteral("收款方式"));
        o.orderNumber = r.text(QStringLiteral("交易订单号"));
        out.push_back(o);
    }
    return out;
}

std::optional<QString> HouseholdMobile(Db& db, qint64 household)
{
    // No value means the household does not exist, which callers can tell apart from a household
    // whose number is blank.
    const auto r = db.queryOne(QStringLiteral("SELECT 移动电话 FROM 业主表 WHERE ZH_ID = ?"), {household});
    if (!r) return std::nullopt;
    return r->text(QStringLiteral("移动电话"));
}

std::vector<OnlinePaymentRow> OnlinePayments(Db& db, const QStringList& estates, const QString& first,
                                             const QString& last, PaymentSort sort)
{
    std::vector<OnlinePaymentRow> out;
    // Without estates the IN list would have no placeholders, so the answer is empty and no query
    // runs.
    if (estates.isEmpty()) return out;
    QStringList marks;
    QVariantList params;
    for (const QString& e : estates) {
        marks << QStringLiteral("?");
        params << e;
    }
    // The days as a half-open range on the stored text, so an index on ZJ_SKRQ can serve it.
    const QString after = QDate::fromString(last, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    // Bound after the estates, matching the order of the placeholders. With last "2024-01-31" the
    // upper bound is "2024-02-01", so a payment stored as "2024-01-31 18:05:00" is still included.
    params << first << after;
    QString order;
    // A sort order cannot be bound as a parameter, so it is picked from fixed texts. Each ends in
    // ZJ_ID, which keeps rows with equal keys in a repeatable order.
    switch (sort) {
    case PaymentSort::PaidAtAscending: order = QStringLiteral("A.ZJ_SKRQ, A.ZJ_ID"); break;
    case PaymentSort::PaidAtDescending: order = QStringLiteral("A.ZJ_SKRQ DESC, A.ZJ_ID"); break;
    case PaymentSort::ByItem: order = QStringLiteral("E.XM, A.ZJ_SKRQ, A.ZJ_ID"); break;
    case PaymentSort::ByAddress: order = QStringLiteral("DZ, E.XM, A.ZJ_SKRQ, A.ZJ_ID"); break;
    }
    for (const Row& r : db.query(QStringLiteral("SELECT A.ZJ_ID, A.ZH_ID, A.ZJ_CNY, A.ZJ_SKRQ, A.ZJ_JE, A.ZJ_LX, A.交易订单号, E.XM, "
                                                "B.姓名, C.室, C.字, D.管理处, %1 AS DZ %2JOIN SETUPSFXM E ON E.DH = A.ZJ_LX "
                                                "WHERE D.管理处 IN (%3) AND A.ZJ_SKRQ >= ? AND A.ZJ_SKRQ < ? "
                                                "AND A.交易订单号 IS NOT NULL ORDER BY %4")
                                     .arg(kOnlineDz, kOnlineJoins, marks.join(u','), order),
                                 params)) {
        OnlinePaymentRow o;
        o.estate = r.text(QStringLiteral("管理处"));
        o.address = onlineAddress(r);
        o.name = r.text(QStringLiteral("姓名"));
        // Keeps the stored text with any time of day, unlike paidOn in OrderReceivables, which is
        // cut to the day.
        o.paidAt = r.text(QStringLiteral("ZJ_SKRQ"));
        o.itemName = r.text(QStringLiteral("XM"));
        o.month = r.text(QStringLiteral("ZJ_CNY"));
        o.amount = AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
        o.orderNumber = r.text(QStringLiteral("交易订单号"));
        out.push_back(o);
    }
    return out;
}

} // namespace online
