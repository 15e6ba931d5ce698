// The grids of the arrears and prepayment summary: the 12-column summary lines with their total
// line, the subtotal view per address, and the two detail grids.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/summaries/ArrearsData.h"

class FlexGrid;

namespace reports {

inline constexpr VbColor kSummaryTotalColor = vbRgb(216, 221, 232);
inline constexpr VbColor kSubtotalColor = vbRgb(243, 243, 243);
inline constexpr VbColor kDetailLinkColor = vbRgb(0, 0, 255);
inline const QString kDetailLink = QStringLiteral("明细");
inline constexpr int kKeyColumn = 10;    // household key
inline constexpr int kItemColumn = 11;   // item code

// Sets up a 12-column summary grid; `prepaid` gives the prepayment tab's headings.
void SetUpSummaryGrid(FlexGrid& grid, bool prepaid);
// Writes the lines (month runs, count, exact sum, "明细" in blue, the keys) and, when there is one,
// the total line with the grand total. Columns grow to their texts + 120, never narrowing; the
// key columns stay hidden; address, name and area merge down.
void FillSummaryGrid(FlexGrid& grid, const SummaryResult& result, const TextMeasure& measure);
// The subtotal view of a filled summary grid: its lines with a "小计" row after each run of one
// address text, then "合计"; a grid with only its header gives only the header.
void BuildSubtotalView(const FlexGrid& source, FlexGrid& view, const TextMeasure& measure);

// The arrears detail grid (8 columns, the last hidden): address and name when `withAddress`,
// then the total row labelled `totalLabel`. Columns grow to their texts.
void SetUpArrearsDetailGrid(FlexGrid& grid);
void FillArrearsDetail(FlexGrid& grid, const std::vector<ArrearsDetailRow>& rows, bool withAddress, const QString& totalLabel,
                       const TextMeasure& measure);
// The prepayment detail grid (5 columns): a Null amount shows "0.00"; the total row is shaded.
void SetUpPrepaymentDetailGrid(FlexGrid& grid);
void FillPrepaymentDetail(FlexGrid& grid, const std::vector<ArrearsDetailRow>& rows, const TextMeasure& measure);

} // namespace reports
