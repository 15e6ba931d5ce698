// The monthly report bench's database, apart from its timing code so that the kept database's key
// follows only what generates it.
#pragma once
#include "BenchMonths.h"
#include "EstateBenchData.h"
#include "platform/db/Db.h"

// 20 estates of 100 buildings, 30,000 households × 36 months × 3 items, 30,000 opening balances
// with 20,000 receipts; the first estate's first building holds 300 rooms.
inline void generateMonthlyBench(Db& db)
{
    EstateBenchShape shape;
    shape.offices = 20;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 15;
    shape.items = 3;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    // The rooms of the first estate's first 20 buildings gathered into its first: 300 rooms.
    const QString first = "(SELECT MIN(GYD_DH) FROM 设置管理处)";
    db.exec("UPDATE 室表 SET L_ID = (SELECT MIN(L_ID) FROM 楼表 WHERE 管理处 = " + first + ") WHERE L_ID IN "
            "(SELECT L_ID FROM 楼表 WHERE 管理处 = " + first + " ORDER BY L_ID LIMIT 20)");
    const QString v = "(o.ZH_ID + m.k + x.i)";
    db.exec("WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 35), "
            "x(i, code) AS (SELECT 1, '001' UNION ALL SELECT 2, '002' UNION ALL SELECT 3, '003') "
            "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, ZJ_TKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_BDRQ) "
            "SELECT o.ZH_ID, x.code, " + BenchMonthSql("m.k") + ", 40 + (o.ZH_ID % 50) * 0.5 + x.i, 40, '01', "
            "CASE WHEN " + v + " % 6 IN (0, 1, 2) THEN " + BenchDateSql("m.k", "15") + " WHEN " + v + " % 6 = 3 AND m.k > 1 THEN " +
            BenchDateSql("m.k - 2", "20") + " WHEN " + v + " % 6 = 4 AND m.k < 30 THEN " + BenchDateSql("m.k + 3", "08") + " END, "
            "CASE WHEN " + v + " % 29 = 0 AND " + v + " % 6 = 3 THEN " + BenchDateSql("m.k - 1", "03") + " END, "
            "CASE WHEN o.ZH_ID % 89 = 0 AND m.k >= 26 THEN " + BenchDateSql("26", "28") + " END, "
            "CASE WHEN o.ZH_ID % 89 = 0 AND m.k >= 26 THEN " + BenchDateSql("27", "02") + " END, "
            "CASE WHEN " + v + " % 37 = 0 THEN " + BenchDateSql("m.k + 2", "05") + " END "
            "FROM 业主表 o CROSS JOIN m CROSS JOIN x");
    db.exec("INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH) SELECT ZH_ID, '001', 300 + ZH_ID % 7, '01' FROM 业主表");
    db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) SELECT QC_ID, 40, " + BenchDateSql("QC_ID % 40", "10") +
            " FROM WYZQ WHERE QC_ID % 3 <> 0 ORDER BY QC_ID LIMIT 20000");
    t.commit();
    db.exec("ANALYZE");
}
