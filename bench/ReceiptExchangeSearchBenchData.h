// The receipt exchange search bench's database, apart from its timing code so that the kept
// database's key follows only what generates it.
#pragma once
#include "EstateBenchData.h"

#include <QVariant>
#include <vector>

// The internal exchange's data with 30 custom formats, half kept in books, over the departments.
inline void GenerateReceiptExchangeSearchBenchData(Db& db, const ExchangeBenchShape& shape)
{
    GenerateInternalExchangeBenchData(db, shape);
    std::vector<QVariantList> formats;
    for (int f = 1; f <= 30; ++f)
        formats.push_back({RegisterBenchDepartment((f - 1) % shape.receipts.departments + 1), QStringLiteral("格式%1").arg(f),
                           QStringLiteral("GS%1").arg(f, 2, 10, QLatin1Char('0')), f % 2});
    db.insertRows(QStringLiteral("票据自定义格式"),
                  {QStringLiteral("部门编号"), QStringLiteral("格式名称"), QStringLiteral("编号字"), QStringLiteral("票据管理")}, formats);
}
