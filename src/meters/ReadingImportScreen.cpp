// "抄表数导入" of the reading screen: a workbook in the layout of the screen's export read into the
// grid in front. The whole sheet is read before the grid changes; rows showing "是" stay as they
// are, and only rows whose readings the workbook changed are worked out again.
#include "meters/frm耗量输入.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"

#include "meters/ReadingGrids.h"
#include "meters/ReadingImport.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/workbook/Workbook.h"

using namespace reading_grid;
using namespace reading_import;

namespace {

const QString kImportTitle = QStringLiteral("系统提示");

ErrorBox riErrorBox()
{
    ErrorBox box;
    box.text = [](long number, const QString& description) { return QString::number(number) + description; };
    box.style = vb::vbInformation;
    box.title = kImportTitle;
    return box;
}

// The import writes a household row's consumption that comes to nothing as "0".
void riRecalculateHouseholdRow(FlexGrid& g, int r, int decimals)
{
    RecalculateHouseholdRow(g, r, true, decimals);
    for (int c : {kConsumption, kOffPeakConsumption})
        if (g.textMatrix(r, c).isEmpty()) g.setTextMatrix(r, c, QStringLiteral("0"));
}

// The "表具" texts of the data rows; a row that is no data row matches nothing.
std::vector<QString> riMeterTexts(const FlexGrid& g, int meterCol, bool household)
{
    std::vector<QString> out;
    out.reserve(size_t(std::max(0, g.rows() - 1)));
    for (int r = 1; r < g.rows(); ++r)
        out.push_back(!household || IsHouseholdDataRow(g, r) ? g.textMatrix(r, meterCol) : QString());
    return out;
}

// Writes the change's readings; true when it wrote one.
bool riWriteReadings(FlexGrid& g, const ReadingRowChange& change, int nowCol, int offPeakCol)
{
    if (change.reading) g.setTextMatrix(change.row, nowCol, *change.reading);
    if (change.offPeak) g.setTextMatrix(change.row, offPeakCol, *change.offPeak);
    return change.reading || change.offPeak;
}

void riOtherMonth()
{
    MsgBox(QStringLiteral("选择的抄表数据文件不是导入年月的抄表数据，\n请重新选择导入数据文件或导入年月！"), vb::vbInformation,
           kImportTitle);
}

} // namespace

void frm耗量输入::Command6_Click()
{
    hideEditors();
    const bool household = front_ != MSFlexGrid2;
    FlexGrid& g = household ? *MSFlexGrid1 : *MSFlexGrid2;
    if (g.rows() <= g.fixedRows()) return;
    QString path;
    try {
        path = ChooseOpenFile(this, {QString(), QString(), QStringLiteral("电子表|*.xlsx")});
    } catch (const std::exception&) {
        path.clear();
    }
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("您没有选择要导入的抄表数据Excel文件！"), vb::vbInformation, kImportTitle);
        return;
    }
    if (household) 业户抄表数导入(path);
    else 非业户抄表数导入(path);
}

void frm耗量输入::业户抄表数导入(const QString& path)
{
    RunHandler(
        [&] {
            FlexGrid& g = *MSFlexGrid1;
            ReadingSheet sheet;
            {
                WaitCursor wait;
                xl::Workbook workbook = xl::Workbook::open(path);
                sheet = ReadReadingSheet(workbook, kHouseholdSheet, householdFill_.month, riMeterTexts(g, kMeter, true),
                                         Today());
            }
            if (sheet.otherMonth) return riOtherMonth();
            const int decimals = precision() < 0 ? 2 : precision();
            g.setRedraw(false);
            for (const ReadingRowChange& change : sheet.changes) {
                if (g.textMatrix(change.row, kBilled) == QStringLiteral("是")) continue;
                const bool readings = riWriteReadings(g, change, kNow, kOffPeak);
                // A row still without this month's readings keeps its date.
                if (CellNumber(g.textMatrix(change.row, kNow)).isZero()
                    && CellNumber(g.textMatrix(change.row, kOffPeak)).isZero())
                    continue;
                g.setTextMatrix(change.row, kDate, change.date);
                if (readings) riRecalculateHouseholdRow(g, change.row, decimals);
            }
            g.setRedraw(true);
            MsgBox(householdFill_.month + "月份 " + householdFill_.kind + " 抄表数据导入成功!", vb::vbInformation,
                   kImportTitle);
            合计行刷新();
        },
        riErrorBox());
}

void frm耗量输入::非业户抄表数导入(const QString& path)
{
    RunHandler(
        [&] {
            FlexGrid& g = *MSFlexGrid2;
            ReadingSheet sheet;
            {
                WaitCursor wait;
                xl::Workbook workbook = xl::Workbook::open(path);
                sheet = ReadReadingSheet(workbook, kMeterSheet, meterFill_.month, riMeterTexts(g, kMeterText, false),
                                         Today());
            }
            if (sheet.otherMonth) return riOtherMonth();
            g.setRedraw(false);
            for (const ReadingRowChange& change : sheet.changes) {
                const bool readings = riWriteReadings(g, change, kMeterNow, kMeterOffPeak);
                g.setTextMatrix(change.row, kMeterDate, change.date);
                if (readings) RecalculateMeterRow(g, change.row, -1);
            }
            g.setRedraw(true);
            MsgBox(meterFill_.month + "月份 " + meterFill_.kind + " 非业户抄表数据导入成功!", vb::vbInformation,
                   kImportTitle);
        },
        riErrorBox());
}
