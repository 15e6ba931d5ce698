// The reading screen's cell editing: an edit box over the cell clicked, Enter writing it back,
// working out the row again and walking on to the next cell to key; the amount precision.
#include "meters/frm耗量输入.h"
#include "platform/FlexGrid.h"

#include "meters/MeterErrors.h"
#include "meters/ReadingGrids.h"
#include "meters/TypedMeterBox.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "platform/VbConvert.h"
#include "platform/grid/CellEditor.h"

#include <QScopeGuard>
#include <functional>

using namespace reading_grid;

namespace {

bool IsReadingDate(const QString& text) { return !data::meters::ReadingDate(text).isEmpty(); }

void ShowEditorOverCell(FlexGrid& grid, int row, int col, QLineEdit& box)
{
    PlaceEditorOverCell(grid, row, col, box);
    box.raise();
    box.show();
    box.setFocus();
}

// What is typed into a figure cell is blank (0) or a figure its column holds; anything else is
// refused with the message naming the column, so the grid never holds text that saves as 0.
bool FigureRefused(const FlexGrid& grid, int col, QLineEdit& box)
{
    const QString text = box.text();
    if (text.trimmed().isEmpty()) return false;
    const AmountFault fault = ParseMeterFigure(text).fault;
    if (fault == AmountFault::None) return false;
    MsgBox(TypedAmountMessage(grid.textMatrix(0, col).trimmed(), text, fault, kMeterBoxDecimals), vb::vbInformation,
           QStringLiteral("系统提示"));
    box.setFocus();
    return true;
}

// Writes the typed text into the cell and works the row out again; a row that cannot be worked
// out (a result too large) gets its cells back before the failure is reported, so the grid never
// shows a figure beside amounts that were not worked out from it.
void CommitCell(FlexGrid& grid, int row, int col, const QString& text, const std::function<void()>& workOut)
{
    QStringList before;
    for (int c = 0; c < grid.cols(); ++c) before << grid.textMatrix(row, c);
    auto restore = qScopeGuard([&] {
        for (int c = 0; c < grid.cols(); ++c) grid.setTextMatrix(row, c, before[c]);
    });
    grid.setTextMatrix(row, col, text);
    workOut();
    restore.dismiss();
}

} // namespace

int frm耗量输入::decimals() const { return precision() < 0 ? 2 : precision(); }

void frm耗量输入::MSFlexGrid1_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    RunHandler(
        [&] {
            Text2->hide();
            if (g.rows() <= g.fixedRows()) return;
            const int row = g.row(), col = g.col();
            if (g.textMatrix(row, kBilled) == QStringLiteral("是") || !IsHouseholdDataRow(g, row)) return;
            if (col == kDate) {
                const QString text = g.textMatrix(row, col);
                Text2->setText(text.isEmpty() ? Text2Tag.toString("yyyy-MM-dd") : text);
            } else if ((col >= kLast && col <= kOffPeakConsumption) || (col >= kMultiplier && col <= kSubsidy)) {
                Text2->setText(g.textMatrix(row, col));
            }
            if ((col >= kLast && col <= kOffPeakConsumption) || (col >= kMultiplier && col <= kSubsidy))
                ShowEditorOverCell(g, row, col, *Text2);
            MSFlexGrid1Tag = col;
        },
        ReadingErrorBox(QStringLiteral("错误号: ")));
}

void frm耗量输入::MSFlexGrid1_Scroll() { Text2->hide(); }

void frm耗量输入::MSFlexGrid2_Click()
{
    FlexGrid& g = *MSFlexGrid2;
    RunHandler(
        [&] {
            if (g.rows() <= g.fixedRows()) return;
            const int row = g.row(), col = g.col();
            if (col == kMeterDate) {
                const QString text = g.textMatrix(row, col);
                Text3->setText(text.isEmpty() ? Text3Tag.toString("yyyy-MM-dd") : text);
            } else if (col >= kMeterLast && col <= kMeterMultiplier) {
                Text3->setText(g.textMatrix(row, col));
            }
            Text3->hide();
            if (col >= kMeterLast && col <= kMeterMultiplier) ShowEditorOverCell(g, row, col, *Text3);
            MSFlexGrid2Tag = col;
        },
        ReadingErrorBox(QStringLiteral("错误号: ")));
}

void frm耗量输入::MSFlexGrid2_Scroll() { Text3->hide(); }

void frm耗量输入::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        // A figure too large to work out is reported, not fatal.
        RunHandler([this] { commitHouseholdCell(); }, ReadingErrorBox(QStringLiteral("错误号: ")));
        return;
    }
    if (MSFlexGrid1->col() == kDate && (keyAscii == '/' || keyAscii == '-')) return;
    keyAscii = DecimalKeyFilter(keyAscii, Text2->text());
}

void frm耗量输入::commitHouseholdCell()
{
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= g.fixedRows()) return;
    const int row = g.row(), col = g.col();
    if (!IsHouseholdDataRow(g, row)) return;
    if (col == kDate && !IsReadingDate(Text2->text())) {
        MsgBox("输入的日期格式不正确,请重新输入!", vb::vbInformation, QStringLiteral("系统提示"));
        Text2->setFocus();
        return;
    }
    if (col != kDate && FigureRefused(g, col, *Text2)) return;
    CommitCell(g, row, col, Text2->text(), [&] {
        if (col == kDate) return;
        RecalculateHouseholdRow(g, row, col >= kLast && col <= kOffPeak, decimals());
        RefreshTotalsRow(g);
    });
    GrowColumnWidthsToCells(g, windowTextMeasure(*this), 90, col, col, row, row);
    if (col == kSubsidy) {
        if (row + 1 >= g.rows() || !IsHouseholdDataRow(g, row + 1)) {
            Text2->hide();
            return;
        }
        g.setRow(row + 1);
        g.setCol(kNow);
    } else {
        g.setCol(col == kDate ? kMultiplier : col + 1);
    }
    MSFlexGrid1_Click();
}

void frm耗量输入::Text3_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        RunHandler([this] { commitMeterCell(); }, ReadingErrorBox(QStringLiteral("错误号: ")));
        return;
    }
    if (MSFlexGrid2Tag == kMeterDate && keyAscii == '/') return;
    keyAscii = DecimalKeyFilter(keyAscii, Text3->text());
}

void frm耗量输入::Text3_Change()
{
    if (MSFlexGrid2Tag != kMeterDate) return;
    if (const auto date = parseVbDate(Text3->text())) Text3Tag = date->date();
}

void frm耗量输入::commitMeterCell()
{
    FlexGrid& g = *MSFlexGrid2;
    if (g.rows() <= g.fixedRows()) return;
    const int row = g.row(), col = MSFlexGrid2Tag;
    if (col < kMeterLast || col > kMeterMultiplier) return;
    if (col == kMeterDate && !IsReadingDate(Text3->text())) {
        MsgBox("抄表日期输入值非法!", vb::vbInformation, QStringLiteral("系统提示"));
        Text3->setFocus();
        return;
    }
    if (col != kMeterDate && FigureRefused(g, col, *Text3)) return;
    CommitCell(g, row, col, Text3->text(), [&] { RecalculateMeterRow(g, row, col); });
    GrowColumnWidthsToCells(g, windowTextMeasure(*this), 90, col, col, row, row);
    if (col == kMeterMultiplier) {
        if (row + 1 >= g.rows()) {
            Text3->hide();
            return;
        }
        g.setRow(row + 1);
        g.setCol(kMeterNow);
    } else {
        g.setCol(col + 1);
    }
    MSFlexGrid2_Click();
}

void frm耗量输入::Option1_Click(int)
{
    if (Check2->isChecked()) return;
    RunHandler([this] { RerateHouseholdGrid(*MSFlexGrid1, decimals()); }, ReadingErrorBox(QStringLiteral("错误号: ")));
}
