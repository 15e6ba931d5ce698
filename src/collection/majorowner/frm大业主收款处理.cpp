/*
 * Builds the collection window, connects its handlers and moves the user from one step to the
 * next. Conditions are entered first, Command12_Click lists the receivables, Command17_Click turns
 * the ticked ones into a receipt line, Command1_Click checks it, and Command7_Click matches and
 * posts. The steps share draft_, which holds the list, ticks, receipt lines and payer. Their
 * panels lie on one another, so showing, raising and disabling them keeps the order of the steps.
 * resetAfterPosting closes the round and prepares the next listing.
 */
#include "collection/majorowner/frm大业主收款处理.h"

#include "collection/frontdesk/DeskPanel.h"
#include "collection/posting/LineFigures.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/SelectionMarks.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "receipts/exchange/FoundFileInvoices.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "shell/CurrentUser.h"
#include "shell/WindowHelpers.h"

#include <QGridLayout>
#include <QGroupBox>

namespace {

// Columns of the receivable list.
constexpr int kMajorListCols = 14;
// Columns of the receipt lines.
constexpr int kMajorLineCols = 16;

// The object name is more than a label: buildControls uses it as the selector of the panel's style
// sheet, so a panel without its name would lose border and background.
QWidget* ownerPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setAutoFillBackground(true);
    return panel;
}

// Makes only the picture; what a click on it does is set later in connectHandlers.
QLabel* closePicture(QWidget* parent, const char* name)
{
    auto* close = new QLabel(parent);
    close->setObjectName(QString::fromUtf8(name));
    close->setPixmap(DeskClosePicture());
    close->setCursor(Qt::PointingHandCursor);
    return close;
}

// The picture takes a single-line border while the button is down on it.
void watchClosePicture(QLabel* picture, std::function<void()> click)
{
    WatchDeskPicture(picture, std::move(click), [picture] { picture->setFrameStyle(QFrame::Box | QFrame::Plain); },
                     [picture] { picture->setFrameStyle(QFrame::NoFrame); });
}

} // namespace

// The order is fixed: connectHandlers and Form_Load use the control pointers that buildControls
// sets. The stored-invoice check comes last, when grids and lists are ready.
frm大业主收款处理::frm大业主收款处理(QWidget* parent) : QWidget(parent), printers_(MakeScreenReceiptPrinters())
{
    setObjectName(QStringLiteral("frm大业主收款处理"));
    setWindowTitle(QStringLiteral("大业主收款处理"));
    buildControls();
    connectHandlers();
    Form_Load();
    vat_files::ShowUnstoredFileInvoices(receipt_exchange::StoreFoundFileInvoice);
}

// The controls are children of the window or of its panels, so Qt deletes them with it and nothing
// has to be freed by hand.
frm大业主收款处理::~frm大业主收款处理() = default;

// Creates every control and lays out the panels, but reads no data. Each control gets a Qt parent
// here, which then owns it. Controls are created before the layouts and helpers that take their
// pointers.
void frm大业主收款处理::buildControls()
{
    for (int i = 0; i < 3; ++i) Picture1[i] = named(new QWidget(this), QStringLiteral("Picture1"), i);
    Combo3 = named(new ComboBox(Picture1[1]), QStringLiteral("Combo3"));
    Combo3->setMinimumContentsLength(24);
    Command18 = named(new QPushButton(QStringLiteral("退出"), Picture1[1]), QStringLiteral("Command18"));
    // Fills Image1 with the empty mark and Image2 with the ticked one. They serve as the store
    // from which setRowMark and Picture7_Click copy their pictures.
    MakeSelectionMarkImages(Picture1[1], Image1, Image2);
    Command2 = named(new QPushButton(QStringLiteral("第一步   应收清单"), Picture1[0]), QStringLiteral("Command2"));
    Command17 = named(new QPushButton(QStringLiteral("第二步    票据信息"), Picture1[0]), QStringLiteral("Command17"));
    Picture1[1]->setLayout(form::row({new QLabel(QStringLiteral("管理项目"), Picture1[1]), Combo3, form::stretch, Command18}));
    Picture1[0]->setLayout(form::row({Command2, Command17, form::stretch}));

    // The list panel.
    Picture2 = named(new QWidget(this), QStringLiteral("Picture2"));
    MSFlexGrid1 = named(new FlexGrid(Picture2), QStringLiteral("MSFlexGrid1"));
    // A child of the grid, so it can float over the header; PlaceTickAll moves it to its cell in
    // the grid's own coordinates.
    Picture7 = named(new ClickLabel(MSFlexGrid1), QStringLiteral("Picture7"));
    Picture7->setPixmap(DrawSelectionMark(false).scaled(13, 12));
    Picture7->setStyleSheet(QStringLiteral("background: #e0e0e0"));
    // Label1 is filled with gaps: 0, 2 and 9 are made here, 18 and 19 on the receipt panel. Label
    // 2 shows the ticked total and label 9 the total of the list.
    Label1[0] = named(new QLabel(QStringLiteral("应收列表"), Picture2), QStringLiteral("Label1"), 0);
    Label1[2] = named(new QLabel(QStringLiteral("0.00"), Picture2), QStringLiteral("Label1"), 2);
    Label1[9] = named(new QLabel(QStringLiteral("0.00"), Picture2), QStringLiteral("Label1"), 9);
    Label2[0] = named(new ClickLabel(QStringLiteral("导出勾选清单"), Picture2), QStringLiteral("Label2"), 0);
    Label2[1] = named(new ClickLabel(QStringLiteral("导出清单"), Picture2), QStringLiteral("Label2"), 1);
    for (ClickLabel* link : Label2) {
        link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
        link->setCursor(Qt::PointingHandCursor);
    }
    form::column(Picture2, {Label1[0], {MSFlexGrid1, 1},
                            form::row({new QLabel(QStringLiteral("勾选合计金额："), Picture2), Label1[2],
                                       new QLabel(QStringLiteral("合计金额："), Picture2), Label1[9], form::stretch, Label2[0],
                                       Label2[1]})});

    // The conditions panel.
    Picture3 = ownerPanel(this, "Picture3");
    const char* checks[] = {"业主名称", "房屋性质", "截止日期", "全部已到期的应收账"};
    // Check box and text belong together for the first three indexes only. Check1[3] is the filter
    // for due rows, while Text2[3] holds the required item and sits beside its own caption.
    for (int i = 0; i < 4; ++i) {
        Check1[i] = named(new QCheckBox(QString::fromUtf8(checks[i]), Picture3), QStringLiteral("Check1"), i);
        Text2[i] = named(new QLineEdit(Picture3), QStringLiteral("Text2"), i);
    }
    // These three are filled by the pickers, so their text has the shape the listing expects: a
    // code before a blank, or a month as yyyyMM. The owner's name in Text2[0] is typed freely.
    for (int i : {1, 2, 3}) Text2[i]->setReadOnly(true);
    Command4 = named(new QPushButton(QStringLiteral("…"), Picture3), QStringLiteral("Command4"));
    Command5 = named(new QPushButton(QStringLiteral("…"), Picture3), QStringLiteral("Command5"));
    Command6 = named(new QPushButton(QStringLiteral("…"), Picture3), QStringLiteral("Command6"));
    // Small pickers beside boxes wide enough for a chosen "073 公寓照明电费" to show whole.
    for (QPushButton* picker : {Command4, Command5, Command6}) picker->setFixedWidth(twipsToPixels(300));
    for (int i : {1, 2, 3}) Text2[i]->setMinimumWidth(twipsToPixels(1800));
    List1 = named(new ListBox(Picture3), QStringLiteral("List1"));
    MonthView1 = named(new QCalendarWidget(Picture3), QStringLiteral("MonthView1"));
    TreeView3 = named(new KeyedTree(Picture3), QStringLiteral("TreeView3"));
    Command12 = named(new QPushButton(QStringLiteral("确定"), Picture3), QStringLiteral("Command12"));
    Command14 = named(new QPushButton(QStringLiteral("退出"), Picture3), QStringLiteral("Command14"));
    Image3 = closePicture(Picture3, "Image3");
    form::Fields conditions;
    conditions.add(form::Part(Check1[0])).add(form::Part(Text2[0])).next();
    conditions.add(form::Part(Check1[1])).add(form::Part(form::row({{Text2[1], 1}, Command5}))).next();
    conditions.add(form::Part(Check1[2])).add(form::Part(form::row({{Text2[2], 1}, Command4}))).next();
    conditions.add(form::Part(new QLabel(QStringLiteral("收费项目(必选)"), Picture3)))
        .add(form::Part(form::row({{Text2[3], 1}, Command6})))
        .next();
    conditions.add(form::Part(Check1[3]), 2);
    // The three pickers share one place in the panel, which is why togglePicker raises the one it
    // shows.
    form::column(Picture3, {form::row({new QLabel(QStringLiteral("应收列表条件"), Picture3), form::stretch, Image3}),
                            conditions.layout(), form::overlay({List1, MonthView1, TreeView3}),
                            form::row({form::stretch, Command12, Command14})});

    // The receipt panel.
    Picture4 = ownerPanel(this, "Picture4");
    Combo2 = named(new ComboBox(Picture4), QStringLiteral("Combo2"));
    Check6 = named(new QCheckBox(QStringLiteral("无需打印票据"), Picture4), QStringLiteral("Check6"));
    Label1[18] = named(new QLabel(QStringLiteral("票据簿"), Picture4), QStringLiteral("Label1"), 18);
    Combo5 = named(new ComboBox(Picture4), QStringLiteral("Combo5"));
    Label1[19] = named(new QLabel(QStringLiteral("票据"), Picture4), QStringLiteral("Label1"), 19);
    Combo8 = named(new ComboBox(Picture4), QStringLiteral("Combo8"));
    Text10 = named(new QLineEdit(Picture4), QStringLiteral("Text10"));
    Check2 = named(new QCheckBox(QStringLiteral("预开票据"), Picture4), QStringLiteral("Check2"));
    Combo1 = named(new ComboBox(Picture4), QStringLiteral("Combo1"));
    DTPicker1 = named(new QDateEdit(Picture4), QStringLiteral("DTPicker1"));
    DTPicker2 = named(new QDateEdit(Picture4), QStringLiteral("DTPicker2"));
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    Combo6 = named(new ComboBox(Picture4), QStringLiteral("Combo6"));
    Combo7 = named(new ComboBox(Picture4), QStringLiteral("Combo7"));
    // The indexes follow the payer's details: payer, tax number, address, account and remark.
    for (int i = 0; i < 5; ++i) Text5[i] = named(new QLineEdit(Picture4), QStringLiteral("Text5"), i);
    for (int i = 0; i < 4; ++i) Text1[i] = named(new QLineEdit(Picture4), QStringLiteral("Text1"), i);
    Text1[0]->hide();
    // The line gives these two; only 合计 may be typed over.
    Text1[2]->setReadOnly(true);
    Text1[3]->setReadOnly(true);
    // Ties the five boxes to draft_.payer, from which printing and posting read the payer. The
    // boxes must exist before this call.
    drafts::FollowPayerBoxes(Text5, draft_.payer);
    MSFlexGrid2 = named(new FlexGrid(Picture4), QStringLiteral("MSFlexGrid2"));
    // A child of the grid, so MSFlexGrid2_Click can lay it over a cell with the cell's rectangle
    // as it is.
    Text4 = named(new QLineEdit(MSFlexGrid2), QStringLiteral("Text4"));
    Text4->hide();
    Command1 = named(new QPushButton(QStringLiteral("收款确定"), Picture4), QStringLiteral("Command1"));
    Command3 = named(new QPushButton(QStringLiteral("退出"), Picture4), QStringLiteral("Command3"));
    Image4 = closePicture(Picture4, "Image4");
    form::Fields receipt;
    receipt.add(QStringLiteral("票据类型"), Combo2).add(Check6).add(Check2).next();
    receipt.add(Label1[18], Combo5).add(Label1[19], Combo8).add(QStringLiteral("定位票据"), Text10).next();
    receipt.add(QStringLiteral("收款方式"), Combo1).add(QStringLiteral("收款日期"), DTPicker1).add(QStringLiteral("开票日期"), DTPicker2).next();
    receipt.add(QStringLiteral("开票人"), Combo6).add(QStringLiteral("收款人"), Combo7).next();
    receipt.add(QStringLiteral("付款人"), Text5[0], 2).add(QStringLiteral("税   号"), Text5[1]).next();
    receipt.add(QStringLiteral("地   址"), Text5[2], 2).add(QStringLiteral("账   号"), Text5[3]).next();
    receipt.add(QStringLiteral("备注"), Text5[4], 3).next();
    receipt.add(QStringLiteral("合计"), Text1[1]).add(QStringLiteral("合计收入"), Text1[2]).add(QStringLiteral("合计税额"), Text1[3]);
    form::column(Picture4, {form::row({new QLabel(QStringLiteral("票据信息"), Picture4), form::stretch, Image4}),
                            receipt.layout(), {MSFlexGrid2, 1}, form::row({form::stretch, Command1, Command3})});

    // The mismatch panel.
    Picture5 = ownerPanel(this, "Picture5");
    const char* options[] = {"票据金额按清单金额", "所勾选应收按票据金额进行修正", "自动进行应收与票据金额进行匹配（局部调整）"};
    for (int i = 0; i < 3; ++i) Option1[i] = named(new QRadioButton(QString::fromUtf8(options[i]), Picture5), QStringLiteral("Option1"), i);
    // Qt keeps radio buttons exclusive within one parent. The group box gives Option2 a parent of
    // its own; directly on Picture5, choosing 平均处理 would uncheck the choice made in Option1.
    auto* sub = new QGroupBox(Picture5);
    Option2[0] = named(new QRadioButton(QStringLiteral("平均处理"), sub), QStringLiteral("Option2"), 0);
    Option2[1] = named(new QRadioButton(QStringLiteral("局部调整"), sub), QStringLiteral("Option2"), 1);
    sub->setLayout(form::row({Option2[0], Option2[1], form::stretch}));
    Command7 = named(new QPushButton(QStringLiteral("确定"), Picture5), QStringLiteral("Command7"));
    Command8 = named(new QPushButton(QStringLiteral("取消"), Picture5), QStringLiteral("Command8"));
    Image5 = closePicture(Picture5, "Image5");
    form::column(Picture5, {form::row({new QLabel(QStringLiteral("票据金额与清单金额不符处理选项"), Picture5), form::stretch, Image5}),
                            Option1[0], Option1[1], sub, Option1[2], form::row({form::stretch, Command7, Command8})});
    for (QWidget* panel : {Picture3, Picture4, Picture5}) {
        // A panel over the list paints its own background.
        panel->setAttribute(Qt::WA_StyledBackground);
        // The selector names the one panel, so the border does not spread to the labels and boxes
        // inside it.
        panel->setStyleSheet(QStringLiteral("#%1 { border: 1px solid gray; background-color: palette(window); }").arg(panel->objectName()));
    }

    StatusBar1 = named(new StatusBar(this), QStringLiteral("StatusBar1"));
    for (int i = 0; i < 5; ++i) StatusBar1->addPanel();

    // The panels of the steps lie centred over the list panel.
    auto* stage = new QGridLayout;
    // All four share one cell, so visibility and raise() decide what the user sees. Picture2 has
    // no alignment and fills the cell; the others keep their own size in the middle.
    stage->addWidget(Picture2, 0, 0);
    stage->addWidget(Picture4, 0, 0, Qt::AlignCenter);
    stage->addWidget(Picture3, 0, 0, Qt::AlignCenter);
    stage->addWidget(Picture5, 0, 0, Qt::AlignCenter);
    form::column(this, {Picture1[1], Picture1[0], Picture1[2], {stage, 1}, StatusBar1});
    form::setStartingSize(*this, {1000, 680});
}

// Connects controls to handlers once, after they are created. Simple closings are done in place;
// whatever touches the draft goes through a named handler.
void frm大业主收款处理::connectHandlers()
{
    form::onClicks({{Command18, [this] { UnloadWindow(*this); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command17, [this] { Command17_Click(); }},
                    {Command12, [this] { Command12_Click(); }},
                    {Command14, [this] { Picture3->hide(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command3, [this] { Picture4->hide(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }},
                    {Check6, [this] { Check6_Click(); }}});
    // clicked comes from the user and not from setChecked, so Command1_Click can set or clear the
    // options without running Option1_Click.
    for (int i = 0; i < 3; ++i) connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    watchClosePicture(Image3, [this] { Picture3->hide(); });
    watchClosePicture(Image4, [this] { Picture4->hide(); });
    selectAllOnFocus({Text4, Text10});
    WatchDeskPicture(Image5, [this] { Image5_Click(); });
    Picture7->Click = [this] { Picture7_Click(); };
    for (int i = 0; i < 2; ++i) Label2[i]->Click = [this, i] { Label2_Click(i); };
    Combo3->Click = [this] { Combo3_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    Combo5->Click = [this] { LoadReceiptNumbers(); };
    List1->Click = [this] { List1_Click(); };
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    TreeView3->NodeClick = [this](TreeNode* node) { TreeView3_NodeClick(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid1->MouseDown = [this](Qt::KeyboardModifiers m) { MSFlexGrid1_MouseDown(m); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    // Enter arrives as a signal without a key code, so the handler is given 13, the code it tests
    // for.
    connect(Text4, &QLineEdit::returnPressed, this, [this] { Text4_KeyPress(13); });
    connect(Text10, &QLineEdit::returnPressed, this, [this] { Text10_KeyPress(13); });
    // editingFinished comes on Enter and on loss of focus, but not on setText. ShowReceiptLines
    // can therefore write the total without it being read back as typed.
    connect(Text1[1], &QLineEdit::editingFinished, this, [this] { Text1_LostFocus(1); });
}

// Does the work of the first showing once; later show events, such as after the window was
// minimised, stop at the flag. The flag is set before the calls, so a show event they might cause
// does not start them again.
void frm大业主收款处理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (activated_) return;
    activated_ = true;
    Form_Activate();
    // Placed here as well as after a listing, so the mark already sits on its header cell while
    // the list is still empty.
    PlaceTickAll();
}

void frm大业主收款处理::Form_Activate() { MaximiseWhenActive(*this); }

// Opens the conditions for a new listing. The texts start afresh but the check boxes keep their
// state, and the old list stays until Command12_Click replaces it.
void frm大业主收款处理::Command2_Click()
{
    Picture3->show();
    Picture3->raise();
    Text2[0]->clear();
    Text2[1]->clear();
    Text2[3]->clear();
    // The current month is only a suggestion: it limits the listing when Check1[2] is ticked.
    Text2[2]->setText(Today().toString(QStringLiteral("yyyyMM")));
    Picture5->hide();
    Picture4->hide();
    // Command1_Click disables this panel when it opens the matching, so it is enabled again for
    // the next receipt.
    Picture4->setEnabled(true);
}

void frm大业主收款处理::Command17_Click()
{
    // The receipt line needs the item of a listing.
    if (draft_.listedItem.isEmpty()) return;
    // Each receipt starts without a payer, so the details of the one before cannot slip onto it.
    for (QLineEdit* box : Text5) box->clear();
    // Builds the line from the present ticks before the panel appears. Coming back here after
    // changing ticks therefore gives a new line, and edits made to the former one are gone.
    票据明细生成();
    Picture4->show();
    Picture4->raise();
}

namespace {
// Shows a hidden picker and hides a visible one. It is raised because another picker may still be
// open in the same place.
void togglePicker(QWidget* picker)
{
    picker->setVisible(!picker->isVisible());
    picker->raise();
}
} // namespace

void frm大业主收款处理::Command4_Click() { togglePicker(MonthView1); }
void frm大业主收款处理::Command5_Click() { togglePicker(List1); }

// Opens the item tree at the item already chosen, if there is one. The node is found by its text,
// and the search stops at the first match.
void frm大业主收款处理::Command6_Click()
{
    togglePicker(TreeView3);
    if (Text2[3]->text().isEmpty()) return;
    for (TreeNode* node : TreeView3->nodes())
        if (node->text() == Text2[3]->text()) {
            TreeView3->setSelectedNode(node);
            TreeView3->scrollToItem(node);
            break;
        }
}

void frm大业主收款处理::List1_Click()
{
    if (List1->ListIndex() < 0) return;
    Text2[1]->setText(List1->List(List1->ListIndex()));
    List1->hide();
}

// Keeps year and month and drops the day: 17 March 2025 becomes "202503", the form in which
// Command12_Click compares months.
void frm大业主收款处理::MonthView1_DateClick(const QDate& date)
{
    Text2[2]->setText(date.toString(QStringLiteral("yyyyMM")));
    MonthView1->hide();
}

// Nodes whose key begins with L cannot be chosen; a click on one leaves tree and text as they
// were. Any other node gives the item, and its tag is an index into mInvoiceItems.
void frm大业主收款处理::TreeView3_NodeClick(TreeNode* node)
{
    if (!node || node->key().startsWith(u'L')) return;
    Text2[3]->setText(node->text());
    TreeView3->hide();
    const int index = node->tag().toInt();
    // The account is remembered for the receipt line that 票据明细生成 builds later. An index outside
    // the list leaves the former account in place, so the tags must fit the list the tree was
    // filled from.
    if (index >= 0 && size_t(index) < mInvoiceItems.size()) mItemAccount = mInvoiceItems[size_t(index)].对应科目;
}

// Takes back the lock set by Command1_Click when the matching is cancelled. Ticks, lines and payer
// stay, so the user can correct the receipt and confirm again.
void frm大业主收款处理::Command8_Click()
{
    Picture5->hide();
    for (QWidget* w : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command17)})
        w->setEnabled(true);
}

void frm大业主收款处理::Image5_Click()
{
    Picture5->hide();
    Picture4->setEnabled(true);
}

// The two ways of spreading a difference belong to the second option alone. For the others the
// sub-choice is disabled, and Command7_Click does not look at it.
void frm大业主收款处理::Option1_Click(int index)
{
    Option2[0]->setEnabled(false);
    Option2[1]->setEnabled(false);
    if (index != 1) return;
    // One way is preselected, so the second option is never confirmed without a sub-choice; the
    // user can still change to 局部调整.
    Option2[0]->setChecked(true);
    Option2[1]->setChecked(false);
    Option2[0]->setEnabled(true);
    Option2[1]->setEnabled(true);
}

// Returns the window to its state before a collection: step panels closed, list and first step
// enabled. With keepList the rows and ticks stay as well.
void frm大业主收款处理::resetAfterPosting(bool keepList)
{
    Picture5->hide();
    Picture4->setEnabled(true);
    Picture4->hide();
    Picture2->setEnabled(true);
    Command2->setEnabled(true);
    if (!keepList) {
        // Grid and draft are emptied together, because row r of the one is looked up as entry r -
        // 1 of the other.
        MSFlexGrid1->setRows(1);
        draft_.setListed({});
        Label1[2]->setText(QStringLiteral("0.00"));
        Label1[9]->setText(QStringLiteral("0.00"));
    }
    // Runs after the list is settled: with nothing ticked the total is zero, and the receipt step
    // is disabled until something is ticked again.
    recountSelected();
}

// The grids' start: captions, alignments and the hidden columns.
void frm大业主收款处理::Form_Load()
{
    WaitCursor wait;
    // The time is read once, so both dates agree even when the window opens around midnight.
    const QDateTime now = Now();
    DTPicker1->setDate(now.date());
    DTPicker2->setDate(now.date());
    StatusBar1->setPanelText(2, currentUser().gDeptName + u' ');
    StatusBar1->setPanelText(4, currentUser().gPostName + u' ');

    MSFlexGrid2->setCols(kMajorLineCols);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(0);
    const QStringList lineCaptions{"项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额", "", "对应科目",
                                   "", "", "", "", "", ""};
    // Each shown column is as wide as its caption plus this many blanks, with 90 twips added. 项  目
    // is measured with 19 blanks behind it. The array has ten entries, so the test for c < 10 also
    // guards its end.
    const int lineBlanks[] = {19, 32, 3, 4, 6, 5, 1, 6, 0, 9};
    const QFontMetrics metrics(MSFlexGrid2->font());
    for (int c = 0; c < kMajorLineCols; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, lineCaptions[c]);
        MSFlexGrid2->setFixedAlignment(c, flex::AlignCenterCenter);
        if (c < 10)
            MSFlexGrid2->setColWidth(c, int(pixelsToTwips(metrics.horizontalAdvance(lineCaptions[c] + QString(lineBlanks[c], u' ')))) + 90);
        else
            MSFlexGrid2->setColWidth(c, 0);
        // Columns 3 to 7, from quantity to tax, hold figures and are aligned right.
        MSFlexGrid2->setColAlignment(c, c >= 3 && c <= 7 ? flex::AlignRightCenter : flex::AlignLeftCenter);
    }
    // Column 8 becomes a thin red bar between the figures and the account. It must follow the
    // loop, which would otherwise overwrite this width.
    MSFlexGrid2->setColWidth(8, 30);
    MSFlexGrid2->setCellBackColor(0, 8, vbRgb(255, 0, 0));

    MSFlexGrid1->setCols(kMajorListCols);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    // Number and tick stay in view when the list is scrolled sideways.
    MSFlexGrid1->setFixedCols(2);
    const QStringList listCaptions{"序", "收", "地址", "姓名（名称）", "收费项目", "应收年月", "应收金额", "对应科目", "备注",
                                   "", "", "", "", ""};
    // Widths work as in the receipt grid, measured with that grid's font. Columns 10 to 13 get no
    // width: they carry household id, house nature, item code and receivable id along with the
    // row.
    const int listBlanks[] = {2, 0, 59, 10, 15, 3, 7, 25, 13, 0};
    for (int c = 0; c < kMajorListCols; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, listCaptions[c]);
        MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        MSFlexGrid1->setColAlignment(c, c == 6 ? flex::AlignRightCenter : flex::AlignLeftCenter);
        if (c < 10)
            MSFlexGrid1->setColWidth(c, int(pixelsToTwips(metrics.horizontalAdvance(listCaptions[c] + QString(listBlanks[c], u' ')))) + 90);
        else
            MSFlexGrid1->setColWidth(c, 0);
    }
    // Set after the loop: the caption 收 has no blanks added, so the tick column gets a fixed width
    // for its mark.
    MSFlexGrid1->setColWidth(1, 360);

    Picture3->hide();
    Picture4->hide();
    Picture5->hide();
    List1->hide();
    MonthView1->hide();
    TreeView3->hide();
    Command2->setEnabled(false);
    // recountSelected enables this button once the ticked total is not zero.
    Command17->setEnabled(false);

    // The lists are filled after the controls have their starting state. If one of the loads
    // throws, those after it are skipped, but grids and panels are already set up.
    RunHandler([this] {
        清空文本框();
        mOfficeDeptCode = currentUser().gDeptCode;
        LoadOfficeList();
        收款方式刷新();
        刷新房屋性质();
        票据类型刷新(currentUser().gDeptCode);
        // Preselects the first payment method, so the check in Command1_Click does not stop the
        // usual case. An empty list is left without a selection, and that check then refuses the
        // collection.
        if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
    });
}
