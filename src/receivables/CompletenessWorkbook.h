// The completeness list as a workbook of its own layout: title, estate and month range, the
// headers and every grid row with the total, amounts as numbers and months kept as text.
#pragma once
#include "receivables/CompletenessData.h"

#include <QString>
#include <functional>

class FlexGrid;

struct CompletenessSheetTitles {
    QString estateName;
    QString firstMonth;
    QString lastMonth;
};

// Writes the listed rows and their total to a new workbook at `path`, under the grid's headers and
// in its column widths (columns 0 to 4). `progress` gets each row number as it is written (the
// total's last). Throws xl::WorkbookError when the file cannot be written.
void WriteCompletenessWorkbook(const QString& path, const FlexGrid& grid, const std::vector<MissingReceivable>& rows,
                               const CompletenessSheetTitles& titles, const std::function<void(int row)>& progress = {});
