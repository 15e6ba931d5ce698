// The paid-in statement workbook of the comprehensive report: one sheet "实收" + month per
// statistics month, the heading rows, the report rows, the note and the signatures.
#pragma once
#include "reports/comprehensive/ComprehensiveHeading.h"

#include <QStringList>
#include <vector>

namespace reports::comprehensive {

// The note row under the report rows: report B's own text; the others the relations of their
// computed columns, "[n]=formula" each.
QString ComprehensiveNote(const ReportVariant& v = VariantB());
// The month's sheet: "实收" + month, or month + "实收" where the variant puts the month first.
QString ComprehensiveSheetName(const QString& month, const ReportVariant& v = VariantB());

// Opens the workbook at `path` (a new one when no file is there), finds or adds the month's sheet
// after the last, writes the heading and `rows` (the grid's texts of the variant's sheet columns,
// each as a typed entry) from row 9 on, the note and the signature row, and saves once. A failure
// throws and leaves the file as it was.
void WriteComprehensiveWorkbook(const QString& path, const ComprehensiveHeading& heading,
                                const std::vector<QStringList>& rows, const ReportVariant& v = VariantB());

} // namespace reports::comprehensive
