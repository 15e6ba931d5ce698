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
void riRecalculateHouseholdRow(FlexGrid& g, int r, data::meters::ReadingRecord& rec, int decimals)
{
    RecalculateHouseholdRow(g, r, rec, true, decimals);
    for (int c : {kConsumption, kOffPeakConsumption})
        if (g.textMatrix(r, c).isEmpty()) g.setTextMatrix(r, c, QStringLiteral("0"));
}

// The "表具" texts of the data rows, as the fill wrote them; a row that is no data row matches nothing.
std::vector<QString> riMeterTexts(const FlexGrid& g, int meterCol, size_t dataRows)
{
    std::vector<QString> out;
    out.reserve(size_t(std::max(0, g.rows() - 1)));
    for (int r = 1; r < g.rows(); ++r) out.push_back(size_t(r) <= dataRows ? g.textMatrix(r, meterCol) : QString());
    return out;
}

// Writes the change's readings into the cells and the record; true when it wrote one.
bool riWriteReadings(FlexGrid& g, const ReadingRowChange& change, data::meters::ReadingRecord& rec, int nowCol,
                     int offPeakCol)
{
    const auto write = [&](int col, const std::optional<Decimal>& value, std::optional<Decimal>& field) {
        if (!value) return;
        g.setTextMatrix(change.row, col, value->toPlainString());
        field = value->isZero() ? std::nullopt : value;
    };
    write(nowCol, change.reading, rec.reading);
    write(offPeakCol, change.offPeak, rec.offPeak);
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
                sheet = ReadReadingSheet(workbook, kHouseholdSheet, householdFill_.month, riMeterTexts(g, kMeter, householdRows_.size()),
                                         Today());
            }
            if (sheet.otherMonth) return riOtherMonth();
            const int decimals = precision() < 0 ? 2 : precision();
            g.setRedraw(false);
            for (const ReadingRowChange& change : sheet.changes) {
                if (change.row < 1 || size_t(change.row) > householdRows_.size()) continue;
                data::meters::ReadingRecord& rec = householdRows_[size_t(change.row - 1)];
                if (rec.billed.value_or(0) != 0) continue;
                const bool readings = riWriteReadings(g, change, rec, kNow, kOffPeak);
                // A row still without this month's readings keeps its date.
                if (!rec.reading && !rec.offPeak) continue;
                g.setTextMatrix(change.row, kDate, change.date);
                rec.readOn = change.date;
                if (readings) riRecalculateHouseholdRow(g, change.row, rec, decimals);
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
                sheet = ReadReadingSheet(workbook, kMeterSheet, meterFill_.month, riMeterTexts(g, kMeterText, listRows_.size()),
                                         Today());
            }
            if (sheet.otherMonth) return riOtherMonth();
            g.setRedraw(false);
            for (const ReadingRowChange& change : sheet.changes) {
                if (change.row < 1 || size_t(change.row) > listRows_.size()) continue;
                data::meters::ReadingRecord& rec = listRows_[size_t(change.row - 1)];
                const bool readings = riWriteReadings(g, change, rec, kMeterNow, kMeterOffPeak);
                g.setTextMatrix(change.row, kMeterDate, change.date);
                rec.readOn = change.date;
                if (readings) RecalculateMeterRow(g, change.row, rec, -1);
            }
            g.setRedraw(true);
            MsgBox(meterFill_.month + "月份 " + meterFill_.kind + " 非业户抄表数据导入成功!", vb::vbInformation,
                   kImportTitle);
        },
        riErrorBox());
}
