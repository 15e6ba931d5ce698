// The drill-down of a comprehensive report cell: the receivable lines behind it and, for daily
// charges, the opening-balance lines, listed in the detail grid with a totals row.
#pragma once
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/OpeningBalances.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Money;
class Db;
class FlexGrid;

namespace reports::comprehensive {

struct DetailLine {
    QString label;       // DZ (a Null one empty)
    QString month;       // ZJ_CNY
    QString itemCode;    // ZJ_LX, trimmed
    Money amount;        // ZJ_JE (Null counts 0)
    // Payment, settlement, adjustment, back-dating and refund dates as stored (Null empty).
    std::array<QString, 5> dates;
    std::optional<Money> net;   // the amount without tax: 收入, or from the rate (LineRateSql)
};

std::vector<DetailLine> ReadComprehensiveDetail(Db& db, const ReportQuery& query);

// The detail grid's design: one heading row, ten columns.
inline constexpr const char* kDetailFormat = "序 |地址/车位               |年月   |项目              |金额     |"
                                             "收款日期    |结账日期    |调整日期    |补打日期    |退款日期    ";

// How the detail shows a line: the amount its cell counts (a net amount of a line without 收入 shows
// empty and counts 0; its tax is the whole amount), and its dates as stored or as "yyyy-mm-dd".
struct DetailStyle {
    Amount amount = Amount::Gross;
    bool datesOnly = false;
};

// Cuts the grid to its heading row and lists the lines (item text by `itemText`, empty when it has
// none), then the opening-balance lines ("期初"), then the totals row: "合计" in columns 1 to 3,
// column 4 the sum of every line, each date column the sum of the receivable lines dated there.
void FillDetailGrid(FlexGrid& grid, const std::vector<DetailLine>& lines, const std::vector<OpeningDetailLine>& opening,
                    const std::function<QString(const QString& code)>& itemText, const DetailStyle& style = {});

} // namespace reports::comprehensive
