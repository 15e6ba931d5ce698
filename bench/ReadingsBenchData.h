// The readings benchmarks' office on SQLite: one office of 400 buildings, 20,000 households with
// one meter link each under 40 master meters (half of them priced by the master's bill of the
// month, a surcharge on every tenth link) and last month's readings.
#pragma once
#include "platform/db/Db.h"

#include <QString>

namespace readings_bench {

constexpr int kBuildings = 400;
constexpr int kHouseholdsPerBuilding = 50;
constexpr int kMasters = 40;
constexpr int kSurchargeEvery = 10;
inline const QString kMonth = QStringLiteral("202405");
inline const QString kLastMonth = QStringLiteral("202404");

// Writes the office into a database with the program's schema, in one transaction.
void CreateReadingsBenchData(Db& db);

} // namespace readings_bench
