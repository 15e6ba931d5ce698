// The closed periods (封帐), maintained outside this program: a department's closed months and
// closing dates, an office's closed months. Months are "yyyymm" and dates "yyyy-MM-dd[ HH:mm:ss]",
// both compared as text.
#pragma once
#include <QString>
#include <optional>

class Db;

namespace data::reference {

// Some closed month of the department is after `month`.
bool DepartmentClosedAfterMonth(Db& db, const QString& deptCode, const QString& month);
// Some closed month of the department is `month` or later.
bool DepartmentClosedFromMonth(Db& db, const QString& deptCode, const QString& month);
// Some closing date of the department is `date` or later.
bool DepartmentClosedOnOrAfter(Db& db, const QString& deptCode, const QString& date);
// The office's latest closed month; nullopt when it has none.
std::optional<QString> LatestClosedMonthOfOffice(Db& db, const QString& officeCode);
// The office's `month` itself is closed.
bool OfficeMonthClosed(Db& db, const QString& officeCode, const QString& month);
// Some closed month of the office is `month` or later.
bool OfficeClosedFromMonth(Db& db, const QString& officeCode, const QString& month);

} // namespace data::reference
