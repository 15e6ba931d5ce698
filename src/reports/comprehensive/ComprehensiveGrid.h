// The report grid of the comprehensive monthly report: its three heading rows and 29 columns for
// one of the seven grouping modes, and the mode a selection stands for.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/comprehensive/ComprehensiveSelection.h"

#include <QString>
#include <QStringList>

class FlexGrid;

namespace reports::comprehensive {

// The seven mode texts, in the order the run tests the options.
const QStringList& ComprehensiveModes();
// The mode text of the selection's kind and grouping; empty when no grouping is chosen.
QString ComprehensiveModeText(const ComprehensiveSelection& s);
// The mode's heading of column 1 (rows 0 and 1).
QString ComprehensiveModeHeading(const QString& mode);
// The mode's format string: 29 fields, column 1's heading followed by the mode's blanks.
QString GridFormatString(const QString& mode);

// Rebuilds the heading rows and columns for the mode (4 rows, 3 fixed, 29 columns, column 28
// hidden, columns 2 to 27 as wide as "累计回收率率" plus 90 twips, fixed cells centred, row 0
// and columns 0, 1, 12, 13, 20, 24 to 27 mergeable). Returns the format string applied.
QString LayoutComprehensiveGrid(FlexGrid& grid, const QString& mode, const TextMeasure& measure);

// The fourteen columns a click may drill into.
bool IsDrillableColumn(int column);

} // namespace reports::comprehensive
