// The column chooser of the export screens: a grid with a caption row and a tick row, one column
// per column of the grid to export. A column is chosen while its tick cell is not empty.
#pragma once
#include "platform/GridHelpers.h"

#include <QList>

class FlexGrid;

namespace excel_export {

inline const QString kTick = QStringLiteral("√");

// Mirrors the grid's heading in the chooser, every column ticked. With two heading rows a caption
// becomes "top(second)" where the two differ; columns are fitted to their captions (see
// AutoFitColumns); a column without a caption is hidden, unticked.
void FillColumnChooser(FlexGrid& chooser, const FlexGrid& grid, const TextMeasure& measure);

// Ticks the chooser's current column and centres it.
void TickCurrentColumn(FlexGrid& chooser);
void UntickCurrentColumn(FlexGrid& chooser);

// The ticked columns among the grid's first `count`, left to right.
QList<int> TickedColumns(const FlexGrid& chooser, int count);

} // namespace excel_export
