#include "reports/comprehensive/ComprehensiveWorkbook.h"

#include "platform/workbook/Workbook.h"

#include <QFileInfo>
#include <algorithm>

namespace reports::comprehensive {

QString ComprehensiveNote()
{
    return QStringLiteral(
        "说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[11]=[7]+[8]+[9]+[10]；[13]=上月[13]-[12]+[10]；[14]=上月[14]+[7]+[8]+[12]；"
        "[15]=上月[15]+[9]；[17]=([7]+[12])/[2]；[18]=[14]/[4]；[19]=[15]/[5]；[20]=([14]+[15])/[6]；[21]=[4]-[14]；"
        "[22]=[5]-[15]；[23]=[21]+[22]；[24]=上月[24]+[11]；[26]=[8]+[9]；[27]=[2]-[7]-[12]");
}

void WriteComprehensiveWorkbook(const QString& path, const ComprehensiveHeading& heading,
                                        const std::vector<QStringList>& rows)
{
    const bool exists = QFileInfo::exists(path);
    xl::Workbook wb = exists ? xl::Workbook::open(path) : xl::Workbook::create();
    const QString name = QStringLiteral("实收") + heading.month;
    xl::Worksheet* ws = wb.findSheet(name);
    if (!ws) ws = &wb.addSheet(name);
    WriteComprehensiveHeading(*ws, heading);
    int n = 8;
    for (const QStringList& texts : rows) {
        ++n;
        for (int c = 0; c < texts.size() && c <= 27; ++c) ws->setText(n, c + 1, texts[c]);
    }
    // Before any run n is 8: the rows 8 and 9 get them, as the Excel range A9:AB8 does.
    ws->range(std::min(9, n), 1, std::max(9, n), 28).setBorders(xl::BorderLine::Thin).setFontSize(9);
    ws->setText(n + 1, 1, ComprehensiveNote());
    ws->range(n + 1, 1, n + 1, 28).merge().setBorders(xl::BorderLine::Thin).setFontSize(7.5);
    ws->setText(n + 2, 2, QStringLiteral("经理："));
    ws->setText(n + 2, 12, QStringLiteral("审核："));
    ws->setText(n + 2, 19, QStringLiteral("制表："));
    ws->range(n + 2, 1, n + 2, 28).setFontSize(10.5);
    if (exists) wb.save();
    else wb.saveAs(path);
}

} // namespace reports::comprehensive
