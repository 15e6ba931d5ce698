// The graded report bench's database, apart from its timing code so that the kept database's key
// follows only what generates it.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

#include <QString>
#include <QVariant>

// The four standards: P1 with two windows (40 % to June 2025, 45 % from July 2025), P2, P3, P4.
inline void addStandards(Db& db)
{
    for (int k = 0; k < 4; ++k) {
        const QString code = QString("GB%1").arg(k);
        const struct { const char* item; int percent; int start; int end; } parts[]{
            {"P1", 40, 202001, 202507}, {"P1", 45, 202507, 0}, {"P2", 30 + k, 202001, 0},
            {"P3", 20 - k, 202001, 0}, {"P4", 10, 202001, 0}};
        for (const auto& p : parts)
            db.exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 金额, 比例, 执行年月, 取消年月) "
                    "VALUES (?, ?, ?, 1, ?, ?, ?)",
                    {code, p.item, QString("分等%1").arg(p.item), p.percent, p.start,
                     p.end ? QVariant(p.end) : QVariant()});
    }
}

inline void addEstate(Db& db, int buildings, bool otherItem)
{
    const qint64 firstHousehold = db.scalar("SELECT COALESCE(MAX(ZH_ID), 0) FROM 业主表").toLongLong();
    EstateBenchShape shape;
    shape.offices = 1;
    shape.buildingsPerOffice = buildings;
    shape.householdsPerBuilding = 300;
    shape.items = 2;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    const QString owners = QString("SELECT ZH_ID AS id FROM 业主表 WHERE ZH_ID > %1").arg(firstHousehold);
    db.exec(QString("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy, 分等标准) SELECT ZH_ID, '2020-01-01', '001', "
                    "100, 100, 0, 'GB' || CAST(ZH_ID % 4 AS VARCHAR(1)) FROM 业主表 WHERE ZH_ID > %1")
                .arg(firstHousehold));
    AddBenchLines(db, "ZH_ID", owners, "001");
    if (otherItem) AddBenchLines(db, "ZH_ID", owners, "002");
    t.commit();
}

inline void generate(Db& db)
{
    addStandards(db);
    addEstate(db, 100, true);    // 30,000 households
    addEstate(db, 200, false);   // 60,000 households
    db.exec("ANALYZE");
}
