/*
 * Lays out the heading rows of the report grid for a grouping mode. A selection is turned into a
 * mode text, and that text is the key by which the heading and its padding are looked up in one
 * static table. LayoutComprehensiveGrid combines these with the variant's look, which supplies the
 * group titles, column headings, merge columns and drillable columns.
 */
#include "reports/comprehensive/ComprehensiveGrid.h"

#include "platform/FlexGrid.h"

#include <cmath>

namespace reports::comprehensive {

namespace {

// The blanks are appended to the heading in the format string only; ComprehensiveModeHeading
// returns the heading without them.
struct GridMode {
    const char* text;
    const char* heading;
    int blanks;
};
// The order matters: ComprehensiveModeText picks entries by index, the four daily modes first and
// then the three parking modes.
const GridMode kGridModes[]{
    {"按小区统计", "小区（项目）", 11},   {"按街坊统计", "街坊（业委会）", 8},
    {"按门牌统计", "门牌号", 25},         {"按室号统计", "室号", 27},
    {"按小区统计_车位", "小区（项目）", 11}, {"按车库_车位", "车库", 19},
    {"按车主_车位", "车库/车位/车主（产权人）/牌照号", 0},
};

// Needs an exact match and gives null for an unknown or empty mode, which the callers turn into an
// empty heading.
const GridMode* findGridMode(const QString& mode)
{
    for (const GridMode& m : kGridModes)
        if (mode == QString::fromUtf8(m.text)) return &m;
    return nullptr;
}

} // namespace

const QStringList& ComprehensiveModes()
{
    static const QStringList modes = [] {
        QStringList out;
        for (const GridMode& m : kGridModes) out << QString::fromUtf8(m.text);
        return out;
    }();
    return modes;
}

QString ComprehensiveModeText(const ComprehensiveSelection& s)
{
    if (s.kind == ChargeKind::Daily)
        return s.daily == DailyGrouping::None ? QString() : ComprehensiveModes()[int(s.daily) - 1];
    // The enum values must count from 1 in table order: parking value 1 gives index 4, the first
    // entry after the four daily modes.
    return s.parking == ParkingGrouping::None ? QString() : ComprehensiveModes()[3 + int(s.parking)];
}

QString ComprehensiveModeHeading(const QString& mode)
{
    const GridMode* m = findGridMode(mode);
    return m ? QString::fromUtf8(m->heading) : QString();
}

QString GridFormatString(const QString& mode, const ReportVariant& v)
{
    const GridMode* m = findGridMode(mode);
    QStringList fields{QStringLiteral("序号")};
    // An unknown mode still adds an empty field, so the group titles after it keep their columns.
    fields << (m ? QString::fromUtf8(m->heading) + QString(m->blanks, u' ') : QString());
    for (const char* h : v.look->groups) fields << QString::fromUtf8(h);
    // The closing bar opens one more, empty field for the last column, which the layout hides by
    // width 0.
    return fields.join(u'|') + u'|';
}

QString LayoutComprehensiveGrid(FlexGrid& grid, const QString& mode, const TextMeasure& measure, const ReportVariant& v)
{
    grid.setRows(4);
    grid.setFixedRows(3);
    grid.setFixedCols(0);   // a second layout: the fixed columns would refuse one column
    grid.setCols(1);
    const QString format = GridFormatString(mode, v);
    // The format string creates the columns again after the cut to one, so the headings, fixed
    // columns and widths have to be set after it.
    grid.setFormatString(format);
    grid.setTextMatrix(1, 0, QStringLiteral("序号"));
    grid.setTextMatrix(1, 1, ComprehensiveModeHeading(mode));
    grid.setFixedCols(2);
    const int key = v.keyColumn();
    // The variant's headings start at column 2, so column 2 takes headings[0] and the loop stops
    // before the key column.
    for (int c = 2; c < key; ++c) grid.setTextMatrix(1, c, QString::fromUtf8(v.look->headings[size_t(c - 2)]));
    for (int c = 0; c < v.look->numberedColumns; ++c) grid.setTextMatrix(2, c, QString("[%1]").arg(c));
    grid.setColWidth(grid.cols() - 1, 0);
    const int width = int(std::lround(measure(QStringLiteral("累计回收率率")) + kFigureMargin));
    // Starts after the grouping column and ends before the hidden last one, so neither of their
    // widths is overwritten.
    for (int c = kFirstFigureColumn; c <= grid.cols() - 2; ++c) grid.setColWidth(c, width);
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
    grid.setMergeRow(0, true);
    for (int c : v.look->mergeColumns) grid.setMergeCol(c, true);
    return format;
}

bool IsDrillableColumn(int column, const ReportVariant& v) { return v.look->drillColumn(column) != nullptr; }

} // namespace reports::comprehensive
