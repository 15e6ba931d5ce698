// Writes the daily collection report's rows into its sixteen-column grid: amounts "#0.00", the
// income as the shown amount less the shown tax, month lists compacted, widths that only grow, a
// "合计" row after the data rows, and merging in columns 0 to 2.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/daily/DailyCollection.h"

#include <vector>

class FlexGrid;

namespace reports {

inline const QString kDailyReportFormat = QStringLiteral(
    "^序   |<票据簿编号  |<票据号码     |<付款人        |<付款人地址        |<收费项目        |<摘要             "
    "|>金额              |>税额         |>收入              |<开票日期      |<开票人      |<收款日期        "
    "|<收款人      |<收款方式      |<备注          ");

void FillDailyReportGrid(FlexGrid& grid, const std::vector<DailyCollectionRow>& rows, const TextMeasure& measure);

} // namespace reports
