// Receipt rows for benchmarks: books of blank and issued receipts, and one self-numbered code
// holding a run of serials, written in large multi-row statements.
#pragma once
#include "platform/db/Db.h"

struct ReceiptBenchShape {
    int receipts = 1000000;          // 票据 rows in all, the self-numbered serials included
    int books = 2000;                // books sharing the other rows
    int selfNumberedSerials = 20000; // serials 1 … n under selfNumberedCode
    QString selfNumberedCode = QStringLiteral("ZD01");
};

// Fills 票据 (and 票据入库单 for the books) as described.
void GenerateReceiptBenchData(Db& db, const ReceiptBenchShape& shape);
