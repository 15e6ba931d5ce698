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

// What is typed into a figure cell is blank (0) or a figure its column holds, read once here;
// anything else is refused with the message naming the column.
std::optional<Decimal> TypedFigure(const FlexGrid& grid, int col, QLineEdit& box)
{
    const QString text = box.text();
    if (text.trimmed().isEmpty()) return Decimal();
    const TypedAmount typed = ParseMeterFigure(text);
    if (typed.value) return Decimal(*typed.value);
    MsgBox(TypedAmountMessage(grid.textMatrix(0, col).trimmed(), text, typed.fault, kMeterBoxDecimals),
           vb::vbInformation, QStringLiteral("系统提示"));
    box.setFocus();
    return std::nullopt;
}

// What is typed into the cell being edited: a date, checked, or a figure, read into `figure`;
// false after the message.
bool ReadTypedCell(const FlexGrid& grid, int col, bool dateColumn, QLineEdit& box, const QString& dateMessage,
                   std::optional<Decimal>& figure)
{
    if (!dateColumn) return bool(figure = TypedFigure(grid, col, box));
    if (IsReadingDate(box.text())) return true;
    MsgBox(dateMessage, vb::vbInformation, QStringLiteral("系统提示"));
    box.setFocus();
    return false;
}

// Writes the typed text into the cell and the row's record, and works the row out again; a row
// that cannot be worked out (a result too large) gets its cells and record back before the
// failure is reported, so the grid never shows a figure beside amounts not worked out from it.
void CommitCell(FlexGrid& grid, int row, int col, const QString& text, data::meters::ReadingRecord& rec,
                const std::function<void()>& workOut)
{
    QStringList before;
    for (int c = 0; c < grid.cols(); ++c) before << grid.textMatrix(row, c);
    const data::meters::ReadingRecord held = rec;
    auto restore = qScopeGuard([&] {
        for (int c = 0; c < grid.cols(); ++c) grid.setTextMatrix(row, c, before[c]);
        rec = held;
    });
    grid.setTextMatrix(row, col, text);
    workOut();
    restore.dismiss();
}

} // namespace

std::optional<frm耗量输入::RefusedEntry> frm耗量输入::standingRefusal(bool household) const
{
    const FlexGrid& g = household ? *MSFlexGrid1 : *MSFlexGrid2;
    const QLineEdit& box = household ? *Text2 : *Text3;
    const auto& refused = household ? householdRefused_ : listRefused_;
    // Clicking another cell or filling the grid again puts other text into the box or hides it.
    if (!refused || box.isHidden() || g.row() != refused->row || box.text() != refused->text) return std::nullopt;
    return refused;
}

int frm耗量输入::decimals() const { return precision() < 0 ? 2 : precision(); }

void frm耗量输入::MSFlexGrid1_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    RunHandler(
        [&] {
            Text2->hide();
            if (g.rows() <= g.fixedRows()) return;
            const int row = g.row(), col = g.col();
            if (row < 1 || row > int(householdRows_.size()) || householdRows_[size_t(row - 1)].billed.value_or(0) != 0)
                return;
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
            if (row < 1 || row > int(listRows_.size())) return;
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
    if (row < 1 || row > int(householdRows_.size())) return;
    data::meters::ReadingRecord& rec = householdRows_[size_t(row - 1)];
    std::optional<Decimal> figure;
    if (!ReadTypedCell(g, col, col == kDate, *Text2, QStringLiteral("输入的日期格式不正确,请重新输入!"), figure)) {
        householdRefused_ = RefusedEntry{row, col, Text2->text()};
        return;
    }
    CommitCell(g, row, col, Text2->text(), rec, [&] {
        if (col == kDate) {
            rec.readOn = Text2->text();
            return;
        }
        if (!SetHouseholdFigure(rec, col, *figure)) return;
        RecalculateHouseholdRow(g, row, rec, col >= kLast && col <= kOffPeak, decimals());
        RefreshTotalsRow(g, householdRows_);
    });
    GrowColumnWidthsToCells(g, windowTextMeasure(*this), 90, col, col, row, row);
    if (col == kSubsidy) {
        if (row + 1 > int(householdRows_.size())) {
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
    if (row < 1 || row > int(listRows_.size())) return;
    data::meters::ReadingRecord& rec = listRows_[size_t(row - 1)];
    std::optional<Decimal> figure;
    if (!ReadTypedCell(g, col, col == kMeterDate, *Text3, QStringLiteral("抄表日期输入值非法!"), figure)) {
        listRefused_ = RefusedEntry{row, col, Text3->text()};
        return;
    }
    CommitCell(g, row, col, Text3->text(), rec, [&] {
        if (col == kMeterDate) rec.readOn = Text3->text();
        else SetMeterFigure(rec, col, *figure);
        RecalculateMeterRow(g, row, rec, col);
    });
    GrowColumnWidthsToCells(g, windowTextMeasure(*this), 90, col, col, row, row);
    if (col == kMeterMultiplier) {
        if (row + 1 > int(listRows_.size())) {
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
    RunHandler([this] { RerateHouseholdGrid(*MSFlexGrid1, householdRows_, decimals()); }, ReadingErrorBox(QStringLiteral("错误号: ")));
}
