// The arrears reports bench's database, apart from its timing code so that the kept database's key
// follows only what generates it.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

// The arrears benches' estate of `households` (10 offices of buildings of 100 households).
inline EstateBenchShape ArrearsBenchShapeOf(int households)
{
    EstateBenchShape shape = ArrearsBenchShape();
    shape.buildingsPerOffice = households / (shape.offices * shape.householdsPerBuilding);
    return shape;
}

// The estate given with two thirds of it paid, a tenth of the households paid ahead, and owned
// parking spaces for two in three households (20,000 of 30,000), so that every part grows with it.
inline void GenerateArrearsBenchData(Db& db, const EstateBenchShape& shape)
{
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    // Two thirds paid on the 15th of the month after their month, one in 17 of them adjusted, one
    // in 23 back-generated.
    db.exec("UPDATE WYZJ SET ZJ_SKRQ = CASE WHEN substr(ZJ_CNY,5,2) = '12' THEN CAST(CAST(substr(ZJ_CNY,1,4) AS INTEGER) + 1 AS TEXT) || '-01' "
            "ELSE substr(ZJ_CNY,1,4) || '-' || CASE WHEN CAST(substr(ZJ_CNY,5,2) AS INTEGER) < 9 THEN '0' ELSE '' END || "
            "CAST(CAST(substr(ZJ_CNY,5,2) AS INTEGER) + 1 AS TEXT) END || '-15 10:00:00', "
            "票据入库单编号 = 'RK', 发票号码 = 'F' || ZH_ID || ZJ_CNY WHERE ZJ_ID % 3 <> 0");
    db.exec("UPDATE WYZJ SET ZJ_TZRQ = '2002-03-01' WHERE ZJ_ID % 17 = 0");
    db.exec("UPDATE WYZJ SET ZJ_BDRQ = '2002-05-01' WHERE ZJ_ID % 23 = 0");
    db.exec("UPDATE WYZJ SET FWXZ_DH = '01'");
    // A tenth of the households paid 12 to 30 months of item 001 ahead from 200301, before the cut-off.
    db.exec("WITH RECURSIVE m(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM m WHERE n < 29) "
            "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ) SELECT o.ZH_ID, '001', "
            "CAST(2003 + m.n / 12 AS VARCHAR(4)) || CASE WHEN m.n % 12 < 9 THEN '0' ELSE '' END || CAST(m.n % 12 + 1 AS VARCHAR(2)), "
            "100, '01', '2002-05-20 10:00:00' FROM 业主表 o CROSS JOIN m WHERE o.ZH_ID % 10 = 0 AND m.n < 12 + o.ZH_ID % 19");
    // The owned spaces in one garage of each office, two for every three of its households (2,000 of
    // 3,000), with 36 months of item 002 from 202401: enough that the parking arrears time their
    // work rather than their start.
    db.exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) SELECT 'G', GYD_Name || '车库', GYD_DH FROM 设置管理处");
    db.exec("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?) "
            "INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) SELECT g.GYD_DH, 'G', CAST(k.n AS VARCHAR(10)), "
            "'车位' || CAST(k.n AS VARCHAR(10)) FROM 设置管理处 g CROSS JOIN k",
            {shape.buildingsPerOffice * shape.householdsPerBuilding * 2 / 3});
    db.exec("INSERT INTO 车位产权 (车位ID, 产权人, 车牌号) SELECT ID, '产权人' || CAST(ID AS VARCHAR(10)), "
            "CASE WHEN ID % 3 = 0 THEN NULL ELSE '沪A' || CAST(ID AS VARCHAR(10)) END FROM 车位说明表");
    AddBenchLines(db, "CW_ID", "SELECT ID AS id FROM 车位产权", "002");
    // Item 002 is the parking charge the yearly arrears offer for owned spaces.
    db.exec("UPDATE SETUPSFXM SET 收费类别 = '停车收费' WHERE DH = '002'");
    t.commit();
    db.exec("ANALYZE");
}

// The arrears benches' estate of 30,000 households.
inline void generate(Db& db) { GenerateArrearsBenchData(db, ArrearsBenchShape()); }
