// The major-owner bench's database, apart from its timing code so that the kept database's key
// follows only what generates it: an owner of 2,000 rooms (office 01) with 20,000 open
// receivables of one item, among 1,000,000 WYZJ rows (a second office of 9,800 households with
// 100 months each).
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

inline void GenerateMajorOwnerBenchData(Db& db)
{
    EstateBenchShape owner;
    owner.buildingsPerOffice = 20;
    owner.householdsPerBuilding = 100;
    owner.items = 1;
    owner.receivableMonths = 10;
    GenerateEstateBenchData(db, owner);
    EstateBenchShape others = owner;
    others.buildingsPerOffice = 98;
    others.householdsPerBuilding = 100;
    others.receivableMonths = 100;
    GenerateEstateBenchData(db, others);
}
