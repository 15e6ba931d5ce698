/*
 * Lets the user mark estates and tick charge items, then fills a grid with one row per result row,
 * a column per item, a subtotal column and a closing totals row. The constructor builds the
 * controls, creates run_, wires the signals and calls Form_Load, which fills the two pick lists.
 * Command1_Click turns the marks into codes, lays out the grid columns, reads the rows through
 * run_ and writes them; Command2_Click hands the grid as it then stands to the export. The
 * loading, counting and export handlers run inside RunHandler with the same error box.
 */
#include "charges/frm收费标准汇总.h"
#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "shell/WindowHelpers.h"

#include "charges/StandardsSummaryData.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/ValueFormat.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QStyle>

namespace {
constexpr VbColor kSummaryShade = vbRgb(192, 255, 255);
const QString kSummaryTitle = QStringLiteral("住户台账");
// Each "|" starts a column, with "<" for left and ">" for right alignment. These nine columns must
// stay equal in number to kFirstItemColumn and in the order of `texts` in Command1_Click, since
// the item columns are appended straight after them.
const QString kSummaryHeader = QStringLiteral(
    "<序 |<管理处     |<地址               |<姓名    |<业主电话      |>建筑面积  |<房屋性质 |<进户日期 |<开始收费日期         ");

// Failures show their description alone, titled with the program's file name.
ErrorBox summaryErrorBox()
{
    return {[](long, const QString& description) { return description; }, vb::vbInformation, AppExeName()};
}
} // namespace

frm收费标准汇总::frm收费标准汇总(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(kSummaryTitle);
    Frame1 = named(new QGroupBox("选择管理项目", this), "Frame1");
    Frame1->setStyleSheet("QGroupBox { color: rgb(128, 0, 0); }");
    List1 = named(new ListBox(Frame1), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Check1 = named(new QCheckBox("全选", Frame1), "Check1");
    Label3 = named(new QLabel("收费项目", Frame1), "Label3");
    Label3->setStyleSheet("color: rgb(128, 0, 0);");
    Check2 = named(new QCheckBox("全选", Frame1), "Check2");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Picture1 = named(new QWidget(Frame1), "Picture1");
    Command1 = named(new QPushButton("统计", Picture1), "Command1");
    Command2 = named(new QPushButton("导出EXCEL", Picture1), "Command2");
    Command3 = named(new QPushButton("退出", Picture1), "Command3");
    Label2 = named(new QLabel(kSummaryTitle, this), "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    QFont title = Label2->font();
    title.setFamily("黑体");
    title.setPointSizeF(10.5);
    Label2->setFont(title);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(Picture1, {form::row({Command1, Command2, Command3})});
    form::column(Frame1, {form::row({form::stretch, Check1}),
                          {List1, 3},
                          form::row({Label3, form::stretch, Check2}),
                          {TreeView1, 2},
                          Picture1});
    form::column(this, {{form::row({Frame1, {form::column({Label2, {MSFlexGrid1, 1}}), 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {960, 600});

    // Must exist before a click or a close can arrive, because both handlers dereference run_
    // unchecked. Its callback writes to StatusBar1, so the bar is created first.
    run_ = std::make_unique<reports::ReportRun>(
        Command1, [this](const QString& text) { StatusBar1->setPanelText(reports::kReportMessagePanel, text); });

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    // Command1 both starts and stops a run: a click during a run is used up by cancelling it and
    // does not start another.
    form::onClicks({{Command1, [this] { if (!run_->cancelIfRunning()) Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
    // Comes last because it fills the list, tree, grid and status bar created above.
    Form_Load();
}

frm收费标准汇总::~frm收费标准汇总() = default;

void frm收费标准汇总::Form_Load()
{
    RunHandler(
        [this] {
            ShowOperator(*StatusBar1);
            MSFlexGrid1->setRows(1);
            MSFlexGrid1->setFixedRows(1);
            // A shorter heading for the empty grid; Command1_Click replaces it with kSummaryHeader
            // plus the item columns.
            MSFlexGrid1->setFormatString("<序 |<管理处 |<地址 |<姓名 |>建筑面积 |<房屋性质 |<开始收费日期 ");
            for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellAlignment(0, c, flex::AlignCenterCenter);
            List1->Clear();
            for (const data::reference::Office& office : BuildOffices(OfficeFilter::residentialOrMixed()))
                List1->AddItem(office.entry(), office.code);
            // Cleared first so that a repeated load does not add the nodes twice. The key prefix
            // tells the levels apart: Command1_Click takes the "X" nodes and cuts the prefix off,
            // so "X0102" gives item code "0102".
            TreeView1->clear();
            for (const SummaryCategory& category : SummaryItemTree(db())) {
                TreeNode* parent = TreeView1->addNode(nullptr, "L" + category.name, category.name, 1);
                for (const SummaryItem& item : category.items)
                    TreeView1->addNode(parent, "X" + item.code, item.name, 2);
            }
        },
        summaryErrorBox());
}

void frm收费标准汇总::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The cast yields null when the parent is not an MDI subwindow, and the window then keeps its
    // size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void frm收费标准汇总::closeEvent(QCloseEvent* event)
{
    // When the run refuses, the base handler is skipped, because it would accept the event and let
    // the window close.
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

void frm收费标准汇总::Check1_Click()
{
    for (int i = 0; i < List1->ListCount(); ++i) List1->item(i)->setSelected(Check1->isChecked());
}

void frm收费标准汇总::Check2_Click()
{
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(Check2->isChecked());
}

void frm收费标准汇总::TreeView1_NodeCheck(TreeNode* node)
{
    if (!node) return;
    // One level down is enough, as Form_Load builds just categories and items. For an item the
    // loop has nothing to do.
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

void frm收费标准汇总::Command1_Click()
{
    RunHandler(
        [this] {
            QStringList offices;
            for (int i = 0; i < List1->ListCount(); ++i)
                if (List1->item(i)->isSelected()) offices << List1->ItemData(i).toString();
            if (offices.isEmpty()) {
                MsgBox("您没有选择管理项目，无法进行统计！");
                return;
            }
            std::vector<SummaryItem> items;
            // Ticked categories are passed over; only item nodes count. The order gathered here
            // becomes the column order and the index into each row's `amounts`.
            for (TreeNode* node : TreeView1->nodes())
                if (node->key().startsWith('X') && node->checked()) items.push_back({node->key().mid(1), node->text()});
            if (items.empty()) {
                MsgBox("您没有选择收费项目，无法进行统计！");
                return;
            }

            FlexGrid& grid = *MSFlexGrid1;
            // Dropping to the heading row clears the previous result before the read starts, so a
            // run that returns nothing leaves an empty grid under the new headings.
            grid.setRows(1);
            grid.setFixedCols(0);   // the columns an earlier run fixed, or one column is refused
            grid.setCols(1);
            // Item names only ever become header texts, never part of the format string.
            QString format = kSummaryHeader;
            for (size_t i = 0; i < items.size(); ++i) format += "|>";
            format += QStringLiteral("|> 标准小计  ");
            grid.setFormatString(format);
            // With three items the grid has 9 + 3 + 1 = 13 columns: items in 9 to 11, the subtotal
            // in 12.
            const int subtotalColumn = kFirstItemColumn + int(items.size());
            for (size_t i = 0; i < items.size(); ++i) grid.setTextMatrix(0, kFirstItemColumn + int(i), items[i].name);
            // Fixed again only now that the format string has created the columns.
            grid.setFixedCols(4);

            // The query uses the connection passed to the lambda, not the window's own. `offices`
            // and `items` are captured by reference and stay alive because the result is returned
            // by this very call.
            const auto read = run_->read(QStringLiteral("请稍候，正在进行统计！"),
                                         [&](Db& worker) { return StandardsSummary(worker, offices, items); });
            if (!read) return;
            const std::vector<SummaryRow>& rows = *read;
            grid.setRedraw(false);
            Decimal areaTotal;
            std::vector<Money> columnTotals(items.size() + 1);
            for (const SummaryRow& r : rows) {
                // The heading is row 0, so the row index also serves as the sequence number,
                // starting at 1.
                const int row = grid.rows();
                grid.setRows(row + 1);
                const QString texts[] = {QString::number(row), r.officeName, r.address,  r.householdName, r.phone,
                                         r.area,               r.nature,     r.moveIn,   r.chargingStart};
                for (int c = 0; c < kFirstItemColumn; ++c) grid.setTextMatrix(row, c, texts[c]);
                Money subtotal;
                for (size_t i = 0; i < items.size(); ++i) {
                    // An absent amount leaves the cell blank and adds nothing, unlike a zero,
                    // which is shown.
                    if (!r.amounts[i]) continue;
                    // Rounding comes before adding, so subtotals and totals agree with the cells
                    // on screen: two amounts of 1.005 show as 1.01 each and give 2.02, not 2.01.
                    const Money shown = r.amounts[i]->round(2, Rounding::HalfAwayFromZero);
                    grid.setTextMatrix(row, kFirstItemColumn + int(i), shown.toString());
                    subtotal += shown;
                    columnTotals[i] += shown;
                }
                grid.setTextMatrix(row, subtotalColumn, subtotal.toString());
                grid.setCellBackColor(row, subtotalColumn, kSummaryShade);
                // The extra last entry gathers the subtotals; in the totals row it falls into the
                // subtotal column.
                columnTotals.back() += subtotal;
                // The area arrives as text; one that does not parse counts as 0 in the total.
                areaTotal = areaTotal.plus(Decimal::parse(r.area).value_or(Decimal()));
            }
            if (!rows.empty()) {
                const int row = grid.rows();
                grid.setRows(row + 1);
                grid.setTextMatrix(row, 1, "标准合计");
                grid.setCellFontBold(row, 1, true);
                const QString thousands = QStringLiteral("##,##0.00");
                grid.setTextMatrix(row, 5, FormatValue(areaTotal.toString(), thousands));
                for (size_t i = 0; i < columnTotals.size(); ++i)
                    grid.setTextMatrix(row, kFirstItemColumn + int(i), FormatValue(columnTotals[i].format(2), thousands));
                for (int c = 1; c <= subtotalColumn; ++c) grid.setCellBackColor(row, c, kSummaryShade);
            }
            // Measured once all texts, the totals row included, are in place.
            GrowColumnWidths(grid, windowTextMeasure(*this));
            grid.setRedraw(true);
            StatusBar1->setPanelText(reports::kReportMessagePanel, "统计完成！");
        },
        summaryErrorBox());
    // Reached also when filling fails after drawing was switched off, so the grid does not stay
    // frozen.
    MSFlexGrid1->setRedraw(true);
}

void frm收费标准汇总::Command2_Click()
{
    RunHandler(
        [this] {
            if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
            // Built from the cells, not from a new read, so later changes in the database do not
            // show in the export.
            ExcelExportRequest request = GridExportRequest(*MSFlexGrid1, kSummaryTitle, kSummaryTitle);
            request.secondTitle = QStringLiteral("统计日期：") + Today().toString("yyyy年MM月dd日");
            ShowExcelExport(request);
        },
        summaryErrorBox());
}

void frm收费标准汇总::Command3_Click() { UnloadWindow(*this); }
