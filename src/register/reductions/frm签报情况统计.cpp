/*
 * Runs the reductions report: the user ticks offices and kinds and sets a date range, and the grid
 * receives the data lines, subtotals and total. Command1_Click gathers the ticks into a
 * ReductionSelection, lets run_ read the rows, turns them into lines with ReductionLines and
 * writes those to the grid. Command1 both starts and cancels, so its click first asks run_ whether
 * a read is under way, and closing the window consults run_ too. Command2_Click passes the filled
 * grid to the export screen.
 */
#include "register/reductions/frm签报情况统计.h"

#include "data/reference/SystemSettings.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "register/reductions/ReductionReport.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QListWidgetItem>

namespace {

constexpr int kReductionMessagePanel = reports::kReportMessagePanel;
const QString kReductionCaption = QStringLiteral("签报情况统计");

// Adds an entry that shows one text and carries another value, such as an office entry with its
// code behind it; tickedValues later returns the value and not the text. The check state is set
// explicitly because a QListWidgetItem draws no check box until it has one.
void addTickable(ListBox& list, const QString& text, const QString& value)
{
    auto* item = new QListWidgetItem(text, &list);
    item->setData(Qt::UserRole, value);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// The stored values of the ticked entries, in list order; an empty list means that nothing is
// ticked, which Command1_Click tests for.
QStringList tickedValues(const ListBox& list)
{
    QStringList values;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) values << list.ItemData(i).toString();
    return values;
}

void tickAll(ListBox& list, bool on)
{
    for (int i = 0; i < list.count(); ++i) list.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Day and month are padded to two digits, so 5 March ends in 03月05日; an invalid date gives an
// empty text.
QString reductionDateText(const QDate& d) { return d.toString("yyyy年MM月dd日"); }

} // namespace

frm签报情况统计::frm签报情况统计(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm签报情况统计");
    setWindowTitle(kReductionCaption);

    Frame1 = named(new QGroupBox("选择管理项目", this), "Frame1");
    List1 = named(new ListBox(Frame1), "List1");
    Check1 = named(new QCheckBox("全选", Frame1), "Check1");
    Picture1 = named(new QWidget(Frame1), "Picture1");
    List2 = named(new ListBox(Picture1), "List2");
    Check2 = named(new QCheckBox("全选", Picture1), "Check2");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy-MM-dd");
    }
    Check3 = named(new QCheckBox(" 含无减免性质签报", Picture1), "Check3");
    Check3->setStyleSheet("color: blue");
    Command1 = named(new QPushButton("统计", Picture1), "Command1");
    Command2 = named(new QPushButton("导出EXCEL", Picture1), "Command2");
    Command3 = named(new QPushButton("退出", Picture1), "Command3");
    Label2 = named(new QLabel("签报情况一览表", this), "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label2->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Label2->setFont(titleFont);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    // Must stay equal to the 13 cells of a ReductionLine and to the 13 titles in the format
    // string, since Command1_Click copies the cells by column index.
    MSFlexGrid1->setCols(13);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString("<序|<管理处 |<业主|签报文号|<类型|<类型详细|>减免性质|<收费项目|>减免开始日期|>减免结束日期"
                                 "|>原应收金额|>现应收金额|>减免金额 ");

    form::column(Picture1, {form::row({new QLabel("减免性质", Picture1), form::stretch, Check2}), {List2, 1},
                            form::row({new QLabel("减免日期", Picture1), DTPicker1}),
                            form::row({new QLabel("至", Picture1), DTPicker2}), Check3,
                            form::row({Command1, Command2, Command3})});
    form::column(Frame1, {Check1, {List1, 2}, {Picture1, 1}});
    form::column(this, {{form::row({Frame1, {form::column({Label2, {MSFlexGrid1, 1}}), 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {1000, 620});

    // Made before the clicks are connected, because the Command1 handler and closeEvent both
    // dereference run_. Its messages go to the status panel that also receives the completion
    // text.
    run_ = std::make_unique<reports::ReportRun>(
        Command1, [this](const QString& text) { StatusBar1->setPanelText(kReductionMessagePanel, text); });

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    // A click during a run only cancels that run; it does not start a second one.
    form::onClicks({{Command1, [this] { if (!run_->cancelIfRunning()) Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
    Form_Load();
}

frm签报情况统计::~frm签报情况统计() = default;

void frm签报情况统计::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

// When run_ refuses, the base handler is not called, so the event keeps the answer that run_ gave
// it.
void frm签报情况统计::closeEvent(QCloseEvent* event)
{
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

// Both dates start at today, so the first range covers a single day. List2 is cleared before it is
// filled, so a repeated call does not double the kinds.
void frm签报情况统计::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        LoadOfficeList();
        List2->Clear();
        for (const QString& nature : data::reference::ReductionNatures(db())) addTickable(*List2, nature, nature);
        DTPicker1->setDate(Now().date());
        DTPicker2->setDate(Now().date());
        resetGrid();
    }, ErrorBox::descriptionOnly());
}

void frm签报情况统计::LoadOfficeList()
{
    List1->Clear();
    // Retired offices stay: a report over past reductions.
    for (const data::reference::Office& office : BuildOffices(OfficeFilter::residentialOrMixed()))
        addTickable(*List1, office.entry(), office.code);
}

// Leaves the header row alone and centres it. Column 0 is centred in its data rows as well,
// replacing the left alignment that "<" gave it in the format string.
void frm签报情况统计::resetGrid()
{
    MSFlexGrid1->setRows(1);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
    MSFlexGrid1->setColAlignment(0, flex::AlignCenterCenter);
}

void frm签报情况统计::Check1_Click() { tickAll(*List1, Check1->isChecked()); }
void frm签报情况统计::Check2_Click() { tickAll(*List2, Check2->isChecked()); }

// The checks come before the grid is touched, so a refused selection leaves the previous result on
// screen. Once they pass, the grid is emptied before the read starts.
void frm签报情况统计::Command1_Click()
{
    ReductionSelection selection;
    selection.officeCodes = tickedValues(*List1);
    if (selection.officeCodes.isEmpty()) return void(MsgBox("您没有选择管理项目，无法进行统计！"));
    // At least one kind must be ticked even when Check3 is on: documents without a kind are added
    // to the ticked kinds and cannot be reported alone.
    selection.kinds = tickedValues(*List2);
    if (selection.kinds.isEmpty()) return void(MsgBox("您没有选择减免性质，无法进行统计！"));
    selection.from = DTPicker1->date();
    selection.to = DTPicker2->date();
    // Equal dates pass and select that one day, as both ends are inclusive.
    if (selection.from > selection.to) return void(MsgBox("起始日期不能大于结束日期！"));
    selection.withoutKind = Check3->isChecked();

    FlexGrid& g = *MSFlexGrid1;
    // Merging stays off while the rows are replaced and is turned on again once the lines are in.
    g.setMergeCells(flex::MergeNever);
    g.setRows(1);
    RunHandler([&] {
        // The query uses the Db handed in by the run, not db(). The selection is captured by
        // reference and outlives the call, being a local of this method.
        const auto reductions = run_->read(QStringLiteral("请稍候，正在进行统计！"),
                                           [&](Db& worker) { return ReductionsByDocument(worker, selection); });
        // Without a result the grid keeps just its header row and the completion message is not
        // shown.
        if (!reductions) return;
        const std::vector<ReductionLine> lines = ReductionLines(*reductions);
        g.setRedraw(false);
        // One row more than the lines, for the header. Two reductions of one office and one of
        // another give 3 data lines, 2 subtotals and 1 total, so 7 rows.
        g.setRows(1 + int(lines.size()));
        const TextMeasure measure = windowTextMeasure(*this);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int row = int(i) + 1;
            for (int c = 0; c < 13; ++c) g.setTextMatrix(row, c, lines[i].cells[size_t(c)]);
            // Only data lines widen the columns, each measured by its own row; subtotals and the
            // total get a bold cell in column 1 instead.
            if (lines[i].kind == ReductionLine::Kind::Data) GrowColumnWidthsToCells(g, measure, 100, 0, 11, row, row);
            else g.setCellFontBold(row, 1, true);
        }
        // Equal neighbouring office names in column 1 show as one cell; this takes both the
        // column's flag and the grid's merge mode.
        g.setMergeCol(1, true);
        g.setMergeCells(flex::MergeFree);
        g.setRedraw(true);
        StatusBar1->setPanelText(kReductionMessagePanel, "统计完成！");
    }, ErrorBox::descriptionOnly());
    // Repeated outside the handler, because an exception after setRedraw(false) skips the call
    // inside and would leave the grid frozen.
    MSFlexGrid1->setRedraw(true);
}

void frm签报情况统计::Command2_Click()
{
    // ShowExcelExport is a hook that can be unset; the click then does nothing.
    if (!ShowExcelExport) return;
    ExcelExportRequest request = GridExportRequest(*MSFlexGrid1, kReductionCaption, kReductionCaption);
    request.screen = ExcelExportRequest::Screen::ColumnChooser;
    request.secondTitle = "减免日期：" + reductionDateText(DTPicker1->date()) + "至" + reductionDateText(DTPicker2->date());
    request.modal = true;
    ShowExcelExport(request);
}

void frm签报情况统计::Command3_Click() { UnloadWindow(*this); }
