#include "reports/comprehensive/ComprehensiveGrid.h"

#include "platform/FlexGrid.h"

#include <cmath>

namespace reports::comprehensive {

namespace {

struct GridMode {
    const char* text;
    const char* heading;
    int blanks;
};
const GridMode kGridModes[]{
    {"按小区统计", "小区（项目）", 11},   {"按街坊统计", "街坊（业委会）", 8},
    {"按门牌统计", "门牌号", 25},         {"按室号统计", "室号", 27},
    {"按小区统计_车位", "小区（项目）", 11}, {"按车库_车位", "车库", 19},
    {"按车主_车位", "车库/车位/车主（产权人）/牌照号", 0},
};

const GridMode* findGridMode(const QString& mode)
{
    for (const GridMode& m : kGridModes)
        if (mode == QString::fromUtf8(m.text)) return &m;
    return nullptr;
}

// Row 0 (from the format string) and row 1 of columns 2 to 27.
const char* const kGroupHeadings[]{"本期", "本期", "本期", "本期", "本期", "本期实收数", "本期实收数",
                                   "本期实收数", "本期实收数", "本期实收数", "预收转入", "预收余额", "累计实收数",
                                   "累计实收数", "累计实收数", "本期回收率", "本期回收率", "本期回收率",
                                   "累计回收率", "本期欠收数", "本期欠收数", "本期欠收数", "账面累计实收",
                                   "累计溢收", "收欠费", "当月欠收"};
const char* const kColumnHeadings[]{"当月应收", "当月调整", "当年累计应收", "旧欠应收", "合计应收", "收当月",
                                    "收当年", "收旧欠", "预收", "实收合计", "预收转入", "预收余额", "当年累计数",
                                    "旧欠累计数", "历年退款累计", "当月", "当年", "旧欠", "累计回收率", "当年",
                                    "旧欠", "欠收合计", "账面累计实收", "累计溢收", "收欠费", "当月欠收"};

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
    return s.parking == ParkingGrouping::None ? QString() : ComprehensiveModes()[3 + int(s.parking)];
}

QString ComprehensiveModeHeading(const QString& mode)
{
    const GridMode* m = findGridMode(mode);
    return m ? QString::fromUtf8(m->heading) : QString();
}

QString GridFormatString(const QString& mode)
{
    const GridMode* m = findGridMode(mode);
    QStringList fields{QStringLiteral("序号")};
    fields << (m ? QString::fromUtf8(m->heading) + QString(m->blanks, u' ') : QString());
    for (const char* h : kGroupHeadings) fields << QString::fromUtf8(h);
    return fields.join(u'|') + u'|';
}

QString LayoutComprehensiveGrid(FlexGrid& grid, const QString& mode, const TextMeasure& measure)
{
    grid.setRows(4);
    grid.setFixedRows(3);
    grid.setFixedCols(0);   // a second layout: the fixed columns would refuse one column
    grid.setCols(1);
    const QString format = GridFormatString(mode);
    grid.setFormatString(format);
    grid.setTextMatrix(1, 0, QStringLiteral("序号"));
    grid.setTextMatrix(1, 1, ComprehensiveModeHeading(mode));
    grid.setFixedCols(2);
    for (int c = 2; c <= 27; ++c) grid.setTextMatrix(1, c, QString::fromUtf8(kColumnHeadings[c - 2]));
    for (int c = 0; c <= 27; ++c) grid.setTextMatrix(2, c, QString("[%1]").arg(c));
    grid.setColWidth(grid.cols() - 1, 0);
    const int width = int(std::lround(measure(QStringLiteral("累计回收率率")) + 90));
    for (int c = 2; c <= grid.cols() - 2; ++c) grid.setColWidth(c, width);
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
    grid.setMergeRow(0, true);
    for (int c : {0, 1, 12, 13, 20, 24, 25, 26, 27}) grid.setMergeCol(c, true);
    return format;
}

bool IsDrillableColumn(int column)
{
    for (int c : {2, 3, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 24, 25})
        if (c == column) return true;
    return false;
}

} // namespace reports::comprehensive
