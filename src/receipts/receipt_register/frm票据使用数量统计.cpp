/*
 * Counts issued receipts for chosen offices, receipt types and days, shows them in a grid that
 * ends in a totals row, and opens the receipt lines behind a counted row in a panel laid over that
 * grid. The constructor builds and wires the controls and then calls Form_Load, so lists and
 * headings are ready before the window shows. Command4_Click checks the choices and
 * CountReceiptUsage turns them into counts_ and grid rows. Those two must stay in step, because
 * the detail finds its office and type by row number. Both queries go through run_, inside
 * RunHandler, which deals with failures.
 */
#include "receipts/receipt_register/frm票据使用数量统计.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receipts/receipt_register/ReceiptUsageData.h"
#include "receipts/receipt_register/RegisterWorkbook.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kUsageTitle = QStringLiteral("票据使用数量统计");
const QString kUsageBoxTitle = QStringLiteral("系统提示");
const QString kUsageDetailWord = QStringLiteral("明细");
// The order here fixes the column numbers in the class: 查看 is column 7 (kDetailCol), and the two
// nameless columns at the end are 8 for the type code and 9 for the office code.
const QString kUsageCountHeader = QStringLiteral(
    "^序    |<管理处            |<票据类型            |<票据入库单        |>开票数量   |>开票金额       |>开票税额       |^查看   ||");
// Thirteen columns, 0 to 12, with 金额 at 7 and 税额 at 8. The row lists in ShowIssueDetail follow
// this order, so a new column has to go into both places.
const QString kUsageDetailHeader = QStringLiteral(
    "^序    |<开票部门          |<票据簿编号        |<票据号码      |<付款人              |<收费项目      "
    "|<摘要                  |>金额         |>税额         |<开票日期     |<开票人    |<收款日期     |<收款方式  ");

// Touches row 0 only and runs over the columns the grid has at that moment, so it has to follow
// setFormatString.
void usageCentreHeadings(FlexGrid& grid)
{
    for (int c = 0; c < grid.cols(); ++c) grid.setCellAlignment(0, c, flex::AlignCenterCenter);
}

} // namespace

frm票据使用数量统计::frm票据使用数量统计(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(kUsageTitle);
    Picture5 = named(new QWidget(this), "Picture5");
    auto* stripTitle = new QLabel(kUsageTitle, Picture5);
    QFont stripFont = stripTitle->font();
    stripFont.setBold(true);
    stripTitle->setFont(stripFont);

    Picture1 = named(new QWidget(this), "Picture1");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* date : {DTPicker1, DTPicker2}) {
        date->setDisplayFormat("yyyy-MM-dd");
        date->setCalendarPopup(true);
    }
    Check1 = named(new QCheckBox("全选", Picture1), "Check1");
    List1 = named(new ListBox(Picture1), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Picture7 = named(new QWidget(Picture1), "Picture7");
    Check2 = named(new QCheckBox("全选", Picture7), "Check2");
    TreeView2 = named(new KeyedTree(Picture7), "TreeView2");
    TreeView2->setCheckBoxes(true);
    TreeView2->setImageList({style()->standardIcon(QStyle::SP_FileIcon)});

    Picture2 = named(new QWidget(this), "Picture2");
    Picture4 = named(new QWidget(Picture2), "Picture4");
    Picture4->setAutoFillBackground(true);
    Label1[7] = named(new QLabel(kUsageTitle, Picture4), "Label1", 7);
    QFont titleFont = Label1[7]->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    Label1[7]->setFont(titleFont);
    MSFlexGrid1 = named(new FlexGrid(Picture2), "MSFlexGrid1");

    Picture3 = named(new QWidget(this), "Picture3");
    Command4 = named(new QPushButton("开始统计", Picture3), "Command4");
    Command2 = named(new QPushButton("导出Excel", Picture3), "Command2");
    ProgressBar1 = named(new QProgressBar(Picture3), "ProgressBar1");
    ProgressBar1->hide();
    Command1 = named(new QPushButton("退出", Picture3), "Command1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    Picture6 = named(new DragPanel("开票数据明细", this), "Picture6");
    // The title label and the close picture belong to the panel itself. The form only keeps
    // pointers to them, to set the title and to react to the click. The lookup depends on the
    // panel holding a label named "caption".
    Label3 = named(Picture6->findChild<QLabel*>("caption"), "Label3");
    Image1 = named(Picture6->closePicture(), "Image1");
    MSFlexGrid2 = named(new FlexGrid(Picture6), "MSFlexGrid2");
    // The cast is unchecked and relies on the panel being laid out with a QVBoxLayout. Stretch 1
    // gives the grid the spare height.
    static_cast<QVBoxLayout*>(Picture6->layout())->addWidget(MSFlexGrid2, 1);

    form::column(Picture5, {form::row({stripTitle, form::stretch})});
    form::column(Picture7, {form::row({new QLabel("选择票据类型", Picture7), form::stretch, Check2}), {TreeView2, 1}});
    form::column(Picture1, {new QLabel("开票日期", Picture1),
                            form::row({DTPicker1, new QLabel("至", Picture1), DTPicker2}),
                            form::row({new QLabel("选择管理处", Picture1), form::stretch, Check1}),
                            {List1, 2},
                            {Picture7, 1}});
    form::column(Picture4, {Label1[7]});
    form::column(Picture2, {form::row({form::stretch, Picture4, form::stretch}), {MSFlexGrid1, 1}});
    form::column(Picture3, {form::row({Command4, Command2, {ProgressBar1, 1}, form::stretch, Command1})});
    form::column(this, {Picture5,
                        {form::row({Picture1, {form::column({{Picture2, 1}, Picture3}), 1}}), 1},
                        StatusBar1});
    form::setStartingSize(*this, {960, 620});

    // Has to exist before a handler can run: the start button, the close event and the detail
    // panel all use run_ without testing it for null.
    run_ = std::make_unique<reports::ReportRun>(
        Command4, [this](const QString& text) { StatusBar1->setPanelText(reports::kReportMessagePanel, text); });

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    // The start button has two roles: during a run a click cancels it, and only when nothing was
    // running does the click start a new count.
    form::onClicks({{Command4, [this] { if (!run_->cancelIfRunning()) Command4_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command1, [this] { Command1_Click(); }}});
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid1->DblClick = [this] { MSFlexGrid1_DblClick(); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    Image1->Click = [this] { Image1_Click(); };
    Form_Load();
}

frm票据使用数量统计::~frm票据使用数量统计() = default;

// When run_ refuses the close, the base handler is skipped and the event is left as refusesClose
// set it.
void frm票据使用数量统计::closeEvent(QCloseEvent* event)
{
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

// Starts with both dates on today, so an unchanged form counts a single day. Each grid gets its
// format string before the headings are centred and the widths set, since both work on the columns
// it defines.
void frm票据使用数量统计::Form_Load()
{
    ShowOperator(*StatusBar1);
    DTPicker1->setDate(Today());
    DTPicker2->setDate(Today());
    LoadOfficeList();
    LoadReceiptTypeTree();

    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kUsageCountHeader);
    MSFlexGrid1->setRows(1);
    usageCentreHeadings(*MSFlexGrid1);
    // The two code columns stay in the grid at width 0, out of the user's sight.
    MSFlexGrid1->setColWidth(kOfficeCodeCol, 0);
    MSFlexGrid1->setColWidth(kTypeCodeCol, 0);

    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString(kUsageDetailHeader);
    MSFlexGrid2->setRows(1);
    usageCentreHeadings(*MSFlexGrid2);
}

void frm票据使用数量统计::LoadOfficeList()
{
    List1->Clear();
    // Entries added before a failure stay listed.
    RunHandler(
        [this] {
            // The office code travels as item data. Command4_Click reads it back from there, so
            // the visible text can change without affecting the query.
            for (const data::reference::Office& office : BuildOffices(OfficeFilter::postsHeldOrResidentialOrMixed()))
                List1->AddItem(office.entry(), office.code);
        },
        ErrorBox::codeAndDescription(kUsageBoxTitle));
}

// Collects the nodes first and adds them in one call, with a null parent, so the tree stays flat.
// If the query fails, the tree is left empty, as it was cleared beforehand.
void frm票据使用数量统计::LoadReceiptTypeTree()
{
    TreeView2->clear();
    RunHandler(
        [this] {
            std::vector<KeyedTree::NewNode> nodes;
            for (const receipts::usage::TypeNode& node : receipts::usage::ReceiptTypeNodes(db()))
                nodes.push_back({node.key, node.text, 1});
            // Two custom formats with one numbering word would share a key: the first one stays.
            TreeView2->addNodes(nullptr, nodes);
        },
        ErrorBox::codeAndDescription(kUsageBoxTitle));
}

// Works in one direction: the box sets every row, while selecting rows by hand leaves the box as
// it is. It hangs on clicked, which Qt sends for user clicks and not for setChecked.
void frm票据使用数量统计::Check1_Click()
{
    for (int i = 0; i < List1->ListCount(); ++i) List1->item(i)->setSelected(Check1->isChecked());
}

void frm票据使用数量统计::Check2_Click()
{
    for (TreeNode* node : TreeView2->nodes()) node->setChecked(Check2->isChecked());
}

// Checks dates, offices and types in that order and stops at the first that fails. Since the grid
// is cleared only in CountReceiptUsage, a failed check leaves the previous counts on screen. Equal
// dates pass and mean one day.
void frm票据使用数量统计::Command4_Click()
{
    if (DTPicker2->date() < DTPicker1->date()) {
        MsgBox("结束日期不能小于开始日期！", vb::vbInformation, kUsageBoxTitle);
        DTPicker2->setFocus();
        return;
    }
    mOfficeCodes.clear();
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->item(i)->isSelected()) mOfficeCodes << List1->ItemData(i).toString();
    if (mOfficeCodes.isEmpty()) {
        MsgBox("请至少勾选一个管理处！", vb::vbInformation, kUsageBoxTitle);
        return;
    }
    mTypeCodes.clear();
    for (TreeNode* node : TreeView2->nodes())
        if (node->checked()) mTypeCodes << node->key().chopped(1);
    if (mTypeCodes.isEmpty()) {
        MsgBox("请至少勾选一种票据类型！", vb::vbInformation, kUsageBoxTitle);
        return;
    }
    CountReceiptUsage();
}

// Empties the grid and counts_ together before reading. A run that fails or gives no result then
// leaves just the headings, and no old row can open a detail.
void frm票据使用数量统计::CountReceiptUsage()
{
    FlexGrid& g = *MSFlexGrid1;
    g.setRows(1);
    counts_.clear();
    // Codes and days are copied before the read starts, so the whole read works with one fixed set
    // even if the members or the pickers change meanwhile.
    const QStringList offices = mOfficeCodes;
    const QStringList types = mTypeCodes;
    const receipts::usage::DayRange days{DTPicker1->date(), DTPicker2->date()};
    RunHandler(
        [&] {
            auto read = run_->read(QStringLiteral("正在统计"), [&](Db& worker) {
                return receipts::usage::CountReceiptUsage(worker, offices, types, days);
            });
            if (!read) return;
            // Stored before the grid is filled, because MSFlexGrid1_DblClick looks up its row
            // here.
            counts_ = std::move(*read);
            const std::vector<receipts::usage::UsageCount>& counts = counts_;
            qint64 receipts = 0;
            Money amount, tax;
            for (const receipts::usage::UsageCount& c : counts) {
                receipts += c.receipts;
                amount += c.amount;
                tax += c.tax;
            }
            // Asks for one row more than there are counts. With three counts i runs from 0 to 3: 0
            // to 2 give the rows numbered 1 to 3, and 3 gives the totals. With no counts the
            // totals row still appears, with zeros. It carries no 明细, which is what keeps it from
            // opening a detail.
            FillGridFromQuery(g, int(counts.size()) + 1, [&](int i) -> QStringList {
                if (i == int(counts.size()))
                    return {QString(), "合计", QString(), QString(), QString::number(receipts), amount.format(2),
                            tax.format(2)};
                const receipts::usage::UsageCount& c = counts[size_t(i)];
                return {QString::number(i + 1), c.officeName, c.typeName, c.book, QString::number(c.receipts),
                        c.amount.format(2), c.tax.format(2), kUsageDetailWord, c.typeCode, c.officeCode};
            });
            // Stops before the last row, the totals, which has no 明细 to colour.
            for (int r = 1; r < g.rows() - 1; ++r) g.setCellForeColor(r, kDetailCol, vbcolor::vbBlue);
            GrowColumnWidthsIn(g, windowTextMeasure(*this), 90, 0, kDetailCol);
            g.setRow(g.rows() - 1);
        },
        ErrorBox::codeAndDescription(kUsageBoxTitle));
}

// Hands over the grid itself rather than counts_, so the totals row and the hidden code columns
// are part of what the export receives.
void frm票据使用数量统计::Command2_Click()
{
    ExportRegisterWorkbook(this, *MSFlexGrid1,
                           ReceiptUsageWorkbookSettings(Label1[7]->text(), DTPicker1->date(), DTPicker2->date()),
                           {Command1, Command2, Command4}, ProgressBar1);
}

void frm票据使用数量统计::Command1_Click() { UnloadWindow(*this); }

// Selects the current row from the first to the last column. It moves the current column to 0, so
// a caller that needs the clicked column must read it first.
void frm票据使用数量统计::highlightRow(FlexGrid& grid)
{
    grid.setCol(0);
    grid.setColSel(grid.cols() - 1);
}

void frm票据使用数量统计::MSFlexGrid1_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= 1) return;
    // Only a click on the word 明细 opens the detail; a click elsewhere closes the panel. The row is
    // highlighted last, since that resets the column tested here.
    if (g.col() == kDetailCol && g.textMatrix(g.row(), kDetailCol) == kUsageDetailWord) MSFlexGrid1_DblClick();
    else Picture6->hide();
    highlightRow(g);
}

// Also reached from a single click on 明细. It looks at the row and not at the column, so a double
// click anywhere in a counted row works. The panel is placed anew each time, as the window may
// have been resized.
void frm票据使用数量统计::MSFlexGrid1_DblClick()
{
    // The panel covers the grid area and the button bar.
    Picture6->setGeometry(Picture2->x(), Picture2->y(), Picture2->width(), Picture2->height() + Picture3->height());
    Picture6->show();
    Picture6->raise();
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= 1) return;
    if (g.textMatrix(g.row(), kDetailCol) != kUsageDetailWord) {
        Picture6->hide();
        return;
    }
    // Grid row r belongs to counts_[r - 1], so row 1 reads entry 0. The test keeps the index
    // inside the vector.
    if (g.row() < 1 || g.row() > int(counts_.size())) return;
    const receipts::usage::UsageCount& counted = counts_[size_t(g.row() - 1)];
    Label3->setText("【" + counted.officeName + "】开票数据明细");
    ShowIssueDetail(counted.officeCode, counted.typeCode);
}

// Gets the office and the type but no book, so two counted rows that differ only in their book
// open the same lines. The old lines go before the read, so they never stand under the new title.
void frm票据使用数量统计::ShowIssueDetail(const QString& officeCode, const QString& typeCode)
{
    FlexGrid& g = *MSFlexGrid2;
    g.setRows(1);
    const receipts::usage::DayRange days{DTPicker1->date(), DTPicker2->date()};
    RunHandler(
        [&] {
            const auto read = run_->read(QStringLiteral("正在读取开票数据明细"), [&](Db& worker) {
                return receipts::usage::ReceiptUsageDetail(worker, officeCode, typeCode, days);
            });
            if (!read) return;
            const std::vector<receipts::usage::UsageDetailLine>& lines = *read;
            Money amount, tax;
            for (const receipts::usage::UsageDetailLine& line : lines) {
                amount += line.amount;
                tax += line.tax;
            }
            // Unlike the count grid, an empty result gets no totals row: no lines give 0 rows,
            // five lines give 6.
            const int rows = lines.empty() ? 0 : int(lines.size()) + 1;
            FillGridFromQuery(g, rows, [&](int i) -> QStringList {
                if (i == int(lines.size()))
                    return {QString(), "合计", QString(), QString(), QString(), QString(), QString(),
                            amount.format(2), tax.format(2)};
                const receipts::usage::UsageDetailLine& line = lines[size_t(i)];
                // left(10) keeps the yyyy-MM-dd part of a date text and drops a time that follows
                // it.
                return {QString::number(i + 1), line.officeName, line.book, line.number, line.payer,
                        line.chargeItem, line.summary, line.amount.format(2), line.tax.format(2),
                        line.issued.left(10), line.issuer, line.paid.left(10), line.paymentMethod};
            });
            GrowColumnWidthsIn(g, windowTextMeasure(*this), 90, 0, 7);
            // Row 1 exists only when lines were found; otherwise the grid holds nothing but its
            // headings.
            if (!lines.empty()) {
                g.setRow(1);
                highlightRow(g);
            }
        },
        ErrorBox::codeAndDescription(kUsageBoxTitle));
}

void frm票据使用数量统计::MSFlexGrid2_Click()
{
    highlightRow(*MSFlexGrid2);
}

// The panel covers the start button: closing it also stops the detail's run.
void frm票据使用数量统计::Image1_Click()
{
    run_->cancelIfRunning();
    Picture6->hide();
}
