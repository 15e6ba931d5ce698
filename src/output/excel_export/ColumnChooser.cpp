/*
 * Sets up and reads the two-row grid in which export columns are picked, with captions in row 0
 * and ticks in row 1. The tick cell's text is the whole state: ticking, unticking and
 * TickedColumns share it and keep no other record. Filling comes first, as it sets the column
 * count the others index into.
 */
#include "output/excel_export/ColumnChooser.h"

#include "platform/FlexGrid.h"

namespace excel_export {

namespace {
QStringView trimBlanks(QStringView s)
{
    while (s.startsWith(u' ')) s = s.mid(1);
    while (s.endsWith(u' ')) s.chop(1);
    return s;
}
} // namespace

void FillColumnChooser(FlexGrid& chooser, const FlexGrid& grid, const TextMeasure& measure)
{
    const int cols = grid.cols();
    chooser.setCols(cols);
    for (int c = 0; c < cols; ++c) {
        chooser.setTextMatrix(0, c, grid.textMatrix(0, c));
        chooser.setFixedAlignment(c, grid.fixedAlignment(c));
        chooser.setTextMatrix(1, c, kTick);
        chooser.setColWidth(c, grid.colWidth(c));
    }
    if (grid.fixedRows() == 2)
        for (int c = 0; c < cols; ++c) {
            const QString top = chooser.textMatrix(0, c), second = grid.textMatrix(1, c);
            // Blanks are ignored in the comparison but kept in the joined caption; "Qty" over "Qty
            // " stays "Qty".
            if (trimBlanks(top) != trimBlanks(second)) chooser.setTextMatrix(0, c, top + u'(' + second + u')');
        }
    AutoFitColumns(chooser, measure);
    // Runs after the fit, which could otherwise widen a hidden column again.
    for (int c = 0; c < cols; ++c)
        if (chooser.textMatrix(0, c).isEmpty()) {
            chooser.setColWidth(c, 0);
            chooser.setTextMatrix(1, c, QString());
        }
}

void TickCurrentColumn(FlexGrid& chooser)
{
    chooser.setTextMatrix(1, chooser.col(), kTick);
    chooser.setColAlignment(chooser.col(), flex::AlignCenterCenter);
}

void UntickCurrentColumn(FlexGrid& chooser) { chooser.setTextMatrix(1, chooser.col(), QString()); }

QList<int> TickedColumns(const FlexGrid& chooser, int count)
{
    QList<int> out;
    for (int c = 0; c < count; ++c)
        if (!chooser.textMatrix(1, c).isEmpty()) out << c;
    return out;
}

} // namespace excel_export
