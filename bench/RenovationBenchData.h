// The renovation bench's database, apart from its timing code so that the kept database's key
// follows only what generates it: the receipt benches' 1,000,000 receipts, a custom prefix of
// 20,000 numbers made without 流水号 and 100,000 payment vouchers.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

#include <QString>
#include <QVariant>
#include <vector>

inline const QString kPrefix = QStringLiteral("ZX01");

inline void GenerateRenovationBenchData(Db& db)
{
    GenerateEstateBenchData(db, ReceiptBenchShape());
    Transaction t(db);
    std::vector<QVariantList> numbers;
    for (int i = 1; i <= 20000; ++i) numbers.push_back({kPrefix, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
    db.insertRows(QStringLiteral("票据"), {QStringLiteral("入库单编号"), QStringLiteral("票据编号")}, numbers);
    std::vector<QVariantList> vouchers;
    for (int i = 1; i <= 100000; ++i) vouchers.push_back({QStringLiteral("2025-0102-%1").arg(i, 6, 10, QLatin1Char('0')), i});
    db.insertRows(QStringLiteral("报销单表"), {QStringLiteral("报销单编号"), QStringLiteral("流水号")}, vouchers);
    t.commit();
    db.exec("ANALYZE");
}
