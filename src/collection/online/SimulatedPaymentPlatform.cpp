/*
 * Plays the part of the payment platform on a demo database. Each notification goes straight to
 * RecordOnlinePayment, and the demo builder gathers open receivables per household and sends one
 * notification for each chosen household.
 */
#include "collection/online/SimulatedPaymentPlatform.h"

#include "data/receivables/ReceivableData.h"
#include "platform/db/Db.h"

#include <map>

namespace online {

using data::receivables::OnlinePayment;
using data::receivables::OnlinePaymentOutcome;

OnlinePaymentOutcome SimulatedPaymentPlatform::notify(const OnlinePayment& payment)
{
    return data::receivables::RecordOnlinePayment(db_, payment);
}

void CreateOnlinePaymentDemo(const QString& databasePath)
{
    auto db = Db::open(QStringLiteral("Provider=SQLite;Data Source=") + databasePath);
    // Any order number starting with DEMO means the data was made before, so a second start adds
    // nothing.
    if (db->scalar(QStringLiteral("SELECT count(*) FROM WYZJ WHERE 交易订单号 LIKE 'DEMO%'")).toInt() > 0) return;
    SimulatedPaymentPlatform platform(*db);
    int serial = 0;
    for (const QString& estate : {QStringLiteral("01"), QStringLiteral("02")}) {
        // The first households of the estate with open receivables pay them all in one order each.
        std::map<qint64, std::vector<qint64>> byHousehold;
        for (const Row& r : db->query(QStringLiteral("SELECT A.ZH_ID, A.ZJ_ID FROM WYZJ A JOIN 业主表 B ON B.ZH_ID = A.ZH_ID "
                                                     "JOIN 室表 C ON C.S_ID = B.S_ID JOIN 楼表 D ON D.L_ID = C.L_ID "
                                                     "WHERE D.管理处 = ? AND A.交易订单号 IS NULL AND %1 ORDER BY A.ZH_ID, A.ZJ_ID")
                                          .arg(data::receivables::OpenReceivableCondition(
                                              data::receivables::OpenReceivable::Open, QStringLiteral("A"))),
                                      {estate}))
            byHousehold[r.toLongLong(QStringLiteral("ZH_ID"))].push_back(r.toLongLong(QStringLiteral("ZJ_ID")));
        int households = 0;
        for (const auto& [household, ids] : byHousehold) {
            // The map is ordered by household id, so the three lowest ids of each estate pay; an
            // estate with fewer uses what it has.
            if (++households > 3) break;
            OnlinePayment p;
            // The serial is raised here and read below, so this line must stay first. Estate 01
            // with serial 1 gives DEMO01000001, day 11 and 微信; serial 2 gives day 12 and 支付宝. It
            // runs on across the estates and reaches 6 at most, so the day stays valid.
            p.orderNumber = QStringLiteral("DEMO%1%2").arg(estate).arg(++serial, 6, 10, QLatin1Char('0'));
            p.householdId = household;
            p.ids = ids;
            p.paidAt = QStringLiteral("2025-11-%1 10:30:00").arg(10 + serial, 2, 10, QLatin1Char('0'));
            p.method = serial % 2 ? QStringLiteral("微信") : QStringLiteral("支付宝");
            platform.notify(p);
        }
    }
}

} // namespace online
