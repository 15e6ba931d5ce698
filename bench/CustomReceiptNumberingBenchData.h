// The custom receipt numbering bench's database, apart from its timing code so that the kept
// database's key follows only what generates it: the receipt benches' 1,000,000 receipts in 2,000
// books, the self-numbered code holding 20,000 serials.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

inline void GenerateCustomReceiptNumberingBenchData(Db& db)
{
    GenerateEstateBenchData(db, ReceiptBenchShape());
    db.exec("ANALYZE");
}
