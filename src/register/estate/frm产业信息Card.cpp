// The dashboard's room card: the marked room's details on the first tab and four panes filled
// on their first showing for the room.
#include "platform/Money.h"
#include "register/estate/frm产业信息.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "register/estate/ChargesList.h"
#include "register/estate/RoomCardData.h"
#include "shell/Globals.h"

#include <QGridLayout>

namespace {

constexpr int kCardBottomAllowanceTwips = 630;

// Makes a grid with no fixed columns that holds just its header row, so setRows(1) is later enough
// to empty it. The parent widget owns the grid.
FlexGrid* paneGrid(QWidget* parent, const char* name, const QStringList& headers, VbColor back)
{
    auto* grid = named(new FlexGrid(parent), name);
    grid->setFixedCols(0);
    grid->setCols(int(headers.size()));
    grid->setRows(1);
    for (int c = 0; c < headers.size(); ++c) {
        grid->setTextMatrix(0, c, headers[c]);
        grid->setColAlignment(c, flex::AlignLeftCenter);
    }
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, toQColor(back));
    grid->setPalette(p);
    return grid;
}

// Cuts a pane grid back to its header and appends the rows, the first column numbering them.
void fillPaneGrid(FlexGrid& grid, const std::vector<QStringList>& rows)
{
    // Dropping to the header first removes the old rows, so no text of an earlier room survives in
    // a cell the new rows leave unset.
    grid.setRows(1);
    grid.hide();
    grid.setRows(1 + int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        grid.setTextMatrix(int(r) + 1, 0, QString::number(r + 1));
        // Value c lands in column c + 1 because column 0 holds the number. In a grid of 6 columns
        // values 0 to 4 fill columns 1 to 5, and a sixth value would be left out.
        for (int c = 0; c < rows[r].size() && c + 1 < grid.cols(); ++c) grid.setTextMatrix(int(r) + 1, c + 1, rows[r][c]);
    }
    grid.show();
}

// Used both to prepare the grid and to fill it, so headings and contents follow the same layout.
const ChargesListLook kPaneChargesLook{{"序", "项目", "年月", "金额", "收费日期", "备注"}, false};

} // namespace

// Builds the card's widgets once and leaves the card hidden; Picture3_Click fills and shows it.
// The order of the tab captions must match the Picture6 indexes and the switch in TabStrip1_Click.
void frm产业信息::buildCard()
{
    Picture4 = named(new QFrame(this), "Picture4");
    Picture4->setFrameShape(QFrame::Panel);
    Picture4->setFrameShadow(QFrame::Raised);
    Picture4->setAutoFillBackground(true);
    TabStrip1 = named(new QTabBar(Picture4), "TabStrip1");
    for (const char* caption : {"基本信息", "业户详细信息", "报修信息", "缴费情况", "投诉信息"}) TabStrip1->addTab(caption);
    for (int i = 0; i < 5; ++i) Picture6[size_t(i)] = named(new QWidget(Picture4), "Picture6", i);
    // Label 5 carries the address and sits on the card itself, next to the buttons, so it stays
    // visible whichever tab is chosen. The others belong to the first pane.
    for (int i = 0; i < 8; ++i) Label4[size_t(i)] = named(new QLabel(i == 5 ? Picture4 : Picture6[0]), "Label4", i);

    // First tab.
    Label1_28 = named(new QLabel("【标准不相符】", Picture6[0]), "Label1(28)");
    QPalette red = Label1_28->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1_28->setPalette(red);
    Label1_28->hide();
    auto squareMetres = [this](const char* before) { return new QLabel(QString::fromUtf8(before) + "M²", Picture6[0]); };
    form::Fields details(Picture6[0]);
    details.add("建筑面积", {Label4[0], squareMetres(""), form::stretch}).next()
        .add("房屋性质", Label4[1]).next()
        .add("业主姓名", Label4[2]).next()
        .add("联系电话", Label4[3]).next()
        .add("有欠费情况", Label4[4]).next()
        .add("分等收费标准", {Label4[6], squareMetres("/"), form::stretch}).next()
        .add("实际收费标准", {Label4[7], squareMetres("/"), Label1_28, form::stretch});

    // Household and members.
    const QStringList boxCaptions = {"业主姓名", "固定电话", "移动电话", "身 份 证", "户籍（国籍）", "进户日期", "职业信息"};
    form::Fields household;
    for (int i = 0; i < 7; ++i) {
        Text2[size_t(i)] = named(new QLineEdit(Picture6[1]), "Text2", i);
        Text2[size_t(i)]->setReadOnly(true);
        household.add(boxCaptions[i], Text2[size_t(i)]);
        // Two boxes share a line: 0 and 1, 2 and 3, 4 and 5, with box 6 alone on the last.
        if (i % 2 == 1) household.next();
    }
    Grid2 = paneGrid(Picture6[1], "Grid2",
                     {"序", "姓名", "关系", "性别", "出生日期", "出生地", "籍贯", "文化程度", "婚姻状况", "身份证",
                      "固定电话", "移动电话", "服务处所", "宗教", "民族", "备注", "ID"},
                     vbRgb(239, 239, 239));
    form::column(Picture6[1], {household.layout(), new QLabel("成员信息", Picture6[1]), {Grid2, 1}});

    MSFlexGrid4 = paneGrid(Picture6[2], "MSFlexGrid4", {"序", "报修日期", "报修内容", "派工时间", "完成时间", "完成"},
                           vbRgb(236, 234, 206));
    form::column(Picture6[2], {{MSFlexGrid4, 1}});

    MSFlexGrid5 = named(new FlexGrid(Picture6[3]), "MSFlexGrid5");
    MSFlexGrid5->setFixedCols(0);
    PrepareChargesGrid(*MSFlexGrid5, kPaneChargesLook);
    Label1_16 = named(new QLabel(Picture6[3]), "Label1(16)");
    form::column(Picture6[3], {{MSFlexGrid5, 1}, Label1_16});

    MSFlexGrid6 = paneGrid(Picture6[4], "MSFlexGrid6", {"序", "投诉时间", "投诉内容", "处理时间", "认可"},
                           vbRgb(234, 221, 213));
    Label1_19 = named(new QLabel("投诉总数： 0", Picture6[4]), "Label1(19)");
    Label1_20 = named(new QLabel("已经处理数： 0", Picture6[4]), "Label1(20)");
    Label1_21 = named(new QLabel("投诉处理结果认可数： 0", Picture6[4]), "Label1(21)");
    form::column(Picture6[4], {{MSFlexGrid6, 1}, form::row({Label1_19, Label1_20, Label1_21, form::stretch})});

    Command7 = named(new QPushButton("关闭窗口", Picture4), "Command7");
    Command5 = named(new QPushButton("查看业户详细信息", Picture4), "Command5");
    Command6 = named(new QPushButton("查看业户缴费信息", Picture4), "Command6");
    Command5->hide();
    Command6->hide();
    auto* panes = new QGridLayout;
    for (QWidget* pane : Picture6) {
        // The panes are stacked in one layout cell and take turns being visible, so the card keeps
        // its layout when the tab changes.
        panes->addWidget(pane, 0, 0);
        pane->hide();
    }
    Picture6[0]->show();
    form::column(Picture4, {TabStrip1, {panes, 1}, form::row({{Label4[5], 1}, Command5, Command6, Command7})});
    Picture4->resize(twipsToPixels(7200), twipsToPixels(4200));
    Picture4->hide();
    // tabBarClicked reports user clicks only, so setCurrentIndex calls in the code do not run the
    // handler again. The handler counts tabs from 1; a click beside the tabs arrives as -1 and
    // becomes 0.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) { TabStrip1_Click(index + 1); });
}

// Opens the card next to the marker for the marked room. The first pane is read here, while the
// other four wait until their tab is chosen.
void frm产业信息::Picture3_Click()
{
    WaitCursor hourglass;
    Label1_28->hide();
    const QRect marker = Picture3->geometry();
    Picture4->setGeometry(PlaceRoomCard(marker, Picture4->size(), size(), twipsToPixels(kCardBottomAllowanceTwips)));
    // Cleared before the read, so that a failing read leaves blanks and not the previous room's
    // details. The address in label 5 is set after this for the same reason.
    for (QLabel* l : Label4) l->clear();
    Label4[5]->setText(markedAddress + Label3->text());
    RunHandler([this] {
        // The month is passed as six digits: a day in March 2024 gives 202403.
        const RoomCardDetails card = ReadRoomCard(db(), markedRoomId, markedHouseholdId, Today().toString("yyyyMM"));
        Label4[0]->setText(card.area);
        Label4[1]->setText(card.nature);
        Label4[2]->setText(card.name);
        Label4[3]->setText(card.phones);
        Label4[4]->setText(card.arrears);
        Label4[6]->setText(card.gradedRate);
        Label4[7]->setText(card.actualRate);
        Label1_28->setVisible(card.mismatch);
    }, ErrorBox::numberedLines());
    // The flags describe the previous room; without this reset the other tabs would go on showing
    // its data.
    paneLoaded_.fill(false);
    Picture4->show();
    Picture4->raise();
    TabStrip1->setCurrentIndex(0);
    // Called directly because setting the current index in code does not raise a tab click.
    TabStrip1_Click(1);
}

// Takes the tab number counted from 1 and shows the pane one below it: tab 4 shows Picture6[3] and
// runs 收费统计 on its first showing.
void frm产业信息::TabStrip1_Click(int tab)
{
    if (tab < 1 || tab > int(Picture6.size())) return;   // a click beside the tabs
    TabStrip1->setCurrentIndex(tab - 1);
    for (QWidget* pane : Picture6) pane->hide();
    const size_t pane = size_t(tab - 1);
    Picture6[pane]->show();
    Picture6[pane]->raise();
    // Pane 0 has no loader here because Picture3_Click has already filled it.
    if (pane == 0 || paneLoaded_[pane]) return;
    switch (pane) {
    case 1: 业户信息(); break;
    case 2: 报修信息(); break;
    case 3: 收费统计(); break;
    case 4: 投诉信息(); break;
    default: break;
    }
    // Coming back to the tab shows the pane as it was filled, with no second read, until the card
    // is opened anew.
    paneLoaded_[pane] = true;
}

void frm产业信息::业户信息()
{
    for (int i = 0; i < 6; ++i) Text2[size_t(i)]->clear();
    // Done ahead of the early return, so a room without a household does not list the previous
    // one's members.
    Grid2->setRows(1);
    if (markedHouseholdId <= 0) return;
    RunHandler([this] {
        const HouseholdPane pane = ReadHouseholdPane(db(), markedHouseholdId);
        for (int i = 0; i < pane.boxes.size(); ++i) Text2[size_t(i)]->setText(pane.boxes[i]);
        fillPaneGrid(*Grid2, pane.members);
    }, ErrorBox::numberedLines());
}

void frm产业信息::报修信息()
{
    MSFlexGrid4->setRows(1);
    RunHandler([this] {
        // Without a household an empty list goes through the same filling, which leaves just the
        // header and asks the database nothing.
        fillPaneGrid(*MSFlexGrid4, markedHouseholdId > 0 ? ReadRepairOrders(db(), markedHouseholdId)
                                                         : std::vector<QStringList>{});
    }, ErrorBox::numberedLines());
}

// Complaints are looked up by room, unlike repairs and charges, which go by household, so a vacant
// room can list some too. The total is simply the number of rows.
void frm产业信息::投诉信息()
{
    RunHandler([this] {
        const ComplaintPane pane = ReadComplaints(db(), markedRoomId);
        fillPaneGrid(*MSFlexGrid6, pane.rows);
        Label1_19->setText("投诉总数： " + QString::number(pane.rows.size()));
        Label1_20->setText("已经处理数： " + QString::number(pane.handled));
        Label1_21->setText("投诉处理结果认可数： " + QString::number(pane.accepted));
    }, ErrorBox::numberedLines());
}

void frm产业信息::收费统计()
{
    WaitCursor hourglass;
    RunHandler([this] {
        // One call fills the grid and returns the sum for the label below it, so the two come from
        // the same charge lines.
        const Money total = FillChargesList(*MSFlexGrid5, HouseholdChargeLines(markedHouseholdId), kPaneChargesLook,
                                            Today().toString("yyyyMM"), windowTextMeasure(*this));
        Label1_16->setText("欠费合计" + total.format(2));
        // Neighbouring rows with the same item text are drawn as one merged cell in the item
        // column.
        MSFlexGrid5->setMergeCol(1, true);
    }, ErrorBox::numberedLines());
}

// The card is hidden, not destroyed; the next Picture3_Click reuses its widgets.
void frm产业信息::Command7_Click()
{
    Picture4->hide();
}
