// The reading screen's month arrows and the deletion of one saved reading.
#include "meters/frm耗量输入.h"
#include "platform/FlexGrid.h"

#include "meters/MeterErrors.h"
#include "meters/ReadingGrids.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

#include <QDate>

using namespace reading_grid;

namespace {

// The month "yyyymm" a step away, or empty when `month` is not six characters naming a month.
QString StepMonth(const QString& month, int step)
{
    if (month.size() != 6) return {};
    // toInt alone would let a sign through: "2024+5" would pass as May.
    for (QChar c : month)
        if (!c.isDigit()) return {};
    const QDate first(month.left(4).toInt(), month.right(2).toInt(), 1);
    if (!first.isValid()) return {};
    // Counting from the first of the month avoids clipped days, and the year carries over: 202312
    // and a step of 1 give 202401.
    return first.addMonths(step).toString("yyyyMM");
}

} // namespace

void frm耗量输入::Command7_Click(int index)
{
    // Index 1 goes forward, any other index back.
    const QString month = StepMonth(Text1->text(), index == 1 ? 1 : -1);
    if (month.isEmpty()) {
        MsgBox("日期输入格式错误,请重新输入! 格式[yyyymm]");
        return;
    }
    Text1->setText(month);
    hideEditors();
    reloadGridInFront();
}

// Removes the stored reading of the current household row, then empties this month's values in
// record and grid; the row itself and last month's reading stay.
void frm耗量输入::Command5_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= g.fixedRows()) return;
    const int row = g.row();
    if (MsgBox("是否要删除" + g.textMatrix(row, kAddress) + "的数据？", vb::vbYesNo | vb::vbExclamation) == vb::vbNo)
        return;
    const auto refuse = [] { MsgBox("单据已经生成,不能删除!", vb::vbInformation, QStringLiteral("信息栏")); };
    // Only a reading shown as not billed ("否") is deleted.
    if (row < 1 || row > int(householdRows_.size())) return refuse();
    data::meters::ReadingRecord& held = householdRows_[size_t(row - 1)];
    // An unknown billed state counts as billed here, so it is refused.
    if (held.billed.value_or(1) != 0) return refuse();
    bool deleted = true;
    // A row with id 0 has nothing stored and skips the database. A false result from the deletion
    // ends in the same refusal as a billed row, before anything on screen changes.
    if (!RunHandler([&] { deleted = held.id == 0 || data::meters::DeleteUnbilledReading(db(), held.id); },
                    ReadingErrorBox(QStringLiteral("错误号: "))))
        return;
    if (!deleted) return refuse();
    // With the id back at 0, deleting this row again only clears it.
    held.id = 0;
    held.reading = held.offPeak = held.consumption = held.offPeakConsumption = std::nullopt;
    held.readOn.clear();
    held.amount = held.surcharge = std::nullopt;
    for (int c : {int(kNow), int(kOffPeak), int(kDate), int(kConsumption), int(kOffPeakConsumption), int(kTotal),
                  int(kAmount), int(kSurcharge), int(kRecord)})
        g.setTextMatrix(row, c, QString());
    // Comes after the record is emptied, as the totals are given the records.
    RefreshTotalsRow(g, householdRows_);
}
