// The exchange lists of an office's receipts, as (book, number) pairs, never joined texts: a
// receipt `p` is in the internal-exchange list when a receipt of the office's department was
// exchanged internally for it (对应调换票据入库单, 内换票据编号), and in the replacement list when
// a receipt of the department with its book and number was issued in place of another
// (被换票票据编号 set). Neither list has a date condition.
#pragma once
#include "reports/frame/ReportSql.h"

namespace reports {

// The department (对应部门代号) of the office, as a sub-select.
ReportStatement OfficeDepartmentOf(const QString& officeCode);
// EXISTS tests on the receipt alias `p`.
ReportStatement InInternalExchanges(const QString& officeCode);
ReportStatement InReplacements(const QString& officeCode);

} // namespace reports
