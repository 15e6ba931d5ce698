// Opening balances in the comprehensive report: what households owed when their accounts were
// carried in (WYZQ) less the receipts against them (WYSZ), counted as the oldest arrears.
#pragma once
#include "reports/comprehensive/ComprehensiveSelection.h"
#include "reports/comprehensive/ReportVariant.h"

#include <vector>

class Db;

namespace reports::comprehensive {

class ComprehensiveRows;

// Adds the selection's opening balances into the rows (one statement): outstanding at the start of
// the year, received in the month, received from January; a key without a row gets one appended.
void AddOpeningBalances(Db& db, const ComprehensiveSelection& s, ComprehensiveRows& rows);

struct OpeningDetailLine {
    QString address;    // room address (a Null one empty)
    QString itemCode;   // QC_lx, trimmed
    Money amount;
};
// The opening-balance lines behind a cell of the row `key` in one of the outstanding, month and
// January columns; none for any other column. Zero amounts are left out.
std::vector<OpeningDetailLine> OpeningBalanceDetail(Db& db, const ComprehensiveSelection& s, const QString& key,
                                                    int column, const ReportVariant& v = VariantB());

} // namespace reports::comprehensive
