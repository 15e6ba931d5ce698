/*
 * Lists the change requests of one office and opens one at a time in a panel, where it is edited,
 * saved, submitted, processed or voided. The selection panel appends the ticked households to
 * lines_, which holds the values behind MSFlexGrid3: grid row n shows lines_[n - 1], so both must
 * change together. Database writes act on the request of the register's current row. When one of
 * them answers that it was not done, stateChanged redraws that row and resets the buttons.
 * Submitting saves first and goes on only if SaveFailed stayed false.
 */
#include "charges/standard_changes/frm日常收费标准调整签报.h"

#include "charges/GradeAssignmentData.h"
#include "charges/GradedStandardData.h"
#include "charges/standard_changes/NewAmounts.h"
#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/TypedAmount.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace {

// The order must match both the caption string of MSFlexGrid1 and the texts in setRegisterRow; the
// last name is the number of columns.
enum RegisterColumn { RNumber, RDocument, RDate, RTitle, RReason, RItem, RMethod, RState, RId, RegisterColumns };

// Stands in the number label until SaveRequest has answered with the real number.
const QString kNewRequestNumber = QStringLiteral("<保存时自动生成>");
const QString kStateChanged = QStringLiteral("该签报状态已改变，请重新查看！");

// List entries read as a code, a space and a name, so "A1 Name" gives "A1". Text without a space
// comes back whole.
QString changeCode(const QString& entry) { return entry.section(u' ', 0, 0); }

// The application workspace colour that greys a voided request's row.
VbColor workspaceColour()
{
    const QColor c = QApplication::palette().color(QPalette::Dark);
    return vbRgb(c.red(), c.green(), c.blue());
}

} // namespace

// Widgets come first, then the handlers, then the starting states, and Form_Load last, since it
// fills the lists, grids and status panels made here.
frm日常收费标准调整签报::frm日常收费标准调整签报(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("日常收费标准调整签报");

    Combo3 = named(new ComboBox(this), "Combo3");
    const char* filters[] = {"默认", "未提交", "审批中", "未处理", "日期范围"};
    for (int i = 0; i < 5; ++i) Option2[size_t(i)] = named(new QRadioButton(filters[i], this), "Option2", i);
    Option2[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) Text3[size_t(i)] = named(new QLineEdit(this), "Text3", i);
    Command10 = named(new QPushButton("刷新", this), "Command10");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setCols(RegisterColumns);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFormatString("<序   |<编号              |<日期        |<主题                |<说明                          "
                                 "|<调整项目        |<方式              |<状态              |");
    Picture1 = named(new QWidget(this), "Picture1");
    Command15 = named(new QPushButton("查看", Picture1), "Command15");
    Command6 = named(new QPushButton("退出", Picture1), "Command6");
    Command1 = named(new QPushButton("新签报", Picture1), "Command1");
    Picture1->setLayout(form::row({Command15, Command1, form::stretch, Command6}));
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "部门");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "岗位");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);

    // The request panel.
    Picture3 = named(new DragPanel("收费标准调整单", this), "Picture3");
    Image1 = named(Picture3->closePicture(), "Image1");
    Label4 = named(new QLabel("新签报", Picture3), "Label4");
    Label1[7] = named(new QLabel(Picture3), "Label1", 7);
    Text4 = named(new QLineEdit(Picture3), "Text4");
    Combo1 = named(new ComboBox(Picture3), "Combo1");
    DTPicker1 = named(new QDateEdit(Picture3), "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    Text1 = named(new QLineEdit(Picture3), "Text1");
    Label2 = named(new QLabel(Picture3), "Label2");
    MSFlexGrid3 = named(new FlexGrid(Picture3), "MSFlexGrid3");
    MSFlexGrid3->setCols(ListColumns);
    // The last two columns have no caption. They hold the room id and the id of the stored line,
    // and Form_Load gives them width 0.
    MSFlexGrid3->setFormatString("<序  |<地址                                    |>原标准    |>新标准    |>差额      |>单价     "
                                 "|<分等标准||");
    MSFlexGrid3->setMinimumSize(640, 260);
    // The editor is a child of the grid, so it moves and disappears with it.
    Text5 = named(new QLineEdit(MSFlexGrid3), "Text5");
    Text5->hide();
    attachDecimalKeyFilter(*Text5);
    Command7 = named(new QPushButton("调整业户", Picture3), "Command7");
    Command11 = named(new QPushButton("清空列表", Picture3), "Command11");
    Command12 = named(new QPushButton("删除一行", Picture3), "Command12");
    Command2 = named(new QPushButton("保存", Picture3), "Command2");
    Command3 = named(new QPushButton("提交", Picture3), "Command3");
    Command14 = named(new QPushButton("审批情况", Picture3), "Command14");
    Command4 = named(new QPushButton("处理", Picture3), "Command4");
    Command5 = named(new QPushButton("作废", Picture3), "Command5");
    Command13 = named(new QPushButton("关闭", Picture3), "Command13");
    Shape1 = named(new QFrame(Picture3), "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(2);
    // The selector names the object because a QLabel is a QFrame too; a plain QFrame rule would
    // draw the border around Label3 as well.
    Shape1->setStyleSheet("QFrame#Shape1 { border: 2px solid red; }");
    Label3 = named(new QLabel("作废", Shape1), "Label3");
    Label3->setStyleSheet("color: red; font-size: 20pt; font-weight: bold;");
    form::column(Shape1, {Label3});
    Shape1->hide();
    form::Fields head;
    head.add("签报文号", form::row({{Label1[7], 1}, Label4, Shape1})).next();
    head.add("主题", Text4).next();
    head.add("调整项目", form::row({{Combo1, 1}, new QLabel("新标准执行日期", Picture3), DTPicker1})).next();
    head.add("签报事由", Text1).next();
    head.add("调整业户列表", form::row({{Label2, 1}, Command7, Command11, Command12}));
    // The cast is unchecked and relies on DragPanel having a QVBoxLayout; the same holds for
    // Picture2 below.
    auto* requestColumn = static_cast<QVBoxLayout*>(Picture3->layout());
    requestColumn->addLayout(head.layout());
    requestColumn->addWidget(MSFlexGrid3, 1);
    requestColumn->addLayout(
        form::row({Command2, Command3, Command14, Command4, Command5, form::stretch, Command13}));

    // The household selection panel.
    Picture2 = named(new DragPanel("调整信息", this), "Picture2");
    TreeView1 = named(new KeyedTree(Picture2), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    TreeView1->setMinimumSize(320, 360);
    Check1 = named(new QCheckBox("选择全部", Picture2), "Check1");
    Combo2 = named(new ComboBox(Picture2), "Combo2");
    MSFlexGrid4 = named(new FlexGrid(Picture2), "MSFlexGrid4");
    MSFlexGrid4->setCols(5);
    MSFlexGrid4->setFormatString("<序  |<项目                |>金额        |>比例%        |");
    const char* modes[] = {"建筑面积×单价", "建筑面积×分等标准", "输入新标准"};
    for (int i = 0; i < 3; ++i) Option1[size_t(i)] = named(new QRadioButton(modes[i], Picture2), "Option1", i);
    Option1[0]->setChecked(true);
    Text2 = named(new QLineEdit("0", Picture2), "Text2");
    attachDecimalKeyFilter(*Text2);
    Frame3 = named(new QGroupBox("金额精度", Picture2), "Frame3");
    const char* units[] = {"元", "角", "分"};
    for (int i = 0; i < 3; ++i) Option3[size_t(i)] = named(new QRadioButton(units[i], Frame3), "Option3", i);
    Option3[1]->setChecked(true);
    Check2 = named(new QCheckBox("四舍五入", Frame3), "Check2");
    Frame3->setLayout(form::row({Option3[0], Option3[1], Option3[2], Check2}));
    Command8 = named(new QPushButton("确定", Picture2), "Command8");
    Command9 = named(new QPushButton("关闭", Picture2), "Command9");
    auto* choice = form::column({Option1[0], form::row({new QLabel("单价", Picture2), {Text2, 1}}),
                                 Option1[1], Combo2, {MSFlexGrid4, 1}, Option1[2], Frame3,
                                 form::row({form::stretch, Command8, Command9})});
    static_cast<QVBoxLayout*>(Picture2->layout())
        ->addLayout(form::row({{form::column({{TreeView1, 1}, Check1}), 1}, {choice, 1}}));

    // The approval panel.
    Picture4 = named(new DragPanel("签报审批情况", this), "Picture4");
    Image2 = named(Picture4->closePicture(), "Image2");
    MSFlexGrid2 = named(new FlexGrid(Picture4), "MSFlexGrid2");
    MSFlexGrid2->setCols(6);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFormatString("<序  |<审批人                          |<审批日期    |<审批意见                  |<结论    |");
    MSFlexGrid2->setMinimumSize(560, 200);
    Picture4->layout()->addWidget(MSFlexGrid2);

    form::Fields filters1;
    filters1.add("管理项目", Combo3);
    form::column(this, {form::row({filters1.layout(), new QLabel("签报列表条件：", this), Option2[0], Option2[1],
                                   Option2[2], Option2[3], Option2[4], Text3[0], new QLabel("至", this), Text3[1],
                                   Command10, form::stretch}),
                        {MSFlexGrid1, 1}, Picture1, StatusBar1});
    form::setStartingSize(*this, {1000, 620});

    Combo3->Click = [this] { Command10_Click(); };
    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid1->DblClick = [this] { MSFlexGrid1_DblClick(); };
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    // Scrolling moves the cells but not the editor, which would then lie over another household's
    // row.
    connect(MSFlexGrid3->view()->verticalScrollBar(), &QScrollBar::valueChanged, Text5, &QWidget::hide);
    // Enter is handed on as key 13, so that Text5_KeyPress stays the one place that takes over a
    // typed amount.
    connect(Text5, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        Text5_KeyPress(key);
    });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // The clicked signal comes from the user and not from setChecked, so setting a button in code
    // does not reset the inputs through Option1_Click.
    for (int i = 0; i < 3; ++i)
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    Image1->Click = [this] { Command13_Click(); };
    Image2->Click = [this] { Picture4->hide(); };
    form::onClicks({{Command10, [this] { Command10_Click(); }},
                    {Command15, [this] { Command15_Click(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command13, [this] { Command13_Click(); }},
                    {Command7, [this] { Command7_Click(); }},
                    {Command9, [this] { Command9_Click(); }},
                    {Command8, [this] { Command8_Click(); }},
                    {Command11, [this] { Command11_Click(); }},
                    {Command12, [this] { Command12_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command14, [this] { Command14_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}});

    // Done before Form_Load, so that whatever is enabled while loading stays enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{Command15, Command1, Command7, Command11, Command12, Command2,
                                                      Command3, Command14, Command4, Command5})
        w->setEnabled(false);
    // Matches the preselected first mode: the unit price can be typed and the grade list is off,
    // as Option1_Click would leave them.
    Text2->setEnabled(true);
    Combo2->setEnabled(false);
    Form_Load();
}

// Empty while no office is chosen; the loading methods take that as nothing to query.
QString frm日常收费标准调整签报::officeCode() const { return Combo3->ListIndex() < 0 ? QString() : changeCode(Combo3->Text()); }
QString frm日常收费标准调整签报::itemCode() const { return Combo1->ListIndex() < 0 ? QString() : changeCode(Combo1->Text()); }

RequestFilter frm日常收费标准调整签报::filter() const
{
    // The position of the button is the filter's value, so the captions in the constructor must
    // keep the order of RequestFilter.
    for (int i = 0; i < 5; ++i)
        if (Option2[size_t(i)]->isChecked()) return RequestFilter(i);
    return RequestFilter::Default;
}

// The id comes from the row data that setRegisterRow stores. It is 0 when the current row is the
// header or lies outside the register.
qint64 frm日常收费标准调整签报::currentRequestId() const
{
    const int row = MSFlexGrid1->row();
    return row >= 1 && row < MSFlexGrid1->rows() ? MSFlexGrid1->rowData(row) : 0;
}

// Lines count from 1, like the grid rows. A line outside the list gives 0, the same as an editable
// one, so openEditor tests the row range itself.
int frm日常收费标准调整签报::amountLocked(int line) const
{
    return line >= 1 && size_t(line) <= lines_.size() ? lines_[size_t(line - 1)].amountLocked : 0;
}

void frm日常收费标准调整签报::Form_Load()
{
    RunHandler([this] {
        StatusBar1->setPanelText(2, currentUser().gDeptName + u' ');
        StatusBar1->setPanelText(4, currentUser().gPostName + u' ');
        Combo3->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo3->AddItem(entry);
        Combo1->Clear();
        for (const data::reference::ChargeItem& item :
             data::reference::ChargeItems(db(), {true, {QStringLiteral("日常收费")}}))
            Combo1->AddItem(item.entry());
        // Starts without a chosen item, so that Command7_Click can insist on a choice.
        Combo1->setListIndex(-1);
        const QString today = Today().toString("yyyy-MM-dd");
        Text3[0]->setText(today);
        Text3[1]->setText(today);
        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setColWidth(RId, 0);
        MSFlexGrid3->setRows(1);
        MSFlexGrid3->setColWidth(LRoom, 0);
        MSFlexGrid3->setColWidth(LId, 0);
        MSFlexGrid2->setRows(1);
        MSFlexGrid2->setColWidth(5, 0);
        MSFlexGrid4->setRows(1);
        MSFlexGrid4->setColWidth(4, 0);
        if (Combo3->ListCount() == 1) Combo3->setListIndex(0);
    });
}

// The row must already exist. The id goes into the row data as well as the hidden column, because
// currentRequestId reads the row data.
void frm日常收费标准调整签报::setRegisterRow(int row, const ChangeRequestRecord& q)
{
    const QString texts[RegisterColumns] = {QString::number(row), q.number, q.draftDate, q.title, q.reason,
                                            q.itemCode + u' ' + q.itemName, q.calculation,
                                            StateText(DeriveState(q)), QString::number(q.id)};
    for (int c = 0; c < RegisterColumns; ++c) MSFlexGrid1->setTextMatrix(row, c, texts[c]);
    MSFlexGrid1->setRowData(row, q.id);
    // The colour is set for every state, so redrawing a row also replaces a colour it had before.
    // The number and id columns keep theirs.
    const VbColor colour = DeriveState(q) == RequestState::Voided ? workspaceColour() : 0;
    for (int c = RDocument; c <= RState; ++c) MSFlexGrid1->setCellForeColor(row, c, colour);
}

void frm日常收费标准调整签报::Command10_Click()
{
    RunHandler([this] {
        Picture2->hide();
        Picture3->hide();
        Picture4->hide();
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->setRows(1);
        std::vector<ChangeRequestRecord> requests;
        const QString office = officeCode();
        if (!office.isEmpty()) {
            // Text that is not a date becomes an invalid QDate; both boxes are read and passed on
            // whichever filter is chosen.
            const auto day = [](const QLineEdit* box) {
                const auto d = parseVbDate(box->text());
                return d ? d->date() : QDate();
            };
            requests = RequestsOfOffice(db(), office, filter(), Today(), day(Text3[0]), day(Text3[1]));
        }
        for (const ChangeRequestRecord& q : requests) {
            const int row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            setRegisterRow(row, q);
        }
        // Widths grow to fit their texts first, and fitReasonColumn then gives the reason column
        // what the others leave. The other way round it would work with outdated widths.
        GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, RDocument, RState);
        fitReasonColumn();
        MSFlexGrid1->setRedraw(true);
        Combo1->setListIndex(-1);
        Combo1->setEnabled(false);
        Text4->clear();
        Text1->clear();
        // The request that was open is dropped together with its lines, so that no line of it can
        // end up in the next one.
        MSFlexGrid3->setRows(1);
        lines_.clear();
        MSFlexGrid2->setRows(1);
        // A request belongs to an office, so a new one can be started only while one is chosen.
        Command1->setEnabled(!office.isEmpty());
        for (QPushButton* b : {Command2, Command3, Command4, Command5, Command7}) b->setEnabled(false);
    });
}

void frm日常收费标准调整签报::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitReasonColumn();
}

void frm日常收费标准调整签报::fitReasonColumn()
{
    int others = 0;
    for (int c = 0; c < RegisterColumns; ++c)
        if (c != RReason) others += MSFlexGrid1->colWidth(c);
    // Column widths are in twips, so the grid's pixel width is converted first. At 15000 twips
    // with 12000 taken, the reason column gets 2730; with 12500 taken only 2230 would be left,
    // which is not above 2400, and it shrinks to 270.
    const int left = int(pixelsToTwips(MSFlexGrid1->width())) - others - 270;
    MSFlexGrid1->setColWidth(RReason, left > 2400 ? left : 270);
}

// The panels belong to the row chosen before, while the writes take their id from the current row.
// An open panel would therefore act on another request than the one it shows.
void frm日常收费标准调整签报::MSFlexGrid1_Click()
{
    Picture3->hide();
    Picture2->hide();
    Picture4->hide();
    if (MSFlexGrid1->rows() > 1) Command15->setEnabled(true);
}

void frm日常收费标准调整签报::MSFlexGrid1_DblClick()
{
    if (MSFlexGrid1->rows() > 1) Command15_Click();
}

// Switches everything off first and then on again by state, so a state added later starts with
// nothing allowed. Only an unsubmitted request can be edited, and only an approved one can be
// processed; both of these can be voided.
void frm日常收费标准调整签报::showState(RequestState state)
{
    for (QPushButton* b : {Command2, Command3, Command4, Command5, Command7, Command14}) b->setEnabled(false);
    Combo1->setEnabled(false);
    Command11->hide();
    Command12->hide();
    Shape1->setVisible(state == RequestState::Voided);
    switch (state) {
    case RequestState::Unsubmitted:
        for (QPushButton* b : {Command2, Command3, Command5, Command7}) b->setEnabled(true);
        Command11->show();
        Command12->show();
        // Visible but disabled until the list has rows; 显示清单 and Command8_Click enable them.
        Command11->setEnabled(false);
        Command12->setEnabled(false);
        break;
    case RequestState::Approved:
        for (QPushButton* b : {Command4, Command5, Command14}) b->setEnabled(true);
        break;
    case RequestState::InApproval:
    case RequestState::Rejected:
    case RequestState::Processed: Command14->setEnabled(true); break;
    case RequestState::Voided: break;
    }
}

void frm日常收费标准调整签报::Command15_Click()
{
    RunHandler([this] {
        Shape1->hide();
        Command14->setEnabled(false);
        if (MSFlexGrid1->rows() <= 1) return;
        Label4->hide();
        // Makes the next save rewrite the request of the current row rather than add a new one.
        newRequest_ = false;
        Text5->hide();
        const auto request = RequestById(db(), currentRequestId());
        if (!request) return;
        // The buttons follow the state shown in the register, as of its last refresh.
        const QString shown = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), RState);
        // Stands only if the text in the register matches none of the states below. If the
        // register is out of date, the later write is refused and stateChanged brings row and
        // buttons up to date.
        RequestState state = DeriveState(*request);
        for (RequestState s : {RequestState::Voided, RequestState::Unsubmitted, RequestState::InApproval,
                               RequestState::Approved, RequestState::Processed, RequestState::Rejected})
            if (StateText(s) == shown) state = s;
        showState(state);
        // Stays at -1 when the request's item is not in the list, which leaves no item chosen.
        int found = -1;
        for (int i = 0; i < Combo1->ListCount() && found < 0; ++i)
            if (changeCode(Combo1->List(i)) == request->itemCode) found = i;
        Combo1->setListIndex(found);
        // Must be set before 显示审批情况, which looks the trail up by this label's text.
        Label1[7]->setText(request->number);
        Text4->setText(request->title);
        Text1->setText(request->reason);
        Label2->setText(request->precision);
        DTPicker1->setDate(QDate::fromString(request->effectiveDate.left(10), "yyyy-MM-dd"));
        显示清单(request->number);
        显示审批情况();
        Picture3->placeAndShow();
    });
}

// Starts an empty request on screen only; nothing is written until Command2_Click. Submitting and
// voiding stay off until that save has given the request an id and a number.
void frm日常收费标准调整签报::Command1_Click()
{
    Picture4->hide();
    Picture2->hide();
    for (QPushButton* b : {Command14, Command3, Command4, Command5}) b->setEnabled(false);
    Combo1->setListIndex(-1);
    Combo1->setEnabled(true);
    Command7->setEnabled(true);
    Text1->clear();
    Text4->clear();
    DTPicker1->setDate(Today());
    MSFlexGrid3->setRows(1);
    lines_.clear();
    Label1[7]->setText(kNewRequestNumber);
    Label2->clear();
    Command2->setEnabled(true);
    Text5->hide();
    Command11->show();
    Command12->show();
    Command11->setEnabled(false);
    Command12->setEnabled(false);
    Label4->show();
    newRequest_ = true;
    Shape1->hide();
    Picture3->placeAndShow();
}

void frm日常收费标准调整签报::Command13_Click() { Picture3->hide(); }

void frm日常收费标准调整签报::Command6_Click() { UnloadWindow(*this); }

// ---- Household selection ----

void frm日常收费标准调整签报::Combo1_Click()
{
    // Clearing the choice sets the index to -1, and there is no item to load for it.
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        WaitCursor hourglass;
        分等标准();
        TreeView1->clear();
        const QString office = officeCode();
        if (office.isEmpty()) return;
        for (const GradeTreeRow& r : GradeTreeOfEstate(db(), office, itemCode())) {
            // Skipped before the building node is made, so a building in which no room has a
            // household does not appear.
            if (!r.roomId || !r.householdId) continue;
            const QString building = '$' + QString::number(r.buildingId);
            if (!TreeView1->findNode(building)) TreeView1->addNode(nullptr, building, r.address, 1);
            // Building 7 has the key "$7"; room 12 with household 34 has "@12 Z34". The first
            // character tells TreeView1_NodeCheck and tickedRooms which kind of node they have,
            // and tickedRooms cuts the room id out again.
            const QString key = '@' + QString::number(*r.roomId) + " Z" + QString::number(*r.householdId);
            // The query may return a household more than once; only its first row makes a node.
            if (TreeView1->findNode(key)) continue;
            const GradeMarker marker = GradeMarkerOf(r.area, r.gradeAmount, r.amount);
            TreeView1->addChild(building, key, r.roomText + u' ' + r.householdName + marker.text, 2);
        }
    });
}

void frm日常收费标准调整签报::分等标准()
{
    const QString office = officeCode();
    if (office.isEmpty()) return;
    Combo2->Clear();
    // The code comes first in the entry because changeCode later reads it back from the text; the
    // grade's id travels as item data.
    for (const GradeRecord& g : GradesOf(db(), office, itemCode())) Combo2->AddItem(g.code + u' ' + g.name, g.id);
}

// Lists the parts of the chosen grade and adds them up into gradeRate_, which Command8_Click uses
// as the unit price.
void frm日常收费标准调整签报::Combo2_Click()
{
    if (Combo2->ListIndex() < 0) return;
    RunHandler([this] {
        MSFlexGrid4->setRows(1);
        MSFlexGrid4->setRedraw(false);
        Money total;
        // The month of the execution date decides which amounts are in force: 2024-03-15 gives
        // 202403.
        const int month = DTPicker1->date().toString("yyyyMM").toInt();
        for (const BreakdownRow& b : BreakdownInForce(db(), changeCode(Combo2->Text()), month)) {
            const int row = MSFlexGrid4->rows();
            MSFlexGrid4->setRows(row + 1);
            const QString texts[] = {QString::number(row), b.itemCode + u' ' + b.itemName, b.amount.format(4),
                                     b.share.rescaled(6, Rounding::HalfAwayFromZero).toString(),
                                     QString::number(b.id)};
            for (int c = 0; c < 5; ++c) MSFlexGrid4->setTextMatrix(row, c, texts[c]);
            // Adds the amounts themselves and not the four-decimal texts of the grid, so
            // formatting cannot alter the rate.
            total += b.amount;
        }
        MSFlexGrid4->setRedraw(true);
        gradeRate_ = Decimal(total);
    });
}

void frm日常收费标准调整签报::Check1_Click()
{
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(Check1->isChecked());
}

// Only a building passes its tick down. Unticking one household leaves its building ticked, which
// has no effect because tickedRooms skips buildings.
void frm日常收费标准调整签报::TreeView1_NodeCheck(TreeNode* node)
{
    if (!node || !node->key().startsWith('$')) return;
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

// Clears and disables all inputs, then enables the one the mode needs. The third mode needs none
// here: its amounts are typed into the household list.
void frm日常收费标准调整签报::Option1_Click(int index)
{
    Text2->setText("0");
    Text2->setEnabled(false);
    Combo2->setEnabled(false);
    MSFlexGrid4->setRows(1);
    if (index == 0) {
        Text2->setEnabled(true);
        Text2->setFocus();
    } else if (index == 1) {
        Combo2->setEnabled(true);
    }
}

void frm日常收费标准调整签报::Command7_Click()
{
    // The household tree and the grade list are loaded for the chosen item, so without one there
    // is nothing to select from.
    if (Combo1->ListIndex() < 0) {
        MsgBox("请选择收费项目");
        return;
    }
    Picture2->placeAndShow();
}

void frm日常收费标准调整签报::Command9_Click() { Picture2->hide(); }

std::vector<qint64> frm日常收费标准调整签报::tickedRooms() const
{
    std::vector<qint64> rooms;
    for (TreeNode* node : TreeView1->nodes()) {
        const QString& key = node->key();
        if (!node->checked() || key.startsWith('$')) continue;
        // In "@12 Z34" the separator is at position 3, so two characters from position 1 give 12.
        // The household part is dropped, since lines are kept by room.
        rooms.push_back(key.mid(1, key.indexOf(QStringLiteral(" Z")) - 1).toLongLong());
    }
    return rooms;
}

std::optional<Decimal> frm日常收费标准调整签报::typedUnitPrice()
{
    // 单价 keeps six decimals.
    const auto price = Decimal::parse(Text2->text());
    // Accepted when rounding to six decimals changes nothing: 1.234567 and 1.2500000 pass,
    // 1.2345678 is refused. The price is thus refused rather than quietly rounded.
    if (price && price->minus(price->rescaled(6, Rounding::HalfAwayFromZero)).isZero()) return price;
    MsgBox(TypedNumberMessage(QStringLiteral("单价"), Text2->text()), vb::vbInformation);
    Text2->setFocus();
    return std::nullopt;
}

void frm日常收费标准调整签报::Command8_Click()
{
    RunHandler([this] {
        if (Option1[0]->isChecked()) {
            const auto price = typedUnitPrice();
            if (!price) return;
            按单价列表(*price);
        } else if (Option1[1]->isChecked()) {
            if (Combo2->ListIndex() < 0) {
                MsgBox("请选择分等标准");
                return;
            }
            // Worked out again because the execution date may have changed since the grade was
            // picked, and with it the amounts in force.
            Combo2_Click();
            按单价列表(gradeRate_);
        } else {
            业户列表();
        }
        AmountPrecision precision = AmountPrecision::Jiao;
        for (int i = 0; i < 3; ++i)
            if (Option3[size_t(i)]->isChecked()) precision = AmountPrecision(i);
        // This text is also what a save stores as the request's precision.
        Label2->setText(PrecisionLabel(precision, Check2->isChecked(), Check2->text()));
        // With an empty list the selection panel stays open, so that households can still be
        // ticked.
        if (MSFlexGrid3->rows() <= 1) return;
        Command11->setEnabled(true);
        Command12->setEnabled(true);
        Picture2->hide();
    });
}

void frm日常收费标准调整签报::按单价列表(const Decimal& unitPrice) { appendLines(unitPrice); }

void frm日常收费标准调整签报::业户列表() { appendLines(std::nullopt); }

// The row must exist in both the grid and lines_. A missing old amount shows as 0, whereas a
// missing difference stays empty, which marks a line still waiting for its new amount.
void frm日常收费标准调整签报::showLine(int row)
{
    const RequestListLine& l = lines_[size_t(row - 1)];
    const QString texts[ListColumns] = {QString::number(row),
                                        l.address,
                                        l.oldAmount ? l.oldAmount->toString() : QStringLiteral("0"),
                                        l.newText,
                                        l.difference ? l.difference->toString() : QString(),
                                        l.unitPriceText,
                                        l.gradeCode,
                                        QString::number(l.roomId),
                                        l.id ? QString::number(*l.id) : QString()};
    for (int c = 0; c < ListColumns; ++c) MSFlexGrid3->setTextMatrix(row, c, texts[c]);
}

// Adds a line for each room found, below those already listed. With a unit price the new amount is
// computed and locked; without one it stays open, and Command2_Click refuses to save until it has
// been entered.
void frm日常收费标准调整签报::appendLines(const std::optional<Decimal>& unitPrice)
{
    const bool computed = unitPrice.has_value();
    const std::vector<qint64> rooms = tickedRooms();
    if (rooms.empty()) {
        MsgBox("请选择业户");
        return;
    }
    AmountPrecision precision = AmountPrecision::Jiao;
    for (int i = 0; i < 3; ++i)
        if (Option3[size_t(i)]->isChecked()) precision = AmountPrecision(i);
    const bool round = Check2->isChecked();
    // The grade is noted only when the price came from one; a typed price leaves the column empty.
    const QString grade = computed && Option1[1]->isChecked() ? changeCode(Combo2->Text()) : QString();
    const std::vector<RoomToList> list = RoomsToList(db(), rooms, itemCode());
    const int addressWidth = twipsToPixels(MSFlexGrid3->colWidth(LAddress));
    const QFontMetrics metrics = fontMetrics();
    MSFlexGrid3->setRedraw(false);
    int row = MSFlexGrid3->rows();
    // Sized by the rooms found and not by those ticked, so every added row is filled. With three
    // lines listed the grid has four rows, the first new one is row 4, and its values go to
    // lines_[3].
    MSFlexGrid3->setRows(row + int(list.size()));
    for (const RoomToList& r : list) {
        RequestListLine l;
        l.roomId = r.roomId;
        l.address = r.address + (r.householdName ? QStringLiteral("  [") + *r.householdName + u']' : QString());
        // The old amount as the list shows it and the line stores it: to the fen.
        if (r.currentAmount) l.oldAmount = r.currentAmount->round(2, Rounding::HalfAwayFromZero);
        if (computed) {
            // A price of 1.5 and an area of 80.25 make 120.375, rounded to 角 120.4; against an old
            // 100.00 the difference is 20.40. Without an area, cutting gives no new amount and the
            // difference is minus the old one.
            const auto amount = NewAmount(*unitPrice, r.area, precision, round);
            // The amount has at most two decimals, so the exact conversion has nothing to round.
            if (amount) l.newAmount = Money::fromDecimal(*amount, 2, Rounding::Exact);
            l.newText = NewAmountText(amount);
            l.difference = AmountDifference(l.newAmount, l.oldAmount.value_or(Money()));
            l.unitPrice = unitPrice;
            l.unitPriceText = unitPrice->toPlainString();
            l.gradeCode = grade;
            // Keeps openEditor from opening on a computed amount, so that price, area and amount
            // stay in agreement.
            l.amountLocked = 1;
        }
        lines_.push_back(l);
        showLine(row);
        if (metrics.horizontalAdvance(l.address) > addressWidth) MSFlexGrid3->setRowHeight(row, 500);
        ++row;
    }
    // The last row added is the current one.
    if (!list.empty()) MSFlexGrid3->setRow(row - 1);
    MSFlexGrid3->setRedraw(true);
}

// ---- The household list ----

void frm日常收费标准调整签报::显示清单(const QString& number)
{
    const std::vector<ChangeRequestLine> lines = LinesOfRequest(db(), number);
    lines_.clear();
    lines_.reserve(lines.size());
    const int addressWidth = twipsToPixels(MSFlexGrid3->colWidth(LAddress));
    // Row heights are in twips, so the pixel height of the font is converted.
    const int tallRow = int(std::lround(2.3 * pixelsToTwips(Picture3->fontMetrics().height())));
    const QFontMetrics metrics = fontMetrics();
    std::vector<int> tall;
    // Besides returning the cells, the callback appends to lines_. It has to run once for each row
    // and in order, or the lines would no longer match their rows.
    FillGridFromQuery(*MSFlexGrid3, int(lines.size()), [&](int i) {
        const ChangeRequestLine& l = lines[size_t(i)];
        const QString address = l.address + (l.householdName.isEmpty() ? QString() : u'[' + l.householdName + u']');
        if (metrics.horizontalAdvance(address) > addressWidth) tall.push_back(i + 1);
        RequestListLine listed;
        listed.id = l.id;
        listed.roomId = l.roomId;
        listed.address = address;
        listed.gradeCode = l.gradeCode;
        listed.unitPrice = l.unitPrice;
        listed.unitPriceText = l.unitPrice ? l.unitPrice->toPlainString() : QString();
        listed.oldAmount = l.oldAmount;
        listed.newAmount = l.newAmount;
        listed.newText = l.newAmount.toString();
        listed.difference = l.difference;
        // The lock is not read from the stored line but worked out: a price above 0 means the
        // amount was computed. Lines with typed amounts, or with a price of 0, can be edited
        // again.
        listed.amountLocked = l.unitPrice && l.unitPrice->mantissa() > 0 ? 1 : 0;
        lines_.push_back(listed);
        return QStringList{QString::number(i + 1),
                           address,
                           l.oldAmount.toString(),
                           listed.newText,
                           l.difference.toString(),
                           listed.unitPriceText,
                           l.gradeCode,
                           QString::number(l.roomId),
                           QString::number(l.id)};
    });
    for (int row : tall) MSFlexGrid3->setRowHeight(row, tallRow);
    if (MSFlexGrid3->rows() > 1) {
        Command11->setEnabled(true);
        Command12->setEnabled(true);
    }
}

void frm日常收费标准调整签报::openEditor(int row)
{
    // Hidden before the tests, so that clicking a locked row also closes an editor left open on
    // another one.
    Text5->hide();
    if (row < 1 || row >= MSFlexGrid3->rows() || amountLocked(row) != 0) return;
    MSFlexGrid3->setRow(row);
    MSFlexGrid3->setCol(LNew);
    PlaceEditorOverCell(*MSFlexGrid3, row, LNew, *Text5);
    // Starts from the text as it was entered, not from a formatted amount.
    Text5->setText(lines_[size_t(row - 1)].newText);
    Text5->show();
    Text5->raise();
    Text5->setFocus();
    Text5->selectAll();
}

void frm日常收费标准调整签报::MSFlexGrid3_Click() { openEditor(MSFlexGrid3->row()); }

void frm日常收费标准调整签报::Text5_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    // openEditor has made the edited row the current one, so this is the row the editor lies over.
    const int row = MSFlexGrid3->row();
    if (row < 1 || row >= MSFlexGrid3->rows() || size_t(row) > lines_.size()) return;
    // A new standard with text in it is refused here rather than worked out from its leading number;
    // an empty one leaves the line without a new amount.
    std::optional<Money> typed;
    if (!Text5->text().trimmed().isEmpty()) {
        typed = ReadTypedAmount(QStringLiteral("新标准"), Text5->text(), 2);
        if (!typed) {
            Text5->setFocus();
            return;
        }
    }
    RequestListLine& l = lines_[size_t(row - 1)];
    l.newAmount = typed;
    l.newText = Text5->text();
    // An empty box counts as 0 here: with an old amount of 100.00 the difference becomes -100.00.
    l.difference = AmountDifference(typed, l.oldAmount.value_or(Money()));
    showLine(row);
    // Enter moves on to the next household, so a whole list can be typed in one go. If the next
    // line is locked, openEditor only closes the editor.
    if (row + 1 < MSFlexGrid3->rows()) {
        MSFlexGrid3->setRow(row + 1);
        openEditor(row + 1);
    } else {
        Text5->hide();
    }
}

// The common end of every refused write. If the answer carries no request, the message is all;
// otherwise row and buttons are set to the state the database now has.
void frm日常收费标准调整签报::stateChanged(const RequestAnswer& answer)
{
    MsgBox(kStateChanged);
    if (!answer.request) return;
    const int row = MSFlexGrid1->row();
    if (row >= 1 && row < MSFlexGrid1->rows()) {
        ChangeRequestRecord shown = *answer.request;
        // The item name is taken from the cell about to be redrawn, everything after its first
        // space.
        shown.itemName = MSFlexGrid1->textMatrix(row, RItem).section(u' ', 1);
        setRegisterRow(row, shown);
        MSFlexGrid1->setTextMatrix(row, RNumber, QString::number(row));
    }
    showState(DeriveState(*answer.request));
    Text5->hide();
}

void frm日常收费标准调整签报::Command11_Click()
{
    RunHandler([this] {
        if (MsgBox("是否要清空列表，无论是否已经保存过的数据？", vb::vbYesNo) != vb::vbYes) return;
        std::vector<qint64> ids;
        for (const RequestListLine& l : lines_)
            if (l.id) ids.push_back(*l.id);
        // Lines never saved exist only on screen. Stored ones are deleted first, in one call, so a
        // refusal leaves the list as it was.
        if (!ids.empty()) {
            const RequestAnswer answer = DeleteLines(db(), currentRequestId(), ids);
            if (!answer.done) return stateChanged(answer);
        }
        MSFlexGrid3->setRows(1);
        lines_.clear();
        Command11->setEnabled(false);
        Command12->setEnabled(false);
        Text5->hide();
    });
}

void frm日常收费标准调整签报::renumberList()
{
    for (int r = 1; r < MSFlexGrid3->rows(); ++r) MSFlexGrid3->setTextMatrix(r, LNumber, QString::number(r));
}

void frm日常收费标准调整签报::Command12_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid3->row();
        if (row < 1 || row >= MSFlexGrid3->rows() || size_t(row) > lines_.size()) return;
        // Only a stored line asks for confirmation and goes to the database; an unsaved one simply
        // leaves the list.
        if (const auto id = lines_[size_t(row - 1)].id) {
            if (MsgBox("所选行数据已经保存，是否要删除？", vb::vbYesNo) != vb::vbYes) return;
            const RequestAnswer answer = DeleteLines(db(), currentRequestId(), {*id});
            if (!answer.done) return stateChanged(answer);
        }
        // Two rows are the header and one line, so removing that line empties the list and both
        // buttons go off.
        if (MSFlexGrid3->rows() == 2) {
            MSFlexGrid3->setRows(1);
            lines_.clear();
            Command11->setEnabled(false);
            Command12->setEnabled(false);
        } else {
            MSFlexGrid3->removeItem(row);
            lines_.erase(lines_.begin() + (row - 1));
            // The numbers are plain cell texts and would keep a gap after a line is taken out of
            // the middle.
            renumberList();
        }
        Text5->hide();
    });
}

// ---- Saving, submission, processing, voiding ----

void frm日常收费标准调整签报::Command2_Click()
{
    // Command3_Click reads this flag after calling the save, so every way out without a stored
    // request has to set it.
    SaveFailed = false;
    const auto refuse = [this](const char* message) {
        MsgBox(QString::fromUtf8(message));
        SaveFailed = true;
    };
    if (MSFlexGrid3->rows() <= 1) return refuse("请选择需调整收费标准的业户");
    if (Text4->text().isEmpty()) return refuse("请输入主题");
    if (Text1->text().isEmpty()) return refuse("请输入调整说明");
    // A line lacks a difference only if it was added without a price and nothing has been entered
    // for it yet.
    for (const RequestListLine& l : lines_)
        if (!l.difference) return refuse("您有没有输入新收费标准的业户");
    if (newRequest_ && (Combo1->ListIndex() < 0 || officeCode().isEmpty())) return refuse("请选择收费项目");

    RequestToSave in;
    // Without an id SaveRequest is given a new request; with one, the request of the current
    // register row.
    if (!newRequest_) in.id = currentRequestId();
    in.office = officeCode();
    in.itemCode = itemCode();
    in.title = Text4->text();
    in.reason = Text1->text();
    in.precision = Label2->text();
    // Stores the caption of the chosen mode. The third mode is stored under a wording of its own,
    // not its caption.
    if (Option1[0]->isChecked()) in.calculation = Option1[0]->text();
    else if (Option1[1]->isChecked()) in.calculation = Option1[1]->text();
    else if (Option1[2]->isChecked()) in.calculation = QStringLiteral("输入收费标准");
    in.effectiveDate = DTPicker1->date();
    // The order matters: the ids come back as a list, and 保存调整明细 assigns them by position. Each
    // difference has a value here, as checked above.
    for (const RequestListLine& listed : lines_)
        in.lines.push_back({listed.id, listed.roomId, listed.gradeCode, listed.unitPrice,
                            listed.oldAmount.value_or(Money()), listed.newAmount, *listed.difference});
    const CurrentUser& user = currentUser();
    in.userName = user.gUserName;
    in.deptCode = user.gDeptCode;
    in.deptCategory = user.gDeptCategoryCode;
    in.today = Today();

    WaitCursor hourglass;
    SaveAnswer answer;
    if (!RunHandler([&] { answer = SaveRequest(db(), in); }, ErrorBox::descriptionOnly())) {
        SaveFailed = true;
        return;
    }
    if (!answer.done) {
        SaveFailed = true;
        stateChanged(answer);
        return;
    }
    // The register row is added only once the save has succeeded. It becomes the current row, so
    // that currentRequestId finds the new request for the submission that may follow.
    if (newRequest_) {
        const int row = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(row + 1);
        MSFlexGrid1->setRow(row);
    }
    const int row = MSFlexGrid1->row();
    ChangeRequestRecord shown = *answer.request;
    shown.itemName = Combo1->Text().section(u' ', 1);
    shown.itemCode = changeCode(Combo1->Text());
    setRegisterRow(row, shown);
    MSFlexGrid1->setTextMatrix(row, RItem, Combo1->Text());
    GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, RDocument, RState);
    Label1[7]->setText(answer.request->number);
    保存调整明细(answer);
    Command3->setEnabled(true);
    Command5->setEnabled(true);
    // From here on saving again rewrites this request instead of adding a second one.
    newRequest_ = false;
}

// Gives each line the id it is stored under, so that later saves and deletions address the stored
// line. The loop ends at the shortest of ids, lines and grid rows.
void frm日常收费标准调整签报::保存调整明细(const SaveAnswer& saved)
{
    for (size_t i = 0; i < saved.lineIds.size() && i < lines_.size() && int(i) + 1 < MSFlexGrid3->rows(); ++i) {
        lines_[i].id = saved.lineIds[i];
        MSFlexGrid3->setTextMatrix(int(i) + 1, LId, QString::number(saved.lineIds[i]));
    }
}

void frm日常收费标准调整签报::Command3_Click()
{
    if (MsgBox("确认要提交 " + Label1[7]->text() + " 号日常收费标准调整签报？", vb::vbYesNo) != vb::vbYes) return;
    // Saved first, so that what is submitted is what the panel shows, including edits not yet
    // saved.
    Command2_Click();
    if (SaveFailed) return;
    RunHandler([this] {
        const SubmitAnswer answer = SubmitRequest(db(), currentRequestId(), currentUser().gDeptCategoryCode, Today());
        if (!answer.done) return stateChanged(answer);
        const int row = MSFlexGrid1->row();
        MSFlexGrid1->setTextMatrix(row, RState, StateText(DeriveState(*answer.request)));
        for (QPushButton* b : {Command2, Command3, Command4, Command5, Command7}) b->setEnabled(false);
        Combo1->setEnabled(false);
        Command11->hide();
        Command12->hide();
        // A request approved at once can be processed or voided right away; otherwise the approval
        // trail is read anew, now that the submission is stored.
        if (answer.approvedAtOnce) {
            Command4->setEnabled(true);
            Command5->setEnabled(true);
        } else {
            显示审批情况();
        }
    });
}

void frm日常收费标准调整签报::显示审批情况()
{
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(1);
    for (const ApprovalStep& s : ApprovalTrail(db(), Label1[7]->text())) {
        const int row = MSFlexGrid2->rows();
        MSFlexGrid2->setRows(row + 1);
        MSFlexGrid2->setTextMatrix(row, 0, QString::number(s.order));
        MSFlexGrid2->setTextMatrix(row, 1, s.approverText());
        // A step without a date has no decision yet, so only its order and approver are shown and
        // the conclusion stays empty.
        if (s.date.isEmpty()) continue;
        MSFlexGrid2->setTextMatrix(row, 2, s.date);
        MSFlexGrid2->setTextMatrix(row, 3, s.opinion);
        MSFlexGrid2->setTextMatrix(row, 4, s.agreed ? QStringLiteral("同意") : QStringLiteral("不同意"));
    }
    GrowColumnWidthsIn(*MSFlexGrid2, windowTextMeasure(*this), 90, 1, 4);
    MSFlexGrid2->setRedraw(true);
}

// Only shows the trail, in the place of the request panel; its rows were read when the request was
// opened or submitted.
void frm日常收费标准调整签报::Command14_Click()
{
    Picture4->adjustSize();
    Picture4->move(Picture3->pos());
    Picture4->show();
    Picture4->raise();
}

void frm日常收费标准调整签报::Command4_Click()
{
    WaitCursor hourglass;
    Command4->setEnabled(false);
    // A refusal counts as having run: stateChanged has then set the buttons, and this handler must
    // not switch 处理 on again. Only an error makes ran false.
    const bool ran = RunHandler([this] {
        const RequestAnswer answer = ProcessRequest(db(), currentRequestId(), currentUser().gUserName, Today());
        if (!answer.done) return stateChanged(answer);
        MSFlexGrid1->setTextMatrix(MSFlexGrid1->row(), RState, StateText(RequestState::Processed));
        for (QPushButton* b : {Command2, Command3, Command4, Command5}) b->setEnabled(false);
    });
    // Nothing was applied: the request can be processed again.
    if (!ran) Command4->setEnabled(true);
}

void frm日常收费标准调整签报::Command5_Click()
{
    if (MsgBox("是否要作废编号为 " + Label1[7]->text() + " 的日常收费标准调整签报？", vb::vbYesNo) != vb::vbYes)
        return;
    RunHandler([this] {
        WaitCursor hourglass;
        const RequestAnswer answer = VoidRequest(db(), currentRequestId(), currentUser().gUserName, Today());
        if (!answer.done) return stateChanged(answer);
        const int row = MSFlexGrid1->row();
        MSFlexGrid1->setTextMatrix(row, RState, StateText(RequestState::Voided));
        // Greys the same columns as setRegisterRow does for a voided request, so the row looks as
        // it will after a refresh.
        for (int c = RDocument; c <= RState; ++c) MSFlexGrid1->setCellForeColor(row, c, workspaceColour());
        showState(RequestState::Voided);
    });
}
