/*
 * Lets the user pick an estate, tick its open online orders and issue a receipt for each as an
 * electronic invoice, a paper invoice, an unprinted number or a custom receipt. Draft holds the
 * listed orders, the ticked ones and the order in hand; the grids show it. For each ticked order
 * the panel is filled, its receivables are read again and compared, the receipt is issued, and
 * receipt and payment are posted. CurrentOrderRow, LastInvoiceOk, CurrentTaxRate and
 * IssuedReceiptKey carry state between these steps, so their order matters.
 */
#include "collection/online/frm线上收费开票处理.h"

#include "collection/drafts/DraftLines.h"
#include "receivables/ClaimedRowText.h"
#include "collection/drafts/FollowedText.h"
#include "collection/online/OnlineOrderData.h"
#include "collection/posting/EInvoiceClaimed.h"
#include "collection/posting/LineFigures.h"
#include "collection/posting/VatHandOver.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PostCollectionInHandler.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "data/receipts/OpenBooks.h"
#include "data/receipts/ReceiptData.h"
#include "data/reference/ChargeItemSettings.h"
#include "data/reference/Offices.h"
#include "data/reference/SystemSettings.h"
#include "data/reference/Staff.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/grid/CellEditor.h"
#include "receipts/exchange/FoundFileInvoices.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "receivables/OpenReceivables.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/PrintedReceiptVoid.h"

#include <QApplication>
#include <QThread>
#include <QKeyEvent>
#include <QMdiSubWindow>

using namespace online;

namespace {

const QString kOnlineTitle = QStringLiteral("系统提示");
const QString kOnlineOrdersHeader = QStringLiteral("^序|<地址|<姓名|>收费金额|<交易单号|^开票|查看|");
// Columns 5 to 9 are the editable details and match details[0] to details[4] of a ticked order:
// mobile, email, account, tax number, remark. The last column, 10, has no caption and holds the
// household id. The click, key and panel code use these positions as numbers, so a moved column
// must be moved there too.
const QString kOnlineTickedHeader = QStringLiteral(
    "^序|<地址|<姓名|>收费金额|<交易单号|<移动电话                  |<电子邮箱                                          "
    "|<帐号                                |<税号                                           |<备注                                         |");
const QString kOnlineLinesHeader = QStringLiteral(
    "<项  目                   |<摘  要                                |^单位   |>数量    |>单价      |>金额     |>税率 "
    "|>税额      ||<对应科目         ||||||");
const QString kOnlineDetailHeader = QStringLiteral("^序|<地址|<姓名|<缴费日期|<缴费项目|<缴费年月|>缴费金额|<交易单号|<收款方式");
const QString kOnlineWorkHeader = QStringLiteral(
    "^序|<地址|<姓名|<缴费日期|<缴费项目|<缴费年月|>缴费金额|<交易单号|对应科目|收款方式|收费项目代号|ZH_ID|税额|WYZJ_ID");
const QString kOnlineTick = QStringLiteral("√");
constexpr VbColor kOnlineRed = vbRgb(255, 0, 0);
constexpr VbColor kOnlineBlue = vbRgb(0, 0, 255);
constexpr int kOnlineMargin = 90;

// "错误号: " boxes of the screen's handlers.
ErrorBox onlineNumberBox()
{
    ErrorBox box;
    box.text = [](long number, const QString& description) {
        return QStringLiteral("错误号: ") + QString::number(number) + QStringLiteral(" 错误描述: ") + description;
    };
    box.style = vb::vbInformation;
    box.title = kOnlineTitle;
    return box;
}

// Leaves a grid with its header row alone. A nonzero hiddenLast sets the last column to width 0,
// which the order grids use to carry the household id out of sight.
void onlineHeaderOnly(FlexGrid* grid, const QString& format, int hiddenLast)
{
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setFormatString(format);
    for (int c = 0; c < grid->cols(); ++c) grid->setCellAlignment(0, c, flex::AlignCenterCenter);
    if (hiddenLast) grid->setColWidth(grid->cols() - 1, 0);
}

// Widens the columns first to last to the texts of the grid's last row.
void onlineGrowToLastRow(FlexGrid* grid, const QWidget& window, int first, int last)
{
    const int r = grid->rows() - 1;
    GrowColumnWidthsToCells(*grid, windowTextMeasure(window), kOnlineMargin, first, last, r, r);
}

} // namespace

// Builds all widgets first, then connects the handlers, and loads the data last, because Form_Load
// fills lists whose handlers reach into other widgets. Once the screen is filled it reports
// invoices that still need attention.
frm线上收费开票处理::frm线上收费开票处理(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("线上收费开票处理"));
    Picture5 = named(new QWidget(this), "Picture5");
    Combo1 = named(new ComboBox(Picture5), "Combo1");
    auto* title = new QLabel(QStringLiteral("线上收费开票处理"), Picture5);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    form::column(Picture5, {form::row({title, form::stretch, new QLabel(QStringLiteral("选择小区"), Picture5), Combo1})});

    Picture1 = named(new QWidget(this), "Picture1");
    Picture2 = named(new QWidget(this), "Picture2");
    MSFlexGrid1 = named(new FlexGrid(Picture2), "MSFlexGrid1");
    form::column(Picture2, {form::row({new QLabel(QStringLiteral("线上收费未开票据列表"), Picture2), form::stretch,
                                       new QLabel(QStringLiteral("提示：鼠标点击开票网格选择开票"), Picture2)}),
                            MSFlexGrid1});

    Picture7 = named(new QWidget(this), "Picture7");
    MSFlexGrid4 = named(new FlexGrid(Picture7), "MSFlexGrid4");
    const char* modes[] = {"电子发票", "纸质发票", "不打印票据", "打印自定义票据"};
    for (int i = 0; i < 4; ++i) Option3[size_t(i)] = named(new QRadioButton(QString::fromUtf8(modes[i]), Picture7), "Option3", i);
    Option3[2]->setChecked(true);
    Text4 = named(new QLineEdit(QStringLiteral("0"), Picture7), "Text4");
    Text4->setReadOnly(true);
    Text4->setMaximumWidth(60);
    form::column(Picture7, {form::row({new QLabel(QStringLiteral("待开票交易订单列表"), Picture7), form::stretch,
                                       new QLabel(QStringLiteral("开票方式"), Picture7), Option3[0], Option3[1], Option3[2],
                                       Option3[3], new QLabel(QStringLiteral("待开发票"), Picture7), Text4,
                                       new QLabel(QStringLiteral("张"), Picture7)}),
                            MSFlexGrid4});
    // The cell editor floats over the grid, outside the pane's layout.
    Text3 = named(new QLineEdit(Picture7), "Text3");
    Text3->hide();
    // The filter lets the form see Enter in the cell editor before the line edit handles it.
    Text3->installEventFilter(this);

    Picture3 = named(new QWidget(this), "Picture3");
    Command3 = named(new QPushButton(QStringLiteral("开票处理"), Picture3), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("退出"), Picture3), "Command1");
    form::column(Picture3, {form::row({Command3, form::stretch, Command1})});

    MSFlexGrid3 = named(new FlexGrid(this), "MSFlexGrid3");
    MSFlexGrid3->hide();
    Picture10 = named(new QLabel(QStringLiteral("正在开具发票，请稍等......"), this), "Picture10");
    Picture10->setFrameShape(QFrame::Panel);
    Picture10->setAutoFillBackground(true);
    Picture10->hide();

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    for (const char* caption : {"操作员", "", "部门", "", "岗位", ""}) StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString::fromUtf8(caption));

    form::column(this, {Picture5, form::row({Picture1, form::column({Picture2, Picture7})}), Picture3, StatusBar1});
    Picture1->setFixedWidth(8);

    // The order detail panel.
    Picture9 = named(new DragPanel(QStringLiteral("线上交易明细"), this), "Picture9");
    MSFlexGrid5 = named(new FlexGrid(Picture9), "MSFlexGrid5");
    MSFlexGrid5->setMinimumSize(640, 240);
    Picture9->layout()->addWidget(MSFlexGrid5);
    Picture9->closePicture()->Click = [this] { Image1_Click(1); };

    // The receipt panel.
    Picture6 = named(new DragPanel(QStringLiteral("票据详细信息"), this), "Picture6");
    Option2[0] = named(new QRadioButton(QStringLiteral("电子发票"), Picture6), "Option2", 0);
    Option2[1] = named(new QRadioButton(QStringLiteral("纸质发票"), Picture6), "Option2", 1);
    Option2[1]->setChecked(true);
    // The invoice kind stays locked until 电子发票接口设置 finds a service address; until then the paper
    // option set above stands.
    for (QRadioButton* o : Option2) o->setEnabled(false);
    Check6 = named(new QCheckBox(QStringLiteral("无需打印票据"), Picture6), "Check6");
    Combo3 = named(new ComboBox(Picture6), "Combo3");
    Combo5 = named(new ComboBox(Picture6), "Combo5");
    Combo8 = named(new ComboBox(Picture6), "Combo8");
    Combo6 = named(new ComboBox(Picture6), "Combo6");
    Combo7 = named(new ComboBox(Picture6), "Combo7");
    Combo5->setEnabled(false);
    Combo8->setEnabled(false);
    DTPicker3 = named(new QDateEdit(Picture6), "DTPicker3");
    for (int i = 0; i < 5; ++i) Text5[size_t(i)] = named(new QLineEdit(Picture6), "Text5", i);
    for (int i : {1, 2, 3, 4, 5}) Text1[size_t(i)] = named(new QLineEdit(Picture6), "Text1", i);
    for (int i = 0; i < 2; ++i) Text2[size_t(i)] = named(new QLineEdit(Picture6), "Text2", i);
    // The lines give the totals; what is typed in the other boxes the draft follows.
    for (int i : {1, 2, 3}) Text1[size_t(i)]->setReadOnly(true);
    // From here on the draft's payer, contact and payment texts follow these boxes. The saves read
    // the draft and not the widgets, so code that fills the panel only has to set the boxes.
    drafts::FollowPayerBoxes(Text5, Draft.payer);
    drafts::FollowText(Text1[4], Draft.mobile);
    drafts::FollowText(Text1[5], Draft.email);
    drafts::FollowText(Text2[0], Draft.paidOn);
    drafts::FollowText(Text2[1], Draft.method);
    MSFlexGrid2 = named(new FlexGrid(Picture6), "MSFlexGrid2");
    MSFlexGrid2->setMinimumSize(720, 160);
    Label3 = named(new QLabel(Picture6), "Label3");
    Command16 = named(new QPushButton(QStringLiteral("开具纸质发票"), Picture6), "Command16");
    Command4 = named(new QPushButton(QStringLiteral("取消开票"), Picture6), "Command4");
    auto lbl = [this](const char* text) { return new QLabel(QString::fromUtf8(text), Picture6); };
    auto* panel = static_cast<QVBoxLayout*>(Picture6->layout());
    panel->addLayout(form::row({Option2[0], Option2[1], Check6, form::stretch}));
    panel->addLayout(form::row({lbl("票据类型"), Combo3, lbl("票据簿"), Combo5, lbl("票据"), Combo8}));
    panel->addLayout(form::row({lbl("开票人"), Combo6, lbl("收款人"), Combo7, lbl("开票日期"), DTPicker3}));
    panel->addLayout(form::row({lbl("付款人"), Text5[0], lbl("税号"), Text5[1], lbl("移动电话"), Text1[4]}));
    panel->addLayout(form::row({lbl("地址"), Text5[2], lbl("帐号"), Text5[3], lbl("电子邮箱"), Text1[5]}));
    panel->addLayout(form::row({lbl("收款日期"), Text2[0], lbl("收款方式"), Text2[1], lbl("备注"), Text5[4]}));
    panel->addWidget(MSFlexGrid2);
    panel->addLayout(form::row({lbl("价税合计"), Text1[1], lbl("金额合计"), Text1[2], lbl("税额合计"), Text1[3], Label3,
                                form::stretch, Command16, Command4}));
    Picture6->closePicture()->Click = [this] { Image1_Click(0); };

    Combo1->Click = [this] { Combo1_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    Combo5->Click = [this] { Combo5_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid4->Click = [this] { MSFlexGrid4_Click(); };
    // The toggled signal also fires when code changes the tick, so setChecked elsewhere runs
    // Check6_Click and rewrites the button caption. Code that wants another caption must set it
    // after changing the tick.
    connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });
    // The clicked signal comes from the user's click and not from setChecked, so Option2_Click can
    // set the button itself without being called again.
    for (int i = 0; i < 2; ++i) connect(Option2[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    form::onClicks({{Command3, [this] { Command3_Click(); }}, {Command16, [this] { Command16_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command1, [this] { Command1_Click(); }}});

    Form_Load();
    vat_files::ShowUnstoredFileInvoices(receipt_exchange::StoreFoundFileInvoice);
    RunHandler([this] { 报告未了结电子发票(); });
}

void frm线上收费开票处理::Form_Load()
{
    WaitCursor wait;
    const CurrentUser& user = currentUser();
    StatusBar1->setPanelText(2, user.gUserName);
    StatusBar1->setPanelText(4, user.gDeptName);
    StatusBar1->setPanelText(6, user.gPostName);
    DTPicker3->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTPicker3->setDate(QDate::currentDate());
    // The department starts as the user's own and must be set before the receipt types and the
    // staff are listed, since both read it. Choosing an estate later replaces it with the estate's
    // department.
    EstateDeptCode = user.gDeptCode;
    管理处列表();
    票据类型及格式列表();
    开票人员列表();
    电子发票接口设置();
    onlineHeaderOnly(MSFlexGrid3, kOnlineWorkHeader, 0);
    onlineHeaderOnly(MSFlexGrid5, kOnlineDetailHeader, 0);
    订单网格设置();
    票据明细网格设置();
    开票订单网格设置();
}

void frm线上收费开票处理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A form can be shown many times, for instance after being hidden or minimised, but the window
    // is maximised only on the first showing.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frm线上收费开票处理::Form_Activate()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void frm线上收费开票处理::管理处列表()
{
    Combo1->Clear();
    RunHandler(
        [this] {
            // Residential and mixed estates by code as text; without the right the department's,
            // then the granted ones, duplicates kept.
            OfficeFilter filter = OfficeFilter::residentialOrMixed();
            filter.codeAsText = true;
            for (const QString& entry : BuildOfficeList(filter)) Combo1->AddItem(entry);
        },
        ErrorBox::codeAndDescription(kOnlineTitle));
    // No estate is chosen at the start, so no orders are listed until the user picks one.
    Combo1->setListIndex(-1);
}

void frm线上收费开票处理::开票人员列表()
{
    Combo6->Clear();
    Combo7->Clear();
    RunHandler(
        [this] {
            const QString me = currentUser().gUserName.trimmed();
            int mine = -1;
            for (const auto& s : data::reference::DepartmentStaff(db(), EstateDeptCode)) {
                Combo7->AddItem(s.name);
                Combo6->AddItem(s.name);
                // The first staff member whose trimmed name equals the user's becomes the default.
                // Both lists are filled in the same order, so one index serves both; without a
                // match it stays -1 and neither list has a selection.
                if (mine < 0 && s.name.trimmed() == me) mine = Combo6->ListCount() - 1;
            }
            Combo6->setListIndex(mine);
            Combo7->setListIndex(mine);
        },
        ErrorBox::codeAndDescription(kOnlineTitle));
}

void frm线上收费开票处理::票据明细网格设置()
{
    onlineHeaderOnly(MSFlexGrid2, kOnlineLinesHeader, 0);
    for (int c = 10; c <= 15; ++c) MSFlexGrid2->setColWidth(c, 0);
}

QString frm线上收费开票处理::estateCode() const { return OfficeCodeOf(Combo1->Text()); }

// Loads everything that depends on the estate: its department, receipt types, staff, charge items
// and open orders. The reset paths call it too, to read the list again after a run, so orders
// receipted meanwhile drop out.
void frm线上收费开票处理::Combo1_Click()
{
    // The resets call this even when no estate is selected; there is nothing to load then.
    if (Combo1->Text().isEmpty()) return;
    ErrorBox box = onlineNumberBox();
    // The wait cursor is taken off before an error box shows, so the user doesn't answer it under
    // an hourglass.
    box.beforeShowing = [] { QApplication::restoreOverrideCursor(); };
    RunHandler(
        [this] {
            const QString code = estateCode();
            const QString deptCode = data::reference::OfficeDepartmentCode(db(), code);
            if (deptCode.isEmpty()) {
                MsgBox(QStringLiteral("管理处对应的部门没有设置，请检查！"), vb::vbInformation, kOnlineTitle);
                return;
            }
            // Must come before the two list calls below, which take the department from this
            // member.
            EstateDeptCode = deptCode;
            票据类型及格式列表();
            开票人员列表();
            WaitCursor wait;
            开票项目刷新();
            // Ticks belong to the estate they were made in: another estate starts with none.
            clearTicked();
            Text3->hide();
            // Lets the cleared panes repaint before the order query. User input is held back, so
            // no click can land on a half-reset screen.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            订单列表(code);
        },
        box);
}

// Ticked means a number is taken from a book without printing, so the book and number lists open.
// Unticking empties them, so a number picked for an unprinted receipt can't linger into a printed
// one, and the caption goes back to the chosen invoice kind.
void frm线上收费开票处理::Check6_Click()
{
    if (Check6->isChecked()) {
        Command16->setText(QStringLiteral("不打印票据"));
        Combo5->setEnabled(true);
        Combo8->setEnabled(true);
    } else {
        Command16->setText(Option2[0]->isChecked() ? QStringLiteral("开具电子发票") : QStringLiteral("开具纸质发票"));
        Combo5->Clear();
        Combo8->Clear();
        Combo5->setEnabled(false);
        Combo8->setEnabled(false);
    }
}

void frm线上收费开票处理::Option2_Click(int index)
{
    Option2[size_t(index)]->setChecked(true);
    // While the no-print tick is on, its caption stays; Check6_Click picks the right one from
    // Option2 once the tick is removed.
    if (Check6->isChecked()) return;
    Command16->setText(index == 0 ? QStringLiteral("开具电子发票") : QStringLiteral("开具纸质发票"));
}

// Closes the receipt panel for index 0 and the detail panel otherwise. Only the receipt panel
// locks the panes behind it, so only its branch unlocks them.
void frm线上收费开票处理::Image1_Click(int index)
{
    if (index == 0) {
        for (QWidget* w : {Picture1, Picture2, Picture3}) w->setEnabled(true);
        // Focus stays on this screen: a hidden panel would hand it to another window.
        if (Picture6->isAncestorOf(QApplication::focusWidget())) Command3->setFocus();
        Picture6->hide();
    } else {
        Picture9->hide();
    }
}

// Abandons the run: the panel closes, the ticks and the order in hand are dropped, and the estate
// is read again. The custom receipt path also ends here after printing, so anything it still needs
// from the draft must be used before.
void frm线上收费开票处理::Command4_Click()
{
    Image1_Click(0);
    clearTicked();
    Draft.order = {};
    MSFlexGrid3->setRows(1);
    // Called after the draft is emptied so that the line grid and the three totals are cleared
    // with it.
    showOrder();
    Combo1_Click();
}

void frm线上收费开票处理::Command1_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frm线上收费开票处理::订单网格设置()
{
    onlineHeaderOnly(MSFlexGrid1, kOnlineOrdersHeader, 1);
    MSFlexGrid1->setMergeCells(flex::MergeFree);
    MSFlexGrid1->setMergeCol(1, true);
    MSFlexGrid1->setMergeCol(2, true);
}

void frm线上收费开票处理::开票订单网格设置()
{
    onlineHeaderOnly(MSFlexGrid4, kOnlineTickedHeader, 1);
    MSFlexGrid4->setMergeCells(flex::MergeFree);
}

void frm线上收费开票处理::订单列表(const QString& estate)
{
    // Grid row r shows Draft.listed[r - 1], which is how MSFlexGrid1_Click finds the order. The
    // rows must therefore keep the order of the list; sorting the grid alone would tick the wrong
    // order.
    Draft.listed = OnlineOrders(db(), estate);
    const std::vector<OnlineOrder>& orders = Draft.listed;
    // Redrawing is off while rows are added and columns widened, and must be turned on again at
    // the end or the grid stays stale.
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(1);
    for (const OnlineOrder& o : orders) {
        const int r = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(r + 1);
        MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
        MSFlexGrid1->setTextMatrix(r, 1, o.address);
        MSFlexGrid1->setTextMatrix(r, 2, o.name);
        MSFlexGrid1->setTextMatrix(r, 3, o.amount.toString());
        MSFlexGrid1->setTextMatrix(r, 4, o.orderNumber);
        MSFlexGrid1->setTextMatrix(r, 6, QStringLiteral("明细"));
        MSFlexGrid1->setCellForeColor(r, 6, kOnlineBlue);
        MSFlexGrid1->setTextMatrix(r, 7, QString::number(o.householdId));
        onlineGrowToLastRow(MSFlexGrid1, *this, 0, 6);
    }
    MSFlexGrid1->setRedraw(true);
}

namespace {

// Fills the detail grid or the work grid. Both share columns 0 to 7; the work grid adds the
// account, method, item code and the receivable's id, while the detail grid has just the method in
// column 8. The grid is a view: the posting takes its values from the draft's receivables.
void onlineFillReceivables(FlexGrid* grid, const QWidget& window, const std::vector<OrderReceivable>& rows, bool work)
{
    grid->setRows(1);
    for (const OrderReceivable& o : rows) {
        const int r = grid->rows();
        grid->setRows(r + 1);
        const QStringList common{QString::number(r), o.address, o.name, o.paidOn, o.itemName, o.month, o.amount.toString(),
                                 o.orderNumber};
        for (int c = 0; c < common.size(); ++c) grid->setTextMatrix(r, c, common[c]);
        if (work) {
            grid->setTextMatrix(r, 8, o.account);
            grid->setTextMatrix(r, 9, o.method);
            grid->setTextMatrix(r, 10, o.itemCode);
            grid->setTextMatrix(r, 11, QStringLiteral("0"));
            grid->setTextMatrix(r, 12, QStringLiteral("0"));
            grid->setTextMatrix(r, 13, QString::number(o.id));
        } else {
            grid->setTextMatrix(r, 8, o.method);
        }
        onlineGrowToLastRow(grid, window, 0, grid->cols() - 1);
    }
}

} // namespace

// No household is passed, so the detail lists the order's open rows of every household in the
// estate, unlike 订单应收明细, which reads the ticked household's rows only.
void frm线上收费开票处理::订单明细(const QString& order)
{
    onlineFillReceivables(MSFlexGrid5, *this, OrderReceivables(db(), estateCode(), order), false);
    MSFlexGrid5->setMergeCells(flex::MergeFree);
    for (int c : {1, 2, 3, 4, 7}) MSFlexGrid5->setMergeCol(c, true);
}

void frm线上收费开票处理::订单应收明细(const QString& order, qint64 household)
{
    // Replaces the whole order at once, with no lines and no members, so nothing of the previous
    // order can reach the next receipt. The positions stored in members later refer to this
    // receivables list, which must not be reordered afterwards.
    Draft.order = OrderDraft{order, household, OrderReceivables(db(), estateCode(), order, household), {}, {}};
    onlineFillReceivables(MSFlexGrid3, *this, Draft.order.receivables, true);
    showOrder();
}

// Call this after any change to the draft's lines. It redraws the line grid and recomputes gross,
// tax and net from the lines, so the totals shown agree with those 票据信息 takes for the receipt.
void frm线上收费开票处理::showOrder()
{
    MSFlexGrid2->setRows(1);   // the grid starts afresh: its current row goes back to the header
    drafts::ShowLines(*MSFlexGrid2, Draft.order.lines);
    const drafts::LineTotals totals = drafts::TotalsOf(Draft.order.lines);
    Text1[1]->setText(totals.gross.toString());
    Text1[3]->setText(totals.tax.toString());
    Text1[2]->setText(totals.net().toString());
}

void frm线上收费开票处理::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->row();
    if (r < 1 || r >= MSFlexGrid1->rows()) return;
    const int c = MSFlexGrid1->col();
    // The grid and the list are cleared separately, so the row is checked against the list as well
    // before it is used as an index.
    if (size_t(r - 1) >= Draft.listed.size()) return;
    const OnlineOrder& order = Draft.listed[size_t(r - 1)];
    if (c == 4 || c == 5) {
        // The draft decides whether the click adds or removes the order; the √ in the cell is only
        // its picture. Clicking the order number or the tick column has the same effect.
        if (!Draft.isTicked(order.orderNumber)) {
            MSFlexGrid1->setTextMatrix(r, 5, kOnlineTick);
            MSFlexGrid1->setCellForeColor(r, 5, kOnlineRed);
            添加开票订单(order);
        } else {
            MSFlexGrid1->setTextMatrix(r, 5, QString());
            移除开票订单(order.orderNumber);
        }
    } else if (c == 6) {
        RunHandler(
            [this, order] {
                // The detail is loaded on each click, even on one that only closes the panel. With
                // the panel open, a click on another order's 明细 also closes it, and a further
                // click opens it.
                订单明细(order.orderNumber);
                if (!Picture9->isHidden()) {
                    Picture9->hide();
                } else {
                    Picture9->adjustSize();
                    Picture9->move(std::max(0, (width() - Picture9->width()) / 2),
                                   std::max(0, (height() - Picture9->height()) / 2));
                    Picture9->show();
                }
                Picture9->raise();
            },
            onlineNumberBox());
    }
}

void frm线上收费开票处理::添加开票订单(const OnlineOrder& order)
{
    TickedOrder t{order, {}};
    // Only the phone lookup runs inside the handler; the order is added outside it. A household
    // that isn't found leaves the mobile empty for the user to type.
    RunHandler([&] {
        if (const auto mobile = HouseholdMobile(db(), order.householdId)) t.details[0] = *mobile;
    },
               onlineNumberBox());
    Draft.ticked.push_back(std::move(t));
    // Taken after the push, so it is both the running number and the grid row: the first ticked
    // order has index 0 and row 1. This row - 1 rule is what the cell editor and the panel rely
    // on.
    const int r = int(Draft.ticked.size());
    MSFlexGrid4->setRows(r + 1);
    const TickedOrder& shown = Draft.ticked.back();
    const QStringList cells{QString::number(r), order.address, order.name, order.amount.toString(), order.orderNumber};
    for (int c = 0; c < cells.size(); ++c) MSFlexGrid4->setTextMatrix(r, c, cells[c]);
    for (int k = 0; k < 5; ++k) MSFlexGrid4->setTextMatrix(r, TickedOrder::FirstDetailColumn + k, shown.details[size_t(k)]);
    MSFlexGrid4->setTextMatrix(r, 10, QString::number(order.householdId));
    onlineGrowToLastRow(MSFlexGrid4, *this, 0, 7);
    MSFlexGrid4->setMergeCol(1, true);
    MSFlexGrid4->setMergeCol(2, true);
    Text4->setText(QString::number(Draft.ticked.size()));
}

void frm线上收费开票处理::移除开票订单(const QString& order)
{
    for (size_t i = 0; i < Draft.ticked.size(); ++i)
        if (Draft.ticked[i].order.orderNumber == order) {
            Draft.ticked.erase(Draft.ticked.begin() + std::ptrdiff_t(i));
            // Row 0 is the header, so a count of 2 means the last order is going; it is dropped by
            // resetting the row count, other rows by removeItem. Index i of the draft is row i +
            // 1.
            if (MSFlexGrid4->rows() == 2) MSFlexGrid4->setRows(1);
            else MSFlexGrid4->removeItem(int(i) + 1);
            break;
        }
    // The rows below the removed one have moved up, so the numbers are written again to match the
    // positions in the draft.
    for (int r = 1; r < MSFlexGrid4->rows(); ++r) MSFlexGrid4->setTextMatrix(r, 0, QString::number(r));
    Text4->setText(QString::number(Draft.ticked.size()));
}

// Empties draft, grid and counter together. They must stay in step, because grid rows are used as
// indexes into the ticked orders.
void frm线上收费开票处理::clearTicked()
{
    Draft.ticked.clear();
    MSFlexGrid4->setRows(1);
    Text4->setText(QStringLiteral("0"));
}

void frm线上收费开票处理::editCell(int row, int col)
{
    // The current cell is moved first: Text3_KeyPress asks the grid for row and column to know
    // where the typed text belongs.
    MSFlexGrid4->setRow(row);
    MSFlexGrid4->setCol(col);
    PlaceEditorOverCell(*MSFlexGrid4, row, col, *Text3);
    Text3->setText(MSFlexGrid4->textMatrix(row, col));
    Text3->show();
    Text3->raise();
    Text3->setFocus();
    Text3->selectAll();
}

void frm线上收费开票处理::MSFlexGrid4_Click()
{
    if (MSFlexGrid4->rows() < 2) return;
    const int c = MSFlexGrid4->col();
    // Only the five detail columns can be edited. A click elsewhere hides the editor without
    // storing its text, as text is taken over on Enter alone.
    if (c >= 5 && c <= 9 && MSFlexGrid4->row() >= 1) editCell(MSFlexGrid4->row(), c);
    else Text3->hide();
}

// Stores the typed detail on Enter and moves the editor on, so that a whole table can be filled
// from the keyboard.
void frm线上收费开票处理::Text3_KeyPress(int keyAscii)
{
    if (keyAscii != 13) return;
    const int r = MSFlexGrid4->row();
    const int c = MSFlexGrid4->col();
    // Column 7 becomes details[2], the account. The bounds keep a stale grid position from writing
    // outside the ticked orders or their five details.
    if (r >= 1 && size_t(r - 1) < Draft.ticked.size() && c >= TickedOrder::FirstDetailColumn
        && c < TickedOrder::FirstDetailColumn + 5)
        Draft.ticked[size_t(r - 1)].details[size_t(c - TickedOrder::FirstDetailColumn)] = Text3->text();
    MSFlexGrid4->setTextMatrix(r, c, Text3->text());
    // The address is checked only when electronic invoices are chosen, and only for an @. An empty
    // address passes, since the email is optional here. On a miss the editor stays on the cell
    // with its text selected.
    if (Option3[0]->isChecked() && c == 6 && !Text3->text().isEmpty() && !Text3->text().contains(u'@')) {
        MsgBox(QStringLiteral("请输入合法的电子邮箱地址!"), vb::vbInformation, kOnlineTitle);
        Text3->setFocus();
        Text3->selectAll();
        return;
    }
    // Enter walks through the row and then down: from column 5 to 6, from 9 to column 5 of the
    // next order, and after the last order the editor closes.
    if (c >= 5 && c <= 8) editCell(r, c + 1);
    else if (r + 1 < MSFlexGrid4->rows()) editCell(r + 1, 5);
    else Text3->hide();
}

bool frm线上收费开票处理::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text3 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Text3_KeyPress(13);
            // Returning true ends the event here, so Enter isn't handled a second time by the line
            // edit or the form.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm线上收费开票处理::开票项目刷新()
{
    // The old estate's items go first, so without an estate the lookup holds its single blank
    // entry and can't apply another estate's tax rates.
    ItemTaxSettings.reset({});
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] { ItemTaxSettings.reset(data::reference::ChargeItemSettingsOfOffice(db(), estateCode())); },
               ErrorBox::codeAndDescription(kOnlineTitle));
}

// Besides returning the rate, a hit makes the item's account and tax-device values current in
// ItemTaxSettings. 添加票据明细行 copies those onto a new line, so it has to follow directly, before
// another item is looked up.
Decimal frm线上收费开票处理::查找项目税率(const QString& itemCode)
{
    return ItemTaxSettings.find(itemCode);
}

bool frm线上收费开票处理::添加票据明细行(int row, int& line)
{
    if (row < 1 || size_t(row) > Draft.order.receivables.size()) return false;
    line = int(AddReceiptLine(Draft.order, size_t(row - 1), CurrentTaxRate, ItemTaxSettings)) + 1;
    showOrder();
    return true;
}

// Rebuilds the summary from all the receivables of the line, so it is called again each time one
// joins and the months shown keep up.
void frm线上收费开票处理::票据明细摘要(int line)
{
    if (line < 1 || size_t(line) > Draft.order.lines.size()) return;
    SummariseLine(Draft.order, size_t(line - 1));
    showOrder();
}

void frm线上收费开票处理::票据类型及格式列表()
{
    Combo3->Clear();
    RunHandler(
        [this] {
            // The types without a fixed value and the layouts; this screen offers no "no record" entry.
            for (const ReceiptTypeEntry& e : ReceiptTypeEntries(db(), EstateDeptCode, true))
                if (e.kind != ReceiptKind::NoRecord) Combo3->AddItem(e.text, int(e.kind));
        },
        onlineNumberBox());
    Combo3->setListIndex(-1);
}

void frm线上收费开票处理::Combo3_Click()
{
    if (Check6->isChecked()) {
        Combo5->setListIndex(-1);
        Combo8->setListIndex(-1);
        Combo5->setEnabled(true);
        Combo8->setEnabled(true);
        // Books belong to a receipt type, so a new type needs a new list. Without the no-print
        // tick no book is chosen here and both lists stay locked.
        领用票据簿列表();
    } else {
        Combo5->setEnabled(false);
        Combo8->setEnabled(false);
    }
}

void frm线上收费开票处理::领用票据簿列表()
{
    const QString entry = Combo3->Text();
    // An entry is read as code, blank, name. The code selects the books, and the name is put
    // behind each book number for display, which is why later code takes just the first word of
    // the book entry.
    const QString code = entry.section(u' ', 0, 0);
    const QString name = entry.section(u' ', 1, 1);
    Combo5->Clear();
    Combo8->Clear();
    RunHandler(
        [&] {
            for (const QString& book : data::receipts::OpenBooksOfType(db(), EstateDeptCode, code))
                Combo5->AddItem(book + u' ' + name);
        },
        onlineNumberBox());
    Combo5->setListIndex(-1);
}

void frm线上收费开票处理::Combo5_Click() { 票据编号列表(); }

// Lists the free numbers of the chosen book with their ids and selects the first, so the user
// normally has nothing to pick. The list stays unselected when the book has no free number.
void frm线上收费开票处理::票据编号列表()
{
    WaitCursor wait;
    RunHandler(
        [this] {
            const auto free = data::receipts::LoadFreeReceipts(db(), Combo5->Text().section(u' ', 0, 0));
            Combo8->Clear();
            for (const auto& r : free) Combo8->AddItem(r.number, r.id);
            if (Combo8->ListCount() > 0) Combo8->setListIndex(0);
        },
        onlineNumberBox());
}

// Gathers what each receivable of the order gets on payment. The payment date comes from the
// invoice date picker, the method from the draft and the payee from the list. A refusal is shown
// at once, so a caller that gets nullopt just stops.
std::optional<data::receivables::AlreadyPaidReceivables> frm线上收费开票处理::应收收款语句()
{
    OrderPaymentValues values;
    values.orderNumber = Draft.order.orderNumber;
    values.householdId = Draft.order.householdId;
    values.paidOn = DTPicker3->date().toString(QStringLiteral("yyyy-MM-dd"));
    values.method = Draft.method;
    values.payee = Combo7->Text();
    values.updated = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    auto outcome = OrderPayments(Draft.order, values);
    if (const auto* refused = std::get_if<PostingRefused>(&outcome)) {
        MsgBox(refused->message);
        return std::nullopt;
    }
    return std::get<data::receivables::AlreadyPaidReceivables>(std::move(outcome));
}

namespace {

const QString kShareFailed = QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");

void onlineInfo(const QString& text) { MsgBox(text, vb::vbInformation, kOnlineTitle); }

std::function<void()>& invoicePause()
{
    // Waits two seconds between electronic invoices, blocking the window meanwhile. The function
    // is kept in a static and handed out by reference, so SetInvoicePause can put another in its
    // place for the whole program run.
    static std::function<void()> pause = [] { QThread::msleep(2000); };
    return pause;
}

} // namespace

// Takes the snapshot all the saves are built from: the texts from the draft, the two staff names
// from their lists, and the amounts from the draft's lines. Call it only while the order's lines
// are still in place; after they are cleared the totals would be zero.
online::OrderReceiptValues frm线上收费开票处理::票据信息() const
{
    online::OrderReceiptValues v;
    v.deptCode = EstateDeptCode;
    v.estateCode = estateCode();
    v.householdId = Draft.order.householdId;
    v.date = DTPicker3->date().toString(QStringLiteral("yyyy-MM-dd"));
    v.payer = Draft.payer.payer;
    v.taxNumber = Draft.payer.taxNumber;
    v.address = Draft.payer.address;
    v.account = Draft.payer.account;
    v.remark = Draft.payer.remark;
    const drafts::LineTotals totals = drafts::TotalsOf(Draft.order.lines);
    v.amount = totals.gross;
    v.tax = totals.tax;
    v.mobile = Draft.mobile;
    v.email = Draft.email;
    v.payMethod = Draft.method;
    v.drawer = Combo6->Text();
    v.payee = Combo7->Text();
    return v;
}

std::optional<PostingOutcome> frm线上收费开票处理::post(const CollectionPosting& posting)
{
    return PostCollectionInHandler(posting);
}

void frm线上收费开票处理::报告已变应收(const std::vector<qint64>& ids, const QString& notice)
{
    std::vector<TakenLine> lines;
    const auto claims = ClaimsOnListedReceivables(db(), ids);
    // Goes through the order's own receivables, so the report follows the order on screen and ids
    // that aren't part of it are passed over.
    for (const OrderReceivable& o : Draft.order.receivables)
        if (std::find(ids.begin(), ids.end(), o.id) != ids.end())
            lines.push_back({o.itemName, o.month, TakenAmountText(o.amount.toString(), claims, o.id)});
    ReportTakenReceivables(lines, kTakenReceivablesHeading, notice);
}

// Saves an invoice the service has already issued. The invoice exists whatever happens here, so a
// failed posting can't simply be dropped: a second posting without receivables records the number,
// and that receipt is then voided. Returns true only when the first posting, with the payment,
// went through.
bool frm线上收费开票处理::电子发票票据保存(const einvoice::EInvoiceAccepted& invoice,
                                           const data::receivables::AlreadyPaidReceivables& paid, qint64 claimId)
{
    CollectionPosting posting = EInvoiceSave(票据信息(), invoice.code, invoice.number, invoice.pdfLink, invoice.link,
                                             EInvoiceTypeCode(*Combo3), Draft.order.lines, paid);
    posting.appliedClaimId = claimId;
    posting.appliedBy = currentUser().gUserName;
    IssuedReceiptKey = {invoice.code, invoice.number};
    const auto outcome = post(posting);
    if (outcome && std::holds_alternative<Posted>(*outcome)) return true;
    // Issued at the service: its number kept on a receipt of its own, void as a failed print, for
    // the user to void the invoice there too; its answer stays unapplied.
    posting.alreadyPaid = {};
    posting.appliedClaimId = 0;
    const auto alone = post(posting);
    // The void is tried only if the receipt was stored by itself; otherwise there is no row to
    // void and the notice stays empty.
    const bool voided = alone && std::holds_alternative<Posted>(*alone) && VoidPrintedReceipt(posting.bookNo, posting.number);
    QString notice = voided ? data::receipts::UnpostedPrintVoidNotice(posting.bookNo, posting.number) : QString();
    if (const auto* taken = outcome ? std::get_if<ReceivablesTaken>(&*outcome) : nullptr) {
        报告已变应收(taken->ids, notice);
        // The report above has already carried the notice; clearing it keeps it from being shown
        // twice.
        notice.clear();
    }
    if (!notice.isEmpty()) onlineInfo(notice);
    onlineInfo(QStringLiteral("电子发票【") + invoice.code + QStringLiteral(" ") + invoice.number
               + QStringLiteral("】已开具但未能保存，请作废该发票"));
    return false;
}

// Expects 纸质发票打印 to have put the printed book and number into IssuedReceiptKey. The paper is
// printed by now, so a failure is reported together with what became of the printed receipt, and
// receivables taken by someone else are named.
bool frm线上收费开票处理::纸质发票票据保存(qint64 receiptId, const data::receivables::AlreadyPaidReceivables& paid,
                                              qint64 exportClaimId)
{
    const QString book = IssuedReceiptKey.value(0);
    const QString number = IssuedReceiptKey.value(1);
    CollectionPosting posting = PaperSave(票据信息(), book, number, receiptId, Draft.order.lines, paid);
    posting.exportClaimId = exportClaimId;
    const auto outcome = post(posting);
    if (outcome && std::holds_alternative<Posted>(*outcome)) return true;
    if (outcome)
        if (const auto* taken = std::get_if<ReceivablesTaken>(&*outcome))
            报告已变应收(taken->ids, PrintedReceiptVoidNotice(posting, *taken));
    MsgBox(kShareFailed);
    return false;
}

// Saves an unprinted receipt under the chosen number. The key is taken from the posting's answer
// and not from the lists. With no receivables reported as taken, the remaining outcome is reported
// as the chosen number being taken.
bool frm线上收费开票处理::不打印票据保存(const data::receivables::AlreadyPaidReceivables& paid)
{
    ChosenReceiptNo = Combo8->Text();
    const auto outcome = post(NoPrintSave(票据信息(), Combo5->Text(), ChosenReceiptNo, Draft.order.lines, paid));
    if (!outcome) return false;
    if (const auto* posted = std::get_if<Posted>(&*outcome)) {
        IssuedReceiptKey = {posted->bookNo, posted->number};
        return true;
    }
    if (const auto* taken = std::get_if<ReceivablesTaken>(&*outcome)) 报告已变应收(taken->ids);
    else ReportTakenReceipt(Combo5->Text().section(QLatin1Char(' '), 0, 0), ChosenReceiptNo);
    return false;
}

void frm线上收费开票处理::电子发票接口设置()
{
    const std::optional<data::reference::TextSetting> url = data::reference::EInvoiceServiceUrl(db());
    // Without a stored address the invoice kind options stay disabled, as the constructor left
    // them.
    if (!url || url->null) return;
    EInvoiceServiceUrl = url->value;
    for (QRadioButton* option : Option2) option->setEnabled(true);
}

// Asks the service for the invoice and saves it once issued. A refused claim may mean that the
// order was already asked for; then the user is offered the earlier invoice instead of a second
// one being issued. EInvoiceFateOpen tells the run whether the outcome is still uncertain.
bool frm线上收费开票处理::电子发票处理(const data::receivables::AlreadyPaidReceivables& paid)
{
    einvoice::EInvoiceRequest request;
    request.buyerName = Draft.payer.payer;
    request.buyerTaxNumber = Draft.payer.taxNumber;
    request.buyerAddress = Draft.payer.address;
    request.buyerAccount = Draft.payer.account;
    request.remark = Draft.payer.remark;
    request.issuer = Combo6->Text();
    request.cashier = Combo7->Text();
    request.mobile = Draft.mobile;
    request.email = Draft.email;
    drafts::AddEInvoiceLines(request, Draft.order.lines);
    const QString body = einvoice::BuildEInvoiceBody(request);
    data::receipts::EInvoiceClaimRequest claimed;
    claimed.rows.paid = paid;
    claimed.order = Draft.order.orderNumber;
    claimed.holder = data::claims::ThisRunHolder(currentUser().gUserName);
    claimed.requestSeconds = EInvoiceRequestSeconds();
    const Money amount = 票据信息().amount;
    // Claimed and committed before the request leaves: no second desk, run or retry asks for this order.
    const EInvoiceAsked asked = AskEInvoiceService(*eInvoiceService_, EInvoiceServiceUrl, body, claimed, amount, false, onlineInfo);
    if (asked.result == EInvoiceAsked::Result::Refused) {
        if (!asked.refused.taken.empty()) 报告已变应收(asked.refused.taken.receivables);
        // With no earlier claim in the way, no earlier request is in doubt, so this is a plain
        // failure.
        if (asked.refused.claims.empty()) return false;
        // Set before the offer, so if the user picks nothing the order counts as undecided. It is
        // cleared only once an earlier invoice has been chosen, which is then saved under its own
        // claim.
        EInvoiceFateOpen = true;
        const auto chosen = OfferClaimedEInvoice(asked.refused.claims, data::receipts::EInvoiceObjects(paid.ids, claimed.order), amount,
                                                 onlineInfo, kOnlineTitle);
        if (!chosen) return false;
        EInvoiceFateOpen = false;
        return 电子发票票据保存(chosen->invoice, paid, chosen->claimId);
    }
    // An unknown result means the invoice may exist, so Command3_Click leaves out its plain
    // failure message.
    EInvoiceFateOpen = asked.result == EInvoiceAsked::Result::Unknown;
    if (asked.result != EInvoiceAsked::Result::Issued) return false;
    return 电子发票票据保存(asked.invoice, paid, asked.claimId);
}

void frm线上收费开票处理::报告未了结电子发票()
{
    const std::vector<data::claims::ActClaim> open = data::receipts::EInvoiceClaimsOnOrders(db());
    // Nothing is shown when all claims are settled. Otherwise each claim gives one line per order
    // it holds, and its other objects are skipped.
    if (open.empty()) return;
    QStringList lines{QStringLiteral("下列交易订单的电子发票尚未了结，发票可能已开出，请先核实，切勿重复开具：")};
    for (const data::claims::ActClaim& c : open)
        for (const data::claims::ActObject& o : c.objects)
            if (o.kind == data::claims::ObjectKind::Order)
                lines << QStringLiteral("交易订单号 %1：%2").arg(o.key, EInvoiceClaimLine(c));
    onlineInfo(lines.join(u'\n'));
}

void frm线上收费开票处理::SetInvoicePause(std::function<void()> pause) { invoicePause() = std::move(pause); }

// Loads the order at CurrentOrderRow and builds its receipt from scratch: receivables first, then
// the boxes, then the lines. An order read with no open rows leaves the lines empty, which the
// callers check.
void frm线上收费开票处理::票据面板填写()
{
    const int row = CurrentOrderRow;
    if (row < 1 || size_t(row) > Draft.ticked.size()) return;
    const TickedOrder& t = Draft.ticked[size_t(row - 1)];
    订单应收明细(t.order.orderNumber, t.order.householdId);
    MSFlexGrid4->setRow(row);
    // The boxes are set from the ticked order; the draft follows them.
    for (QLineEdit* box : {Text1[4], Text1[5], Text2[0], Text2[1]}) box->clear();
    Text1[4]->setText(t.details[0]);
    Text1[5]->setText(t.details[1]);
    Text5[0]->setText(t.order.name);
    Text5[2]->setText(t.order.address);
    Text5[1]->setText(t.details[3]);
    Text5[3]->setText(t.details[2]);
    Text5[4]->setText(t.details[4]);
    for (size_t i = 0; i < Draft.order.receivables.size(); ++i) {
        const OrderReceivable& o = Draft.order.receivables[i];
        // The first receivable that has a payment date or method supplies it for the whole order;
        // later ones don't overwrite it.
        if (Text2[0]->text().isEmpty()) Text2[0]->setText(o.paidOn.left(10));
        if (Text2[1]->text().isEmpty()) Text2[1]->setText(o.method);
        // The rate and the current item must be set before the line is added. Three months of one
        // item at 100.00 end on one line with members 0, 1 and 2; a fourth receivable at 80.00
        // opens the next line. The summary is renewed after each.
        CurrentTaxRate = 查找项目税率(o.itemCode);
        int line = 0;
        if (添加票据明细行(int(i) + 1, line)) 票据明细摘要(line);
    }
}

// Last check before anything is issued. It prepares the payment and then reads the order again, so
// rows invoiced elsewhere, changed or added since the panel was filled stop the receipt. Returns
// the payment only if both readings agree.
std::optional<data::receivables::AlreadyPaidReceivables> frm线上收费开票处理::可开票应收()
{
    // Every row of the order invoiced since it was ticked: nothing is left to issue.
    if (Draft.order.receivables.empty()) {
        MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
        return std::nullopt;
    }
    auto paid = 应收收款语句();
    if (!paid) return std::nullopt;
    QHash<qint64, OrderReceivable> now;
    for (const OrderReceivable& o : OrderReceivables(db(), estateCode(), Draft.order.orderNumber, Draft.order.householdId))
        now.insert(o.id, o);
    std::vector<TakenLine> changed;
    for (const OrderReceivable& o : Draft.order.receivables) {
        const auto it = now.constFind(o.id);
        // A row that vanished or whose amount differs counts as changed. Matched rows are taken
        // out of the second reading, so what remains at the end was added since: first reading 1,
        // 2 and second 2, 3 reports 1 as gone and 3 as new.
        if (it == now.cend() || it->amount != o.amount) changed.push_back({o.itemName, o.month, o.amount.toString()});
        now.remove(o.id);
    }
    for (const OrderReceivable& added : now) changed.push_back({added.itemName, added.month, added.amount.toString()});
    if (changed.empty()) return paid;
    ReportTakenReceivables(changed);
    return std::nullopt;
}

// Issues one electronic invoice without showing the panel. The tick is removed before the panel is
// filled, and the service is asked only if the second reading confirms the order.
bool frm线上收费开票处理::电子发票单张开票()
{
    Option2_Click(0);
    Check6->setChecked(false);
    票据面板填写();
    const auto paid = 可开票应收();
    return paid && 电子发票处理(*paid);
}

// Ends a run by dropping the ticks and reading the estate's orders again, so orders receipted
// before a failure are no longer offered.
void frm线上收费开票处理::开票重置()
{
    for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3}) grid->setRows(1);
    clearTicked();
    Combo1_Click();
}

// Runs one paper invoice through the same button handler a user would press. The caption and the
// tick must be set first, because Command16_Click picks its path by them; the result comes back in
// LastInvoiceOk.
bool frm线上收费开票处理::纸质发票单张开票()
{
    Command16->setText(QStringLiteral("开具纸质发票"));
    Option2_Click(1);
    Check6->setChecked(false);
    票据面板填写();
    // An order without open rows has no lines, which the button ignores: told here instead.
    if (Draft.order.receivables.empty()) return 可开票应收().has_value();
    Command16_Click();
    return LastInvoiceOk;
}

// Starts the run in the chosen mode. Electronic and paper invoices go through all ticked orders in
// one loop; the no-print and custom modes only open the panel for the first order, and the user's
// press on Command16 carries on from there.
void frm线上收费开票处理::Command3_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    Text3->hide();
    if (Draft.ticked.empty()) {
        onlineInfo(QStringLiteral("请选择要开具发票的交易订单号!"));
        return;
    }
    const QString n = QString::number(Draft.ticked.size());
    const auto confirmed = [&n](const QString& question) {
        return MsgBox(QStringLiteral("您确定要开具 ") + n + question, vb::vbYesNo | vb::vbQuestion, AppTitle()) == vb::vbYes;
    };
    const auto showProgress = [this](const QString& text) {
        Picture10->setText(text);
        Picture10->show();
        Picture10->raise();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Left open whether an earlier run's outcome counts: each run starts without one.
    LastInvoiceOk = false;
    if (Option3[0]->isChecked()) {
        if (!confirmed(QStringLiteral(" 张电子发票吗？"))) return;
        showProgress(QStringLiteral("正在开具电子发票，请稍等......"));
        // The counter is a member because 票据面板填写 reads it to know which order to load. It starts
        // at 1 like the grid rows.
        for (CurrentOrderRow = 1; CurrentOrderRow <= int(Draft.ticked.size()); ++CurrentOrderRow) {
            LastInvoiceOk = false;
            EInvoiceFateOpen = false;
            RunHandler([this] { LastInvoiceOk = 电子发票单张开票(); });
            // The first failure ends the run. Orders done before it stay posted, and the rest are
            // untouched and can be ticked again.
            if (!LastInvoiceOk) break;
            invoicePause()();
        }
        // A fate left open was told as such: "failed" would invite issuing it again.
        if (LastInvoiceOk) onlineInfo(QStringLiteral("电子发票开具成功！"));
        else if (!EInvoiceFateOpen) onlineInfo(QStringLiteral("电子发票开具失败，请检查原因！"));
        Picture10->hide();
        开票重置();
    } else if (Option3[2]->isChecked()) {
        if (!confirmed(QStringLiteral(" 张发票\r\n并且不打印票据，只记录票据信息吗？"))) return;
        showProgress(QStringLiteral("正在开具发票并且不打印票据，请稍等......"));
        CurrentOrderRow = 1;
        不打印票据逐单开票();
        Picture10->hide();
    } else if (Option3[1]->isChecked()) {
        if (!confirmed(QStringLiteral(" 张纸质发票吗？"))) return;
        // Set by 纸质发票打印 when nothing was issued, so that a cancelled print is told apart from a
        // failure; a cancel in an earlier run must not count.
        printCancelled_ = false;
        for (CurrentOrderRow = 1; CurrentOrderRow <= int(Draft.ticked.size()); ++CurrentOrderRow) {
            LastInvoiceOk = false;
            RunHandler([this] { LastInvoiceOk = 纸质发票单张开票(); });
            if (!LastInvoiceOk) break;
        }
        if (LastInvoiceOk) onlineInfo(QStringLiteral("纸质发票开具成功！"));
        else if (printCancelled_) onlineInfo(QStringLiteral("您取消了纸质发票开具！"));
        else onlineInfo(QStringLiteral("纸质发票开具失败，请检查原因！"));
        开票重置();
    } else if (Option3[3]->isChecked()) {
        if (Draft.ticked.size() > 1) {
            onlineInfo(QStringLiteral("选择打印自定义票据时，\r\n一次只允许对一个交易订单进行开票处理！"));
            return;
        }
        if (!confirmed(QStringLiteral(" 张自定义票据吗？"))) return;
        CurrentOrderRow = 1;
        自定义票据开票();
    }
}

void frm线上收费开票处理::票据面板显示()
{
    // Filled before the panel shows, so it opens at the size of its content and with the right
    // order.
    RunHandler([this] { 票据面板填写(); });
    Label3->setText(QStringLiteral("正在开具第【") + QString::number(CurrentOrderRow) + QStringLiteral(" 】张"));
    Label3->show();
    Picture10->hide();
    Picture6->adjustSize();
    Picture6->move(std::max(0, (width() - Picture6->width()) / 2), std::max(0, (height() - Picture6->height()) / 2));
    Picture6->show();
    Picture6->raise();
    // Focus on the panel first: disabling the panes that hold it would hand it to another window.
    Command16->setFocus();
    for (QWidget* pane : {Picture1, Picture2, Picture3}) pane->setEnabled(false);
    // Fires Check6_Click if the tick was off, which opens the book lists and sets the no-print
    // caption. It comes last here; the custom mode takes it back afterwards.
    Check6->setChecked(true);
}

// Shows one order and returns; after a save Command16_Click moves CurrentOrderRow on and calls
// this again. Past the last order it does nothing.
void frm线上收费开票处理::不打印票据逐单开票()
{
    if (CurrentOrderRow > int(Draft.ticked.size())) return;
    票据面板显示();
}

void frm线上收费开票处理::自定义票据开票()
{
    if (CurrentOrderRow <= int(Draft.ticked.size())) 票据面板显示();
    // The panel was shown with the no-print tick, which the custom receipt doesn't use. Removing
    // it rewrites the caption, so the custom caption has to be set after it; Command16_Click
    // recognises the custom mode by that text.
    Check6->setChecked(false);
    Command16->setText(QStringLiteral("打印自定义票据"));
}

// Packs the panel for the custom receipt template, in fields named after the controls. Texts come
// from the draft, tax and lines from the order's lines, so it must run before Command4_Click
// clears them.
OnlineReceiptValues frm线上收费开票处理::自定义票据数据() const
{
    OnlineReceiptValues v;
    v.Combo3 = Combo3->Text();
    v.DTPicker3 = DTPicker3->date();
    v.Text2_0 = Draft.paidOn;
    v.Text2_1 = Draft.method;
    v.Picture2Tag = QString::number(Draft.order.householdId);
    v.Text5_0 = Draft.payer.payer;
    v.Text5_2 = Draft.payer.address;
    v.Text5_4 = Draft.payer.remark;
    v.tax = drafts::TotalsOf(Draft.order.lines).tax;
    v.lines = drafts::CustomReceiptLinesOf(Draft.order.lines);
    return v;
}

bool frm线上收费开票处理::纸质发票打印()
{
    // The previous receipt's number is wiped first, so a stop on the way can't leave it looking
    // like this order's.
    IssuedReceiptKey = {QString()};
    // Only what can be posted is printed.
    const auto paid = 可开票应收();
    if (!paid) return false;
    vat_files::VatFileInvoicePreparation p;
    p.mode = vat_files::kModeFrontDesk;
    p.officeText = Combo1->Text();
    AddVatFileLines(p, Draft.order.lines);
    p.buyer = {Draft.payer.payer, Draft.payer.taxNumber, Draft.payer.address, Draft.payer.account, Draft.payer.remark};
    // The receivables and the order number go along with the export, so the export can check them
    // and name those taken meanwhile.
    p.purpose.road = data::receipts::ExportRoad::Online;
    p.purpose.rows.paid = *paid;
    p.purpose.orderNo = Draft.order.orderNumber;
    const PrintedReceipt printed = printers_->printVatFile(this, p);
    // Changed meanwhile: nothing was exported; they are named and the order read again.
    if (!printed.taken.receivables.empty()) {
        报告已变应收(printed.taken.receivables);
        return false;
    }
    if (!printed.issued()) {
        printCancelled_ = true;
        return false;
    }
    // The saving step reads the first two entries, book and number, from this key, so it must be
    // set before the call below.
    IssuedReceiptKey = {printed.bookNo, printed.number, QString::number(printed.id)};
    return 纸质发票票据保存(printed.id, *paid, printed.exportClaimId);
}

// Posts the payment onto a custom receipt that is already stored, so no values are filled in; only
// the number is passed, taken from IssuedReceiptKey, which the caller must have set.
bool frm线上收费开票处理::自定义票据收款(const data::receivables::AlreadyPaidReceivables& paid)
{
    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Stored;
    posting.bookNo = IssuedReceiptKey.value(0);
    posting.number = IssuedReceiptKey.value(1);
    posting.alreadyPaid = paid;
    posting.printedBefore = true;   // the template screen stored it issued
    const auto outcome = post(posting);
    if (outcome && std::holds_alternative<Posted>(*outcome)) return true;
    if (outcome)
        if (const auto* taken = std::get_if<ReceivablesTaken>(&*outcome))
            报告已变应收(taken->ids, PrintedReceiptVoidNotice(posting, *taken));
    MsgBox(kShareFailed);
    return false;
}

// Serves all the panel's ways of issuing: a paper invoice, a custom receipt or an unprinted
// number. The tick and the caption decide which. Paper runs without a question, since
// Command3_Click has already asked; the other two ask for each receipt.
void frm线上收费开票处理::Command16_Click()
{
    // An order without lines has nothing to issue. It also stops a further press after a save has
    // cleared the lines.
    if (Draft.order.lines.empty()) return;
    const QString customCaption = QStringLiteral("打印自定义票据");
    if (!Check6->isChecked() && Command16->text() != customCaption) {
        // The paper run presses the button for each order; with the e-invoice option nothing happens.
        if (!Option2[1]->isChecked()) return;
        // The result goes through a local, so a handler that ends early leaves LastInvoiceOk false
        // and the paper run stops.
        bool ok = false;
        RunHandler([this, &ok] { ok = 纸质发票打印(); });
        LastInvoiceOk = ok;
        return;
    }
    if (MsgBox(QStringLiteral("您确定要【") + Command16->text() + QStringLiteral("】?"), vb::vbYesNo | vb::vbQuestion, AppTitle())
        != vb::vbYes)
        return;
    const auto refuse = [this](const QString& text, ComboBox* list) {
        onlineInfo(text);
        list->setFocus();
    };
    if (Combo3->ListIndex() < 0) return refuse(QStringLiteral("请选择票据类型！"), Combo3);
    if (!Check6->isChecked()) {
        const auto kind = ReceiptKind(Combo3->ItemData(Combo3->ListIndex()).toInt());
        // Plain receipt types print nothing here.
        if (kind != ReceiptKind::CustomOwnNumbers && kind != ReceiptKind::CustomFromBooks) return;
        bool posted = false;
        RunHandler([&] {
            // Checked before printing, so a custom receipt isn't printed for receivables that have
            // changed.
            const auto paid = 可开票应收();
            if (!paid) return;
            CustomReceiptRequest request;
            // Only a custom receipt numbered from books needs its type passed on; one with its own
            // numbers goes without.
            if (kind == ReceiptKind::CustomFromBooks) request.receiptType = Combo3->Text();
            request.values = 自定义票据数据();
            const PrintedReceipt printed = printers_->printCustom(request);
            if (!printed.issued()) return;
            IssuedReceiptKey = {printed.bookNo, printed.number};
            posted = 自定义票据收款(*paid);
            if (posted) onlineInfo(QStringLiteral("自定义票据打印成功！"));
            // Printed either way: the run of its one order is over.
            Command4_Click();
        });
        LastInvoiceOk = posted;
        return;
    }
    if (Combo5->ListIndex() < 0) return refuse(QStringLiteral("请选择票据簿！"), Combo5);
    if (Combo8->ListIndex() < 0) return refuse(QStringLiteral("请选择票据！"), Combo8);
    if (int(Draft.ticked.size()) > Combo8->ListCount())
        return refuse(QStringLiteral("所选择的票据簿中票据数量小于要开票的张数，请重新选择票据簿！"), Combo5);
    bool saved = false;
    RunHandler([this, &saved] {
        const auto paid = 可开票应收();
        saved = paid && 不打印票据保存(*paid);
    });
    LastInvoiceOk = saved;
    if (saved) {
        // Lines and members are cleared together, as they share indexes, and the used number goes
        // with its list. The checks above then make the user have a number selected before the
        // next order can be saved.
        Draft.order.lines.clear();
        Draft.order.members.clear();
        showOrder();
        Combo8->Clear();
        ++CurrentOrderRow;
        // The grid has one row more than there are orders. With two ticked it has 3 rows: after
        // the first save 2 is below 3 and the next order opens; after the second 3 isn't, and the
        // run ends.
        if (CurrentOrderRow < MSFlexGrid4->rows()) {
            不打印票据逐单开票();
            return;
        }
        onlineInfo(QStringLiteral("不打印发票开具成功！"));
    } else {
        onlineInfo(QStringLiteral("不打印发票开具失败，请检查原因！"));
    }
    // Reached after the last order or a failure. Either way the run is closed: ticks are dropped,
    // the panes are unlocked by Image1_Click, and the estate's open orders are read again.
    Picture6->hide();
    for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3}) grid->setRows(1);
    clearTicked();
    Label3->hide();
    Image1_Click(0);
    Combo1_Click();
}
