// Months of generated bench lines in SQL: month index k (0 = January 2024) as "yyyymm", and as
// the date of a given day of that month, on both engines.
#pragma once
#include <QString>

inline QString BenchMonthSql(const QString& k)
{
    return "(CAST(2024 + (" + k + ")/12 AS VARCHAR(4)) || CASE WHEN (" + k + ")%12 < 9 THEN '0' ELSE '' END || "
           "CAST((" + k + ")%12 + 1 AS VARCHAR(2)))";
}

inline QString BenchDateSql(const QString& k, const QString& day)
{
    return "(CAST(2024 + (" + k + ")/12 AS VARCHAR(4)) || '-' || CASE WHEN (" + k + ")%12 < 9 THEN '0' ELSE '' END || "
           "CAST((" + k + ")%12 + 1 AS VARCHAR(2)) || '-" + day + "')";
}
