/*
 * Supplies the collection side of the yearly screen: its date range, its selection and the two
 * reads handed to the base. Both reads start from selection(), which gathers the ticked lists and
 * dates into one value that the read functions copy, so the worker touches no controls. The
 * detail's column order is fixed in three places that must agree: the format string, the order of
 * texts given to add, and the amount column passed to runDetail.
 */
#include "reports/arrears/frm项目实收年度汇总统计.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "reports/frame/ReportFrame.h"
#include "shell/Globals.h"

using namespace reports;
using namespace reports::arrears;

namespace {
const QString kYearlyDetailFormat = QStringLiteral("<序|<地址                                    |<业主姓名             |>建筑面积|<应收年月    |>实收金额      |<收款日期        |<入库单编号          |<票据编号        ");
} // namespace

frm项目实收年度汇总统计::frm项目实收年度汇总统计(QWidget* parent)
    : YearlySummaryScreen({"frm项目实收年度汇总统计", "项目实收年度汇总统计", "项目实收年度汇总表", "项目实收年度汇总明细表", "Check3",
                           kYearlyDetailFormat},
                          parent)
{
    // The same box as the base's, under this screen's own name.
    Check3 = naturesAll_;
    Label1 = named(new QLabel("收款日期范围", Picture1), "Label1");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    Label4 = named(new QLabel("至", Picture1), "Label4");
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    layOutBar(form::column({form::row({Label1, form::stretch}), form::row({{DTPicker1, 1}, Label4, {DTPicker2, 1}})}));
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFormatString("^序|^管理处         ");
    // Last, because loadLists centres the header columns set just above and the dates need their
    // pickers.
    Form_Load();
}

void frm项目实收年度汇总统计::Form_Load()
{
    RunHandler([this] {
        loadLists(ChargeItemTreeStyle{});
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
    }, ErrorBox{[](long, const QString& description) { return description; }, vb::vbInformation, AppExeName(), true, {}, {}});
}

CollectionSelection frm项目实收年度汇总统计::selection() const
{
    CollectionSelection s;
    s.officeCodes = TickedEntryCodes(*List1);
    // Keeps a code ticked under more than one entry from entering the selection twice.
    s.officeCodes.removeDuplicates();
    // Only "X" nodes are charge items; the "L" category nodes carry no item code and are left out.
    s.itemCodes = TickedCodes(*TreeView1, "X");
    s.natureCodes = TickedEntryCodes(*List2);
    s.from = DTPicker1->date();
    s.to = DTPicker2->date();
    return s;
}

void frm项目实收年度汇总统计::Command1_Click()
{
    const CollectionSelection s = selection();
    if (!accepts(s.officeCodes, s.itemCodes, {"您没有选择管理项目，无法进行统计！", vb::vbInformation, "系统提示"},
                 {"您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppTitle()}))
        return;
    // The -1 keeps the grid's default width for the year and total columns.
    runSummary([s](Db& db) { return YearlyCollections(db, s); }, {"实收合计", "实收小计", -1, flex::AlignLeftCenter, 200});
}

QString frm项目实收年度汇总统计::rangeTitle() const
{
    return "收款日期范围：" + TitleDate(DTPicker1->date()) + "至" + TitleDate(DTPicker2->date());
}

void frm项目实收年度汇总统计::Command2_Click()
{
    ExportGrid(*MSFlexGrid1, "项目实收年度汇总表", "项目实收年度汇总表", rangeTitle(), true);
}

void frm项目实收年度汇总统计::Command4_Click()
{
    const CollectionSelection s = selection();
    runDetail(s.itemCodes, [s](Db& db, const QString& office, std::optional<int> year) {
        DetailLines out;
        // A room's months mostly collect one amount: its lines share the text.
        std::optional<Money> shownAmount;
        QString amountText;
        YearlyCollectionDetail(db, s, office, year, [&](CollectionDetailLine& l) {
            // The optional starts empty, so the first line always formats; amounts 120, 120, 150
            // are formatted twice, not three times.
            if (shownAmount != l.amount) {
                shownAmount = l.amount;
                amountText = l.amount.format(2);
            }
            // Column 0 is the line number, so address, name, area and month take 1 to 4 and the
            // amount lands in 5, the column given to runDetail. The amount text is copied, not
            // moved, as the next line may need it.
            out.add(l.amount, std::move(l.address), std::move(l.name), std::move(l.area), std::move(l.month), amountText,
                    std::move(l.stamp), std::move(l.book), std::move(l.number));
        });
        return out;
    }, 5);
}

void frm项目实收年度汇总统计::Command6_Click()
{
    ExportGrid(*MSFlexGrid2, "项目实收年度汇总明细表", "项目实收年度汇总明细表", rangeTitle(), true);
}
