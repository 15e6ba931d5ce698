// The graded report written into the month's sheet of a workbook: the heading rows 1 to 8, the
// grid's rows (or the ticked grade rows joined into one), the footnote and the signature line.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace xl {
class Worksheet;
}

namespace reports::graded {

struct GradedHeading {
    QString title;      // Text3(0)
    QString month;      // yyyymm
    QString itemText;   // the charge item's list entry
};
// Clears the sheet's used range and writes rows 1 to 8 (the comprehensive report's paid-in
// heading with "小区（项目）" over the labels and no statement number).
void WriteGradedHeading(xl::Worksheet& sheet, const GradedHeading& h);

struct GradedWorkbookRequest {
    QString path;                       // written as .xlsx
    GradedHeading heading;
    std::vector<QStringList> gridRows;  // grid rows 3 to the last: columns 0 to 27 (grade rows, then the total)
    std::vector<bool> joined;           // per grade row: ticked in the join list
    QString joinedName;                 // Text4
};

inline constexpr const char* kGradedFootnote =
    "说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[11]=[7]+[8]+[9]+[10]；[13]=上月[13]-[12]+[10]；"
    "[14]=上月[14]+[7]+[8]+[12]；[15]=上月[15]+[9]；[17]=([7]+[12])/[2]；[18]=[14]/[4]；[19]=[15]/[5]；"
    "[20]=([14]+[15])/[6]；[21]=[4]-[14]；[22]=[5]-[15]；[23]=[21]+[22]；[24]=上月[24]+[11]；[26]=[8]+[9]；"
    "[27]=[2]-[7]-[12]；";

// The sheet's rows from 9: each a row's cells from column A (index 0) to AB (27); the joined row
// carries four-decimal sums and rates recomputed from them. Returns n, the last table row.
std::vector<QStringList> GradedSheetRows(const GradedWorkbookRequest& r);

// Opens the workbook (created when the file is missing), writes the sheet "<month>实收" (found by
// exact name, else added after the last) and saves once; returns the path written. Throws
// WorkbookError, leaving the file as it was.
QString WriteGradedWorkbook(const GradedWorkbookRequest& r);

} // namespace reports::graded
