// The collection summary's grid rows: per office its detail rows, a "小计" row after each item
// and the office's "合计" row; the "总计" row at the end. Subtotals and totals add the amounts as
// shown in the grid, not the accumulators.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/summaries/CollectionSummaryRows.h"

#include <QString>
#include <QStringList>

class Money;
class FlexGrid;

namespace reports {

// The header of the result grid.
extern const QString kCollectionSummaryFormat;

// The open item group of the grid: its first row and its item name (empty: none).
struct SummaryGroup {
    int startRow = 0;
    QString item;
};

struct OfficeTotals {
    qint64 documents = 0;
    Money oldAmount, newAmount, sum;
};

// Appends the office's block from the matrix's combinations with documents, in matrix order.
OfficeTotals AppendOfficeBlock(FlexGrid& grid, const CollectionSummaryMatrix& matrix, int officeNumber,
                               const QString& officeName, SummaryGroup& group, const TextMeasure& measure);
// The totals kept beside the grid ("0" for documents, "0.00" for amounts) with an office added.
QStringList AddOfficeTotals(const QStringList& shown, const OfficeTotals& office);
// Appends the "总计" row with the four totals in columns 4 to 7.
void AppendGrandTotal(FlexGrid& grid, const QStringList& totals, const TextMeasure& measure);

} // namespace reports
