// The fixed-value write-off bench's database, apart from its timing code so that the kept
// database's key follows only what generates it: the receipt benches' 1,000,000 receipts and a
// fixed-value book of 10,000 blank numbers.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

#include <QString>

inline constexpr int kBookSize = 10000;
inline const QString kBenchBook = QStringLiteral("DE000001");

inline QString benchNumber(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

inline void GenerateFixedValueWriteOffBenchData(Db& db)
{
    GenerateEstateBenchData(db, ReceiptBenchShape());
    {
        Transaction t(db);
        db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('DE', '定额停车票', 1, 5)");
        db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, 'DE')", {kBenchBook});
        for (int n = 1; n <= kBookSize; ++n)
            db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES (?, ?, 5)", {kBenchBook, benchNumber(n)});
        t.commit();
    }
    db.exec("ANALYZE");
}
