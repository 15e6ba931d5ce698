/*
 * Runs an estate's bank direct debit from one screen: build an order from open receivables, write
 * the bank's workbook, read its reply, confirm, and print invoices. Choosing an estate in
 * Combo1_Click loads its settings, household details and the year's orders; clicking an order
 * loads its lines and enables the steps its stored state allows. OrderLines, CurrentOrderId,
 * CurrentTotal and the number in Label1[11] together describe the current order, and the export,
 * import, confirm and invoice steps work on them. Grid row r shows OrderLines[r - 1], an order the
 * file and the reply also depend on. A step that finds the order already handled elsewhere reports
 * so and reloads the tree.
 */
#include "collection/bankdebit/frm银行扣缴处理.h"

#include "receivables/ClaimedRowText.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "data/reference/ChargeItems.h"
#include "output/bill_file/BillFileLists.h"
#include "output/bill_file/frm打印文件导出.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "receivables/OpenReceivables.h"
#include "register/offices/OfficeDetailsData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyle>
#include <stdexcept>

using namespace bankdebit;

namespace {

const QString kStale = QStringLiteral("扣缴单已被其他用户处理，请刷新后核对！");

// An order's number and state, also as its tip: the state is what the cashier reads it for.
void bdShowOrder(TreeNode* node, const QString& text)
{
    node->setText(text);
    node->setToolTip(0, text);
}
// The cells list in 清单列表 fills these columns by position, so a column added or moved here must
// move there too, along with kLineCols, kLastDone, kRemark and the hidden range set in Form_Load.
const QString kLinesHeader = QStringLiteral(
    "^序   |<业主          |<坐落                              |<收费项目              |>金额            |<开户银行              "
    "|<账号                              |<账户名        "
    "|<所在省    |<所在市    |^扣缴成功 |<备注                          |<手机|<证件类别|<证件编号|<项目|<项目金额|<对应科目|<银行代码|<ZJID|<扣缴清单ID");
// The unnamed fifth column (index 4) has no text of its own: Command12 is laid over it on the
// clicked row. The columns after it are hidden, and Command9_Click fills them in this same order.
const QString kCandidatesHeader = QStringLiteral(
    "^序   |<业主            |<坐落                                        |>应收金额        |      |<手机|<证件编号|<证件类别|<项目|<对应科目|<项目金额|<ZH_ID"
    "|<所在省|<所在市|<银行代码|<收费项目|<ZJID|<银行|<账号|<账户名");
// Must equal the columns of kLinesHeader and the length of the cells list in 清单列表, because the
// fill loop indexes that list up to this count.
constexpr int kLineCols = 21;
constexpr int kCandidateCols = 20;
constexpr int kLastDone = 10;    // 扣缴成功
// Also the last visible column: kLineCols - 9 = 12 is the first hidden one. A failed line is
// therefore coloured from column 1 through this one.
constexpr int kRemark = 11;      // 备注
constexpr VbColor kRed = vbRgb(255, 0, 0);

// The first ten characters are the date, which Command16_Click relies on when it cuts the payment
// date out of a confirmation time.
QString now() { return Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString today() { return Today().toString(QStringLiteral("yyyy-MM-dd")); }

void centreHeader(FlexGrid* grid)
{
    for (int c = 0; c < grid->cols(); ++c) grid->setCellAlignment(0, c, flex::AlignCenterCenter);
}

// Used for more than offices: charge items, business types and receipt types are also listed as
// "code name", and what is stored or compared is the code, such as "10703" of "10703 物业管理费".
QString codeOf(const QString& entry) { return OfficeCodeOf(entry); }

data::reference::ChargeItemQuery currentItems()
{
    data::reference::ChargeItemQuery query;
    query.currentOnly = true;
    return query;
}

} // namespace

// The leading code is what gets saved for an estate and matched again in Combo1_Click. The name
// cannot serve for that: 租赁服务费 stands here under both 10702 and 00702.
QStringList frm银行扣缴处理::BusinessTypes()
{
    return {"10700 房屋管理费", "10701 房屋租赁费", "10702 租赁服务费", "10703 物业管理费", "10704 清洁费",
            "10705 保安服务费", "10706 电梯维护保养费", "10707 绿化费", "10708 停车费", "00600 保险理赔",
            "00601 保险分红", "00602 其他保险费", "00603 保险给付", "05100 代发佣金", "05101 代发工资",
            "05102 代发奖金", "05103 代发养老金", "05104 老人养老金", "00702 租赁服务费", "00800 代理服务费",
            "09000 基金赎回", "09001 基金分红", "09002 基金退款", "09003 基金撤消", "09100 汇款",
            "09101 资金分流", "09102 清算资金", "09200 商户退款", "09300 信用卡还款", "09400 虚拟账户取现",
            "09900 其他代付费用", "09901 付福利彩票奖金", "04900 其他代付", "90501 邮费", "90503 速递费",
            "94903 烟草货款", "99981 退税", "99982 统拨款"};
}

// Creates the widgets, lays them out, attaches the handlers and runs Form_Load last, since that
// fills the lists and grids and sets the buttons created before it. Widgets belong to their Qt
// parents, so nothing is deleted by hand.
frm银行扣缴处理::frm银行扣缴处理(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("银行扣缴处理"));
    Combo1 = named(new ComboBox(this), "Combo1");
    Text1 = named(new QLineEdit(this), "Text1");
    // A year: Combo1_Click appends two digits to it to form the month keys of the tree.
    Text1->setMaxLength(4);
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    // The column is as wide as its longest order, the tree scrolling sideways when narrower.
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The position in this list is the image number, counted from 1: month nodes use 1, orders use
    // 2, 3 or 4 according to their state. Reordering the icons would change what the states look
    // like.
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon),
                             style()->standardIcon(QStyle::SP_DialogApplyButton),
                             style()->standardIcon(QStyle::SP_FileDialogDetailedView)});
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    for (int i : {11, 15}) Label1[size_t(i)] = named(new QLabel(this), "Label1", i);
    // A caption until an order is opened; from then on the label holds the order's number, and
    // currentOrderNode, the file name and the deletion prompt read it from here.
    Label1[11]->setText(QStringLiteral("银行扣缴单"));
    Label1[15]->setText(QStringLiteral("0.00"));
    Text4 = named(new QLineEdit(this), "Text4");
    Combo2 = named(new ComboBox(this), "Combo2");
    for (const QString& t : BusinessTypes()) Combo2->AddItem(t);
    Combo2->setListIndex(-1);
    Command14 = named(new QPushButton(QStringLiteral("设置"), this), "Command14");
    Command15 = named(new QPushButton(QStringLiteral("设置"), this), "Command15");
    List2 = named(new ListBox(this), "List2");
    for (const QString& code : ReturnCodeList()) List2->AddItem(code);
    List2->hide();

    Picture1 = named(new QWidget(this), "Picture1");
    Command1 = named(new QPushButton(QStringLiteral("新扣缴单"), Picture1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("导出扣缴文件"), Picture1), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("导入扣缴成功文件"), Picture1), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("扣缴成功确认"), Picture1), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("打印发票"), Picture1), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("删除扣缴单"), Picture1), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("退出"), Picture1), "Command7");
    Command8 = named(new QPushButton(QStringLiteral("刷新"), Picture1), "Command8");
    form::column(Picture1, {form::row({Command1, Command2, Command3, Command4, Command5, Command6, Command8,
                                       form::stretch, Command7})});

    // New-order panel.
    Picture2 = named(new QGroupBox(QStringLiteral("新建银行扣缴单"), this), "Picture2");
    List1 = named(new ListBox(Picture2), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < 2; ++i) Text2[size_t(i)] = named(new QLineEdit(Picture2), "Text2", i);
    Text3 = named(new QLineEdit(Picture2), "Text3");
    MSFlexGrid2 = named(new FlexGrid(Picture2), "MSFlexGrid2");
    Label4 = named(new QLabel(QStringLiteral("0.00"), Picture2), "Label4");
    Command9 = named(new QPushButton(QStringLiteral("业主列表"), Picture2), "Command9");
    Command10 = named(new QPushButton(QStringLiteral("扣缴单生成"), Picture2), "Command10");
    Command11 = named(new QPushButton(QStringLiteral("取消/返回"), Picture2), "Command11");
    // A child of the grid, so that MSFlexGrid2_Click can place it with the cell rectangle the grid
    // reports.
    Command12 = named(new QPushButton(MSFlexGrid2), "Command12");
    Command12->hide();
    Picture3 = named(new QGroupBox(Picture2), "Picture3");
    MSFlexGrid3 = named(new FlexGrid(Picture3), "MSFlexGrid3");
    Command13 = named(new QPushButton(QStringLiteral("关闭"), Picture3), "Command13");
    form::column(Picture3, {{MSFlexGrid3, 1}, form::row({form::stretch, Command13})});
    Picture3->hide();
    form::Fields months;
    months.add(QStringLiteral("年月范围"), {Text2[0], new QLabel(QStringLiteral("-")), Text2[1]})
        .add(QStringLiteral("扣缴单生成年月"), Text3);
    form::column(Picture2, {form::row({form::column({new QLabel(QStringLiteral("收费项目")), {List1, 1}}),
                                       {form::column({months.layout(), new QLabel(QStringLiteral("扣缴业主列表")),
                                                      {form::overlay({MSFlexGrid2, Picture3}), 1},
                                                      form::row({form::stretch, new QLabel(QStringLiteral("合计金额：")),
                                                                 Label4})}),
                                        1}}),
                            form::row({form::stretch, Command9, Command10, Command11})});
    Picture2->hide();

    // Invoice panel.
    Picture4 = named(new QGroupBox(QStringLiteral("打印发票"), this), "Picture4");
    List4 = named(new ListBox(Picture4), "List4");
    List5 = named(new ListBox(Picture4), "List5");
    for (const QString& item : bill_file::invoiceItemList()) List5->AddItem(item);
    List6 = named(new ListBox(Picture4), "List6");
    List3 = named(new ListBox(Picture4), "List3");
    for (const QString& t : bill_file::payerIdTypeList()) List3->AddItem(t);
    List3->hide();
    Text5 = named(new QLineEdit(Picture4), "Text5");
    // Holds the invoice group being worked on as "invoicing item {code name,code name}". It is
    // read-only because ParseInvoiceGroup has to read it back; the lists and buttons of the panel
    // do the editing.
    Text5->setReadOnly(true);
    Command18 = named(new QPushButton(QStringLiteral("撤销"), Picture4), "Command18");
    Command19 = named(new QPushButton(QStringLiteral("确定"), Picture4), "Command19");
    Command20 = named(new QPushButton(QStringLiteral("删除"), Picture4), "Command20");
    Combo3 = named(new ComboBox(Picture4), "Combo3");
    Command16 = named(new QPushButton(QStringLiteral("确定"), Picture4), "Command16");
    Command17 = named(new QPushButton(QStringLiteral("取消"), Picture4), "Command17");
    Label1[16] = named(new QLabel(QStringLiteral("请选择发票类型"), Picture4), "Label1", 16);
    Label1[17] = named(new QLabel(QStringLiteral("此票据类型没有批打印票据功能，无法打印"), Picture4), "Label1", 17);
    Label1[17]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    Label1[17]->hide();
    Label1[18] = named(new QLabel(QStringLiteral("开票项目"), Picture4), "Label1", 18);
    Label1[19] = named(new QLabel(QStringLiteral("收费项目（双击添加）"), Picture4), "Label1", 19);
    form::column(Picture4, {form::row({{form::column({Label1[19], {List4, 1}}), 1},
                                       {form::column({Label1[18], {List5, 1}}), 1},
                                       {form::column({Text5, {List6, 1}, form::row({Command18, Command19, Command20})}), 2}}),
                            form::row({Label1[16], {Combo3, 1}, Label1[17], form::stretch, Command16, Command17})});
    Picture4->hide();
    Command16->setEnabled(false);
    Command20->setEnabled(false);

    form::Fields top;
    top.add(QStringLiteral("项目"), Combo1).add(QStringLiteral("年月"), Text1).add(QStringLiteral("商户编号"), {{Text4, 1}, Command14})
        .add(QStringLiteral("业务类型"), {{Combo2, 1}, Command15});
    form::column(this, {top.layout(),
                        {form::overlay({form::row({{TreeView1, 1},
                                                   {form::column({form::row({form::stretch, Label1[11]}), {MSFlexGrid1, 1},
                                                                  form::row({form::stretch, new QLabel(QStringLiteral("金额：")),
                                                                             Label1[15]})}),
                                                    3}}),
                                        Picture2, Picture4}),
                         1},
                        Picture1});
    // The panels lie over the tree and the grid, which must not show through them.
    for (QWidget* panel : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture4)})
        panel->setAutoFillBackground(true);
    Text1->setMaximumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    form::setStartingSize(*this, {1000, 640});

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    List4->DblClick = [this] { List4_DblClick(); };
    // itemClicked comes from the mouse and not from setting the index in code, which is why
    // List5_Click calls List6_Click itself after selecting a group.
    connect(List5, &QListWidget::itemClicked, this, [this] { List5_Click(); });
    connect(List6, &QListWidget::itemClicked, this, [this] { List6_Click(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},   {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},   {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},   {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }},   {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }},   {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }}, {Command12, [this] { Command12_Click(); }},
                    {Command13, [this] { Command13_Click(); }}, {Command14, [this] { Command14_Click(); }},
                    {Command15, [this] { Command15_Click(); }}, {Command16, [this] { Command16_Click(); }},
                    {Command17, [this] { Command17_Click(); }}, {Command18, [this] { Command18_Click(); }},
                    {Command19, [this] { Command19_Click(); }}, {Command20, [this] { Command20_Click(); }}});
    Form_Load();
}

// Fills what does not depend on a chosen estate: the estate list with its bank settings, the grid
// headers, the charge items and the receipt types. It ends with no estate selected and the step
// buttons off.
void frm银行扣缴处理::Form_Load()
{
    RunHandler([this] {
        Combo1->Clear();
        EstateMerchantNos.clear();
        EstateBusinessTypes.clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::assignedResidentialOrMixed())) {
            // An estate without stored settings gets empty ones. An entry must still be pushed for
            // it, because EstateMerchantNos and EstateBusinessTypes are read by the index of
            // Combo1 and a gap would give later estates their neighbour's values.
            const auto settings = LoadBankCollectionSettings(db(), codeOf(entry)).value_or(BankCollectionSettings{});
            Combo1->AddItem(entry);
            EstateMerchantNos.push_back(settings.merchantNo);
            EstateBusinessTypes.push_back(settings.businessType);
        }
        Combo1->setListIndex(-1);
        MSFlexGrid1->setCols(kLineCols);
        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setFixedRows(1);
        MSFlexGrid1->setFormatString(kLinesHeader);
        // Hides columns 12 to 20 (21 - 9 = 12), from 手机 to 扣缴清单ID.
        for (int c = kLineCols - 9; c < kLineCols; ++c) MSFlexGrid1->setColWidth(c, 0);
        centreHeader(MSFlexGrid1);
        MSFlexGrid2->setCols(kCandidateCols);
        MSFlexGrid2->setRows(1);
        MSFlexGrid2->setFixedRows(1);
        MSFlexGrid2->setFormatString(kCandidatesHeader);
        // Hides columns 5 to 19 (20 - 15 = 5), leaving the number, owner, location, amount and the
        // button column visible.
        for (int c = kCandidateCols - 15; c < kCandidateCols; ++c) MSFlexGrid2->setColWidth(c, 0);
        centreHeader(MSFlexGrid2);
        MSFlexGrid3->setRows(1);
        MSFlexGrid3->setFixedRows(1);
        MSFlexGrid3->setFormatString(QStringLiteral("^序 |<收费项目          |^年月    |>金额      "));
        centreHeader(MSFlexGrid3);
        Text1->setText(Today().toString(QStringLiteral("yyyy")));
        List1->Clear();
        for (const auto& item : data::reference::ChargeItems(db(), currentItems())) List1->AddItem(item.code + u' ' + item.name);
        票据类别();
        setStepButtons(nullptr);
    });
}

void frm银行扣缴处理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frm银行扣缴处理::Form_Activate()
{
    // The parent is a QMdiSubWindow only when the form sits in an MDI area; shown any other way,
    // the form keeps its size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

// Empty when no estate is chosen; Command9_Click and Command10_Click test for that before they
// query or create.
QString frm银行扣缴处理::estateCode() const
{
    return Combo1->ListIndex() < 0 ? QString() : codeOf(Combo1->Text());
}

// A null state switches the five step buttons off. Some callers adjust a single button afterwards,
// so those lines have to stay behind this call.
void frm银行扣缴处理::setStepButtons(const DebitOrderState* state)
{
    Command2->setEnabled(state && state->exportFile);
    Command6->setEnabled(state && state->deleteOrder);
    Command3->setEnabled(state && state->importReply);
    Command4->setEnabled(state && state->confirm);
    Command5->setEnabled(state && state->printInvoices);
}

// The reload drops the lines and switches the steps off, so the cashier has to click the order
// again and gets its state as now stored.
void frm银行扣缴处理::reportStale()
{
    MsgBox(kStale);
    Combo1_Click();
}

void frm银行扣缴处理::reportBadList(const BadIdList& bad)
{
    MsgBox(QStringLiteral("扣缴明细第") + QString::number(bad.position) + QStringLiteral("行的应收款编号有误，无法处理"));
}

// Keeps the chosen estate's household details for BuildDebitLines. They are read when the estate
// is loaded, so a household changed later shows up in new candidates after a refresh.
void frm银行扣缴处理::获取坐落信息()
{
    HouseholdInfo = IndexHouseholdDetails(BuildHouseholdDetails(HouseholdRoomsOfEstate(db(), estateCode())));
}

// Reloads everything that belongs to the chosen estate and the year in Text1. Besides the combo
// box, the refresh button, reportStale and Command10_Click call it, so it must work when repeated
// for the same estate.
void frm银行扣缴处理::Combo1_Click()
{
    RunHandler([this] {
        // Done before the index is checked and before the database is read: with no estate, or
        // when a read fails, no step stays enabled for the order shown earlier.
        setStepButtons(nullptr);
        Text4->clear();
        clearLines();
        const int index = Combo1->ListIndex();
        if (index < 0) return;
        Text4->setText(EstateMerchantNos.at(size_t(index)));
        // Cleared before the search, so an estate with no stored type, or with one that is not in
        // the list, does not keep the previous estate's choice.
        Combo2->setListIndex(-1);
        if (const QString type = EstateBusinessTypes.at(size_t(index)); !type.isEmpty())
            for (int i = 0; i < Combo2->ListCount(); ++i)
                if (codeOf(Combo2->List(i)) == type) {
                    Combo2->setListIndex(i);
                    break;
                }
        获取坐落信息();
        TreeView1->clear();
        // Its entries are keyed by the keys of the tree's order nodes, so the two are emptied and
        // refilled together.
        OrderNodes.clear();
        const QString year = Text1->text();
        const QString thisMonth = Today().toString(QStringLiteral("yyyyMM"));
        for (int m = 1; m <= 12; ++m) {
            // Padded to two digits, so m = 3 gives the year followed by "03" and the key "Y" +
            // year + "03", the form in which an order's month is looked up below.
            const QString month = year + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
            TreeNode* node = TreeView1->addNode(nullptr, u'Y' + month, month, 1);
            if (month == thisMonth) TreeView1->setSelectedNode(node);
        }
        for (const DebitOrder& o : OrdersOfYear(db(), estateCode(), year)) {
            const DebitOrderState state = o.state();
            // An order whose month has no node hangs at the root.
            TreeNode* month = TreeView1->findNode(u'Y' + o.month);
            // "D" for orders and "Y" for months keep the two kinds of node apart;
            // TreeView1_NodeClick decides by this first letter.
            const QString key = u'D' + o.number;
            TreeNode* node = TreeView1->addNode(month, key, QString(), state.image);
            bdShowOrder(node, o.number + QStringLiteral(" [") + state.text + u']');
            // The tag carries the export path, from which Command3_Click works out the name the
            // bank's reply must have.
            node->setTag(o.exportPath);
            if (month) month->setExpanded(true);
            // An order without a stored range falls back to its own month. The range later goes
            // into the invoices' text and the confirmation time into their payment date.
            OrderNodes.insert(key, {o.id, o.monthRange.isEmpty() ? o.month : o.monthRange, o.confirmedAt});
        }
    });
}

// Finds the node through the number in the label, not through the tree's selection, which may be
// on another node. Null when the tree holds no such order; the callers check for it.
TreeNode* frm银行扣缴处理::currentOrderNode() const
{
    return TreeView1->findNode(u'D' + Label1[11]->text());
}

void frm银行扣缴处理::TreeView1_NodeClick(TreeNode* node)
{
    RunHandler([this, node] {
        setStepButtons(nullptr);
        clearLines();
        // A click on a month node ends here, with the lines cleared and the steps off.
        if (!node || !node->key().startsWith(u'D')) return;
        const OrderNode info = OrderNodes.value(node->key());
        清单列表(info.id, node->key().mid(1));
        // The state as stored now, not as the node was drawn.
        const auto order = ReadDebitOrder(db(), info.id);
        // The order is gone from the database: the buttons switched off at the start stay off.
        if (!order) return;
        const DebitOrderState state = order->state();
        bdShowOrder(node, order->number + QStringLiteral(" [") + state.text + u']');
        node->setImage(state.image);
        node->setTag(order->exportPath);
        setStepButtons(&state);
    });
}

// Empties the list and the grid together, so that a grid row and its entry in OrderLines keep
// matching; the header row stays. CurrentOrderId and the label are left alone, so callers that are
// not about to load another order also switch the step buttons off.
void frm银行扣缴处理::clearLines()
{
    OrderLines.clear();
    MSFlexGrid1->setRows(1);
}

// Makes an order the current one by setting its number, id, lines and total. The button states are
// left to the caller.
void frm银行扣缴处理::清单列表(qint64 orderId, const QString& number)
{
    Label1[11]->setText(number);
    CurrentOrderId = orderId;
    // Cleared before the read: if LinesOfOrder throws, the previous order's lines are not left
    // standing under the new number.
    clearLines();
    OrderLines = LinesOfOrder(db(), orderId);
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(int(OrderLines.size()) + 1);
    Money total;
    int row = 0;
    for (const DebitLine& l : OrderLines) {
        ++row;
        const QStringList cells = {QString::number(row), l.ownerName(), l.address, l.itemNames, l.amount.toString(),
                                   l.bankName, l.account, l.accountName, l.province, l.city,
                                   l.succeeded ? QStringLiteral("√") : QString(), l.remark, l.mobile, l.idType, l.idNumber,
                                   l.itemCodes, l.groupAmounts, l.itemAccounts, l.bankCode, l.receivableIdText,
                                   QString::number(l.id)};
        for (int c = 0; c < kLineCols; ++c) MSFlexGrid1->setTextMatrix(row, c, cells[c]);
        total += l.amount;
    }
    MSFlexGrid1->setRedraw(true);
    // To_Excel writes this sum into the collection file's header, so the header total is the total
    // of the lines listed here.
    CurrentTotal = total;
    Label1[15]->setText(total.toString());
}

// ---- New order ----

void frm银行扣缴处理::Command1_Click()
{
    const QString month = Today().toString(QStringLiteral("yyyyMM"));
    Text3->setText(month);
    Text2[0]->setText(month);
    Text2[1]->setText(month);
    Picture2->show();
    Picture2->raise();
    List1->clearSelection();
    Command12->hide();
    // Picture3 lies inside Picture2 and keeps its own visibility when the panel is closed, so
    // without this the detail list of an earlier visit would reappear.
    Picture3->hide();
    Command10->setEnabled(false);
    Label4->setText(QStringLiteral("0.00"));
    MSFlexGrid2->setRows(1);
    Candidates = {};
    clearLines();
    setStepButtons(nullptr);
}

// Lists what could be debited for the selected charge items and month range, one line per
// household account. The result is kept in Candidates, which Command10_Click turns into the order;
// the grid is just its display.
void frm银行扣缴处理::Command9_Click()
{
    RunHandler([this] {
        QStringList items;
        for (int i = 0; i < List1->ListCount(); ++i)
            if (List1->item(i)->isSelected()) items << codeOf(List1->List(i));
        if (items.isEmpty()) {
            MsgBox(QStringLiteral("请选择收费项目"));
            return;
        }
        if (estateCode().isEmpty()) return;
        WaitCursor wait;
        Candidates = BuildDebitLines(DebitCandidates(db(), estateCode(), items, Text2[0]->text(), Text2[1]->text()),
                                     HouseholdInfo);
        MSFlexGrid2->setRedraw(false);
        MSFlexGrid2->setRows(int(Candidates.lines.size()) + 1);
        int row = 0;
        for (const CandidateLine& l : Candidates.lines) {
            ++row;
            const QStringList cells = {QString::number(row), l.name, l.location, l.total.toString(), QString(), l.mobile,
                                       l.idNumber, l.idType, l.itemCodes, l.itemAccounts, l.groupAmounts, l.householdId,
                                       l.province, l.city, l.bankCode, l.itemNames, l.receivableIdText(), l.bank,
                                       l.account, l.accountName};
            for (int c = 0; c < kCandidateCols; ++c) MSFlexGrid2->setTextMatrix(row, c, cells[c]);
        }
        MSFlexGrid2->setRedraw(true);
        Command10->setEnabled(!Candidates.lines.empty());
        Label4->setText(Candidates.total.toString());
    });
}

void frm银行扣缴处理::Command10_Click()
{
    RunHandler([this] {
        const QString month = Text3->text();
        const QString first = Text2[0]->text();
        const QString last = Text2[1]->text();
        // The months are compared as text. That gives calendar order because the checks before it
        // in the condition have already required the fixed yyyymm form, so the comparison must
        // stay last.
        if (!IsDebitMonth(month) || !IsDebitMonth(first) || !IsDebitMonth(last) || first > last) {
            MsgBox(QStringLiteral("年月输入格式错误,请重新输入! 格式为YYYYMM"));
            return;
        }
        if (estateCode().isEmpty()) return;
        if (month.left(4) != Text1->text()) {
            // The tree shows one year. If the order's month is in another, as with 202501 while
            // Text1 says 2024, the year is switched and the tree reloaded so that the month node
            // exists when the new order is added. Candidates survives the reload.
            Text1->setText(month.left(4));
            Combo1_Click();
        }
        if (Candidates.lines.empty()) return;
        // One line whose bank has no code stops the whole order; nothing has been written at this
        // point.
        if (const QString missing = MissingBankCodeMessage(Candidates.lines); !missing.isEmpty()) {
            MsgBox(missing);
            return;
        }
        NewDebitOrder order;
        order.office = estateCode();
        order.estateEntry = Combo1->Text();
        order.month = month;
        order.firstMonth = first;
        order.lastMonth = last;
        for (int i = 0; i < List1->ListCount(); ++i)
            if (List1->item(i)->isSelected()) order.itemCodes << codeOf(List1->List(i));
        order.total = Candidates.total;
        order.userId = currentUser().gUserId;
        order.now = now();
        order.lines = Candidates.lines;
        const CreateOutcome outcome = CreateDebitOrder(db(), order);
        // Some of the receivables are no longer free. They are listed with item, month and amount,
        // and the panel stays open so the candidates can be listed again.
        if (const auto* taken = std::get_if<DebitReceivablesTaken>(&outcome)) {
            std::vector<TakenLine> named;
            // A row an outside act claimed since it was listed is named with its claim.
            const auto claims = ClaimsOnListedReceivables(db(), taken->ids);
            for (const DebitReceivableRow& r : ReceivablesOfIds(db(), taken->ids))
                named.push_back({r.itemCode, r.month, TakenAmountText(r.amount.toString(), claims, r.id)});
            ReportTakenReceivables(named);
            return;
        }
        const auto created = std::get<CreatedOrder>(outcome);
        const QString key = u'D' + created.number;
        TreeNode* monthNode = TreeView1->findNode(u'Y' + month);
        TreeNode* node = TreeView1->addNode(monthNode, key, QString(), 2);
        bdShowOrder(node, created.number + QStringLiteral(" [文件未导出]"));
        if (monthNode) monthNode->setExpanded(true);
        TreeView1->setSelectedNode(node);
        TreeView1->scrollToItem(node);
        // Entered by hand because the tree is not reloaded: the range as "first-last", such as
        // 202401-202403, and an empty confirmation time, since the order is new.
        OrderNodes.insert(key, {created.id, first + u'-' + last, QString()});
        清单列表(created.id, created.number);
        const DebitOrderState state = OrderStateOf(false, false, false);
        setStepButtons(&state);
        // Must follow setStepButtons, which sets this button from the state. Deletion is held back
        // right after generation; clicking the order's node applies its stored state again.
        Command6->setEnabled(false);
        Picture2->hide();
    });
}

void frm银行扣缴处理::Command11_Click() { Picture2->hide(); }
void frm银行扣缴处理::Command13_Click() { Picture3->hide(); }

// Moves the single detail button onto column 4 of the clicked row. Command12_Click then takes the
// row from the grid, so the button carries no reference to its line.
void frm银行扣缴处理::MSFlexGrid2_Click()
{
    if (MSFlexGrid2->rows() <= 1 || MSFlexGrid2->row() < 1) return;
    MSFlexGrid2->setCol(4);
    const QRect cell = MSFlexGrid2->cellRect(MSFlexGrid2->row(), 4);
    Command12->setGeometry(cell);
    Command12->show();
    Command12->raise();
}

void frm银行扣缴处理::Command12_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid2->row();
        // Row 0 is the header and row r shows Candidates.lines[r - 1]; the check keeps the index
        // inside the list.
        if (row < 1 || row > int(Candidates.lines.size())) return;
        const CandidateLine& line = Candidates.lines[size_t(row - 1)];
        MSFlexGrid3->setRedraw(false);
        MSFlexGrid3->setRows(1);
        int n = 0;
        for (const DebitReceivableRow& r : ReceivablesOfIds(db(), line.receivableIds)) {
            // The header takes one row: the first receivable makes n = 1 and the grid two rows
            // high, and its cells go into row 1.
            MSFlexGrid3->setRows(++n + 1);
            // The receivable brings just the item's code, so the "code name" text is looked up in
            // List1. It stays blank when the code is not listed there.
            QString item;
            for (int i = 0; i < List1->ListCount(); ++i)
                if (codeOf(List1->List(i)) == r.itemCode) {
                    item = List1->List(i);
                    break;
                }
            MSFlexGrid3->setTextMatrix(n, 0, QString::number(n));
            MSFlexGrid3->setTextMatrix(n, 1, item);
            MSFlexGrid3->setTextMatrix(n, 2, r.month);
            MSFlexGrid3->setTextMatrix(n, 3, r.amount.toString());
        }
        MSFlexGrid3->setRedraw(true);
        Picture3->show();
        Picture3->raise();
    });
}

// ---- Collection file ----

std::vector<FileLine> frm银行扣缴处理::fileLines() const
{
    std::vector<FileLine> out;
    out.reserve(OrderLines.size());
    for (const DebitLine& l : OrderLines)
        out.push_back({l.bankCode, l.account, l.accountName, l.province, l.city, l.bankName, l.amount});
    return out;
}

// Writes the current order's file and returns its path, or an empty text on failure. A file
// already there under that name is replaced, and one that cannot be removed counts as a failure.
// The name is built from the same parts as the path Command2_Click registers for the order, so the
// two have to change together.
QString frm银行扣缴处理::导出文件()
{
    const QString folder = BankFileFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(CollectionFileName(Text4->text(), Today(), Label1[11]->text()));
    if (QFile::exists(path) && !QFile::remove(path)) return {};
    return To_Excel(path) ? path : QString();
}

// Turns the writer's exception into false, so that the callback given to MarkOrderExported reports
// a failed write as a result instead of throwing through it.
bool frm银行扣缴处理::To_Excel(const QString& path)
{
    try {
        WriteCollectionWorkbook(path, {Text4->text(), Today(), CurrentTotal, codeOf(Combo2->Text())}, fileLines());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frm银行扣缴处理::Command2_Click()
{
    RunHandler([this] {
        if (MSFlexGrid1->rows() <= 1) {
            MsgBox(QStringLiteral("无内容导出"));
            return;
        }
        if (Text4->text().isEmpty()) {
            MsgBox(QStringLiteral("请输入银联编号"));
            return;
        }
        if (Combo2->ListIndex() < 0) {
            MsgBox(QStringLiteral("请选择业务类型"));
            return;
        }
        // The merchant number becomes the first part of the file name, so unusable characters are
        // refused before a path is built from it.
        if (IsBadMerchantNumber(Text4->text())) {
            MsgBox(QStringLiteral("商户编号含有不能用于文件名的字符"));
            return;
        }
        const QString folder = BankFileFolder();
        const QString path = QDir(folder).filePath(CollectionFileName(Text4->text(), Today(), Label1[11]->text()));
        QString written;
        // The file is written from inside this call through the callback, whose result tells
        // whether a file exists. Writing it beforehand would leave a file behind for an order that
        // the call then refuses, as when the name belongs to another order.
        const ExportOutcome outcome = MarkOrderExported(db(), CurrentOrderId, path, now(), currentUser().gUserId,
                                                        [&] {
                                                            written = 导出文件();
                                                            return !written.isEmpty();
                                                        });
        if (const auto* taken = std::get_if<ExportFileTaken>(&outcome)) {
            MsgBox(QStringLiteral("文件名已被扣缴单") + taken->number + QStringLiteral("使用，不能导出"));
            return;
        }
        if (std::holds_alternative<ExportWriteFailed>(outcome)) {
            MsgBox(QStringLiteral("文件导出失败"));
            return;
        }
        if (std::get<StepResult>(outcome) == StepResult::Stale) {
            reportStale();
            return;
        }
        MsgBox(QStringLiteral("文件导出成功，文件保存为") + written);
        const DebitOrderState state = OrderStateOf(true, false, false);
        setStepButtons(&state);
        // Overrides the state just applied: confirmation waits here until Command3_Click has read
        // the bank's reply.
        Command4->setEnabled(false);
        if (TreeNode* node = currentOrderNode()) {
            bdShowOrder(node, Label1[11]->text() + QStringLiteral(" [扣缴尚未确认]"));
            // The node was drawn before the export, so its tag is brought up to date; the import
            // takes the expected reply name from it.
            node->setTag(written);
            node->setImage(4);
        }
    });
}

// ---- Reply and confirmation ----

void frm银行扣缴处理::Command3_Click()
{
    RunHandler([this] {
        TreeNode* node = TreeView1->selectedNode();
        const QString expected = ReplyFileName(node ? node->tag() : QString());
        const QString path = ChooseOpenFile(this, {BankFileFolder(), expected, QStringLiteral("Excel文件|*.xlsx")});
        if (path.isEmpty()) return;
        // This test ignores case while the next one does not: a name with "_RNT" passes here and
        // is then refused with the expected name in the message.
        if (!path.toLower().contains(QStringLiteral("_rnt"))) {
            MsgBox(QStringLiteral("导入文件非银行回复文件，请核对"));
            return;
        }
        if (!path.contains(expected)) {
            MsgBox(QStringLiteral("文件名不符，文件名应该是") + expected);
            return;
        }
        if (导入文件(path)) {
            Command4->setEnabled(true);
            Command3->setEnabled(false);
        } else {
            MsgBox(QStringLiteral("导入失败"));
        }
    });
}

bool frm银行扣缴处理::导入文件(const QString& path)
{
    try {
        const xl::Workbook book = xl::Workbook::open(path);
        const ReplyOutcome outcome = ReadDebitReply(const_cast<xl::Workbook&>(book).sheet(0), fileLines());
        // Returned before a single line is touched, so a reply that does not fit the order leaves
        // OrderLines and the grid as they were.
        if (const auto* mismatch = std::get_if<ReplyMismatch>(&outcome)) {
            MsgBox(mismatch->message());
            return false;
        }
        const ReplyRead& read = std::get<ReplyRead>(outcome);
        MSFlexGrid1->setRedraw(false);
        for (size_t i = 0; i < read.lines.size() && i < OrderLines.size(); ++i) {
            const int r = int(i) + 1;
            const ReplyLine& line = read.lines[i];
            // A reference into OrderLines: the result has to land there and not just in the grid,
            // because Command4_Click builds its results from OrderLines.
            DebitLine& shown = OrderLines[i];
            if (line.succeeded) {
                shown.succeeded = true;
                MSFlexGrid1->setTextMatrix(r, kLastDone, QStringLiteral("√"));
                // A debited line gets the tick and nothing else; the remark and the red text below
                // are for failed ones.
                continue;
            }
            if (line.remark) {
                shown.remark = *line.remark;
                MSFlexGrid1->setTextMatrix(r, kRemark, *line.remark);
            }
            if (line.red)
                for (int c = 1; c <= kRemark; ++c) MSFlexGrid1->setCellForeColor(r, c, kRed);
        }
        MSFlexGrid1->setRedraw(true);
        MsgBox(QStringLiteral("银行反馈信息导入完成\r\n\r\n总数：") + QString::number(read.lines.size())
               + QStringLiteral("\r\n扣缴失败：") + QString::number(read.failures));
        return true;
    } catch (const std::exception& e) {
        // The exception may have come after drawing was switched off, and the grid would then stay
        // frozen.
        MSFlexGrid1->setRedraw(true);
        MsgBox(ErrorDescription(e));
        return false;
    }
}

// Stores the outcome of every line, succeeded or not, under the cashier's name and the current
// time, then moves the order on to invoicing.
void frm银行扣缴处理::Command4_Click()
{
    RunHandler([this] {
        std::vector<LineResult> results;
        for (const DebitLine& l : OrderLines) results.push_back({l.id, l.succeeded, l.remark});
        Confirmation who{currentUser().gUserId, currentUser().gUserName, now(), today()};
        const ConfirmOutcome outcome = ConfirmDebitOrder(db(), CurrentOrderId, results, who);
        if (const auto* bad = std::get_if<BadIdList>(&outcome)) return reportBadList(*bad);
        if (std::holds_alternative<StepResult>(outcome)) return reportStale();
        const DebitOrderState state = OrderStateOf(true, true, false);
        setStepButtons(&state);
        if (TreeNode* node = currentOrderNode()) {
            bdShowOrder(node, Label1[11]->text() + QStringLiteral(" [发票尚未打印]"));
            node->setImage(3);
            // Kept so that Command16_Click can take the payment date from it without the tree
            // being reloaded. It is the same time text that was handed to ConfirmDebitOrder.
            OrderNodes[node->key()].confirmDate = who.now;
        }
        // These receivables were collected or altered while the bank was at work. The order is
        // confirmed by now, so the message asks for a check and undoes nothing.
        const auto& changed = std::get<ConfirmedOrder>(outcome).changed;
        if (!changed.empty()) {
            QString text = QStringLiteral("下列扣缴明细的应收款在扣缴期间已被收取或修改，请核对：");
            for (const DebitLine& l : changed) text += QStringLiteral("\r\n") + l.ownerName() + u' ' + l.amount.toString();
            MsgBox(text);
        }
    });
}

// ---- Deletion and settings ----

void frm银行扣缴处理::Command6_Click()
{
    RunHandler([this] {
        const QString number = Label1[11]->text();
        if (MsgBox(QStringLiteral("确认要删除 ") + number + QStringLiteral(" 银行扣缴单?"), vb::vbYesNo) != vb::vbYes) return;
        if (DeleteDebitOrder(db(), CurrentOrderId) == StepResult::Stale) {
            reportStale();
            return;
        }
        clearLines();
        if (TreeNode* node = currentOrderNode()) {
            // The key is read from the node, so this entry has to go before the node is removed.
            OrderNodes.remove(node->key());
            TreeView1->removeNode(node);
        }
        setStepButtons(nullptr);
    });
}

void frm银行扣缴处理::Command7_Click()
{
    // Inside an MDI area the surrounding sub-window has to be closed; closing just the form would
    // leave its empty frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// Also the way to make a newly typed year take effect, since Text1 has no handler of its own.
void frm银行扣缴处理::Command8_Click() { Combo1_Click(); }

void frm银行扣缴处理::Command14_Click()
{
    RunHandler([this] {
        const int index = Combo1->ListIndex();
        if (index < 0) return;
        SaveBankCollectionSettings(db(), estateCode(), Text4->text(), std::nullopt);
        // Combo1_Click fills Text4 from this copy, so without the update a return to the estate
        // would show the old number. It follows the save, so a save that throws leaves the copy
        // unchanged.
        EstateMerchantNos.at(size_t(index)) = Text4->text();
    });
}

void frm银行扣缴处理::Command15_Click()
{
    RunHandler([this] {
        const int index = Combo1->ListIndex();
        if (index < 0 || Combo2->ListIndex() < 0) return;
        const QString code = codeOf(Combo2->Text());
        SaveBankCollectionSettings(db(), estateCode(), std::nullopt, code);
        EstateBusinessTypes.at(size_t(index)) = code;
    });
}

// ---- Invoices ----

void frm银行扣缴处理::票据类别()
{
    Combo3->Clear();
    // The kind is kept as the entry's data, where Combo3_Click reads it to decide whether the type
    // can be printed in a batch.
    for (const ReceiptTypeEntry& e : ReceiptTypeEntries(db(), currentUser().gDeptCode, true))
        if (e.kind != ReceiptKind::NoRecord) Combo3->AddItem(e.text, int(e.kind));
    Combo3->setListIndex(-1);
}

// Loads List4 with the charge items the order was generated for. From here on an item sits either
// in List4 or in a group text, and 票据项目核对 demands that List4 has been emptied.
void frm银行扣缴处理::获取收费项目()
{
    const auto order = ReadDebitOrder(db(), CurrentOrderId);
    const auto codes = order ? ParseQuotedCodes(order->items) : std::nullopt;
    if (!order || order->items.isEmpty() || !codes) {
        MsgBox(QStringLiteral("未找到收费项目"));
        return;
    }
    List4->Clear();
    Text5->clear();
    Command20->setEnabled(false);
    for (const auto& item : data::reference::ChargeItems(db(), currentItems()))
        if (codes->contains(item.code)) List4->AddItem(item.code + u' ' + item.name);
}

void frm银行扣缴处理::Command5_Click()
{
    RunHandler([this] {
        获取收费项目();
        List6->Clear();
        Command18->setText(QStringLiteral("撤销"));
        Command19->setEnabled(true);
        Picture4->show();
        Picture4->raise();
        Command16->setEnabled(false);
        Combo3->setListIndex(-1);
        // Called directly to bring the warning label and the confirm button in line with the
        // cleared selection, whether or not setting the index raises a click.
        Combo3_Click();
    });
}

void frm银行扣缴处理::Combo3_Click()
{
    Label1[17]->hide();
    Command16->setEnabled(false);
    if (Combo3->ListIndex() < 0) return;
    if (Combo3->ItemData(Combo3->ListIndex()).toInt() == int(ReceiptKind::PrintFile)) Command16->setEnabled(true);
    else Label1[17]->show();
}

// The caption of Command18 is the panel's mode: "撤销" while a new group is being put together,
// "新类别" while an existing one is selected or none is open. Changing either caption means changing
// the places that set and compare it.
bool frm银行扣缴处理::addingGroup() const { return Command18->text() == QStringLiteral("撤销"); }

void frm银行扣缴处理::List5_Click()
{
    const int index = List5->ListIndex();
    if (index < 0) return;
    const QString item = List5->List(index);
    if (addingGroup()) {
        const QString text = Text5->text();
        const int brace = text.indexOf(u'{');
        // Swaps the invoicing item and keeps the charge items already added. With "A {x,y}" and a
        // click on B, the brace is at 2, the text from 3 on is "x,y}", and the result is "B
        // {x,y}". An empty text gives "B {}".
        Text5->setText(text.isEmpty() || brace < 0 ? item + QStringLiteral(" {}") : item + QStringLiteral(" {") + text.mid(brace + 1));
        return;
    }
    Text5->clear();
    // Groups carry as data the List5 index they were added with, so a click on an invoicing item
    // outside adding mode opens the group made for it, if there is one.
    const int group = List6->IndexOfItemData(index);
    if (group >= 0) {
        List6->setListIndex(group);
        List6_Click();
    }
}

// Moves a charge item from List4 into the group text. Without a readable group in Text5 the double
// click does nothing, so an invoicing item has to be picked first.
void frm银行扣缴处理::List4_DblClick()
{
    const int index = List4->ListIndex();
    const auto group = ParseInvoiceGroup(Text5->text());
    if (index < 0 || Text5->text().isEmpty() || !group) return;
    InvoiceGroup g = *group;
    g.items << List4->List(index);
    Text5->setText(InvoiceGroupText(g));
    List4->RemoveItem(index);
    // Choosing another group now would overwrite Text5, and the item just taken from List4 would
    // be lost. Command19_Click opens the list again once the text has been stored.
    List6->setEnabled(false);
}

// The reverse of List4_DblClick for a whole group text; a text that cannot be parsed gives nothing
// back.
void frm银行扣缴处理::putBackItems(const QString& groupText)
{
    if (const auto group = ParseInvoiceGroup(groupText))
        for (const QString& item : group->items) List4->AddItem(item);
}

void frm银行扣缴处理::Command19_Click()
{
    // A group text that names no invoicing item cannot be invoiced: nothing is added.
    if (Text5->text().isEmpty() || !ParseInvoiceGroup(Text5->text())) return;
    if (addingGroup()) {
        // The List5 index goes along as the group's data, which List5_Click uses to find the group
        // again.
        List6->AddItem(Text5->text(), List5->ListIndex());
        // The group just added becomes the selected one, so a further press rewrites it.
        List6->setListIndex(List6->ListCount() - 1);
        Command18->setText(QStringLiteral("新类别"));
    } else if (List6->ListIndex() >= 0) {
        // Only the text is replaced. The data stays right, because outside adding mode List5_Click
        // does not swap the invoicing item in the text.
        List6->item(List6->ListIndex())->setText(Text5->text());
    }
    List6->setEnabled(true);
}

// Has two meanings depending on the mode: outside adding mode it starts a new group with an empty
// text; in adding mode it gives up the group and returns its items to List4 before the text is
// cleared.
void frm银行扣缴处理::Command18_Click()
{
    Command20->setEnabled(false);
    Command19->setEnabled(false);
    if (!addingGroup()) {
        Text5->clear();
        Command18->setText(QStringLiteral("撤销"));
        Command19->setEnabled(true);
    } else {
        putBackItems(Text5->text());
        Text5->clear();
        Command18->setText(QStringLiteral("新类别"));
    }
}

// Opens a stored group for editing and leaves adding mode, so that Command19 rewrites this group
// instead of adding another.
void frm银行扣缴处理::List6_Click()
{
    if (List6->ListIndex() < 0) return;
    Text5->setText(List6->List(List6->ListIndex()));
    Command20->setEnabled(true);
    Command19->setEnabled(true);
    Command18->setText(QStringLiteral("新类别"));
}

void frm银行扣缴处理::Command20_Click()
{
    const int index = List6->ListIndex();
    if (index < 0) return;
    // Taken from Text5 and not from the list entry: items double-clicked since the last store have
    // already left List4 and appear in Text5 alone.
    putBackItems(Text5->text());
    List6->RemoveItem(index);
    Text5->clear();
    Command19->setEnabled(false);
    Command20->setEnabled(false);
}

void frm银行扣缴处理::Command17_Click() { Picture4->hide(); }

// Checks before printing that there is at least one group, that no charge item is left unassigned,
// and that a group has no more than five items: five pass, six are refused.
bool frm银行扣缴处理::票据项目核对()
{
    if (List6->ListCount() == 0) {
        MsgBox(QStringLiteral("请设置开具票据的项目"));
        return false;
    }
    if (List4->ListCount() > 0) {
        MsgBox(List4->List(0) + QStringLiteral("项目没有包含，请核对！"));
        return false;
    }
    for (int i = 0; i < List6->ListCount(); ++i) {
        const auto group = ParseInvoiceGroup(List6->List(i));
        if (group && group->items.size() > 5) {
            MsgBox(List6->List(i) + QStringLiteral("票据明细项目超过5项，请核对！"));
            return false;
        }
    }
    return true;
}

std::vector<InvoiceSourceLine> frm银行扣缴处理::invoiceSources() const
{
    std::vector<InvoiceSourceLine> out;
    int row = 0;
    for (const DebitLine& d : OrderLines) {
        InvoiceSourceLine l;
        l.lineId = d.id;
        // Counted from 1, which makes it the line's row in MSFlexGrid1.
        l.gridRow = ++row;
        l.succeeded = d.succeeded;
        l.payerName = d.ownerName();
        l.itemNames = d.itemNames;
        l.mobile = d.mobile;
        l.idType = d.idType;
        l.idNumber = d.idNumber;
        l.itemCodes = d.itemCodes;
        l.groupAmounts = d.itemAmounts;
        l.itemAccounts = d.itemAccounts;
        out.push_back(std::move(l));
    }
    return out;
}

// Works group by group: build the group's invoices, let the print screen number them, store them.
// An interrupted run keeps the groups already stored, and the next run leaves their items out.
void frm银行扣缴处理::Command16_Click()
{
    RunHandler([this] {
        if (!票据项目核对()) return;
        TreeNode* node = currentOrderNode();
        const OrderNode info = node ? OrderNodes.value(node->key()) : OrderNode{};
        const QString receiptType = codeOf(Combo3->Text());
        const std::vector<InvoiceSourceLine> sources = invoiceSources();
        // Read once before the loop. That is enough because a charge item is moved out of List4
        // into one group, so no later group in this run can hold an item stored by an earlier one.
        const QSet<QString> invoiced = InvoicedItemsOfOrder(db(), CurrentOrderId);
        const QString payDate = info.confirmDate.left(10);
        const int groups = List6->ListCount();
        for (int g = 0; g < groups; ++g) {
            const auto group = ParseInvoiceGroup(List6->List(g));
            if (!group) return;
            const bool last = g == groups - 1;
            const std::vector<GroupInvoice> invoices = BuildDebitInvoices(*group, sources, info.monthRange, invoiced);
            std::vector<DebitInvoice> pass;
            if (!invoices.empty()) {
                frm打印文件导出 print(this);
                print.prepare(bill_file::BillFileBatchRequest{ShownInvoices(invoices), receiptType});
                ExecModal(print);
                // An uncompleted pass ends the run; the order stays to be invoiced.
                if (print.batchResult() != QStringLiteral("批处理完成")) return;
                // The print screen numbers the invoices in the order handed over and may change
                // their payer; their lines and amounts are stored as built.
                const bill_file::BatchInvoices& numbered = print.invoices();
                // Numbers are matched to the built invoices by position, so a differing count
                // would put book and receipt numbers on the wrong lines.
                if (numbered.size() != invoices.size()) throw std::logic_error("print screen changed the invoice count");
                for (size_t j = 0; j < invoices.size(); ++j) {
                    const GroupInvoice& built = invoices[j];
                    const bill_file::BatchInvoice& inv = numbered[j];
                    DebitInvoice d;
                    d.lineId = built.lineId;
                    d.bookNo = inv.BookNo;
                    d.receiptNo = inv.ReceiptNo;
                    // The payer comes back from the print screen, where it may have been
                    // corrected, while the amount and item lines are taken from the invoice as
                    // built.
                    d.payer = inv.PayerName;
                    for (const DebitInvoiceItem& item : built.items) {
                        d.itemCodes << item.code;
                        data::receipts::ReceiptLine line;
                        line.项目 = item.name;
                        line.摘要 = info.monthRange + item.name;
                        line.金额 = item.amount;
                        line.科目代号 = item.account;
                        line.收费项目代号 = item.code;
                        line.非日常 = 0;
                        d.fill.lines.push_back(line);
                    }
                    d.fill.deptCode = currentUser().gDeptCode;
                    d.fill.issueDate = today();
                    d.fill.payDate = payDate;
                    d.fill.payMethod = QStringLiteral("银行扣缴");
                    d.fill.payer = inv.PayerName;
                    d.fill.amount = built.total;
                    d.fill.issuer = currentUser().gUserName;
                    pass.push_back(std::move(d));
                }
            }
            // A group with nothing to invoice is skipped, except the last: its call also carries
            // today's date, which the other passes leave out. With three groups the first two pass
            // nullopt and the third the date, even if its own list is empty.
            if (pass.empty() && !last) continue;
            const InvoicePassOutcome outcome =
                StoreDebitInvoicePass(db(), CurrentOrderId, pass, last ? std::optional<QString>(today()) : std::nullopt);
            // The paper is already printed at this point, so the message names payer, book and
            // receipt number of what has to be voided. The run stops here, and groups stored
            // before stay stored.
            if (const auto* failed = std::get_if<InvoicesNotStored>(&outcome)) {
                QString text = QStringLiteral("下列发票未能保存，请作废已打印的票据：");
                for (const DebitInvoice& d : failed->invoices)
                    text += QStringLiteral("\r\n") + d.payer + u' ' + d.bookNo + u' ' + d.receiptNo;
                MsgBox(text);
                return;
            }
            if (const auto* bad = std::get_if<BadIdList>(&outcome)) return reportBadList(*bad);
            if (std::holds_alternative<StepResult>(outcome)) return reportStale();
        }
        // Reached once the last group's pass is stored. The image needs no change: orders awaiting
        // invoices and finished ones share number 3.
        if (node) bdShowOrder(node, Label1[11]->text() + QStringLiteral(" [扣缴处理完成]"));
        Command5->setEnabled(false);
        Picture4->hide();
    });
}
