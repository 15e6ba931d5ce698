/*
 * Supplies SQL fragments, with their bound office code, that test a receipt of the enclosing query
 * against other receipts of the office's department.
 */
#include "reports/daily/ExchangeLists.h"

#include "data/reference/Offices.h"

namespace reports {

ReportStatement OfficeDepartmentOf(const QString& officeCode)
{
    return ReportStatement().add(data::reference::OfficeDepartmentSubquery(), {officeCode});
}

ReportStatement InInternalExchanges(const QString& officeCode)
{
    return ReportStatement()
        .add("EXISTS (SELECT 1 FROM 票据 x WHERE x.开票部门编号 IN ")
        .add(OfficeDepartmentOf(officeCode))
        .add(" AND x.内换日期 IS NOT NULL AND x.内换票据编号 IS NOT NULL"
             " AND x.对应调换票据入库单 = p.入库单编号 AND x.内换票据编号 = p.票据编号)");
}

ReportStatement InReplacements(const QString& officeCode)
{
    // EXISTS yields true or false even when a compared column is Null, so callers can put NOT
    // before it without losing such receipts.
    return ReportStatement()
        .add("EXISTS (SELECT 1 FROM 票据 y WHERE y.开票部门编号 IN ")
        .add(OfficeDepartmentOf(officeCode))
        .add(" AND y.被换票票据编号 IS NOT NULL AND y.入库单编号 = p.入库单编号 AND y.票据编号 = p.票据编号)");
}

} // namespace reports
