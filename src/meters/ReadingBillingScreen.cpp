// "生成应收帐" of the reading screen: the household grid's saved readings into receivables, for the
// office, kind and month the grid was filled for.
#include "meters/frm耗量输入.h"
#include "platform/FlexGrid.h"

#include "data/meters/ReadingBilling.h"
#include "data/reference/ClosedPeriods.h"
#include "meters/MeterErrors.h"
#include "meters/ReadingGrids.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

using namespace reading_grid;

namespace {
const QString kReadingBillTitle = QStringLiteral("系统提示");

// j of `rows` as "#0.00%".
QString rbPercent(int j, int rows)
{
    return Decimal(qint64(j) * 100).dividedBy(Decimal(rows), 2, Rounding::HalfAwayFromZero).toString() + u'%';
}
} // namespace

void frm耗量输入::Command4_Click()
{
    const QDateTime start = Now();
    const Fill fill = checkedFill(true);
    if (!scopeChecksPass(fill, true)) return;
    const ErrorBox box = ReadingErrorBox(QStringLiteral("错误号: "));
    bool closed = false;
    if (!RunHandler([&] { closed = data::reference::OfficeMonthClosed(db(), OfficeCodeOf(fill.officeEntry), fill.month); },
                    box))
        return;
    if (closed) {
        MsgBox("账期【" + fill.month + "】已经封帐,不能再生成该月份的单据!", vb::vbInformation, kReadingBillTitle);
        return;
    }
    const int chosen = precision();
    if (chosen >= 0
        && MsgBox("请确认金额精度为【" + Option1[size_t(chosen)]->text() + "】\r\n是否要继续？",
                  vb::vbYesNo | vb::vbInformation, kReadingBillTitle)
               == vb::vbNo)
        return;

    Command4->setEnabled(false);
    FlexGrid& g = *MSFlexGrid1;
    std::vector<data::meters::ReadingBillRow> rows;
    std::vector<int> gridRows;
    for (int r = 1; r <= int(householdRows_.size()); ++r) {
        const data::meters::ReadingRecord& record = householdRows_[size_t(r - 1)];
        rows.push_back({record, record.billed.value_or(0) != 0});
        gridRows.push_back(r);
    }
    // Rows billed by this run, or meanwhile elsewhere, show it even when a later batch fails.
    const auto showBilled = [&] {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].billed) continue;
            householdRows_[size_t(gridRows[i] - 1)].billed = 1;
            g.setTextMatrix(gridRows[i], kBilled, QStringLiteral("是"));
        }
    };
    data::meters::BillingResult result;
    const bool ran = RunHandler(
        [&] {
            WaitCursor wait;
            try {
                result = data::meters::BillReadings(db(), fill.scope(), rows, [&](size_t i) {
                    StatusBar1->setPanelText(7, "正在生成单据...完成" + rbPercent(gridRows[i], g.rows()));
                });
            } catch (...) {
                showBilled();
                throw;
            }
            showBilled();
        },
        box);
    Command4->setEnabled(true);
    if (!ran) return;
    if (result.unsavedRow) {
        g.setRow(gridRows[*result.unsavedRow]);
        MsgBox("请先存盘后再生成应收帐!", vb::vbInformation, kReadingBillTitle);
        return;
    }
    StatusBar1->setPanelText(7, "生成单据完成!耗时" + QString::number(double(start.msecsTo(Now())) / 1000.0) + "秒");
    MsgBox("应收帐生成完毕!", vb::vbInformation, kReadingBillTitle);
}
