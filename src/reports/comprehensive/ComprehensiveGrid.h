// The report grid of the comprehensive monthly report: its three heading rows and 29 columns for
// one of the seven grouping modes, and the mode a selection stands for.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/comprehensive/ComprehensiveSelection.h"
#include "reports/comprehensive/ReportVariant.h"

#include <QString>
#include <QStringList>

class FlexGrid;

namespace reports::comprehensive {

// The report columns follow 序号 and the grouping column, all as wide as each other.
inline constexpr int kFirstFigureColumn = 2;
// The room beside a text when a column widens to it, in twips.
inline constexpr int kFigureMargin = 90;

// The seven mode texts, in the order the run tests the options.
const QStringList& ComprehensiveModes();
// The mode text of the selection's kind and grouping; empty when no grouping is chosen.
QString ComprehensiveModeText(const ComprehensiveSelection& s);
// The mode's heading of column 1 (rows 0 and 1).
QString ComprehensiveModeHeading(const QString& mode);
// The mode's format string: a field per column, column 1's heading followed by the mode's blanks.
QString GridFormatString(const QString& mode, const ReportVariant& v = VariantB());

// Rebuilds the heading rows and columns for the mode (4 rows, 3 fixed, the variant's columns, the
// key's hidden, the report columns as wide as "累计回收率率" plus 90 twips, fixed cells centred,
// row 0 and the variant's merge columns mergeable). Returns the format string applied.
QString LayoutComprehensiveGrid(FlexGrid& grid, const QString& mode, const TextMeasure& measure,
                                const ReportVariant& v = VariantB());

// The columns a click may drill into.
bool IsDrillableColumn(int column, const ReportVariant& v = VariantB());

} // namespace reports::comprehensive
