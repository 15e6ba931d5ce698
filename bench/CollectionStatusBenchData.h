// The collection status bench's data: 20 offices of 1,500 households, 36 months of 3 items
// (3,240,000 receivables), 85 % paid (a tenth of them ahead), 2 % refunded, some settled; 12
// departments, the first five offices in one of them. Its own header, so that the kept SQLite
// database is keyed on the generator alone.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

namespace collection_status_bench {

inline void Generate(Db& db)
{
    EstateBenchShape shape;
    shape.offices = 20;
    shape.buildingsPerOffice = 15;
    shape.householdsPerBuilding = 100;
    shape.items = 3;
    shape.receivableMonths = 36;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    // Paid on a day of the receivable month, a tenth of them in the December before; some late in the day.
    const QString day = "CASE WHEN ZJ_ID % 28 < 9 THEN '0' ELSE '' END || CAST(ZJ_ID % 28 + 1 AS VARCHAR(2))";
    db.exec("UPDATE WYZJ SET 收款方式 = '现金', ZJ_SKRQ = CASE WHEN ZJ_ID % 10 = 1 THEN "
            "CAST(CAST(substr(ZJ_CNY, 1, 4) AS INTEGER) - 1 AS VARCHAR(4)) || '-12-' || " + day +
            " ELSE substr(ZJ_CNY, 1, 4) || '-' || substr(ZJ_CNY, 5, 2) || '-' || " + day + " END || "
            "CASE WHEN ZJ_ID % 3 = 0 THEN ' 18:30:00' ELSE ' 09:00:00' END WHERE ZJ_ID % 20 < 17");
    db.exec("UPDATE WYZJ SET ZJ_TKRQ = substr(ZJ_SKRQ, 1, 8) || '28' WHERE ZJ_ID % 50 = 0 AND ZJ_SKRQ IS NOT NULL");
    db.exec("UPDATE WYZJ SET ZJ_JZRQ = '2002-12-31' WHERE ZJ_ID % 97 = 0");
    // 12 departments: the first five offices share D01, the next eleven have one each, the last four join D06.
    db.exec("UPDATE 设置管理处 SET 对应部门代号 = CASE WHEN CAST(GYD_DH AS INTEGER) <= 5 THEN 'D01' "
            "WHEN CAST(GYD_DH AS INTEGER) <= 16 THEN 'D' || GYD_DH ELSE 'D06' END");
    t.commit();
    db.exec("ANALYZE");
}

} // namespace collection_status_bench
