// The paid-in statement workbook of the comprehensive report: one sheet "实收" + month per
// statistics month, the heading rows, the report rows, the note and the signatures.
#pragma once
#include "reports/comprehensive/ComprehensiveHeading.h"

#include <QStringList>
#include <vector>

namespace reports::comprehensive {

// The note row under the report rows.
QString ComprehensiveNote();

// Opens the workbook at `path` (a new one when no file is there), finds or adds the sheet "实收" +
// the heading's month after the last, writes the heading and `rows` (the grid's texts of
// columns 0 to 27) from row 9 on, the note and the signature row, and saves once. A failure
// throws and leaves the file as it was.
void WriteComprehensiveWorkbook(const QString& path, const ComprehensiveHeading& heading,
                                        const std::vector<QStringList>& rows);

} // namespace reports::comprehensive
