// The household both settlement benches settle: four items over 300 months from 200001 (1,200
// rows of 33.3333), every second row paid, every tenth settled already.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <vector>

namespace settlement_bench {

inline constexpr int kItems = 4;
inline constexpr int kMonths = 300;

// "yyyymm" of the index-th month from 200001.
inline QString MonthAt(int index)
{
    return QString::number(2000 + index / 12) + QString::number(index % 12 + 1).rightJustified(2, '0');
}

// Writes the household's rows inside the caller's transaction.
inline void InsertSettlementRows(Db& db, qint64 household)
{
    std::vector<QVariantList> rows;
    for (int item = 1; item <= kItems; ++item)
        for (int m = 0; m < kMonths; ++m) {
            const QVariant paid = m % 2 ? QVariant(QStringLiteral("2010-01-05")) : QVariant();
            const QVariant settled = m % 10 == 9 ? QVariant(QStringLiteral("2009-12-31")) : QVariant();
            rows.push_back({household, QStringLiteral("00%1").arg(item), MonthAt(m), QStringLiteral("33.3333"), paid, settled});
        }
    db.insertRows(QStringLiteral("WYZJ"),
                  {QStringLiteral("ZH_ID"), QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_JE"),
                   QStringLiteral("ZJ_SKRQ"), QStringLiteral("ZJ_JZRQ")},
                  rows);
}

} // namespace settlement_bench
