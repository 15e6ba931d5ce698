// The receipt exchange screen's construction, load, department switch, pick lists and layout.
#include "receipts/exchange/frm票据调换处理.h"

#include "data/reference/Offices.h"
#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GbkTextFiles.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/canvas/FontSubstitution.h"
#include "receipts/exchange/FoundNewReceipt.h"
#include "receipts/vat_device/DeviceRecovery.h"
#include "receipts/exchange/FoundFileInvoices.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTableView>
#include <QStyle>
#include <algorithm>

namespace {

// Builds the exchange screen's controls, wires them to their handlers and fills them for the
// department held in currentUser(). The constructor runs buildUi before Form_Load, because loading
// writes into controls and lists that must already exist. Switching the department changes the
// shared current user, so its code and name are saved at load and put back by restoreDepartment on
// closing or destruction. Handlers that could alter an issued but unstored invoice first ask
// unsavedInvoiceKept and stop when it answers true. The pick lists and calendar lie outside the
// layouts, so their buttons place, raise and toggle them by hand.
constexpr int kRxTreeTwips = 3405;

// The position here is the index in Label1, and buildUi pairs captions with boxes by that index.
// Several texts repeat, such as 付款人 at 2 for the new receipt and at 4 for the old one, so
// inserting or reordering an entry moves captions to the wrong boxes.
const char* const kRxLabelCaptions[40] = {
    "开票人", "换票日期", "付款人", "票据价税合计", "付款人", "开票日期", "价税合计", "票据簿编号", "开票人", "票据编号",
    "票据类型", "收款方式", "换票价税合计", "第   份共   份", "原票据编号", "入库单编号", "原票据", "新票据",
    "*鼠标单击选择项目*", "负票编号", "负票票据簿", "新票据类型", "负票编号", "地址、电话", "开户账号", "纳税税号",
    "地址、电话", "开户账号", "纳税税号", "税额合计", "票据税额合计", "换票税额合计", "备注", "票据列表", "新票据类型",
    "备注", "税率标准", "收入合计", "票据收入合计", "换票收入合计"};

// A child widget does not paint its palette's Window colour by itself, so without the auto-fill
// flag the new colour would not show.
void rxBackColour(QWidget* w, VbColor colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The box keeps room for the widest of the texts it shows.
void rxFitToWidest(QLineEdit* box, const QStringList& samples)
{
    const QFontMetrics metrics = box->fontMetrics();
    form::fitWidthTo(box, *std::max_element(samples.begin(), samples.end(), [&](const QString& a, const QString& b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    }));
}

} // namespace

frm票据调换处理::frm票据调换处理(QWidget* parent) : QWidget(parent), printers_(internal_exchange::MakeScreenExchangePrinters())
{
    setObjectName("frm票据调换处理");
    setWindowTitle("票据调换处理");
    // Set before buildUi, because the children inherit this font and rxFitToWidest measures text
    // with it.
    setFont(QFont(InstalledFontFamily("宋体"), 9));
    buildUi();
    Form_Load();
    // Invoices left unstored earlier are dealt with last, when the controls are built and the
    // lists loaded. Both calls receive the exchange's own store function for what they find.
    vat_files::ShowUnstoredFileInvoices(receipt_exchange::StoreFoundFileInvoice);
    vat_device::RecoverDeviceInvoicesOnOpen(receipt_exchange::StoreFoundExchangeInvoice, {receipt_exchange::kExchangePrintMode});
}

// Covers a screen destroyed without an accepted close; after a normal close the restored_ flag
// makes this do nothing.
frm票据调换处理::~frm票据调换处理() { restoreDepartment(); }

void frm票据调换处理::buildUi()
{
    // The loop bounds here and below must match the sizes of Label1 and Text3 in the class, and
    // for labels the caption table as well.
    for (int i = 0; i < 40; ++i) Label1[size_t(i)] = named(new QLabel(QString::fromUtf8(kRxLabelCaptions[i]), this), "Label1", i);
    for (int i = 0; i < 26; ++i) Text3[size_t(i)] = named(new QLineEdit(this), "Text3", i);
    // Grey boxes are locked but 21 (the negative invoice's remark); white ones 6, 15, 16, 17, 22 are editable.
    const QList<int> white{4, 5, 6, 15, 16, 17, 22};
    // Boxes 4 and 5 are white yet locked: the clerk fills them by picking from List2 and
    // MonthView1 rather than by typing.
    const QList<int> editable{6, 15, 16, 17, 21, 22};
    const QList<int> amounts{3, 7, 9, 18, 19, 20, 23, 24, 25};
    for (int i = 0; i < 26; ++i) {
        QLineEdit* t = Text3[size_t(i)];
        t->setReadOnly(!editable.contains(i));
        if (!white.contains(i)) {
            QPalette p = t->palette();
            p.setColor(QPalette::Base, toQColor(0x80000000));
            t->setPalette(p);
        }
        if (amounts.contains(i)) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label1[13]->setStyleSheet("color: red");
    Label1[18]->setStyleSheet("color: blue");
    // No layout below takes this label, so it is hidden; otherwise it would sit loose in the
    // form's corner.
    Label1[22]->setEnabled(false);
    Label1[22]->hide();
    Label1[19]->setEnabled(false);
    Label1[20]->setEnabled(false);

    // The department switch, top right.
    Command11 = named(new QPushButton("切换部门", this), "Command11");
    Combo5 = named(new ComboBox(this), "Combo5");
    // Stays out of the layouts and hidden until Command11_Click places it beside its button.
    Combo5->hide();

    // The search.
    Frame1 = named(new QGroupBox("原票据查询", this), "Frame1");
    Combo2 = named(new ComboBox(Frame1), "Combo2");
    Check1 = named(new QCheckBox("根据付款人", Frame1), "Check1");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Check2 = named(new QCheckBox("根据票据编号", Frame1), "Check2");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    Check3 = named(new QCheckBox("根据开票日期范围", Frame1), "Check3");
    for (int i = 0; i < 2; ++i) {
        DTPicker1[size_t(i)] = named(new QDateEdit(Frame1), "DTPicker1", i);
        DTPicker1[size_t(i)]->setCalendarPopup(true);
        DTPicker1[size_t(i)]->setDisplayFormat("yyyy-MM-dd");
    }
    Command1 = named(new QPushButton("查询", Frame1), "Command1");
    form::Fields search;
    search.add(Label1[10], Combo2).next();
    search.add(Check1).next().add(Text1).next().add(Check2).next().add(Text2).next().add(Check3).next();
    search.add(DTPicker1[0]).next().add(form::row({new QLabel("至", Frame1), {DTPicker1[1], 1}})).next();
    form::column(Frame1, {search.layout(), form::row({form::stretch, Command1})});

    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Label2 = named(new ClickLabel("展开", this), "Label2");
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setStyleSheet("color: blue; text-decoration: underline");
    leftPane_ = new QWidget(this);
    form::column(leftPane_, {Frame1, form::row({Label1[33], form::stretch, Label2}), {TreeView1, 1}});
    // Label2_Click repeats this sum to bring the column back, so the two must change together. At
    // 15 twips a pixel, 3405 twips give 227 pixels, and the 12 extra make 239.
    leftPane_->setFixedWidth(twipsToPixels(kRxTreeTwips) + 12);

    // The old receipt.
    Picture1 = named(new QFrame(this), "Picture1");
    rxBackColour(Picture1, 0x00C7F5FE);
    Picture3 = named(new QFrame(Picture1), "Picture3");
    MSFlexGrid1 = named(new FlexGrid(Picture1), "MSFlexGrid1");
    form::Fields oldHead;
    // Each pair joins a caption to the box it describes, and the trailing number, where there is
    // one, is passed along with that pair only.
    oldHead.add(Label1[15], Text3[10]).add(Label1[14], Text3[11]).add(Label1[5], Text3[1]).add(Label1[8], Text3[2]).next();
    oldHead.add(Label1[4], Text3[0], 2).add(Label1[11], Text3[8]).next();
    oldHead.add(Label1[23], Text3[12], 2).add(Label1[24], Text3[13]).add(Label1[25], Text3[14]).next();
    form::Fields oldFoot;
    oldFoot.add(Label1[32], Text3[21], 2).add(Label1[37], Text3[23]).add(Label1[29], Text3[18]).add(Label1[6], Text3[3]).next();
    form::column(Picture3, {oldFoot.layout()});
    form::column(Picture1, {oldHead.layout(), {MSFlexGrid1, 1}, Picture3});

    // The new receipt on screen.
    Picture2 = named(new QFrame(this), "Picture2");
    rxBackColour(Picture2, 0x00FFFBE8);
    Picture4 = named(new QFrame(Picture2), "Picture4");
    Combo4 = named(new ComboBox(Picture2), "Combo4");
    Combo1 = named(new ComboBox(Picture2), "Combo1");
    // The book and its number button start disabled; Check4_Click enables them when 无需打印 is
    // ticked.
    Combo1->setEnabled(false);
    Text4 = named(new QLineEdit(Picture2), "Text4");
    Text4->setReadOnly(true);
    Command2 = named(new QPushButton("▼", Picture2), "Command2");
    Command2->setEnabled(false);
    Combo6 = named(new ComboBox(Picture2), "Combo6");
    MSFlexGrid2 = named(new FlexGrid(Picture2), "MSFlexGrid2");
    Text5 = named(new QLineEdit(Picture2), "Text5");
    Text5->setStyleSheet("background-color: #C0C0FF");
    // The cell editor is a child of Picture2 outside its layout, so it can be laid over a cell of
    // MSFlexGrid2.
    Text5->hide();
    form::Fields newHead;
    newHead.add(Label1[21], Combo4).add(Label1[7], Combo1).add(Label1[9], {{Text4, 1}, Command2}).add(Label1[36], Combo6).next();
    newHead.add(Label1[2], Text3[6], 3).add(Label1[28], Text3[17]).next();
    newHead.add(Label1[26], Text3[15], 2).add(Label1[27], Text3[16], 2).next();
    Command5 = named(new QPushButton("▲", Picture4), "Command5");
    // Index 0 is the next receipt and 1 the previous one. The row built below puts 1 before 0, so
    // the order on screen is the reverse of the indexes.
    Command3[0] = named(new QPushButton("下一张", Picture4), "Command3", 0);
    Command3[1] = named(new QPushButton("上一张", Picture4), "Command3", 1);
    Command7 = named(new QPushButton("删除一行", Picture4), "Command7");
    Command8 = named(new QPushButton("删除一张", Picture4), "Command8");
    form::Fields newFoot;
    // A receipt number (or the text of one the system gives) and a staff name are shown whole
    // however narrow the window.
    rxFitToWidest(Text4, {QStringLiteral("00000000"), kAutoNumber});
    form::fitWidthTo(Text3[4], "四字姓名");
    newFoot.add(Label1[35], Text3[22], 3).add(Label1[0], {{Text3[4], 1}, Command5}).next();
    newFoot.add(Label1[38], Text3[24]).add(Label1[30], Text3[19]).add(Label1[3], Text3[7]).add(Label1[13]).next();
    newFoot.add(Label1[39], Text3[25]).add(Label1[31], Text3[20]).add(Label1[12], Text3[9]).next();
    form::column(Picture4, {newFoot.layout(), form::row({form::stretch, Command3[1], Command3[0], Command7, Command8})});
    form::column(Picture2, {newHead.layout(), {MSFlexGrid2, 1}, Picture4});

    // The bottom bar.
    Picture5 = named(new QFrame(this), "Picture5");
    rxBackColour(Picture5, 0x00C0E0FF);
    Combo3 = named(new ComboBox(Picture5), "Combo3");
    Combo3->setEnabled(false);
    Text6 = named(new QLineEdit(Picture5), "Text6");
    Text6->setReadOnly(true);
    Command9 = named(new QPushButton("▲", Picture5), "Command9");
    Command9->setEnabled(false);
    Check5 = named(new QCheckBox("开具负票", Picture5), "Check5");
    Check4 = named(new QCheckBox("无需打印", Picture5), "Check4");
    Command10 = named(new QPushButton("▲", Picture5), "Command10");
    Command4 = named(new QPushButton("确定/打印", Picture5), "Command4");
    Command6 = named(new QPushButton("退出", Picture5), "Command6");
    rxFitToWidest(Text6, {QStringLiteral("00000000"), QStringLiteral("自动生成")});
    Text3[5]->setMinimumWidth(twipsToPixels(1300));
    Picture5->setLayout(form::row({Label1[20], Combo3, Label1[19], Text6, Command9, Check5, Check4, form::stretch, Label1[1],
                                   Text3[5], Command10, Command4, Command6}));

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    // The pick lists and the calendar float over the screen.
    List1 = named(new ListBox(this), "List1");
    List2 = named(new ListBox(this), "List2");
    List3 = named(new ListBox(this), "List3");
    MonthView1 = named(new QCalendarWidget(this), "MonthView1");
    MonthView1->setToolTip("双击日期选中");
    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3, MonthView1}) {
        w->hide();
        // No layout sizes these widgets, so they get a size here. The handlers rely on it, as they
        // subtract the list's height to open it upwards.
        w->resize(w == MonthView1 ? MonthView1->sizeHint() : QSize(twipsToPixels(1800), twipsToPixels(2400)));
    }

    rightPane_ = new QWidget(this);
    form::column(rightPane_, {form::row({Label1[16], form::stretch, Command11}), {Picture1, 1},
                              form::row({Label1[34], Label1[17], Label1[18], form::stretch}), {Picture2, 1}});
    auto* body = new QWidget;
    form::column(body, {{form::row({leftPane_, {rightPane_, 1}}), 1}, Picture5});
    // The status bar stays outside the scrolled area, so it remains in view when the window is too
    // small for the body.
    form::column(this, {{form::scrolled(body), 1}, StatusBar1});
    form::setStartingSize(*this, {1200, 800});

    // Lets eventFilter see the grids' resizes and share out their widths through fitGrid.
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) g->installEventFilter(this);

    // Wired before Form_Load runs, so a click raised while the lists are filled already reaches
    // its handler. Such a handler must therefore cope with lists that are empty or have no
    // selection.
    form::onClicks({{Command1, [this] { Command1_Click(); }},   {Command2, [this] { Command2_Click(); }},
                    {Command5, [this] { Command5_Click(); }},   {Command6, [this] { Command6_Click(); }},
                    {Command9, [this] { Command9_Click(); }},   {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }}, {Check4, [this] { Check4_Click(); }},
                    {Check5, [this] { Check5_Click(); }},       {Command3[0], [this] { Command3_Click(0); }},
                    {Command3[1], [this] { Command3_Click(1); }}, {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }}, {Command4, [this] { Command4_Click(); }}});
    Label2->Click = [this] { Label2_Click(); };
    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    Combo4->Click = [this] { Combo4_Click(); };
    Combo5->Click = [this] { Combo5_Click(); };
    // Choosing a tax standard has no Click method of its own; it reloads the charge settings
    // directly.
    Combo6->Click = [this] { 收费项目设置刷新(); };
    List1->Click = [this] { List1_Click(); };
    List2->Click = [this] { List2_Click(); };
    List3->Click = [this] { List3_Click(); };
    TreeView1->NodeClick = [this](TreeNode* n) { TreeView1_NodeClick(n); };
    // The calendar emits activated for Enter as well as for a double click, so the keyboard can
    // pick a date too.
    connect(MonthView1, &QCalendarWidget::activated, this, [this](const QDate& d) { MonthView1_DblClick(d); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        // The handler takes its key by reference, so it needs a variable; 13 is the code of the
        // Enter key.
        int key = 13;
        Text1_KeyPress(key);
    });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    // The cell editor is not part of the grid and does not move with its cells, so scrolling in
    // either direction has to be reported.
    for (QScrollBar* bar : {MSFlexGrid2->view()->verticalScrollBar(), MSFlexGrid2->view()->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { MSFlexGrid2_Scroll(); });
    Text5->installEventFilter(this);
    // The retry of a held invoice takes the types, books, office, date, checks and the new receipt's boxes.
    held_.emplace(std::vector<ComboBox*>{Combo1, Combo2, Combo4, Combo5, Combo6},
                  std::vector<QLineEdit*>{Text3[5], Text3[6], Text3[15], Text3[16], Text3[17], Text3[21], Text3[22]},
                  std::vector<QAbstractButton*>{Check4, Check5});
    // These are the boxes that can be typed in. The textEdited signal fires for typing and not for
    // setText, so putting the old text back from code does not call this again.
    for (int i : {6, 15, 16, 17, 21, 22})
        connect(Text3[size_t(i)], &QLineEdit::textEdited, this, [this] { unsavedInvoiceKept(); });
}

void frm票据调换处理::Form_Load()
{
    const CurrentUser& user = currentUser();
    ShowOperator(*StatusBar1);
    // Saved before any switch is possible; restoreDepartment writes these two values back.
    SavedDeptCode = user.gDeptCode;
    SavedDeptName = user.gDeptName;
    // The entry is the code, one space, then the name, the form Combo5_Click splits again. The
    // operator's own department comes first and LoadSwitchDepartments appends to it without
    // clearing.
    Combo5->AddItem(user.gDeptCode + ' ' + user.gDeptName);
    LoadSwitchDepartments();
    // Nothing is selected at the start, so opening the screen does not count as a switch.
    Combo5->setListIndex(-1);
    const QDate today = Today();
    DTPicker1[0]->setDate(today);
    DTPicker1[1]->setDate(today);
    Text3[5]->setText(today.toString("yyyy-MM-dd"));
    MonthView1->setSelectedDate(today);
    // Bars separate the columns and the sign before a heading sets its alignment. The string gives
    // 16 columns, 0 to 15: 金额 is column 5, 税额 is 7, column 8 has no heading, 应税科目 is 10, and 11 to
    // 15 are unnamed.
    const QString format = "<项  目         |<摘  要                      |^单位  |>数量     |>单价      |>金额       |>税率 |>税额       "
                           "||<对应科目               |<应税科目          |||||";
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->setFormatString(format);
        // One row means the heading alone. Check5_Click relies on this, taking a row count of 1 as
        // no old receipt on screen.
        g->setRows(1);
        for (int c = 0; c < g->cols(); ++c) g->setFixedAlignment(c, 4);
        // The five unnamed columns at the end get no width, so they stay out of sight and add
        // nothing to the sum in fitGrid. A column added to the format string shifts this range.
        for (int c = 11; c < 16; ++c) g->setColWidth(c, 0);
        // Its heading and a line at the least, so both receipts fit a screen of 768 lines.
        g->setMinimumHeight(g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * g->fontMetrics().height() + 16);
    }
    LoadExchangeStaff();
    // Must come before the preset below, which is looked up among the entries this puts into
    // Combo4.
    LoadExchangeReceiptTypes();
    RunHandler([this] {
        const std::optional<QString> preset = vat_files::ReadBesideProgramValue(vat_files::kVatReceiptTypeFile);
        if (!preset) return;
        for (int i = 0; i < Combo4->ListCount(); ++i)
            if (Combo4->List(i) == *preset) {
                Combo4->setListIndex(i);
                break;
            }
    });
    LoadExchangeEstates();
}

void frm票据调换处理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RemoveControlBox(*this);
    // Qt can send more than one show event in the life of a window; the flag keeps the activation
    // step to the first, while the control box is removed at each.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void frm票据调换处理::Form_Activate() { MaximiseWhenActive(*this); }

void frm票据调换处理::closeEvent(QCloseEvent* event)
{
    // Every way out, the program's exit too: an issued invoice not yet stored keeps the screen
    // open, or its record would be lost.
    if (unsavedInvoiceKept()) {
        event->ignore();
        return;
    }
    restoreDepartment();
    QWidget::closeEvent(event);
}

void frm票据调换处理::restoreDepartment()
{
    // Both the close and the destructor come here. The flag stops the later call from overwriting
    // a department that was set elsewhere after this screen closed.
    if (restored_) return;
    restored_ = true;
    currentUser().gDeptCode = SavedDeptCode;
    currentUser().gDeptName = SavedDeptName;
}

void frm票据调换处理::Command11_Click()
{
    // Combo5 is a child of the form, so the button's corner is converted to form coordinates. With
    // the button at x 1000 and a list 200 wide, the list goes to 799, leaving one pixel between
    // them.
    const QPoint at = Command11->mapTo(this, QPoint(0, 0));
    Combo5->adjustSize();
    Combo5->move(at.x() - Combo5->width() - 1, at.y());
    Combo5->setVisible(!Combo5->isVisible());
    Combo5->raise();
}

void frm票据调换处理::Combo5_Click()
{
    const QString text = Combo5->Text();
    if (text.isEmpty()) return;
    // The held invoice is stored under the department it was issued in.
    if (unsavedInvoiceKept()) return;
    const QString code = text.section(' ', 0, 0);
    // Takes everything after the first space, so a name may contain spaces while a code may not:
    // "0102 财务部 一科" gives "0102" and "财务部 一科".
    const QString name = text.section(' ', 1);
    if (MsgBox("您确定要切换到部门【" + code + " " + name + "】吗？", vb::vbQuestion | vb::vbYesNo, "系统提示") != vb::vbYes) return;
    // This changes the user shared by the whole program, not a copy, so the loads below and other
    // code reading currentUser() see the new department until restoreDepartment runs.
    currentUser().gDeptCode = code;
    currentUser().gDeptName = name;
    StatusBar1->setPanelText(4, name);
    Combo5->hide();
    LoadExchangeReceiptTypes();
    LoadExchangeEstates();
}

// The close restores the department, once nothing issued is left unstored.
void frm票据调换处理::Command6_Click() { UnloadWindow(*this); }

void frm票据调换处理::LoadSwitchDepartments()
{
    RunHandler([this] {
        for (const data::reference::GrantedDepartment& d : data::reference::GrantedOfficeDepartments(db(), currentUser().gUserId))
            Combo5->AddItem(d.code + ' ' + d.name);
    });
}

void frm票据调换处理::LoadExchangeEstates()
{
    RunHandler(
        [this] {
            // Runs again after each department switch, so the former department's entries must go
            // first.
            Combo6->Clear();
            OfficeFilter filter = OfficeFilter::ownDepartmentResidentialOrMixed();
            filter.codeAsText = true;
            for (const QString& entry : BuildOfficeList(filter)) Combo6->AddItem(entry);
            if (Combo6->ListCount() < 2) Combo6->setEnabled(false);
            // 收费项目设置刷新 returns without loading when nothing is selected, so the first entry is
            // chosen whenever there is one.
            if (Combo6->ListCount() > 0) Combo6->setListIndex(0);
        },
        ErrorBox::numberedLines());
}

void frm票据调换处理::LoadExchangeStaff()
{
    RunHandler(
        [this] {
            List2->Clear();
            for (const data::reference::StaffMember& m : data::reference::DepartmentStaff(db(), currentUser().gDeptCode))
                List2->AddItem(m.name);
            const QString me = currentUser().gUserName.trimmed();
            // Selects the operator in the staff list, ignoring blanks around either name. With two
            // people of the same name the first is taken; if none matches, nothing is selected.
            for (int i = 0; i < List2->ListCount(); ++i)
                if (List2->List(i).trimmed() == me) {
                    List2->setListIndex(i);
                    break;
                }
        },
        receipt_exchange::ListLoadingBox());
}

void frm票据调换处理::LoadExchangeReceiptTypes()
{
    RunHandler(
        [this] {
            // Both lists are emptied and refilled from the same entries, one to search old
            // receipts and one for the new type. The kind travels as item data, so it need not be
            // read back out of the text.
            Combo2->Clear();
            Combo4->Clear();
            for (const receipt_exchange::ExchangeTypeEntry& e : receipt_exchange::LoadExchangeTypeEntries(db(), currentUser().gDeptCode)) {
                Combo2->AddItem(e.text(), e.kind);
                Combo4->AddItem(e.text(), e.kind);
            }
        },
        receipt_exchange::ListLoadingBox());
}

void frm票据调换处理::收费项目设置刷新()
{
    // The office's settings price the lines still to be printed.
    if (unsavedInvoiceKept()) return;
    if (Combo6->ListIndex() < 0) return;
    RunHandler([this] {
        taxes_.收费项目设置刷新(db(), OfficeCodeOf(Combo6->Text()));
        // Reached only if the load did not throw, so after a failed first load 查找当前税率 still
        // answers with empty values.
        taxesLoaded_ = true;
    });
}

// The rate goes back as the return value, while the account and item codes stay in the Current
// fields. The next lookup overwrites them, so a caller must use them before asking for another
// item.
Decimal frm票据调换处理::查找当前税率(const QString& itemCode)
{
    // A miss (or no office's settings yet) empties the current values, so no item's codes pass to another.
    const internal_exchange::ChargeItemTax hit = taxesLoaded_ ? taxes_.查找当前税率(itemCode) : internal_exchange::ChargeItemTax{};
    CurrentTaxableSubject = hit.taxAccount;
    CurrentTaxItemCode = hit.SKDH;
    CurrentTaxItemName = hit.SKXM;
    CurrentAccountSubject = hit.accountSubject;
    return hit.rate;
}

void frm票据调换处理::Check4_Click()
{
    if (unsavedInvoiceKept()) return;
    // An open pick list would otherwise stay floating over controls whose state is about to
    // change.
    for (QWidget* w : std::initializer_list<QWidget*>{List3, MonthView1, List1}) w->hide();
    if (Check4->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{Command10, Combo1, Command2, Label1[19], Label1[20]}) w->setEnabled(true);
        // The negative invoice's book and number can be chosen by hand only with both boxes
        // ticked: with 无需打印 alone they stay disabled, and adding 开具负票 enables them.
        Combo3->setEnabled(Check5->isChecked());
        Command9->setEnabled(Check5->isChecked());
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{Command10, Combo3, Command9}) w->setEnabled(false);
    }
}

void frm票据调换处理::Check5_Click()
{
    if (unsavedInvoiceKept()) return;
    // Without lines of an old receipt there is nothing to reverse, so the controls are left as
    // they are.
    if (MSFlexGrid1->rows() <= 1) return;
    const bool on = Check5->isChecked() && Check4->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Combo3, Command9, Label1[19], Label1[20]}) w->setEnabled(on);
}

void frm票据调换处理::Command5_Click()
{
    const QPoint box = Text3[4]->mapTo(this, QPoint(0, 0));
    const QPoint bar = Picture4->mapTo(this, QPoint(0, 0));
    // The list opens upwards from the top of Picture4 and overlaps its edge by one pixel: with the
    // panel at y 500 and a list 160 high, it starts at 341 and ends at 501.
    List2->move(box.x(), bar.y() - List2->height() + 1);
    List2->setVisible(!List2->isVisible());
    List2->raise();
    if (List2->isVisible()) List2->setFocus();
}

void frm票据调换处理::Command9_Click()
{
    const QPoint box = Text6->mapTo(this, QPoint(0, 0));
    // Opens upwards because the number box is in the bottom bar: a box at y 700 and a list 160
    // high give 540.
    List3->move(box.x(), box.y() - List3->height());
    List3->setVisible(!List3->isVisible());
    List3->raise();
}

// A free number taken from its list into its box, its receipt's ID into the box's tag.
static void rxTakeNumber(ListBox& list, QLineEdit& box, QString& tag)
{
    // With nothing selected, box and tag both keep their values. They must change together, since
    // the tag holds the ID of the receipt whose number the box shows.
    if (list.ListIndex() < 0) return;
    box.setText(list.Text());
    tag = list.ItemData(list.ListIndex()).toString();
    list.hide();
}

void frm票据调换处理::List1_Click()
{
    if (unsavedInvoiceKept()) return;
    rxTakeNumber(*List1, *Text4, Text4Tag);
}

void frm票据调换处理::List2_Click()
{
    if (List2->ListIndex() < 0) return;
    Text3[4]->setText(List2->Text());
    List2->hide();
}

void frm票据调换处理::List3_Click() { rxTakeNumber(*List3, *Text6, Text6Tag); }

void frm票据调换处理::Command10_Click()
{
    const std::optional<QDateTime> shown = parseVbDate(Text3[5]->text());
    // Text that cannot be read as a date falls back to today, so the calendar opens on a valid
    // day.
    MonthView1->setSelectedDate(shown ? shown->date() : Today());
    MonthView1->resize(MonthView1->sizeHint());
    const QPoint box = Text3[5]->mapTo(this, QPoint(0, 0));
    // Aligns the right edges, which needs the final width and so follows the resize: a box at x
    // 900, 100 wide, with a calendar 280 wide gives 720.
    MonthView1->move(box.x() + Text3[5]->width() - MonthView1->width(), box.y() - MonthView1->height());
    MonthView1->setVisible(!MonthView1->isVisible());
    MonthView1->raise();
}

void frm票据调换处理::MonthView1_DblClick(const QDate& date)
{
    if (unsavedInvoiceKept()) return;
    // The same format as Form_Load writes, which Command10_Click parses when the calendar is
    // opened again.
    Text3[5]->setText(date.toString("yyyy-MM-dd"));
    MonthView1->hide();
}

void frm票据调换处理::Label2_Click()
{
    // The tree's column covers the screen's width, or goes back to its own.
    const bool widen = Label2->text() == "展开";
    Label2->setText(widen ? "恢复" : "展开");
    rightPane_->setVisible(!widen);
    leftPane_->setFixedWidth(widen ? width() - twipsToPixels(45) : twipsToPixels(kRxTreeTwips) + 12);
}

bool frm票据调换处理::eventFilter(QObject* watched, QEvent* event)
{
    // The editor's key presses go to eventFilterText5, whose answer decides whether the box still
    // receives them. Its other events take the normal path below.
    if (watched == Text5 && event->type() == QEvent::KeyPress) return eventFilterText5(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Resize) {
        // The resize is not consumed; it goes on to the base class so the grid still lays itself
        // out.
        if (watched == MSFlexGrid1) fitGrid(*MSFlexGrid1);
        if (watched == MSFlexGrid2) fitGrid(*MSFlexGrid2);
    }
    return QWidget::eventFilter(watched, event);
}

void frm票据调换处理::fitGrid(FlexGrid& grid)
{
    // Columns 0 and 1 share the room the other columns leave, in their designed proportion.
    static const int designed[2] = {15 * 17 * 8, 15 * 30 * 8};
    const int width = int(pixelsToTwips(grid.width()));
    // Starts with 240 twips held back, then adds the other columns, where hidden ones count as 0.
    int others = 240;
    for (int c = 2; c < grid.cols(); ++c) others += grid.colWidth(c);
    // Never below their designed widths: the grid scrolls instead of cutting them.
    const int spare = std::max(width - others, designed[0] + designed[1]);
    const int w0 = spare * designed[0] / (designed[0] + designed[1]);
    grid.setColWidth(0, w0);
    // Column 1 takes the remainder instead of its own rounded share, so the two fill the space
    // exactly: of 7000, column 0 gets 2531 and column 1 gets 4469.
    grid.setColWidth(1, spare - w0);
}
