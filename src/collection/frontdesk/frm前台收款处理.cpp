/*
 * Builds the front-desk window's controls, wires them to their handlers and answers the choice of
 * office and payer kind. A chosen office sets the session's department, reloads the posting half's
 * receipt types and staff, and fills the payer tree of the chosen kind. mSession holds the values
 * and the Draw methods copy them into the boxes, while the date pickers write changes back. A
 * change of office or payer kind empties the receivables, the receipt lines and the remembered
 * list fill. Controls must exist before the posting half, and the posting half before Form_Load
 * runs.
 */
#include "collection/frontdesk/frm前台收款处理.h"
#include "data/reference/Offices.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/DeskPanel.h"
#include "collection/frontdesk/ReceiptPanel.h"
#include "collection/frontdesk/PayerTrees.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/SelectionMarks.h"
#include "platform/WaitCursor.h"
#include "receipts/exchange/FoundFileInvoices.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "shell/ClaimListsReread.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// Ten columns, to match setCols(10); the marks <, > and ^ align left, right and centre. Code
// elsewhere addresses cells by number (2 the item, 4 the amount, 7 the remark that markScanHeld
// writes into), so a column inserted in the middle would shift them.
const QString kDeskReceivablesFormat = QStringLiteral(
    "<序|<收|<项目               |<应收年月|>应收金额|<对应科目       |^拆分|<备注                                        ||");
// One entry for each of the 16 columns of MSFlexGrid2, since buildControls reads indexes 0 to 15.
// The blank at 8 is the narrow coloured divider; those from 10 on belong to columns that Form_Load
// gives width 0.
const QStringList kDeskReceiptLineHeadings = {"项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额",
                                              "",       "对应科目", "", "", "", "", "", ""};

QLineEdit* deskBox(QWidget* parent, const QString& name, int index, bool readOnly)
{
    auto* box = named(new QLineEdit(parent), name, index);
    box->setReadOnly(readOnly);
    return box;
}

// A panel of the receipt panel's own, hidden until something shows it.
QWidget* deskPanel(QWidget* parent, const QString& name)
{
    auto* panel = named(new QWidget(parent), name);
    // A plain child widget paints no background of its own, so without this the controls it floats
    // over would show through.
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

} // namespace

// The order matters. Pictures, placement and handlers use the control pointers, so buildControls
// comes first; panel_ exists before the factory runs, so the posting half may already ask for
// view(); and Form_Load calls posting_, so it has to follow both.
frm前台收款处理::frm前台收款处理(PostingHalfFactory posting, QWidget* parent) : QWidget(parent)
{
    setWindowTitle("日常收款处理");
    buildControls();
    addPanelPictures();
    placeControls();
    connectHandlers();
    connectSearchHandlers();
    panel_ = std::make_unique<ReceiptPanel>(*this);
    posting_ = posting(*this);
    panel_->connect(*posting_);
    ReadListsOfClaimsAgainWith(this, [this] { ReadListAgain(); });
    Form_Load();
    vat_files::ShowUnstoredFileInvoices(receipt_exchange::StoreFoundFileInvoice);
    posting_->RecoverDeviceInvoices();
}

// Defined here because the header only forward-declares ReceiptPanel, and its unique_ptr needs the
// complete type to delete it. Members go in reverse order of declaration: posting_ first, then the
// panel it was connected to.
frm前台收款处理::~frm前台收款处理() = default;

// Usable from the moment the constructor has made panel_; before that there is nothing to refer
// to.
DeskView& frm前台收款处理::view() { return *panel_; }

void frm前台收款处理::buildControls()
{
    Label6_0 = named(new QLabel("项目关键字", this), "Label6(0)");
    Text13 = named(new QLineEdit(this), "Text13");
    Command27 = named(new QPushButton("定位", this), "Command27");
    Combo3 = named(new ComboBox(this), "Combo3");
    Label5 = named(new QLabel("收款对象:本小区业户", this), "Label5");
    Check7 = named(new QCheckBox("显示已迁出户", this), "Check7");
    Check7->hide();
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    // A double-click on a building opens it with the first click; the second must not close it again.
    TreeView1->setExpandsOnDoubleClick(false);
    TreeView2 = named(new KeyedTree(this), "TreeView2");
    // Pictures are told apart by position, so the empty third icon keeps the folder fourth and the
    // drive fifth.
    const QList<QIcon> images = {style()->standardIcon(QStyle::SP_DirHomeIcon), style()->standardIcon(QStyle::SP_FileIcon),
                                 QIcon(), style()->standardIcon(QStyle::SP_DirIcon),
                                 style()->standardIcon(QStyle::SP_DriveHDIcon)};
    TreeView1->setImageList(images);
    TreeView2->setImageList(images);
    TreeView2->hide();
    Picture8 = named(new QWidget(this), "Picture8");
    Text14 = named(new QLineEdit(Picture8), "Text14");
    Command28 = named(new QPushButton("查询", Picture8), "Command28");

    Frame1 = named(new QGroupBox("业户概要信息", this), "Frame1");
    Frame9 = named(new QGroupBox("车主（车位产权人）信息", this), "Frame9");
    Frame2 = named(new QGroupBox("租赁户信息", this), "Frame2");
    Frame7 = named(new QGroupBox("收款对象选择", this), "Frame7");
    // One array spans two frames: 0 to 4 lie in the household frame, 5 to 9 in the parking frame.
    // Index 5, the owner, is therefore seen only while Frame9 is shown.
    for (int i = 0; i < 10; ++i) Text2[i] = deskBox(i < 5 ? Frame1 : Frame9, "Text2", i, true);
    Text9 = named(new QLineEdit(Frame1), "Text9");
    Text9->setReadOnly(true);
    for (int i = 0; i < 4; ++i) Text3[i] = deskBox(Frame2, "Text3", i, true);
    Command11 = named(new QPushButton("合并收费", Frame1), "Command11");
    Command21 = named(new QPushButton("合并收费", Frame9), "Command21");
    Command11->setEnabled(false);   // until a household has been loaded
    Frame9->hide();
    // No payer tree offers lessees, so the lessee frame only ever holds empty boxes: it stays
    // under the household frame, hidden.
    Frame2->hide();
    // Qt makes radio buttons exclusive among those with the same parent. Buttons 0 and 1 sit in
    // Frame7, 2 and 3 in Picture6, so the payer kind and the history's order are chosen
    // independently although they share an array.
    Option3[0] = named(new QRadioButton("本小区业户", Frame7), "Option3", 0);
    Option3[1] = named(new QRadioButton("非本小区业户停车收费", Frame7), "Option3", 1);
    Option3[0]->setChecked(true);
    Check9 = named(new QCheckBox("按车位名称显示", Frame7), "Check9");
    Check9->setChecked(true);
    Check9->setEnabled(false);
    Check10 = named(new QCheckBox("显示历史数据", Frame7), "Check10");

    Frame3 = named(new QGroupBox("应收列表", this), "Frame3");
    Check1 = named(new QCheckBox("全部已到期的应收账", Frame3), "Check1");
    Option1[0] = named(new QRadioButton("按项目排序", Frame3), "Option1", 0);
    Option1[1] = named(new QRadioButton("按应收年月排序", Frame3), "Option1", 1);
    Option1[0]->setChecked(true);
    Command20 = named(new QPushButton("收款情况", Frame3), "Command20");
    MSFlexGrid1 = named(new FlexGrid(Frame3), "MSFlexGrid1");
    MSFlexGrid1->setCols(10);
    MSFlexGrid1->setFixedCols(2);
    MSFlexGrid1->setFormatString(kDeskReceivablesFormat);
    // A heading row and one blank row. Before anything is listed, row 1 exists in the grid but has
    // no entry in the session, so a row number alone does not prove there is a receivable:
    // ListedAt(1) would read entry 0. Ask holdsReceivable first.
    MSFlexGrid1->setRows(2);
    Frame4 = named(new QGroupBox("收费处理", this), "Frame4");
    Command17 = named(new QPushButton("下一步    票据信息", Frame4), "Command17");
    Command18 = named(new QPushButton("退出日常收费", Frame4), "Command18");
    // The receipt step belongs to the posting half; disabled until it comes.
    Command17->setEnabled(false);
    connect(Command18, &QPushButton::clicked, this, [this] { UnloadWindow(*this); });

    Picture3 = new DeskPanel(this, "Picture3", "合并收款业户列表");
    List5 = named(new ListBox(Picture3), "List5");
    Picture5 = new DeskPanel(this, "Picture5", "车位合并收款列表");
    List1 = named(new ListBox(Picture5), "List1");
    Picture6 = new DeskPanel(this, "Picture6", "收款情况列表");
    Option3[2] = named(new QRadioButton("按项目排序", Picture6), "Option3", 2);
    Option3[3] = named(new QRadioButton("按年月排序", Picture6), "Option3", 3);
    Option3[3]->setChecked(true);
    Check8 = named(new QCheckBox("显示本业户其他收费", Picture6), "Check8");
    MSFlexGrid3 = named(new FlexGrid(Picture6), "MSFlexGrid3");
    MSFlexGrid4 = named(new FlexGrid(Picture6), "MSFlexGrid4");

    Picture4 = new DeskPanel(this, "Picture4", "票据详细信息");
    Combo2 = named(new ComboBox(Picture4), "Combo2");
    Label1_18 = named(new QLabel("票据簿", Picture4), "Label1(18)");
    Combo5 = named(new ComboBox(Picture4), "Combo5");
    Label1_19 = named(new QLabel("票据", Picture4), "Label1(19)");
    Combo8 = named(new ComboBox(Picture4), "Combo8");
    Label3 = named(new QLabel("定位票据", Picture4), "Label3");
    Text10 = named(new QLineEdit(Picture4), "Text10");
    Check6 = named(new QCheckBox("无需打印票据", Picture4), "Check6");
    Check2 = named(new QCheckBox("预开票据", Picture4), "Check2");
    Check4 = named(new QCheckBox("票据记录对应业户信息", Picture4), "Check4");
    Check4->setChecked(true);
    Option2[0] = named(new QRadioButton("电子发票", Picture4), "Option2", 0);
    Option2[1] = named(new QRadioButton("纸质发票", Picture4), "Option2", 1);
    Option2[1]->setChecked(true);
    for (QRadioButton* option : Option2) option->setEnabled(false);
    // Book and number wait for a paper receipt; printing waits for a receipt type that prints.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1_18, Combo5, Label1_19, Combo8}) w->setEnabled(false);
    Combo1 = named(new ComboBox(Picture4), "Combo1");
    Command26 = named(new QPushButton("扫码收款", Picture4), "Command26");
    Command26->setEnabled(false);
    Combo9 = named(new ComboBox, "Combo9");   // Frame6 of the fixed-value panel takes it
    Combo6 = named(new ComboBox(Picture4), "Combo6");
    Combo7 = named(new ComboBox(Picture4), "Combo7");
    DTPicker1 = named(new QDateEdit(Picture4), "DTPicker1");
    DTPicker2 = named(new QDateEdit(Picture4), "DTPicker2");
    for (QDateEdit* date : {DTPicker1, DTPicker2}) date->setDisplayFormat("yyyy-MM-dd");
    for (int i = 0; i < 5; ++i) Text5[i] = deskBox(Picture4, "Text5", i, false);
    // The address box starts read-only because households are the payer kind chosen at the start;
    // Option3_Click opens it for parking payers and closes it again for households.
    Text5[2]->setReadOnly(true);
    // Index 0, the total, sits beside the receivables in Frame4, the others on the receipt panel.
    // Indexes 0 to 3 show amounts and are read-only; 4 and 5, the mobile number and e-mail, can be
    // typed in.
    for (int i = 0; i < 6; ++i) Text1[i] = deskBox(i == 0 ? static_cast<QWidget*>(Frame4) : Picture4, "Text1", i, i < 4);
    Label1_25 = named(new QLabel(Picture4), "Label1(25)");
    Label1_25->hide();
    MSFlexGrid2 = named(new FlexGrid(Picture4), "MSFlexGrid2");
    MSFlexGrid2->setCols(16);
    MSFlexGrid2->setFixedCols(0);
    for (int c = 0; c < 16; ++c) MSFlexGrid2->setTextMatrix(0, c, kDeskReceiptLineHeadings[c]);
    Command1 = named(new QPushButton("收款确定", Picture4), "Command1");
    Command16 = named(new QPushButton("票据打印", Picture4), "Command16");
    Command4 = named(new QPushButton("开具其他收费项目票据", Picture4), "Command4");
    Command2 = named(new QPushButton("添加其它项目", Picture4), "Command2");
    Command15[0] = named(new QPushButton("增行", Picture4), "Command15", 0);
    Command15[1] = named(new QPushButton("删行", Picture4), "Command15", 1);
    Command22 = named(new QPushButton("开票项目设置", Picture4), "Command22");
    Command3 = named(new QPushButton("已开票据查询", Picture4), "Command3");
    Command16->setEnabled(false);
    Picture1 = deskPanel(Picture4, "Picture1");
    TreeView3 = named(new KeyedTree(Picture4), "TreeView3");
    Text4 = named(new QLineEdit(Picture4), "Text4");
    Command8 = named(new QPushButton("…", Picture4), "Command8");
    for (QWidget* w : std::initializer_list<QWidget*>{TreeView3, Text4, Command8}) w->hide();
    Command5 = named(new QPushButton("新增收费项目", Picture1), "Command5");
    Command6 = named(new QPushButton("删除收费项目", Picture1), "Command6");
    Command7 = named(new QPushButton("票据数据保存", Picture1), "Command7");

    MakeSelectionMarkImages(this, Image1, Image2);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    buildCombinedPanels();
    buildHistoryPanel();
}

// The buttons are connected through clicked, which Qt emits for a user's click but not for
// setChecked. Code that checks a button must therefore call its handler itself, as Check9_Click
// does. The date pickers use dateChanged, which also fires when code sets a date.
void frm前台收款处理::connectHandlers()
{
    Combo3->Click = [this] { Combo3_Click(); };
    for (int i = 0; i < 2; ++i) {
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    connect(Check7, &QCheckBox::clicked, this, [this] { Check7_Click(); });
    connect(Check9, &QCheckBox::clicked, this, [this] { Check9_Click(); });
    connect(Check10, &QCheckBox::clicked, this, [this] { Check10_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView2->NodeClick = [this](TreeNode* node) { TreeView2_NodeClick(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid1->MouseDown = [this](Qt::KeyboardModifiers modifiers) { MSFlexGrid1_MouseDown(modifiers); };
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](QDate date) { mSession.setCollectionDate(date); });
    connect(DTPicker2, &QDateEdit::dateChanged, this, [this](QDate date) { mSession.setIssueDate(date); });
}

void frm前台收款处理::DrawReceiptPayer()
{
    const std::pair<QLineEdit*, DeskPayerField> boxes[] = {
        {Text5[0], DeskPayerField::Name},    {Text5[1], DeskPayerField::TaxNumber}, {Text5[2], DeskPayerField::Address},
        {Text5[3], DeskPayerField::Account}, {Text5[4], DeskPayerField::Remark},    {Text1[4], DeskPayerField::Mobile},
        {Text1[5], DeskPayerField::Email},
    };
    // setText moves the cursor to the end and drops the selection and undo history even when the
    // text is the same, so a box that already shows the session's value is left alone.
    for (const auto& [box, field] : boxes)
        if (box->text() != mSession.payerField(field)) box->setText(mSession.payerField(field));
}

void frm前台收款处理::DrawShownPayer()
{
    const DeskShownPayer& shown = mSession.shown();
    // Pairs each box with the address of a session field, so the values are read at the moment of
    // drawing. Boxes missing here, such as Text2(2) to (4), are not touched and keep what they
    // show.
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {Text2[0], &shown.householdAddress}, {Text2[1], &shown.householdName}, {Text2[5], &shown.owner},
        {Text2[6], &shown.ownerGroup},       {Text2[8], &shown.plate},         {Text3[0], &shown.lesseeAddress},
        {Text3[1], &shown.lesseeName},
    };
    for (const auto& [box, value] : boxes) box->setText(*value);
}

void frm前台收款处理::DrawDates()
{
    // Drawing goes one way, from session to pickers. Unblocked, a setDate that changes a picker
    // would run its dateChanged handler and write the date back into the session being drawn.
    const QSignalBlocker collection(DTPicker1);
    const QSignalBlocker issue(DTPicker2);
    DTPicker1->setDate(mSession.collectionDate());
    DTPicker2->setDate(mSession.issueDate());
}

void frm前台收款处理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Whenever the window becomes the active child window it is maximised.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Outside an MDI area nothing is hooked and the flag stays false, so a later show tries again.
    // Once hooked, the flag keeps further shows from adding a second connection.
    if (!sub || maximiseHooked_ || !sub->mdiArea()) return;
    maximiseHooked_ = true;
    // With sub as the context object, Qt drops the connection when the subwindow is destroyed, so
    // the lambda cannot run on a dangling pointer.
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, sub, [sub](QMdiSubWindow* active) {
        if (active == sub && !sub->isMaximized()) sub->showMaximized();
    });
    // The window may have become active before the connection was made, and that activation is not
    // signalled again.
    if (sub->mdiArea()->activeSubWindow() == sub) sub->showMaximized();
}

void frm前台收款处理::Form_Load()
{
    RunHandler([this] {
        Text13->clear();
        Text14->clear();
        WaitCursor wait;
        // The session gets both dates first, since DrawDates only copies them into the pickers and
        // its blocked signals write nothing back.
        mSession.setCollectionDate(Today());
        mSession.setIssueDate(Today());
        DrawDates();
        ShowOperator(*StatusBar1);
        Check7->show();
        ClearReceiptLines();
        for (int c = 0; c < MSFlexGrid2->cols(); ++c) MSFlexGrid2->setFixedAlignment(c, flex::AlignCenterCenter);
        // Column 8 serves as a thin divider with a red heading cell. Columns 10 to 15 here, and 8
        // and 9 of the receivables list, get width 0: out of sight, yet still addressable by
        // number.
        MSFlexGrid2->setColWidth(8, 45);
        MSFlexGrid2->setCellBackColor(0, 8, vbRgb(255, 0, 0));
        for (int c = 10; c < 16; ++c) MSFlexGrid2->setColWidth(c, 0);
        MSFlexGrid1->setColWidth(8, 0);
        MSFlexGrid1->setColWidth(9, 0);
        收款对象信息清空();
        // Until an office is chosen, the signed-in user's own department applies; Combo3_Click
        // replaces it with the chosen office's department.
        mSession.chooseDepartment(currentUser().gDeptCode);

        // The department's offices (or, with the right, all) by code as text, then the grants.
        OfficeFilter offices = OfficeFilter::activeResidentialOrMixed();
        offices.codeAsText = true;
        Combo3->Clear();
        // Entry 0 is not an office. Offices start at index 1, which is why the handlers test for
        // an index above 0.
        Combo3->AddItem("-- 按部门收款处理");
        for (const QString& entry : BuildOfficeList(offices)) Combo3->AddItem(entry);

        posting_->LoadPaymentMethods();
        posting_->LoadReceiptTypes(currentUser().gDeptCode, true);
        applyAuditRight();
        posting_->获取扫码支付接口设置();
        posting_->获取电子发票接口设置();
    });
}

void frm前台收款处理::applyAuditRight()
{
    // The right works in reverse: a user who holds gProjectAuditRight finds the confirm button and
    // both other-item buttons disabled.
    const bool mayCollect = !currentUser().gProjectAuditRight;
    for (QPushButton* b : {Command1, Command4, Command2}) b->setEnabled(mayCollect);
}

// Taken from the text shown, so it names an office only for entries above 0. Combo3_Click tells
// the session separately whether an office is chosen.
QString frm前台收款处理::chosenOfficeCode() const { return OfficeCodeOf(Combo3->Text()); }

void frm前台收款处理::ClearReceiptLines()
{
    // Draft and grid are emptied together so that no row is left standing for a dropped line; the
    // one row kept is the headings.
    mSession.clearLines();
    MSFlexGrid2->setRows(1);
}

void frm前台收款处理::DrawReceiptMode()
{
    // The first two captions name what the next click will do: while an other-items receipt is
    // being made, the button offers to cancel it.
    Command4->setText(mSession.otherItemsReceipt() ? "取消其他收费项目票据" : "开具其他收费项目票据");
    Command2->setText(mSession.addingOtherItems() ? "添加项目结束" : "添加其它项目");
    Check4->setText(RecordedPayerCaption(mSession.recordedPayer()));
}

void frm前台收款处理::emptyGrids()
{
    MSFlexGrid1->setRows(1);
    mSession.list({});
    // ReadListAgain repeats the last fill. Left in place, it could bring the previous payer's rows
    // back into the emptied list.
    mListRead_ = {};
    ClearReceiptLines();
    // Told after the lines are gone, so the posting half finds the draft already empty.
    posting_->ReceiptLinesEmptied();
    posting_->LeaveScanPayment();
}

void frm前台收款处理::Combo3_Click()
{
    RunHandler([this] {
        const int chosen = Combo3->ListIndex();
        // The session hears of the choice even when the next line returns. With index -1 it gets
        // false and two empty strings; with index 2 it gets true, the office's code and the
        // entry's text.
        mSession.chooseOffice({chosen > 0, chosen < 0 ? QString() : chosenOfficeCode(), chosen < 0 ? QString() : Combo3->Text()});
        if (Combo3->ListIndex() < 0 || Combo3->ListCount() == 0) return;
        // Lets pending events, such as the closing of the drop-down, run before the slow loading.
        // Other handlers may run here too; the branch below reads the index from Combo3 again.
        QCoreApplication::processEvents();
        WaitCursor wait;
        Picture6->hide();
        emptyGrids();
        if (Combo3->ListIndex() > 0) {
            mSession.chooseDepartment(data::reference::OfficeDepartmentCode(db(), chosenOfficeCode()));
            const QString& dept = mSession.department();
            // Receipt types and staff are loaded by department, so without one the click ends
            // here, after the grids were emptied and before a tree is filled.
            if (dept.isEmpty()) {
                MsgBox("管理处对应的部门没有设置，请检查！", vb::vbInformation, "系统提示");
                return;
            }
            posting_->LoadReceiptTypes(dept, false);
            posting_->LoadDepartmentStaff(dept);
            posting_->收费项目设置刷新();
            收款对象列表(Option3[0]->isChecked() ? 1 : 2);
        } else {
            for (KeyedTree* tree : {TreeView1, TreeView2}) {
                tree->clear();
                // The tag remembers the entry a tree was built for. Were it kept, going from
                // office 3 to entry 0 and back to 3 would find the tag equal and leave the tree
                // empty.
                ClearTag(tree);
            }
            List5->Clear();
            List1->Clear();
            mSession.chooseDepartment(QString());
        }
        收款对象信息清空();
    });
}

void frm前台收款处理::收款对象列表(int kind, bool force)
{
    if (Combo3->ListIndex() < 0 || Combo3->ListCount() == 0) return;
    const int position = Combo3->ListIndex();
    if (kind == 1) {
        // The tag holds the Combo3 position of the last fill, so switching payer kind back and
        // forth within one office does not read the tree again. It knows nothing of other options;
        // a caller that changed one must pass force.
        if (FilledForTag(TreeView1) != position || force) {
            FillHouseholdTree(*TreeView1, chosenOfficeCode());
            mSession.chooseHouseholdNode(false);   // the tree chooses no node now
        }
        // Set after the fill: if filling for a new office throws, the old position stays in the
        // tag and the next call tries again.
        SetFilledForTag(TreeView1, position);
        return;
    }
    if (FilledForTag(TreeView2) != position || force)
        FillParkingTree(*TreeView2, chosenOfficeCode(), {Check9->isChecked(), Check10->isChecked()});
    TreeView2->show();
    TreeView2->raise();
    SetFilledForTag(TreeView2, position);
}

void frm前台收款处理::Option3_Click(int index)
{
    RunHandler([this, index] {
        MSFlexGrid3->setRows(1);
        // Runs for all four buttons, so a changed history order also drops the listed receivables
        // and the receipt lines.
        emptyGrids();
        if (index >= 2) {
            // The history's order options list the history again in the new order.
            Check7->hide();
            Command20_Click();
            return;
        }
        const bool households = index == 0;
        if (!households) Check9->setEnabled(true);
        收款对象列表(households ? 1 : 2);
        if (households) Check9->setEnabled(false);
        TreeView1->setVisible(households);
        TreeView2->setVisible(!households);
        Frame1->setVisible(households);
        Frame9->setVisible(!households);
        (households ? Frame1 : Frame9)->raise();
        Check7->setVisible(households);
        Label5->setText("收款对象:" + Option3[index]->text());
        Picture6->hide();
        for (QLineEdit* box : Text2) box->clear();
        mSession.showPayer({});
        DeskChosenPayer kept = mSession.chosen();   // the register's values stay, the payer does not
        kept.householdId.reset();
        kept.parking.reset();
        mSession.choosePayer(kept);
        Text5[2]->setReadOnly(households);
    });
}

void frm前台收款处理::Check7_Click()
{
    RunHandler([this] { 收款对象列表(1, true); });
}

void frm前台收款处理::Check9_Click()
{
    // setChecked emits no clicked signal, so the switch to parking payers is carried out by the
    // direct call below.
    Option3[1]->setChecked(true);
    Option3_Click(1);
    // Option3_Click skips the fill when the tree was already built for this office, so the changed
    // check box would have no effect without this forced one.
    RunHandler([this] { 收款对象列表(2, true); });
}

void frm前台收款处理::Check10_Click()
{
    // History matters only to the parking tree. Check9_Click refills it with both boxes as they
    // now stand; with households chosen, the new value waits for the next parking fill.
    if (Option3[1]->isChecked()) Check9_Click();
}

void frm前台收款处理::收款对象信息清空()
{
    auto empty = [](QLineEdit* box) {
        box->clear();
        ClearTag(box);
    };
    for (QLineEdit* box : Text1) empty(box);
    for (QLineEdit* box : Text2) empty(box);
    // The session is emptied along with the boxes; otherwise the next DrawShownPayer or
    // DrawReceiptPayer would write the old payer back into them.
    mSession.choosePayer({});
    mSession.showPayer({});
    mSession.showLessee(QString(), QString());
    for (QLineEdit* box : Text3) empty(box);
    for (QLineEdit* box : Text5) empty(box);
    // The same seven fields that DrawReceiptPayer draws. A field added there needs clearing here
    // as well, or it would carry over to the next payer.
    for (DeskPayerField field : {DeskPayerField::Name, DeskPayerField::TaxNumber, DeskPayerField::Address, DeskPayerField::Account,
                                 DeskPayerField::Remark, DeskPayerField::Mobile, DeskPayerField::Email})
        mSession.setPayerField(field, QString());
    Text9->clear();
}
