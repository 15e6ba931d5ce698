// The online invoicing bench's database, apart from its timing code so that the kept database's
// key follows only what generates it: about 1,000,000 receivables of 40 estates and 30,000
// households, of which about 150,000 were paid online in about 50,000 orders (20,000 of them
// invoiced); estate 01 holds 5,000 open orders, and a book holds the postings' blank numbers.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace online_invoicing_bench {

inline constexpr int kPostings = 500;

inline void GenerateOnlineInvoicingBenchData(Db& db)
{
    EstateBenchShape big;
    big.buildingsPerOffice = 50;
    big.householdsPerBuilding = 100;
    big.items = 3;
    big.receivableMonths = 11;
    GenerateEstateBenchData(db, big);
    EstateBenchShape others = big;
    others.offices = 39;
    others.buildingsPerOffice = 16;
    others.householdsPerBuilding = 40;
    GenerateEstateBenchData(db, others);
    Transaction t(db);
    const QString online = QStringLiteral("交易订单号 = 'T' || ZH_ID || '-' || ZJ_CNY, 收款方式 = '微信', "
                                          "ZJ_SKRQ = '2026-03-' || substr('0' || (ZH_ID % 28 + 1), -2) || ' 09:00:00'");
    // Estate 01: one open order each (its first month's three items).
    db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZJ_CNY = '200001' AND ZH_ID <= 5000").arg(online));
    // The others: the first month each, the second month for five in six; the first month's
    // orders of four in five invoiced.
    db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZH_ID > 5000 AND (ZJ_CNY = '200001' OR (ZJ_CNY = '200002' AND ZH_ID % 6 <> 0))")
                .arg(online));
    db.exec(QStringLiteral("UPDATE WYZJ SET 发票号码 = 'N' || ZH_ID, 票据入库单编号 = 'INV' WHERE ZH_ID > 5000 AND ZJ_CNY = '200001' "
                           "AND ZH_ID % 5 <> 0"));
    // Paid at the desk in the same days, without an order.
    db.exec(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-' || substr('0' || (ZH_ID % 28 + 1), -2) || ' 10:00:00', 收款方式 = '现金' "
                           "WHERE ZJ_CNY IN ('200003', '200004', '200005')"));
    // The book the postings take their numbers from.
    db.exec(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('OB', '01')"));
    std::vector<QVariantList> blank;
    for (int n = 1; n <= kPostings; ++n) blank.push_back({QStringLiteral("OB"), QStringLiteral("%1").arg(n, 5, 10, QChar('0'))});
    db.insertRows(QStringLiteral("票据"), {QStringLiteral("入库单编号"), QStringLiteral("票据编号")}, blank);
    t.commit();
    db.exec("ANALYZE");
}

} // namespace online_invoicing_bench
