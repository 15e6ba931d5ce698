/*
 * Reads online payments for a range of days and the ticked estates, lists them in MSFlexGrid1 with
 * a total row, and exports that grid. Command3_Click checks the dates and passes on to 查询线上收费,
 * which takes the choices from the controls, reads through run_ and fills the grid only once the
 * read has given a result. A sort option starts the same query, and Command3 also cancels one that
 * is running. Column positions are shared by the header text, the row filler, the total row and
 * the export settings, so they have to change together.
 */
#include "collection/online/frm线上收费查询.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "receipts/receipt_register/RegisterWorkbook.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QSet>
#include <QStyle>

using namespace online;

namespace {

const QString kOpqTitle = QStringLiteral("系统提示");
// Numbered from 0, the columns run from the row number (0) to the order number (7). The closing
// "|" makes an empty ninth one, which 查询网格设置 sets to width 0 and the export leaves out.
const QString kOpqHeader = QStringLiteral("^序  |<地址                |<姓名     |<缴费日期         |<缴费项目             |<缴费年月 "
                                          "|>缴费金额    |<交易单号                                                 |");
constexpr int kOpqAmountCol = 6;
// Last column widened to its contents. Going one further would bring the hidden column 8 into
// view.
constexpr int kOpqLastShown = 7;

void opqInform(const QString& text) { MsgBox(text, vb::vbInformation, kOpqTitle); }

} // namespace

// Builds the widgets first, then run_, then the connections, and calls Form_Load last because it
// already fills the status bar, dates, tree and grid.
frm线上收费查询::frm线上收费查询(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm线上收费查询");
    setWindowTitle(QStringLiteral("线上收费查询"));
    // Puts the label into its slot of Label1 as well as returning it. Slots 2, 4 and 6 are not
    // filled and stay null, so a loop over the whole array has to test for that.
    auto label = [this](int index, const QString& caption, QWidget* owner) {
        Label1[size_t(index)] = named(new QLabel(caption, owner), "Label1", index);
        return Label1[size_t(index)];
    };

    Picture5 = named(new QFrame(this), "Picture5");
    label(9, QStringLiteral("线上收费查询"), Picture5);
    QFont titleFont = Label1[9]->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    Label1[9]->setFont(titleFont);
    label(5, QStringLiteral("查询列表排序方式"), Picture5);
    const char* orders[] = {"按收费日期升序", "按收费日期降序", "按收费项目", "按地址"};
    for (int i = 0; i < 4; ++i) Option1[size_t(i)] = named(new QRadioButton(QString::fromUtf8(orders[i]), Picture5), "Option1", i);
    Option1[3]->setChecked(true);
    form::column(Picture5, {form::row({Label1[9], form::stretch, Label1[5], Option1[0], Option1[1], Option1[2], Option1[3]})});

    Picture1 = named(new QFrame(this), "Picture1");
    Picture1->setMinimumWidth(twipsToPixels(3960));
    label(0, QStringLiteral("收费日期范围"), Picture1);
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    label(1, QStringLiteral("至"), Picture1);
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* box : {DTPicker1, DTPicker2}) {
        box->setCalendarPopup(true);
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    label(3, QStringLiteral("选择小区"), Picture1);
    Check1 = named(new QCheckBox(QStringLiteral("全选"), Picture1), "Check1");
    TreeView1 = named(new KeyedTree(Picture1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon)});
    form::column(Picture1, {Label1[0], form::row({{DTPicker1, 1}, Label1[1], {DTPicker2, 1}}),
                            form::row({Label1[3], form::stretch, Check1}), {TreeView1, 1}});

    Picture2 = named(new QFrame(this), "Picture2");
    Picture4 = named(new QFrame(Picture2), "Picture4");
    label(7, QStringLiteral("线上收费查询"), Picture4);
    label(8, QStringLiteral("正在统计，请稍等......"), Picture4);
    Label1[8]->hide();
    form::column(Picture4, {form::row({Label1[7], Label1[8]})});
    MSFlexGrid1 = named(new FlexGrid(Picture2), "MSFlexGrid1");
    form::column(Picture2, {form::row({form::stretch, Picture4, form::stretch}), {MSFlexGrid1, 1}});

    Picture3 = named(new QFrame(this), "Picture3");
    Command3 = named(new QPushButton(QStringLiteral("查询"), Picture3), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("导出Excel"), Picture3), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("退出"), Picture3), "Command1");
    ProgressBar1 = named(new QProgressBar(Picture3), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    form::column(Picture3, {form::row({Command3, Command2, form::stretch, Command1}), ProgressBar1});

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {form::row({Picture5}), {form::row({Picture1, {form::column({{Picture2, 1}, Picture3}), 1}}), 1},
                        StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    // Needs Command3 and StatusBar1 to exist already: the run is given the button, and its
    // messages go to a panel of the status bar.
    run_ = std::make_unique<reports::ReportRun>(
        Command3, [this](const QString& text) { StatusBar1->setPanelText(reports::kReportMessagePanel, text); });

    // `clicked` comes from the user's own click and not from setChecked, so setting a box or an
    // option in code starts no handler.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // One button for two actions: while a run is reading, the click cancels it and goes no
    // further; otherwise it starts a query.
    form::onClicks({{Command3, [this] { if (!run_->cancelIfRunning()) Command3_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command1, [this] { Command1_Click(); }}});
    Form_Load();
}

frm线上收费查询::~frm线上收费查询() = default;

void frm线上收费查询::Form_Load()
{
    WaitCursor wait;
    ShowOperator(*StatusBar1);
    // addMonths keeps to the length of the month: from the 31st of March it gives the last day of
    // February, not a day in March.
    DTPicker1->setDate(Today().addMonths(-1));
    DTPicker2->setDate(Today());
    DeptCode = currentUser().gDeptCode;
    小区列表();
    查询网格设置();
}

void frm线上收费查询::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frm线上收费查询::Form_Activate() { MaximiseWhenActive(*this); }

void frm线上收费查询::closeEvent(QCloseEvent* event)
{
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

void frm线上收费查询::小区列表()
{
    TreeView1->clear();
    RunHandler(
        [this] {
            // The department's residential and mixed estates, then the granted ones; an estate
            // that is both is one node.
            OfficeFilter filter = OfficeFilter::residentialOrMixed();
            filter.codeAsText = true;
            QSet<QString> listed;
            for (const QString& entry : BuildOfficeList(filter)) {
                // The "L" goes in front of the code and 选中小区 cuts off exactly this one character
                // again: code 0102 becomes key L0102 and comes back as 0102.
                const QString key = QStringLiteral("L") + OfficeCodeOf(entry);
                // The first entry with a code wins, so its text and its place in the list are the
                // ones shown.
                if (listed.contains(key)) continue;
                listed.insert(key);
                TreeView1->addNode(nullptr, key, entry, 1);
            }
        },
        ErrorBox::codeAndDescription(kOpqTitle));
}

void frm线上收费查询::查询网格设置()
{
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFormatString(kOpqHeader);
    MSFlexGrid1->setRow(0);
    // Neighbouring rows with the same text share one cell in the columns switched on below:
    // address, name, payment day and order number. Item, month and amount stay separate on each
    // row, so each receivable can still be read.
    MSFlexGrid1->setMergeCells(flex::MergeFree);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellAlignment(0, c, flex::AlignCenterCenter);
    MSFlexGrid1->setColWidth(MSFlexGrid1->cols() - 1, 0);
    for (int c : {1, 2, 3, 7}) MSFlexGrid1->setMergeCol(c, true);
}

void frm线上收费查询::Command3_Click()
{
    // Equal dates pass, which gives a query for a single day.
    if (DTPicker1->date() > DTPicker2->date()) {
        opqInform(QStringLiteral("开始日期不能大于终止日期，请重新选择！"));
        DTPicker1->setFocus();
        return;
    }
    查询线上收费();
}

// An order chosen while a run reads waits for the next query.
void frm线上收费查询::Option1_Click(int)
{
    // Calls Command3_Click directly, past the cancel check wired to the button, so whether a run
    // is going has to be tested here.
    if (!run_->running()) Command3_Click();
}

void frm线上收费查询::Check1_Click()
{
    const bool on = Check1->isChecked();
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(on);
}

QStringList frm线上收费查询::选中小区() const
{
    QStringList codes;
    for (const TreeNode* node : TreeView1->nodes())
        if (node->checked()) codes << node->key().mid(1);
    return codes;
}

// Address order is the answer when none of the first three options is checked, which matches the
// option the constructor sets.
PaymentSort frm线上收费查询::chosenSort() const
{
    if (Option1[0]->isChecked()) return PaymentSort::PaidAtAscending;
    if (Option1[1]->isChecked()) return PaymentSort::PaidAtDescending;
    if (Option1[2]->isChecked()) return PaymentSort::ByItem;
    return PaymentSort::ByAddress;
}

void frm线上收费查询::查询线上收费()
{
    // Estates, dates and sort order are copied from the controls before the read starts. Changes
    // the user makes while it runs do not reach the query.
    const QStringList estates = 选中小区();
    if (estates.isEmpty()) {
        opqInform(QStringLiteral("请选择小区！"));
        return;
    }
    // Remembered outside the handler and put back after it, so the grid paints again even when
    // filling it ended in a reported error.
    const bool redraw = MSFlexGrid1->redraw();
    // The old list goes before the new read begins. A read that ends without a result leaves the
    // header alone, not rows of an earlier choice.
    MSFlexGrid1->setRows(1);
    const QString from = DTPicker1->date().toString(Qt::ISODate);
    const QString to = DTPicker2->date().toString(Qt::ISODate);
    const PaymentSort sort = chosenSort();
    RunHandler(
        [&] {
            // The reading function works on the connection handed to it and on the copied values,
            // and touches no widget. An empty result object means there is nothing to show, which
            // differs from a result with no rows.
            const auto read = run_->read(QStringLiteral("正在统计，请稍等......"), [&](Db& worker) {
                return OnlinePayments(worker, estates, from, to, sort);
            });
            if (!read) return;
            const std::vector<OnlinePaymentRow>& rows = *read;
            Money total;
            FillGridFromQuery(*MSFlexGrid1, int(rows.size()), [&](int i) {
                const OnlinePaymentRow& r = rows[size_t(i)];
                // The sum builds up as a side effect of filling, so it counts on the filler being
                // called once for each row. It adds the amounts themselves, not their formatted
                // text.
                total += r.amount;
                // left(10) keeps the day and drops the time, ten characters being the length of
                // yyyy-MM-dd.
                return QStringList{QString::number(i + 1), r.address, r.name, r.paidAt.left(10), r.itemName,
                                   r.month, r.amount.format(2), r.orderNumber};
            });
            if (rows.empty()) return;
            MSFlexGrid1->setRedraw(false);
            // Runs before the total row is added, so the range ends at the last payment and the
            // total is not measured.
            GrowColumnWidthsToCells(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, kOpqLastShown, 1, MSFlexGrid1->rows() - 1);
            // The old row count is the index of the new row: a header and 5 payments make 6 rows,
            // and the total goes to row 6.
            const int last = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(last + 1);
            MSFlexGrid1->setTextMatrix(last, 1, QStringLiteral("合计"));
            MSFlexGrid1->setTextMatrix(last, kOpqAmountCol, total.format(2));
        },
        ErrorBox::codeAndDescription(kOpqTitle));
    MSFlexGrid1->setRedraw(redraw);
}

void frm线上收费查询::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    // Column first, then the end of the selection: in an MSFlexGrid setting the column collapses
    // the selection, so the reverse order would not leave the whole row marked.
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void frm线上收费查询::Command2_Click()
{
    RegisterWorkbookSettings s;
    s.proposedName = QStringLiteral("线上收费查询_") + Today().toString(QStringLiteral("yyyyMMdd"));
    s.title = Label1[7]->text();
    s.columnsLeftOut = 1;
    s.row2 = {QString(), 3, true};
    s.row3 = {QStringLiteral(" 收费日期: ") + DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 至 ")
                  + DTPicker2->date().toString(QStringLiteral("yyyy-MM-dd")),
              3};
    // Month and order number go out as text. As numbers, a spreadsheet would keep only 15 digits
    // of a long order number and drop leading zeros.
    s.textColumns = {5, 7};
    s.moneyColumns = {kOpqAmountCol};
    s.dateColumns = {3};
    s.successMessage = QStringLiteral("线上收费查询表导出成功!");
    s.reportCancel = false;
    ExportRegisterWorkbook(this, *MSFlexGrid1, s, {Command3, Command2, Command1}, ProgressBar1);
}

void frm线上收费查询::Command1_Click() { UnloadWindow(*this); }
