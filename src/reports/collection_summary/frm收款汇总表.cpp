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
#include <QStyle>

namespace {

constexpr int kKeyCol = 8;
constexpr int kDetailCol = 7;
constexpr int kDetailRowsTooMany = 24000;

// "number" immediately followed by the description, information icon, the executable's name.
ErrorBox RunErrorBox()
{
    return {[](long number, const QString& description) { return QString::number(number) + description; },
            vb::vbInformation, AppExeName(), true, {}, {}};
}

QString CodeOf(const QString& entry) { return OfficeCodeOf(entry); }

} // namespace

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
    Command2 = named(new QPushButton("…", Frame2), "Command2");
    Command2->setStyleSheet("background-color: rgb(192, 192, 255);");
    Command2->hide();

    Frame3 = named(new QGroupBox("收费明细清单", this), "Frame3");
    Command4 = named(new QPushButton("输出EXCEL", Frame3), "Command4");
    Command3 = named(new QPushButton("关闭", Frame3), "Command3");
    MSFlexGrid2 = named(new FlexGrid(Frame3), "MSFlexGrid2");
    MSFlexGrid2->setCols(14);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString("^序  |<票据簿编号  |<票据号码  |<付款人  |<收费项目  |<摘要  |>金额    |>税额    |>收入    "
                                 "|<收款日期  |<收款人  |<开票人  |<开票日期   |");
    // The frame covers the summary while it shows.
    Frame3->setAutoFillBackground(true);
    Frame3->hide();

    Picture2 = named(new QWidget(this), "Picture2");
    const char* captions[] = {"统计", "输出EXCEL", "退出", "打印"};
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

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    for (int i = 0; i < 4; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
    Form_Load();
}

void frm收款汇总表::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm收款汇总表::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid2}) {
            grid->setRows(1);
            for (int c = 0; c < grid->cols(); ++c) grid->setFixedAlignment(c, flex::AlignCenterCenter);
        }
        MSFlexGrid2->setColWidth(13, 0);
        FillOffices();
        FillItems();
        Combo2->Clear();
        Combo2->AddItem("选择全部");
        for (const auto& method : data::reference::PaymentMethods(db())) Combo2->AddItem(method.name);
        Combo2->setListIndex(0);
        Combo4->Clear();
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
    for (const QString& entry : BuildOfficeList(OfficeScopeFilter())) List1->AddItem(entry);
}

void frm收款汇总表::FillItems()
{
    using namespace data::reference;
    TreeView1->clear();
    const std::vector<ChargeItem> items = ChargeItems(db(), {false, {}, false, ListOrder::ByCodeLength});
    for (const QString& category : ChargeItemCategories(db(), false)) {
        TreeNode* node = TreeView1->addNode(nullptr, "L" + category, category, 8);
        for (const ChargeItem& item : items) {
            if (item.category != category) continue;
            QString text = item.name;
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
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(Check2->isChecked());
}

void frm收款汇总表::TreeView1_NodeCheck(TreeNode* node)
{
    if (!node) return;
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

void frm收款汇总表::Command1_Click(int index)
{
    switch (index) {
    case 0: RunSummaryStatistic(); break;
    case 1:
        RunHandler([this] {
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

QString frm收款汇总表::DateRangeText(const QString& separator) const
{
    const QString format = QStringLiteral("yyyy年MM月dd日");
    return "日期范围:" + DTPicker1->date().toString(format) + separator + DTPicker2->date().toString(format);
}

void frm收款汇总表::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    if (MSFlexGrid1->col() != kDetailCol) {
        Command2->hide();
        return;
    }
    const int row = MSFlexGrid1->row();
    if (row == MSFlexGrid1->rows() - 1 || MSFlexGrid1->textMatrix(row, 1) == "小计") return;
    const QRect cell = MSFlexGrid1->cellRect(row, kDetailCol);
    Command2->setGeometry(QRect(MSFlexGrid1->mapTo(Frame2, cell.topLeft()), cell.size()));
    Command2->show();
    Command2->raise();
}

void frm收款汇总表::Command2_Click()
{
    Frame3->setGeometry(Frame2->geometry());
    MSFlexGrid2->setRows(1);
    Frame3->show();
    Frame3->raise();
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
    if (Combo2->ListIndex() > 0) {
        methods << Combo2->List(Combo2->ListIndex());
    } else {
        for (int i = 1; i < Combo2->ListCount(); ++i) methods << Combo2->List(i);
    }
    if (methods.isEmpty()) throw NumberedError(9, "下标越界");
    return methods;
}

QStringList frm收款汇总表::OfficesOutOfScope(const QStringList& entries) const
{
    const QStringList scope = OfficesInScope(OfficeScopeFilter());
    QStringList left;
    for (const QString& entry : entries)
        if (!scope.contains(CodeOf(entry))) left << entry;
    if (!left.isEmpty())
        MsgBox("下列管理处已不在您的授权范围内，未统计：\n" + left.join(u'\n'), vb::vbInformation, "系统提示");
    return left;
}

void frm收款汇总表::RunSummaryStatistic()
{
    ShowOperator(*StatusBar1);
    if (Combo2->ListIndex() < 0) return;
    if (DTPicker1->date() > DTPicker2->date()) {
        MsgBox("收款日期起始日期不能大于终止日期，请重新选择！", vb::vbCritical | vb::vbInformation, AppExeName());
        return;
    }
    reports::CollectionQuery query;
    for (TreeNode* node : TreeView1->nodes())
        if (node->checked() && node->key().startsWith(u'X')) query.items << node->key().mid(1);
    if (query.items.isEmpty()) {
        MsgBox("请选择收费项目！", vb::vbInformation, "提示");
        return;
    }
    auto wait = std::make_unique<WaitCursor>();
    RunHandler(
        [&] {
            query.methods = ChosenMethods();
            query.start = DTPicker1->date();
            query.end = DTPicker2->date();
            query.mode = static_cast<reports::SummaryMode>(std::max(0, Combo4->ListIndex()));
            StatusBar1->setPanelText(7, "请稍候，正在进行统计...");
            MSFlexGrid1->setRows(1);
            MSFlexGrid1->setRedraw(false);

            QStringList ticked;
            for (int i = 0; i < List1->ListCount(); ++i)
                if (List1->Selected(i)) ticked << List1->List(i);
            wait.reset();
            const QStringList outOfScope = OfficesOutOfScope(ticked);
            wait = std::make_unique<WaitCursor>();

            QStringList offices;
            for (const QString& entry : ticked)
                if (!outOfScope.contains(entry)) offices << CodeOf(entry);
            offices.removeDuplicates();
            const std::map<QString, QString> departments = data::reference::OfficeDepartmentCodes(db(), offices);

            reports::SummarySums total;
            for (const QString& entry : ticked) {
                if (outOfScope.contains(entry)) continue;
                const QString office = CodeOf(entry);
                // An office without a row counts for the user's department.
                const auto found = departments.find(office);
                const QString department = found == departments.end() ? currentUser().gDeptCode : found->second;
                const std::vector<reports::SummaryRow> rows = reports::SummaryRows(db(), office, department, query);
                reports::SummarySums sums;
                for (const reports::SummaryRow& r : rows) {
                    const int row = MSFlexGrid1->rows();
                    MSFlexGrid1->setRows(row + 1);
                    MSFlexGrid1->setRow(row);
                    const reports::SummaryLine line = reports::SummaryLineOf(r.amount, r.income, sums);
                    const QStringList texts = {QString::number(row), r.officeName, r.category, r.itemName, line.amount,
                                               line.tax, line.income, QString(),
                                               r.officeCode.isEmpty() ? QString() : r.officeCode + u' ' + r.itemCode};
                    for (int c = 0; c < texts.size(); ++c) MSFlexGrid1->setTextMatrix(row, c, texts[c]);
                }
                if (rows.empty()) continue;
                const int row = MSFlexGrid1->rows();
                MSFlexGrid1->setRows(row + 1);
                MSFlexGrid1->setRow(row);
                const QStringList texts = {QString::number(row), "小计", {}, {}, sums.amount.format(2), sums.tax.format(2),
                                           sums.income.format(2)};
                for (int c = 0; c < texts.size(); ++c) MSFlexGrid1->setTextMatrix(row, c, texts[c]);
                for (int c = 1; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellBackColor(row, c, vbRgb(0xE0, 0xE0, 0xE0));
                total.add(sums);
            }
            if (MSFlexGrid1->rows() > 1) {
                const int row = MSFlexGrid1->rows();
                MSFlexGrid1->setRows(row + 1);
                MSFlexGrid1->setRow(row);
                const QStringList texts = {QString::number(row), "合计", {}, {}, total.amount.format(2), total.tax.format(2),
                                           total.income.format(2)};
                for (int c = 0; c < texts.size(); ++c) MSFlexGrid1->setTextMatrix(row, c, texts[c]);
                for (int c = 1; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellBackColor(row, c, vbcolor::vbButtonFace);
            }
            GrowColumnWidthsToCells(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, MSFlexGrid1->cols() - 1, 1,
                                    MSFlexGrid1->rows() - 1);
            MSFlexGrid1->setRedraw(true);
            StatusBar1->setPanelText(7, "统计结束！");
            MSFlexGrid1->setMergeCells(flex::MergeRestrictColumns);
            for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setMergeCol(c, c == 1 || c == 2);
            MSFlexGrid1->setColWidth(kKeyCol, 0);
        },
        failedRunBox(RunErrorBox()));
    MSFlexGrid1->setRedraw(true);
}

ErrorBox frm收款汇总表::failedRunBox(const ErrorBox& box)
{
    return reports::ClearingBeforeBox(box, [this] { StatusBar1->setPanelText(7, reports::kReportRunFailed); });
}

void frm收款汇总表::RunDetailStatistic()
{
    if (MSFlexGrid1->rows() <= 1) return;
    const QString key = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), kKeyCol);
    if (key.isEmpty()) return;
    const ErrorBox box{[this](long number, const QString& description) {
                           if (MSFlexGrid2->rows() > kDetailRowsTooMany)
                               return QStringLiteral("收费统计明细数据太多，请缩短统计日期范围，重新统计及查看明细！");
                           return "错误代码：" + QString::number(number) + " 错误描述：" + description;
                       },
                       vb::vbInformation, "系统提示", true, {}, {}};
    const bool done = RunHandler(
        [&] {
            const int blank = key.indexOf(u' ');
            if (blank < 0) throw NumberedError(5, "无效的过程调用或参数");
            const QString office = key.left(blank);
            const QString item = key.mid(blank + 1);
            StatusBar1->setPanelText(7, "请稍候，正在统计明细...");
            reports::CollectionQuery query;
            query.methods = ChosenMethods();
            query.start = DTPicker1->date();
            query.end = DTPicker2->date();
            if (!OfficesOutOfScope({MSFlexGrid1->textMatrix(MSFlexGrid1->row(), 1).isEmpty()
                                        ? office
                                        : office + u' ' + MSFlexGrid1->textMatrix(MSFlexGrid1->row(), 1)})
                     .isEmpty()) {
                Command3_Click();
                return;
            }
            MSFlexGrid2->setRedraw(false);
            MSFlexGrid2->setRows(1);
            const std::vector<reports::DetailRow> rows = reports::DetailRows(db(), office, item, query);
            MSFlexGrid2->setRows(int(rows.size()) + 1);
            reports::SummarySums sums;
            for (int i = 0; i < int(rows.size()); ++i) {
                const reports::DetailRow& d = rows[size_t(i)];
                const int row = i + 1;
                const reports::SummaryLine line = reports::DetailLineOf(d.amount, d.income, sums);
                const QStringList texts = {QString::number(row), d.book, d.number, d.payer, d.item,
                                           reports::CompactSummaryMonths(d.summary), line.amount, line.tax, line.income,
                                           d.collected.left(10), d.cashier, d.issuer, d.issued.left(10)};
                for (int c = 0; c < texts.size(); ++c) MSFlexGrid2->setTextMatrix(row, c, texts[c]);
            }
            int last = 0;
            if (!rows.empty()) {
                last = MSFlexGrid2->rows();
                MSFlexGrid2->setRows(last + 1);
                const QStringList texts = {QString(), "合计", {}, {}, {}, {}, sums.amount.format(2), sums.tax.format(2),
                                           sums.income.format(2)};
                for (int c = 0; c < texts.size(); ++c) MSFlexGrid2->setTextMatrix(last, c, texts[c]);
                for (int c = 1; c < MSFlexGrid2->cols(); ++c) MSFlexGrid2->setCellBackColor(last, c, vbcolor::vbButtonFace);
                MSFlexGrid2->setRow(last);
            }
            // Columns only widen to their texts; the header's widths count when nothing was listed.
            GrowColumnWidthsToCells(*MSFlexGrid2, windowTextMeasure(*this), 90, 0, 13, rows.empty() ? 0 : 1, last);
            MSFlexGrid2->setRedraw(true);
            StatusBar1->setPanelText(7, "统计结束!");
            MSFlexGrid2->setMergeCells(flex::MergeRestrictColumns);
            for (int c = 0; c < MSFlexGrid2->cols(); ++c) MSFlexGrid2->setMergeCol(c, c <= 2);
            MSFlexGrid2->setColWidth(13, 0);
        },
        failedRunBox(box));
    MSFlexGrid2->setRedraw(true);
    if (!done) Command3_Click();
}
