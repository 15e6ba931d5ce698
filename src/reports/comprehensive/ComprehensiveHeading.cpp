#include "reports/comprehensive/ComprehensiveHeading.h"

#include "platform/workbook/Worksheet.h"

namespace reports::comprehensive {

QString GroupingCaption(ChargeKind kind, DailyGrouping daily, ParkingGrouping parking)
{
    if (kind == ChargeKind::Daily) {
        switch (daily) {
        case DailyGrouping::Estates: return QStringLiteral("小区（项目）");
        case DailyGrouping::Committees: return QStringLiteral("街坊（业委会）");
        case DailyGrouping::Buildings: return QStringLiteral("门牌号");
        case DailyGrouping::Rooms: return QStringLiteral("室号");
        case DailyGrouping::None: return {};
        }
    }
    switch (parking) {
    case ParkingGrouping::Estates: return QStringLiteral("小区（项目）");
    case ParkingGrouping::Garages: return QStringLiteral("车库");
    case ParkingGrouping::Spaces: return QStringLiteral("车库/车位/车主（产权人）/牌照号");
    case ParkingGrouping::None: return {};
    }
    return {};
}

void WriteComprehensiveHeading(xl::Worksheet& ws, const ComprehensiveHeading& h)
{
    if (const auto used = ws.usedRange()) ws.range(1, 1, used->lastRow, used->lastCol).clear();
    const auto put = [&](const QString& a1, const QString& text, const QString& merged = {}) {
        ws.range(a1).setValue(xl::CellValue::text(text));
        if (!merged.isEmpty()) ws.range(merged).merge();
    };
    put("A1", h.title, "A1:AA1");
    put("A2", QStringLiteral("收费月报表"), "A2:AA2");
    put("A3", QStringLiteral("(收费类别：") + h.itemNames + ")", "A3:AA3");
    put("Z4", h.number, "Z4:AA4");
    put("A5", QStringLiteral("编制单位（盖章）："), "A5:B5");
    put("C4", h.month.left(4) + QStringLiteral("年") + h.month.right(2) + QStringLiteral("月"), "C4:V4");
    put("Z5", QStringLiteral("单位金额: 元"), "Z5:AA5");
    put("A6", QStringLiteral("序号"), "A6:A7");
    put("B6", h.grouping, "B6:B7");
    const std::pair<const char*, const char*> groups[]{
        {"C6:G6", "本期"},         {"H6:L6", "本期实收数"}, {"M6:M7", "预收转入"},     {"N6:N7", "预收余额"},
        {"O6:Q6", "累计实收数"},   {"R6:T6", "本期回收率"}, {"V6:X6", "本期欠收数"},   {"Y6:Y7", "账面累计实收"},
        {"Z6:Z7", "累计溢收"},     {"AA6:AA7", "收欠费"},   {"AB6:AB7", "当月欠收"},
    };
    for (const auto& [range, text] : groups) {
        const QString r = QString::fromLatin1(range);
        put(r.section(':', 0, 0), QString::fromUtf8(text), r);
    }
    const char* row7[]{"当月应收", "当月调整", "当年累计应收", "旧欠应收", "合计应收", "收当月", "收当年",
                       "收旧欠", "预收", "实收合计"};
    for (int i = 0; i < 10; ++i) ws.setText(7, 3 + i, QString::fromUtf8(row7[i]));
    const std::pair<int, const char*> later7[]{{15, "当年累计数"}, {16, "旧欠累计数"}, {17, "历年退款累计"},
                                               {18, "当月"},       {19, "当年"},       {20, "旧欠"},
                                               {21, "累计"},       {22, "当年"},       {23, "旧欠"},
                                               {24, "欠收合计"}};
    for (const auto& [col, text] : later7) ws.setText(7, col, QString::fromUtf8(text));
    for (int n = 1; n <= 27; ++n) ws.setText(8, n + 1, QString("[%1]").arg(n));

    ws.range("A1:AB8").setHorizontalAlignment(xl::HAlign::Center).setVerticalAlignment(xl::VAlign::Center);
    for (const char* r : {"V4:AB4", "V5:AB5", "A5:B5"})
        ws.range(QString::fromLatin1(r)).setHorizontalAlignment(xl::HAlign::General);
    ws.range("A6:AB8").setBorders(xl::BorderLine::Thin);
    ws.columns(1, 1).setColumnWidth(4);
    ws.columns(2, 2).setColumnWidth(16);
    ws.columns(3, 28).setColumnWidth(7.5);
    ws.columns(1, 28).setFontSize(9);
    ws.rows(1, 1).setFontSize(18);
}

} // namespace reports::comprehensive
