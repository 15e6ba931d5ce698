// "存盘" of the reading screen: the grid in front into 单元抄表信息, in one transaction, under the
// office, kind and month the grid was filled for; the records' ids written back afterwards.
#include "meters/frm耗量输入.h"
#include "platform/FlexGrid.h"

#include "meters/MeterErrors.h"
#include "meters/ReadingGrids.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

using namespace reading_grid;

namespace {
const QString kReadingSaveTitle = QStringLiteral("系统提示");
} // namespace

// Gives the office, kind and month a grid stands for. Once filled, these come from the fill, so
// changing a box afterwards cannot make the rows be saved under another month or office.
frm耗量输入::Fill frm耗量输入::checkedFill(bool household) const
{
    const Fill& fill = household ? householdFill_ : meterFill_;
    if (fill.filled) return fill;
    // A grid never filled is checked against the boxes as they stand.
    Fill boxes;
    boxes.officeEntry = officeEntry();
    // Text without a selected list entry counts as no kind, which scopeChecksPass then refuses.
    boxes.kind = Combo2->ListIndex() < 0 ? QString() : Combo2->Text();
    boxes.month = Text1->text();
    boxes.buildingChosen = CbLou->ListIndex() >= 0;
    return boxes;
}

// Stops at the first missing item and tells the user. Only household grids need a building.
bool frm耗量输入::scopeChecksPass(const Fill& fill, bool household)
{
    const auto refuse = [](const QString& text) {
        MsgBox(text, vb::vbInformation, kReadingSaveTitle);
        return false;
    };
    if (OfficeCodeOf(fill.officeEntry).isEmpty()) return refuse("请选择小区!");
    if (household && !fill.buildingChosen) return refuse("请选择楼号!");
    if (fill.kind.isEmpty()) return refuse("请选择表具类型!");
    // Focus moves to the month box only after the message has been closed.
    if (!IsMonthText(fill.month)) {
        refuse("年月输入格式错误,请重新输入! 格式[yyyymm]");
        Text1->setFocus();
        return false;
    }
    return true;
}

// `rows` holds grid rows from 1, each matching held[r - 1]. The date in the record is tested, not
// the cell text; the first bad one is made the current cell and ends the check.
bool frm耗量输入::datesValid(FlexGrid& grid, int dateCol, const std::vector<data::meters::ReadingRecord>& held,
                           const std::vector<int>& rows)
{
    for (int r : rows) {
        if (vbIsDate(held[size_t(r - 1)].readOn)) continue;
        MsgBox("抄表日期格式错误或为空,请重新输入", vb::vbInformation, kReadingSaveTitle);
        grid.setRow(r);
        grid.setCol(dateCol);
        grid.cellRect(r, dateCol);   // scrolls the cell into view
        return false;
    }
    return true;
}

void frm耗量输入::Command1_Click()
{
    const QDateTime start = Now();
    if (MsgBox("您确定要保存抄表数据吗？", vb::vbQuestion | vb::vbYesNo, kReadingSaveTitle) != vb::vbYes) return;
    const bool household = !Check2->isChecked();
    const Fill fill = checkedFill(household);
    if (!scopeChecksPass(fill, household)) return;
    // Taken before the save hides the household box.
    const auto refused = standingRefusal(household);
    // Stays false both when a date is refused and when RunHandler catches an error, so neither
    // case goes on to report success.
    bool saved = false;
    RunHandler([&] { saved = household ? saveHouseholdGrid(fill) : saveMeterGrid(fill); },
               ReadingErrorBox(QStringLiteral("错误号: ")));
    if (!saved) return;
    StatusBar1->setPanelText(7, "数据保存完成! 耗时" + QString::number(double(start.msecsTo(Now())) / 1000.0) + "秒");
    Text2->hide();
    if (!refused) {
        MsgBox("抄表数据存盘完毕!", vb::vbInformation, QStringLiteral("系统提示!"));
        return;
    }
    // The refused text never reached its row: the row stands, and is saved, as it was before.
    const FlexGrid& g = household ? *MSFlexGrid1 : *MSFlexGrid2;
    // The heading and the refused text are put in by one arg call, so a "%3" inside the first
    // would not be taken for a placeholder.
    MsgBox(QStringLiteral("第%1行%2“%3”未被接受，没有存盘；其余抄表数据已存盘。")
               .arg(refused->row)
               .arg(g.textMatrix(0, refused->col).trimmed(), refused->text),
           vb::vbInformation, QStringLiteral("系统提示!"));
}

// Keeps two row lists: rows with an amount must have a valid date, while HouseholdRowToSave
// decides which rows are written. All dates are checked before the first write.
bool frm耗量输入::saveHouseholdGrid(const Fill& fill)
{
    FlexGrid& g = *MSFlexGrid1;
    std::vector<int> dated, saving;
    std::vector<data::meters::ReadingRecord> records;
    for (int r = 1; r <= int(householdRows_.size()); ++r) {
        const data::meters::ReadingRecord& record = householdRows_[size_t(r - 1)];
        if (record.amount) dated.push_back(r);
        if (!data::meters::HouseholdRowToSave(record)) continue;
        saving.push_back(r);
        records.push_back(record);
    }
    if (!datesValid(g, kDate, householdRows_, dated)) return false;
    // Starts after the date check, which may open a message box.
    WaitCursor wait;
    const auto ids = data::meters::SaveReadings(db(), fill.scope(), records, currentUser().gUserName);
    // ids follow the order of `records`, not of the grid: if rows 2 and 5 are saved, ids[1]
    // belongs to row 5, held in householdRows_[4]. Without the id written back, deleting the row
    // later would clear it on screen and leave the stored reading.
    for (size_t i = 0; i < saving.size(); ++i) {
        householdRows_[size_t(saving[i] - 1)].id = ids[i];
        g.setTextMatrix(saving[i], kRecord, QString::number(ids[i]));
    }
    return true;
}

// Writes every row of the grid, so every row needs a valid date; one bad date stops the whole
// save.
bool frm耗量输入::saveMeterGrid(const Fill& fill)
{
    FlexGrid& g = *MSFlexGrid2;
    std::vector<int> rows;
    for (int r = 1; r <= int(listRows_.size()); ++r) rows.push_back(r);
    if (!datesValid(g, kMeterDate, listRows_, rows)) return false;
    WaitCursor wait;
    const auto ids = data::meters::SaveReadings(db(), fill.scope(), listRows_, currentUser().gUserName);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row numbers run from 1 without gaps here, so the same index serves ids, listRows_ and
        // rows. If SaveReadings throws, the held records keep their old ids.
        listRows_[i].id = ids[i];
        g.setTextMatrix(rows[i], kMeterRecord, QString::number(ids[i]));
    }
    return true;
}
