// The eight heading rows of the comprehensive report's paid-in statement sheet.
#pragma once
#include "reports/comprehensive/ComprehensiveSelection.h"
#include "reports/comprehensive/ReportVariant.h"

#include <QString>

namespace xl {
class Worksheet;
}

namespace reports::comprehensive {

struct ComprehensiveHeading {
    QString title;       // the organisation line
    QString number;      // the statement's number
    QString month;       // yyyymm
    QString itemNames;   // joined by "、"
    QString grouping;    // the caption over the row labels
};

// The caption of the grouping the options stand at; empty when none is chosen.
QString GroupingCaption(ChargeKind kind, DailyGrouping daily, ParkingGrouping parking);

// Clears the sheet's used range and writes rows 1 to 8 with their merges, alignment, borders,
// widths and font sizes over the variant's columns. The caller saves the workbook.
void WriteComprehensiveHeading(xl::Worksheet& sheet, const ComprehensiveHeading& h, const ReportVariant& v = VariantB());

} // namespace reports::comprehensive
