/*
 * Builds the filter bar of a yearly arrears screen on a shared summary base and hands that base
 * the reads to run. The summary and detail buttons each gather the controls into one selection
 * value and pass a copy of it to their read, while the exports take a grid as it stands and add
 * the picker dates as a caption. The parking box acts twice: it narrows the charge item tree and
 * travels in the selection.
 */
#include "reports/arrears/frm项目欠费年度汇总.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "reports/frame/ReportFrame.h"
#include "shell/Globals.h"

using namespace reports;
using namespace reports::arrears;

namespace {
// Bars part the columns, the leading sign aligns each one (< left, > right, ^ centred) and the
// padding blanks widen it.
const QString kArrearsDetailFormat =
    QStringLiteral("<序 |<地址                                    |<业主姓名             |>建筑面积|^欠费年月范围    |>欠费金额      ");
const QString kArrearsDetailTitle = QStringLiteral("项目欠费年度汇总明细表");

// The description alone, information icon, the program file's name as title.
ErrorBox arrearsLoadErrorBox()
{
    return {[](long, const QString& description) { return description; }, vb::vbInformation, AppExeName(), true, {}, {}};
}
} // namespace

frm项目欠费年度汇总::frm项目欠费年度汇总(QWidget* parent)
    : YearlySummaryScreen({"frm项目欠费年度汇总", "项目欠费年度汇总", "项目欠费年度汇总表", kArrearsDetailTitle, "Check4", kArrearsDetailFormat},
                          parent)
{
    // Another name for the base's check box, not a second widget; Check4_Click forwards to the
    // base's handler in the same way.
    Check4 = naturesAll_;
    Command4->setFixedWidth(twipsToPixels(255));
    // Only slots 0 and 3 are filled; slots 1 and 2 stay null.
    Label1[0] = named(new QLabel("收款截止日期", Picture1), "Label1", 0);
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    DTPicker1->setCalendarPopup(true);
    Label1[3] = named(new QLabel("应收截止年月", Picture1), "Label1", 3);
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    DTPicker2->setDisplayFormat("yyyyMM");
    Check3 = named(new QCheckBox(" 车位产权", Picture1), "Check3");
    layOutBar(form::column({form::row({Label1[0], {DTPicker1, 1}}), form::row({Label1[3], {DTPicker2, 1}}), form::row({Check3, form::stretch})}));
    // clicked fires when the user clicks, not on setChecked, so code that ticks the box must
    // refill the tree itself.
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    MSFlexGrid1->setCols(3);
    MSFlexGrid1->setFormatString("^序|<管理处         |");
    // Comes last because it reads Check3 and sets both pickers, which must exist by then.
    Form_Load();
}

ChargeItemTreeStyle frm项目欠费年度汇总::treeStyle() const
{
    ChargeItemTreeStyle style;
    if (Check3->isChecked()) style.onlyCategory = QStringLiteral("停车收费");
    return style;
}

void frm项目欠费年度汇总::Form_Load()
{
    RunHandler([this] {
        loadLists(treeStyle());
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
        // The design's empty third column is hidden.
        MSFlexGrid1->setColWidth(MSFlexGrid1->cols() - 1, 0);
    }, arrearsLoadErrorBox());
}

void frm项目欠费年度汇总::Check3_Click()
{
    RunHandler([this] { FillChargeItemTree(*TreeView1, db(), treeStyle()); }, arrearsLoadErrorBox());
}

YearlyArrearsSelection frm项目欠费年度汇总::selection() const
{
    YearlyArrearsSelection s;
    s.officeCodes = TickedEntryCodes(*List1);
    // Ticked entries that share a code would otherwise pass that office twice.
    s.officeCodes.removeDuplicates();
    s.itemCodes = TickedCodes(*TreeView1, "X");
    s.natureCodes = TickedEntryCodes(*List2);
    // The picker's day is dropped: 2024-03-15 gives "202403".
    s.month = DTPicker2->date().toString("yyyyMM");
    s.date = DTPicker1->date();
    s.parking = Check3->isChecked();
    return s;
}

void frm项目欠费年度汇总::Command1_Click()
{
    const YearlyArrearsSelection s = selection();
    if (!accepts(s.officeCodes, s.itemCodes, {"您没有选择管理项目，无法进行统计！", vb::vbOKOnly, AppTitle()},
                 {"您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppTitle()}))
        return;
    runSummary([s](Db& db) { return YearlyArrears(db, s); }, {"欠费合计", "欠费小计", 1200, flex::AlignRightCenter, 180});
}

void frm项目欠费年度汇总::Command2_Click()
{
    ExportGrid(*MSFlexGrid1, windowTitle(), windowTitle(), "收款截止日期：" + TitleDate(DTPicker1->date()), true);
}

void frm项目欠费年度汇总::Command4_Click()
{
    const YearlyArrearsSelection s = selection();
    runDetail(s.itemCodes, [s](Db& db, const QString& office, std::optional<int> year) {
        DetailLines out;
        for (const YearlyArrearsLine& l : YearlyArrearsDetail(db, s, office, year)) {
            // First and last month 202403 read "202403-202403"; without a first month the cell
            // stays empty.
            const QString range = l.firstMonth.isEmpty() ? QString() : l.firstMonth + "-" + l.lastMonth;
            // The bare amount goes first, apart from the five cell texts that follow in the order
            // of the format string; 序 gets no value here.
            out.add(l.amount, l.address.value_or(QString()), l.name, l.area, range, l.amount.format(2));
        }
        return out;
    }, 5);
}

void frm项目欠费年度汇总::Command6_Click()
{
    ExportGrid(*MSFlexGrid2, kArrearsDetailTitle, kArrearsDetailTitle,
               "应收截止年月：" + DTPicker2->date().toString("yyyy年MM月") + " 收款截止日期：" + TitleDate(DTPicker1->date()), true);
}
