#include "data/reference/ClosedPeriods.h"

#include "platform/db/Db.h"

namespace data::reference {

namespace {

bool closedAny(Db& db, const char* condition, const QString& key, const QString& bound)
{
    return db.queryOne(QStringLiteral("SELECT 1 AS closed FROM 封帐 WHERE %1").arg(QString::fromUtf8(condition)),
                       {key, bound})
        .has_value();
}

} // namespace

bool DepartmentClosedAfterMonth(Db& db, const QString& deptCode, const QString& month)
{
    return closedAny(db, "职能部门代号 = ? AND 封帐年月 > ?", deptCode, month);
}

bool DepartmentClosedFromMonth(Db& db, const QString& deptCode, const QString& month)
{
    return closedAny(db, "职能部门代号 = ? AND 封帐年月 >= ?", deptCode, month);
}

bool DepartmentClosedOnOrAfter(Db& db, const QString& deptCode, const QString& date)
{
    return closedAny(db, "职能部门代号 = ? AND 封帐日期 >= ?", deptCode, date);
}

std::optional<QString> LatestClosedMonthOfOffice(Db& db, const QString& officeCode)
{
    const auto row = db.queryOne(QStringLiteral("SELECT MAX(封帐年月) AS latest FROM 封帐 WHERE 管理处 = ?"),
                                 {officeCode});
    if (!row || row->isNull(QStringLiteral("latest"))) return std::nullopt;
    return row->text(QStringLiteral("latest"));
}

bool OfficeMonthClosed(Db& db, const QString& officeCode, const QString& month)
{
    return closedAny(db, "管理处 = ? AND 封帐年月 = ?", officeCode, month);
}

bool OfficeClosedFromMonth(Db& db, const QString& officeCode, const QString& month)
{
    return closedAny(db, "管理处 = ? AND 封帐年月 >= ?", officeCode, month);
}

} // namespace data::reference
