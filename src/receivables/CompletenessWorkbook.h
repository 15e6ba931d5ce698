// The completeness list as a workbook of its own layout: title, estate and month range, the
// headers and every grid row with the total, amounts as numbers and months kept as text.
#pragma once
#include <QString>
#include <functional>

class FlexGrid;

struct CompletenessSheetTitles {
    QString estateName;
    QString firstMonth;
    QString lastMonth;
};

// Writes columns 0 to 4 of the grid to a new workbook at `path`. `progress` gets each grid row
// number as it is written. Throws xl::WorkbookError when the file cannot be written.
void WriteCompletenessWorkbook(const QString& path, const FlexGrid& grid, const CompletenessSheetTitles& titles,
                               const std::function<void(int row)>& progress = {});
