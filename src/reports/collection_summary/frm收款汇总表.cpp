/*
 * Lets the user tick offices and charge items, choose dates, payment method and grouping mode, and
 * shows the collected sums with subtotals, a grand total and a detail list per row.
 * RunSummaryStatistic reads office by office in a worker through run_, and fillSummary writes the
 * grid back in the handler. shownRows_ runs parallel to the summary grid, grid row n belonging to
 * entry n - 1, and both must be cleared and filled together. A click in the detail column places
 * Command2 over the cell; that button opens Frame3 and fills it from the remembered group.
 */
#include "reports/collection_summary/frm收款汇总表.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/WaitCursor.h"
#include "platform/db/DbError.h"
#include "shell/ReportRun.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStyle>

namespace {

// Holds office code and item code together and is kept at width 0, so it stays out of sight.
constexpr int kKeyCol = 8;
// The cells here stay empty; a click on one brings up the Command2 button in its place.
constexpr int kDetailCol = 7;
// Not a limit on what is read or listed: RunDetailStatistic uses it just to choose the error text
// when a run fails.
constexpr int kDetailRowsTooMany = 24000;

// "number" immediately followed by the description, information icon, the executable's name.
ErrorBox RunErrorBox()
{
    // The number and the text join without a blank, so error 9 with "下标越界" reads "9下标越界".
    return {[](long number, const QString& description) { return QString::number(number) + description; },
            vb::vbInformation, AppExeName(), true, {}, {}};
}

QString CodeOf(const QString& entry) { return OfficeCodeOf(entry); }

} // namespace

// The one definition of which offices this report may cover. FillOffices builds the list from it
// and OfficesOutOfScope checks against it again at run time, so the two cannot drift apart.
OfficeFilter frm收款汇总表::OfficeScopeFilter()
{
    OfficeFilter filter = OfficeFilter::residentialOrMixed();
    filter.codeAsText = true;
    return filter;
}

frm收款汇总表::frm收款汇总表(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm收款汇总表");
    setWindowTitle("收款汇总表");

    Frame1 = named(new QGroupBox("管理项目", this), "Frame1");
    Check1 = named(new QCheckBox("全选", Frame1), "Check1");
    List1 = named(new ListBox(Frame1), "List1");
    List1->setCheckBoxStyle(true);
    Label1[2] = named(new QLabel("收费项目", Frame1), "Label1", 2);
    Check2 = named(new QCheckBox("全选", Frame1), "Check2");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    {
        // Pictures 8 (a category) and 9 (an item) are the ones used.
        QList<QIcon> pictures;
        // Seven empty icons push the two real ones to positions 8 and 9, the numbers FillItems
        // passes to addNode.
        for (int i = 1; i <= 7; ++i) pictures << QIcon();
        pictures << style()->standardIcon(QStyle::SP_DirIcon) << style()->standardIcon(QStyle::SP_FileIcon);
        TreeView1->setImageList(pictures);
    }
    Picture1 = named(new QWidget(this), "Picture1");
    Label2 = named(new QLabel("收款日期范围", Picture1), "Label2");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    Label3 = named(new QLabel("至", Picture1), "Label3");
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    Label4 = named(new QLabel("收款方式", Picture1), "Label4");
    Combo2 = named(new ComboBox(Picture1), "Combo2");
    Label6 = named(new QLabel("统计方式", Picture1), "Label6");
    Combo4 = named(new ComboBox(Picture1), "Combo4");

    Frame2 = named(new QGroupBox("收费汇总清单", this), "Frame2");
    MSFlexGrid1 = named(new FlexGrid(Frame2), "MSFlexGrid1");
    MSFlexGrid1->setCols(9);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString("^序    |<管理项目名称          |<项目类别                 |<收费项目                "
                                 "|>金额            |>税额          |>收入            |^明细 |管理处代号+收费项目代号");
    // Belongs to no layout: MSFlexGrid1_Click gives it the place and size of the clicked cell, so
    // it must remain a child of Frame2, whose coordinates are used there.
    Command2 = named(new QPushButton("…", Frame2), "Command2");
    Command2->setStyleSheet("background-color: rgb(192, 192, 255);");
    Command2->hide();

    Frame3 = named(new QGroupBox("收费明细清单", this), "Frame3");
    Command4 = named(new QPushButton("输出EXCEL", Frame3), "Command4");
    Command3 = named(new QPushButton("关闭", Frame3), "Command3");
    MSFlexGrid2 = named(new FlexGrid(Frame3), "MSFlexGrid2");
    // One column more than the thirteen headings below; the extra one, index 13, is given width 0
    // when the form loads and after each listing.
    MSFlexGrid2->setCols(14);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString("^序  |<票据簿编号  |<票据号码  |<付款人  |<收费项目  |<摘要  |>金额    |>税额    |>收入    "
                                 "|<收款日期  |<收款人  |<开票人  |<开票日期   |");
    // The frame covers the summary while it shows.
    Frame3->setAutoFillBackground(true);
    // The frame is in no layout either, and Command2_Click lays it over Frame2 when it is needed.
    Frame3->hide();

    Picture2 = named(new QWidget(this), "Picture2");
    const char* captions[] = {"统计", "输出EXCEL", "退出", "打印"};
    // The position in captions is the index Command1_Click switches on: 0 statistics, 1 export, 2
    // exit, 3 print. The layout below shows print before exit, so screen order and index differ.
    for (int i = 0; i < 4; ++i) Command1[size_t(i)] = named(new QPushButton(captions[i], Picture2), "Command1", i);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(Frame1, {form::row({form::stretch, Check1}), {List1, 1}, form::row({Label1[2], form::stretch, Check2}),
                          {TreeView1, 1}});
    form::column(Picture1, {Label2, form::row({{DTPicker1, 1}, Label3, {DTPicker2, 1}}), Label4, Combo2, Label6, Combo4});
    form::column(Frame2, {{MSFlexGrid1, 1}});
    form::column(Frame3, {form::row({form::stretch, Command4, Command3}), {MSFlexGrid2, 1}});
    {
        QHBoxLayout* bar = form::row({form::stretch, Command1[0], Command1[1], Command1[3], form::stretch, Command1[2]});
        Picture2->setLayout(bar);
    }
    QWidget* left = new QWidget(this);
    form::column(left, {{Frame1, 1}, Picture1});
    left->layout()->setContentsMargins(0, 0, 0, 0);
    left->setFixedWidth(twipsToPixels(3195) + 20);
    form::column(this, {{form::row({left, {Frame2, 1}}), 1}, Picture2, StatusBar1});
    form::setStartingSize(*this, {1148, 778});

    // Tied to the statistics button, which both starts and cancels a run; its texts go to the
    // report message panel.
    run_ = std::make_unique<reports::ReportRun>(Command1[0], [this](const QString& text) {
        StatusBar1->setPanelText(reports::kReportMessagePanel, text);
    });

    // Uses clicked, which answers the user's own clicks and not a setChecked call from code.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    for (int i = 0; i < 4; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
    // Last, since it fills widgets created above.
    Form_Load();
}

frm收款汇总表::~frm收款汇总表() = default;

void frm收款汇总表::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm收款汇总表::closeEvent(QCloseEvent* event)
{
    // The run's reads go on in a worker: stop them before the window goes.
    if (run_->refusesClose(*event)) return;
    QWidget::closeEvent(event);
}

void frm收款汇总表::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid2}) {
            // Keeps just the header row; the alignment loop then centres the headings of every
            // column.
            grid->setRows(1);
            for (int c = 0; c < grid->cols(); ++c) grid->setFixedAlignment(c, flex::AlignCenterCenter);
        }
        MSFlexGrid2->setColWidth(13, 0);
        FillOffices();
        FillItems();
        Combo2->Clear();
        // Must stay entry 0: ChosenMethods takes index 0 as "every method" and collects the real
        // ones from index 1.
        Combo2->AddItem("选择全部");
        for (const auto& method : data::reference::PaymentMethods(db())) Combo2->AddItem(method.name);
        Combo2->setListIndex(0);
        Combo4->Clear();
        // The order must match the values of SummaryMode (0, 1, 2), because the list index is cast
        // to it directly.
        for (const char* mode : {"不分部门统计", "按部门统计", "按管理项目统计"}) Combo4->AddItem(mode);
        Combo4->setListIndex(0);
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
        MSFlexGrid1->setColWidth(kKeyCol, 0);
    });
}

void frm收款汇总表::FillOffices()
{
    List1->Clear();
    // The entries start with the office code, which CodeOf later takes out of them again.
    for (const QString& entry : BuildOfficeList(OfficeScopeFilter())) List1->AddItem(entry);
}

void frm收款汇总表::FillItems()
{
    using namespace data::reference;
    TreeView1->clear();
    const std::vector<ChargeItem> items = ChargeItems(db(), {false, {}, false, ListOrder::ByCodeLength});
    for (const QString& category : ChargeItemCategories(db(), false)) {
        // The key's first letter tells the two levels apart: "L" for a category, "X" for an item.
        // RunSummaryStatistic keeps the "X" nodes and cuts off that one letter, so code "12"
        // becomes "X12" and then "12" again.
        TreeNode* node = TreeView1->addNode(nullptr, "L" + category, category, 8);
        for (const ChargeItem& item : items) {
            // Going through the whole item list for each category keeps the list's order within
            // the category. An item whose category is not among those read gets no node.
            if (item.category != category) continue;
            QString text = item.name;
            // An item with an end date stays selectable and shows the first ten characters of that
            // date behind its name.
            if (!item.endDate.isEmpty()) text += "【" + item.endDate.left(10) + "】";
            TreeView1->addNode(node, "X" + item.code, text, 9);
        }
    }
}

void frm收款汇总表::Check1_Click()
{
    for (int i = 0; i < List1->ListCount(); ++i) List1->setSelected(i, Check1->isChecked());
}

void frm收款汇总表::Check2_Click()
{
    // Sets categories and items alike, so the tree's two levels agree without relying on
    // TreeView1_NodeCheck.
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(Check2->isChecked());
}

void frm收款汇总表::TreeView1_NodeCheck(TreeNode* node)
{
    if (!node) return;
    // Passes the state down one level, which is enough for a tree of categories and items.
    // Unticking one item leaves its category as it was.
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

void frm收款汇总表::Command1_Click(int index)
{
    // Only the statistics button can cancel; the others go on to their own action even while a run
    // is active.
    if (index == 0 && run_->cancelIfRunning()) return;
    switch (index) {
    case 0: RunSummaryStatistic(); break;
    case 1:
        RunHandler([this] {
            // ShowExcelExport can be unset, and calling it then would fail. The exception carries
            // a readable text to RunHandler instead.
            if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
            ExcelExportRequest request = GridExportRequest(*MSFlexGrid1, " 收款汇总统计表", "收款汇总统计表");
            request.screen = ExcelExportRequest::Screen::ColumnChooser;
            request.secondTitle = DateRangeText("至");
            ShowExcelExport(request);
        });
        break;
    case 2: UnloadWindow(*this); break;
    case 3:
        RunHandler([this] { PrintGridFitted(*MSFlexGrid1, 1, "收款汇总统计表", DateRangeText("-"), false, 2); },
                   RunErrorBox());
        break;
    default: break;
    }
}

// Reads the two date pickers, so a title names the range they show when it is built. With "至"
// between them, the same day twice gives that day on both sides.
QString frm收款汇总表::DateRangeText(const QString& separator) const
{
    const QString format = QStringLiteral("yyyy年MM月dd日");
    return "日期范围:" + DTPicker1->date().toString(format) + separator + DTPicker2->date().toString(format);
}

void frm收款汇总表::MSFlexGrid1_Click()
{
    // With just the header row there is no group to open.
    if (MSFlexGrid1->rows() <= 1) return;
    if (MSFlexGrid1->col() != kDetailCol) {
        Command2->hide();
        return;
    }
    const int row = MSFlexGrid1->row();
    // The last row is the grand total and "小计" marks an office's subtotal; neither stands for a
    // single item, so the button is not placed there.
    if (row == MSFlexGrid1->rows() - 1 || MSFlexGrid1->textMatrix(row, 1) == "小计") return;
    const QRect cell = MSFlexGrid1->cellRect(row, kDetailCol);
    // cellRect is in the grid's coordinates while the button is placed in Frame2's, hence the
    // mapping of the corner.
    Command2->setGeometry(QRect(MSFlexGrid1->mapTo(Frame2, cell.topLeft()), cell.size()));
    Command2->show();
    Command2->raise();
}

void frm收款汇总表::Command2_Click()
{
    Frame3->setGeometry(Frame2->geometry());
    // Emptied before the frame appears, so the previous group's detail is not seen while the new
    // one is read.
    MSFlexGrid2->setRows(1);
    Frame3->show();
    Frame3->raise();
    // The detail is read in this thread, which blocks painting. Handling pending events first lets
    // the empty frame appear before the wait.
    QApplication::processEvents();
    WaitCursor wait;
    RunDetailStatistic();
}

void frm收款汇总表::Command3_Click()
{
    MSFlexGrid2->setRows(1);
    // The frame covers the summary while it shows.
    Frame3->setAutoFillBackground(true);
    Frame3->hide();
}

void frm收款汇总表::Command4_Click()
{
    RunHandler([this] {
        if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
        // Column 1 of the current summary row holds the office name, which opens the title.
        const QString title = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), 1) + "收款汇总明细统计";
        ExcelExportRequest request = GridExportRequest(*MSFlexGrid2, title, "收款汇总明细统计");
        request.screen = ExcelExportRequest::Screen::ColumnChooser;
        request.secondTitle = DateRangeText("至");
        ShowExcelExport(request);
    });
}

QStringList frm收款汇总表::ChosenMethods() const
{
    QStringList methods;
    // Index 0, and no selection (-1) as well, mean every method, listed from index 1 to leave out
    // the "选择全部" entry.
    if (Combo2->ListIndex() > 0) {
        methods << Combo2->List(Combo2->ListIndex());
    } else {
        for (int i = 1; i < Combo2->ListCount(); ++i) methods << Combo2->List(i);
    }
    // Happens when the list holds nothing beyond its first entry. The exception ends the run
    // through the caller's RunHandler, so no statistics are made without a method.
    if (methods.isEmpty()) throw NumberedError(9, "下标越界");
    return methods;
}

QStringList frm收款汇总表::OfficesOutOfScope(const QStringList& entries) const
{
    // Reads the scope afresh instead of trusting the list filled at load, since rights may have
    // changed while the window was open.
    const QStringList scope = OfficesInScope(OfficeScopeFilter());
    QStringList left;
    // Compares by code but returns the full entries, so the message shows them as listed and
    // callers can match them against their own entries.
    for (const QString& entry : entries)
        if (!scope.contains(CodeOf(entry))) left << entry;
    if (!left.isEmpty())
        MsgBox("下列管理处已不在您的授权范围内，未统计：\n" + left.join(u'\n'), vb::vbInformation, "系统提示");
    return left;
}

void frm收款汇总表::RunSummaryStatistic()
{
    ShowOperator(*StatusBar1);
    // -1 means that the list was never filled or nothing is selected, so there is no method to
    // work with.
    if (Combo2->ListIndex() < 0) return;
    // The same day in both pickers is allowed and covers that one day.
    if (DTPicker1->date() > DTPicker2->date()) {
        MsgBox("收款日期起始日期不能大于终止日期，请重新选择！", vb::vbCritical | vb::vbInformation, AppExeName());
        return;
    }
    reports::CollectionQuery query;
    // Category nodes are passed over: ticking one counts through the ticks TreeView1_NodeCheck
    // sets on its items.
    for (TreeNode* node : TreeView1->nodes())
        if (node->checked() && node->key().startsWith(u'X')) query.items << node->key().mid(1);
    if (query.items.isEmpty()) {
        MsgBox("请选择收费项目！", vb::vbInformation, "提示");
        return;
    }
    RunHandler(
        [&] {
            // Cleared before reading, so a cancelled run leaves an empty grid and not the figures
            // of other choices.
            clearSummary();
            query.methods = ChosenMethods();
            query.start = DTPicker1->date();
            query.end = DTPicker2->date();
            // With no selection the index is -1, which max lifts to 0, the mode SummaryMode::All.
            query.mode = static_cast<reports::SummaryMode>(std::max(0, Combo4->ListIndex()));
            StatusBar1->setPanelText(reports::kReportMessagePanel, "请稍候，正在进行统计...");

            QStringList ticked;
            for (int i = 0; i < List1->ListCount(); ++i)
                if (List1->Selected(i)) ticked << List1->List(i);
            const QStringList outOfScope = OfficesOutOfScope(ticked);
            QStringList offices;   // in list order, an office ticked twice counted twice
            for (const QString& entry : ticked)
                if (!outOfScope.contains(entry)) offices << CodeOf(entry);
            // An office without a row counts for the user's department.
            const QString userDepartment = currentUser().gDeptCode;

            std::vector<std::vector<reports::SummaryRow>> read;
            // The callback works on locals by reference; read is used further down only once run
            // has returned true.
            const bool done = run_->run([&](Db& worker, reports::ReportProgress& progress) {
                progress.step("请稍候，正在进行统计...");
                QStringList codes = offices;
                // Duplicates are dropped for the department lookup alone. The loop below goes
                // through offices, which keeps them.
                codes.removeDuplicates();
                const std::map<QString, QString> departments = data::reference::OfficeDepartmentCodes(worker, codes);
                qint64 count = 0;
                for (const QString& office : offices) {
                    const auto found = departments.find(office);
                    const QString department = found == departments.end() ? userDepartment : found->second;
                    // Adds one element per office even when nothing was found; fillSummary skips
                    // the empty ones.
                    read.push_back(reports::SummaryRows(worker, office, department, query));
                    // Counts across all offices, so the number passed on grows from office to
                    // office and does not restart.
                    count += qint64(read.back().size());
                    progress.rows(count);
                }
            });
            if (!done) return;
            fillSummary(read);
            StatusBar1->setPanelText(reports::kReportMessagePanel, "统计结束！");
        },
        reports::ClearingBeforeBox(RunErrorBox(), [this] {
            // A failed run leaves no figures, neither its own nor an earlier run's, to print or export.
            clearSummary();
            StatusBar1->setPanelText(reports::kReportMessagePanel, reports::kReportRunFailed);
        }));
}

void frm收款汇总表::clearSummary()
{
    // Both go together: rows left in one without the other would make a later detail click read
    // the wrong group.
    MSFlexGrid1->setRows(1);
    shownRows_.clear();
}

void frm收款汇总表::fillSummary(const std::vector<std::vector<reports::SummaryRow>>& offices)
{
    FlexGrid& g = *MSFlexGrid1;
    // Drawing stays off while rows are appended one by one and comes back once the widths are set.
    g.setRedraw(false);
    const auto append = [&](const QStringList& texts, const reports::SummaryRow& shown) {
        // The old row count is the index of the new row and also its serial number, as the header
        // takes row 0. Subtotals and the total are numbered along with the groups.
        const int row = g.rows();
        g.setRows(row + 1);
        g.setRow(row);
        g.setTextMatrix(row, 0, QString::number(row));
        // Column 0 holds the serial number, so text c belongs in column c + 1.
        for (int c = 0; c < texts.size(); ++c) g.setTextMatrix(row, c + 1, texts[c]);
        // Done for every appended row, subtotals and total included, because RunDetailStatistic
        // finds a group by row - 1.
        shownRows_.push_back(shown);
        return row;
    };
    reports::SummarySums total;
    for (const std::vector<reports::SummaryRow>& rows : offices) {
        reports::SummarySums sums;
        for (const reports::SummaryRow& r : rows) {
            const reports::SummaryLine line = reports::SummaryLineOf(r.amount, r.income, sums);
            // The empty text keeps the detail column free for the button; the key text after it
            // fills the hidden column.
            append({r.officeName, r.category, r.itemName, line.amount, line.tax, line.income, QString(),
                    r.officeCode.isEmpty() ? QString() : r.officeCode + u' ' + r.itemCode},
                   r);
        }
        if (rows.empty()) continue;
        // The empty SummaryRow stored with a subtotal has no office code, which is how
        // RunDetailStatistic recognises a row without detail.
        const int row = append({"小计", {}, {}, sums.amount.format(2), sums.tax.format(2), sums.income.format(2)}, {});
        for (int c = 1; c < g.cols(); ++c) g.setCellBackColor(row, c, vbRgb(0xE0, 0xE0, 0xE0));
        total.add(sums);
    }
    // No total is written when every office came back empty; the grid then keeps its header alone.
    if (g.rows() > 1) {
        const int row = append({"合计", {}, {}, total.amount.format(2), total.tax.format(2), total.income.format(2)}, {});
        for (int c = 1; c < g.cols(); ++c) g.setCellBackColor(row, c, vbcolor::vbButtonFace);
    }
    GrowColumnWidthsToCells(g, windowTextMeasure(*this), 90, 0, g.cols() - 1, 1, g.rows() - 1);
    g.setRedraw(true);
    g.setMergeCells(flex::MergeRestrictColumns);
    // Merging is limited to office name and category. Equal amounts or items in neighbouring rows
    // stay separate cells.
    for (int c = 0; c < g.cols(); ++c) g.setMergeCol(c, c == 1 || c == 2);
    // The widening above covers every column, the key column included, so it has to be hidden
    // again afterwards.
    g.setColWidth(kKeyCol, 0);
}

// Wraps the given box so that a failure also replaces the "please wait" text in the message panel,
// which would otherwise stay there.
ErrorBox frm收款汇总表::failedRunBox(const ErrorBox& box)
{
    return reports::ClearingBeforeBox(
        box, [this] { StatusBar1->setPanelText(reports::kReportMessagePanel, reports::kReportRunFailed); });
}

void frm收款汇总表::RunDetailStatistic()
{
    const int summaryRow = MSFlexGrid1->row();
    // Keeps the index below valid: row 0 is the header, and rows 1 to n match entries 0 to n - 1.
    if (MSFlexGrid1->rows() <= 1 || summaryRow < 1 || summaryRow > int(shownRows_.size())) return;
    // The office and item of the group the run read, never the grid's texts.
    const reports::SummaryRow& shown = shownRows_[size_t(summaryRow - 1)];
    // Subtotals and the grand total were stored without an office code, so they end here.
    if (shown.officeCode.isEmpty()) return;
    // The text is chosen when the error happens. The grid gets its full row count before it is
    // filled, so a failure while filling more than 24000 rows asks for a shorter date range, and
    // other failures show number and description.
    const ErrorBox box{[this](long number, const QString& description) {
                           if (MSFlexGrid2->rows() > kDetailRowsTooMany)
                               return QStringLiteral("收费统计明细数据太多，请缩短统计日期范围，重新统计及查看明细！");
                           return "错误代码：" + QString::number(number) + " 错误描述：" + description;
                       },
                       vb::vbInformation, "系统提示", true, {}, {}};
    const bool done = RunHandler(
        [&] {
            const QString office = shown.officeCode;
            const QString item = shown.itemCode;
            StatusBar1->setPanelText(reports::kReportMessagePanel, "请稍候，正在统计明细...");
            reports::CollectionQuery query;
            query.methods = ChosenMethods();
            query.start = DTPicker1->date();
            query.end = DTPicker2->date();
            // Builds the entry again from code and name, so the message reads like the office
            // list. When the office has left the scope, the detail frame is closed and nothing is
            // read.
            if (!OfficesOutOfScope({shown.officeName.isEmpty() ? office : office + u' ' + shown.officeName}).isEmpty()) {
                Command3_Click();
                return;
            }
            MSFlexGrid2->setRedraw(false);
            MSFlexGrid2->setRows(1);
            const std::vector<reports::DetailRow> rows = reports::DetailRows(db(), office, item, query);
            // One row more than the data, for the header; data row i goes to grid row i + 1.
            MSFlexGrid2->setRows(int(rows.size()) + 1);
            reports::SummarySums sums;
            for (int i = 0; i < int(rows.size()); ++i) {
                const reports::DetailRow& d = rows[size_t(i)];
                const int row = i + 1;
                const reports::SummaryLine line = reports::DetailLineOf(d.amount, d.income, sums);
                // The texts stand in grid column order, 0 to 12. Cutting the two dates to ten
                // characters turns "2024-03-05 10:20:00" into "2024-03-05".
                const QStringList texts = {QString::number(row), d.book, d.number, d.payer, d.item,
                                           reports::CompactSummaryMonths(d.summary), line.amount, line.tax, line.income,
                                           d.collected.left(10), d.cashier, d.issuer, d.issued.left(10)};
                for (int c = 0; c < texts.size(); ++c) MSFlexGrid2->setTextMatrix(row, c, texts[c]);
            }
            // Stays 0 when nothing was found, so the widening below measures row 0, the header,
            // alone.
            int last = 0;
            if (!rows.empty()) {
                // The row count before the append is the index of the new total row.
                last = MSFlexGrid2->rows();
                MSFlexGrid2->setRows(last + 1);
                // The empty texts put the three sums under their headings, columns 6 to 8.
                const QStringList texts = {QString(), "合计", {}, {}, {}, {}, sums.amount.format(2), sums.tax.format(2),
                                           sums.income.format(2)};
                for (int c = 0; c < texts.size(); ++c) MSFlexGrid2->setTextMatrix(last, c, texts[c]);
                for (int c = 1; c < MSFlexGrid2->cols(); ++c) MSFlexGrid2->setCellBackColor(last, c, vbcolor::vbButtonFace);
                MSFlexGrid2->setRow(last);
            }
            // Columns only widen to their texts; the header's widths count when nothing was listed.
            GrowColumnWidthsToCells(*MSFlexGrid2, windowTextMeasure(*this), 90, 0, 13, rows.empty() ? 0 : 1, last);
            MSFlexGrid2->setRedraw(true);
            StatusBar1->setPanelText(reports::kReportMessagePanel, "统计结束!");
            MSFlexGrid2->setMergeCells(flex::MergeRestrictColumns);
            for (int c = 0; c < MSFlexGrid2->cols(); ++c) MSFlexGrid2->setMergeCol(c, c <= 2);
            // Hidden again because the widening above went up to column 13.
            MSFlexGrid2->setColWidth(13, 0);
        },
        failedRunBox(box));
    // Repeated outside the handler because an exception skips the call inside it, and the grid
    // would then stay undrawn.
    MSFlexGrid2->setRedraw(true);
    // After a failure the frame is emptied and hidden, so no half-filled list can be read or
    // exported.
    if (!done) Command3_Click();
}
