/*
 * Runs the main household screen: choosing an office fills the tree with buildings, opening a
 * building adds its rooms, and clicking a room loads the current household into the panel laid
 * over the tree. mRoomId and householdId_ carry the selection through the class; householdId_ 0
 * means no household is selected, which turns a save into a move-in. TreeView1_NodeClick is the
 * centre of it: the search arrows, showRoom() and positionOnRoom() end there, so a room reached
 * through them gets the same reset, load and button states as a click.
 */
#include "register/households/frm业主及使用人信息管理.h"
#include "register/RoomPositioning.h"

#include "data/register/HouseholdData.h"
#include "platform/Clock.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "register/RegisterData.h"
#include "register/households/Frm业户查询.h"
#include "register/households/Frm新进户验收情况.h"
#include "register/households/HouseholdBoxes.h"
#include "register/households/frm业户变更情况.h"
#include "shell/Globals.h"
#include "shell/HouseholdChargesHandOff.h"
#include "shell/MDIForm1.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/ScreenRegistry.h"
#include "shell/WindowHelpers.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace {

// Pictures are numbered from 1 in the order buildControls() passes the icons to setImageList: the
// folder icon for a building, the file icon for a room.
constexpr int kHouseholdBuildingPicture = 1;
constexpr int kHouseholdRoomPicture = 2;
const QString kHouseholdNameHint = QStringLiteral("  修改业户姓名请在业户变更处理");

void householdColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

const char* const kHouseholdBanks[] = {
    "中国工商银行", "中国农业银行", "中国银行", "中国建设银行", "国家开发银行", "中国进出口银行", "中国农业发展银行",
    "交通银行", "中信银行", "中国光大银行", "华夏银行", "中国民生银行", "广东发展银行", "深圳发展银行", "招商银行",
    "兴业银行", "上海浦东发展银行", "城市商业银行", "农村商业银行 (江苏)", "恒丰银行", "浙商银行", "农村合作银行",
    "渤海银行股份有限公司", "徽商银行股份有限公司", "镇银行有限责任公司", "城市信用社", "农村信用社 (含北京农村商业银行)",
    "中国邮政储蓄银行", "汇丰银行", "东亚银行", "南洋商业银行", "恒生银行(中国)有限公司", "中国银行（香港）有限公司",
    "集友银行有限公司", "创兴银行有限公司", "星展银行（中国）有限公司", "永亨银行（中国）有限公司", "永隆银行",
    "花旗银行（中国）有限公司", "美国银行有限公司", "摩根大通银行(中国)有限公司", "三菱东京日联银行(中国）有限公司",
    "日本三井住友银行股份有限公司", "瑞穗实业银行（中国）有限公司", "日本山口银行股份有限公司", "韩国外换银行股份有限公司",
    "友利银行(中国)有限公司", "韩国产业银行", "新韩银行(中国)有限公司", "韩国中小企业银行有限公司", "韩亚银行（中国）有限公司",
    "华侨银行（中国）有限公司", "大华银行（中国）有限公司", "泰国盘谷银行 (大众有限公司)", "奥地利中央合作银行股份有限公司",
    "比利时联合银行股份有限公司", "比利时富通银行有限公司", "荷兰银行", "荷兰安智银行股份有限公司", "渣打银行",
    "英国苏格兰皇家银行公众有限公司", "法国兴业银行（中国)有限公司", "法国外贸银行股份有限公司", "德国德累斯登银行股份公司",
    "德意志银行（中国）有限公司", "德国商业银行股份有限公司", "德国西德银行股份有限公司", "德国巴伐利亚州银行",
    "德国北德意志州银行", "意大利联合圣保罗银行股份有限公司", "瑞士信贷银行股份有限公司", "瑞士银行", "加拿大丰业银行有限公司",
    "加拿大蒙特利尔银行有限公司", "澳大利亚和新西兰银行集团有限公司", "摩根士丹利国际银行（中国）有限公司",
    "联合银行(中国)有限公司", "荷兰合作银行有限公司", "厦门国际银行", "法国巴黎银行（中国）有限公司", "华商银行", "华一银行",
    "(澳门地区)银行", "(香港地区)银行"};

} // namespace

frm业主及使用人信息管理::frm业主及使用人信息管理(QWidget* parent) : QWidget(parent)
{
    buildControls();
    Form_Load();
}

void frm业主及使用人信息管理::buildControls()
{
    setObjectName("frm业主及使用人信息管理");
    setWindowTitle("业户信息管理");

    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    Picture1 = named(new QWidget(this), "Picture1");
    Command16 = named(new QPushButton("业户查询", Picture1), "Command16");
    HitCount = named(new QLabel("0", Picture1), "Label1", 0);
    CmdCX[0] = named(new QPushButton(Picture1), "CmdCX", 0);
    CmdCX[1] = named(new QPushButton(Picture1), "CmdCX", 1);
    Command11 = named(new QPushButton("业户信息处理", Picture1), "Command11");
    Command9 = named(new QPushButton("退出", Picture1), "Command9");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");

    Picture2 = named(new QWidget(this), "Picture2");
    Picture2->setAutoFillBackground(true);
    AddressLabel = named(new QLabel(Picture2), "Label1", 16);
    ReminderLabel = named(new QLabel("提醒：", Picture2), "Label1", 22);
    AreaLabel = named(new QLabel(Picture2), "Label1", 1);
    Frame1[0] = named(new QGroupBox("业户信息", Picture2), "Frame1", 0);
    Frame1[1] = named(new QGroupBox("业户(成员)信息", Picture2), "Frame1", 1);
    for (int i = 0; i < 10; ++i) Text2[i] = named(new QLineEdit(Frame1[0]), "Text2", i);
    Text2_10 = named(new QPlainTextEdit(Frame1[0]), "Text2", 10);
    for (int i = 0; i < 5; ++i) Text5[i] = named(new QLineEdit(Frame1[0]), "Text5", i);
    Command13 = named(new QPushButton(Frame1[0]), "Command13");
    List1 = named(new ListBox(Frame1[0]), "List1");
    Check1 = named(new QCheckBox("允许短信通知", Frame1[0]), "Check1");
    Command3 = named(new QPushButton("确定(&T)", Frame1[0]), "Command3");
    Command10 = named(new QPushButton("收费标准设置", Frame1[0]), "Command10");
    Command1 = named(new QPushButton("进户收费", Frame1[0]), "Command1");
    Command2 = named(new QPushButton("迁出处理", Frame1[0]), "Command2");
    Command15 = named(new QPushButton("了解变更", Frame1[0]), "Command15");
    Command12 = named(new QPushButton("关闭", Frame1[0]), "Command12");

    CmdCX[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    CmdCX[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Command13->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    List1->hide();
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});

    householdColour(HitCount, QColor(255, 0, 0));
    HitCount->setAlignment(Qt::AlignCenter);
    QFont bold = AddressLabel->font();
    bold.setBold(true);
    AddressLabel->setFont(bold);
    householdColour(AddressLabel, QColor(128, 0, 0));
    householdColour(ReminderLabel, QColor(255, 0, 0));
    householdColour(AreaLabel, QColor(0, 0, 255));
    AreaLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2_10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2_10->setTabChangesFocus(true);

    AddOperatorPanels(*StatusBar1);

    form::Fields fields;
    fields.add("业主姓名", Text2[0]).add("固定电话", Text2[1]).add("移动电话", Text2[2]).next();
    fields.add("身 份 证", Text2[3]).add("购房日期", Text2[4]).add("收房日期", Text2[5]).next();
    fields.add("进户日期", Text2[6]).add("开始收费日期", Text2[7]).add("职业信息", Text2[8]).next();
    fields.add("户籍（国籍）", Text2[9], 3).next();
    fields.add("备    注", Text2_10, 3).next();
    fields.add("开户行", {{Text5[0], 1}, Command13}).add("账号", Text5[1]).add("户名", Text5[2]).next();
    fields.add("所在省", Text5[3]).add("所在市", Text5[4]).add(Check1);
    // List1 shares the cell of the fields, so the bank list drops over them without moving the
    // layout; it stays hidden until Command13 shows it.
    form::column(Frame1[0], {form::overlay({fields.layout(), List1}),
                             form::row({Command3, Command10, Command1, Command2, Command15, form::stretch, Command12})});
    Members = named(new HouseholdMembers(Frame1[1]), "Picture3");
    form::column(Frame1[1], {{Members, 1}});

    // The panel scrolls where the window is lower than it needs (a maximised child on a small
    // screen) instead of squeezing its fields.
    auto* panel = new QWidget;
    form::column(panel, {form::row({{AddressLabel, 1}, AreaLabel}), ReminderLabel, Frame1[0], {Frame1[1], 1}});
    auto* panelScroll = named(new QScrollArea(Picture2), "PanelScroll");
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setWidgetResizable(true);
    panelScroll->setWidget(panel);
    form::column(Picture2, {panelScroll})->setContentsMargins(0, 0, 0, 0);
    Picture2->hide();

    // The move-out frame floats over the panel's middle while it shows.
    Frame2 = named(new QGroupBox("迁出信息输入", Picture2), "Frame2");
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Text4 = named(new QPlainTextEdit(Frame2), "Text4");
    Command4 = named(new QPushButton("确定", Frame2), "Command4");
    Command8 = named(new QPushButton("关闭", Frame2), "Command8");
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setTabChangesFocus(true);
    form::column(Frame2, {form::Fields().add("迁出日期", Text1).next().add("迁出原因", Text4).layout(),
                          form::row({form::stretch, Command4, Command8})});
    Frame2->setAutoFillBackground(true);
    Frame2->hide();

    Picture1->setLayout(form::row({Command16, {HitCount, 1}, CmdCX[0], CmdCX[1], form::stretch, Command11, Command9}));
    // Tree and panel occupy the same cell: showing Picture2 covers the tree, and hiding it
    // uncovers the tree with its nodes intact.
    form::column(this, {form::Fields().add("管理项目", Combo1).layout(),
                        {form::overlay({TreeView1, Picture2}), 1}, Picture1, StatusBar1});
    form::setStartingSize(*this, {900, 640});

    // Nothing to act on before an office and a room are chosen.
    Command16->setEnabled(false);
    CmdCX[0]->setEnabled(false);
    CmdCX[1]->setEnabled(false);
    Command11->setEnabled(false);
    Command10->setEnabled(false);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command15->setEnabled(false);
    Frame1[1]->setEnabled(false);

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    // A house number opened by its expander gets its rooms as a click would add them.
    TreeView1->Expand = [this](TreeNode* node) {
        // Rooms are added only to a building node that has none, since 添加室节点 appends without
        // looking for rooms already there. The key of building 12 is "ID12", and mid(2) gives back
        // "12".
        if (node->key().startsWith("ID") && node->children() == 0) RunHandler([&] { 添加室节点(node->key().mid(2)); });
    };
    auto* enter = new EnterMovesFocus(this, {});
    for (auto* box : Text2) enter->addField(box);
    QList<QWidget*> household(std::begin(Text2), std::end(Text2));
    household << Text2_10;
    selectAllOnFocus(household);
    List1->Click = [this] { List1_Click(); };
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(CmdCX[0], &QPushButton::clicked, this, [this] { CmdCX_Click(0); });
    connect(CmdCX[1], &QPushButton::clicked, this, [this] { CmdCX_Click(1); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
}

void frm业主及使用人信息管理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm业主及使用人信息管理::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
        List赋值();
    }, ErrorBox::procedure("Form_Load"));
}

void frm业主及使用人信息管理::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        WaitCursor hourglass;
        // Slot 0 is a filler, because areas are looked up by node index from 1. Node indexes start
        // over with the new tree, so the old areas must go.
        mRoomAreas.assign(1, QStringLiteral("0"));
        mRoomId = 0;
        // The hits belong to the office searched; if kept, they would send the arrows to rooms
        // whose buildings are no longer in the tree.
        mSearchHits.clear();
        searchPosition_ = 0;
        const auto buildings = BuildingsOfOffice(db(), OfficeCodeOf(Combo1->Text()), BuildingOrder::ByAddress);
        TreeView1->clear();
        for (const BuildingEntry& b : buildings) {
            TreeNode* node = TreeView1->addNode(nullptr, "ID" + QString::number(b.L_ID), b.name, kHouseholdBuildingPicture);
            // The building goes in without rooms; they are read when it is first clicked or
            // expanded, or when showRoom() needs one of them.
            TreeView1->setLazyChildren(node);
        }
        clearHousehold();
        disableRoomButtons();
        Command3->setEnabled(false);
        Command15->setEnabled(false);
        Command11->setEnabled(false);
        Frame1[1]->setEnabled(false);
        CmdCX[0]->setEnabled(false);
        CmdCX[1]->setEnabled(false);
        Command16->setEnabled(true);
        Picture2->hide();
    }, ErrorBox::procedure("Combo1_Click"));
}

void frm业主及使用人信息管理::添加室节点(const QString& buildingId)
{
    TreeNode* building = TreeView1->findNode("ID" + buildingId);
    if (!building) return;
    for (const RoomEntry& room : RoomsOfBuilding(db(), buildingId.toLongLong())) {
        TreeView1->addNode(building, QString::number(room.S_ID) + 'S', room.text, kHouseholdRoomPicture);
        // Areas by node index: the new node's index is the number of nodes.
        mRoomAreas.resize(size_t(TreeView1->nodeCount()) + 1, QStringLiteral("0"));
        mRoomAreas[size_t(TreeView1->nodeCount())] = room.area;
    }
}

HouseholdBoxes frm业主及使用人信息管理::householdBoxes() const
{
    HouseholdBoxes boxes{{}, Text2_10, Check1};
    std::copy(std::begin(Text2), std::end(Text2), boxes.text2.begin());
    return boxes;
}

void frm业主及使用人信息管理::ClearCol()
{
    ClearHousehold(householdBoxes());
    Members->clear();
}

void frm业主及使用人信息管理::住户资料() { Members->load(householdId_); }

void frm业主及使用人信息管理::clearHousehold()
{
    ClearCol();
    // A new household must never inherit the bank account shown before.
    for (auto* box : Text5) box->clear();
    // ClearHousehold leaves the check box alone, so it is unticked here for the next household.
    Check1->setChecked(false);
    // With the id at 0 a save becomes a move-in, and the move-out, charge and inspection handlers
    // return at once.
    householdId_ = 0;
}

void frm业主及使用人信息管理::disableRoomButtons()
{
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command10->setEnabled(false);
}

void frm业主及使用人信息管理::showHousehold(const data::registry::HouseholdRecord& h)
{
    ShowHousehold(householdBoxes(), h);
    // The bank boxes are not part of HouseholdBoxes, so this screen fills them itself, in the
    // order saveSteps() reads them back.
    const QString bank[5] = {h.bank, h.account, h.accountName, h.province, h.city};
    for (int i = 0; i < 5; ++i) Text5[i]->setText(bank[i]);
}

// Reads the selected household again from the database and refills its boxes, overwriting unsaved
// typing. The members, buttons and reminder are not touched; with no household selected, or none
// found under the id, nothing changes.
void frm业主及使用人信息管理::showHouseholdAgain()
{
    if (householdId_ == 0) return;
    if (const auto household = data::registry::HouseholdById(db(), householdId_)) showHousehold(*household);
}

void frm业主及使用人信息管理::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    RunHandler([this, node] {
        // Everything of the former room is cleared and switched off before the new one is read, so
        // an early return, or a read that fails, leaves no old household in the panel to save or
        // move out.
        clearHousehold();
        disableRoomButtons();
        Command3->setEnabled(false);
        Command11->setEnabled(false);
        Command15->setEnabled(false);
        Frame1[1]->setEnabled(false);
        Members->reset();
        ReminderLabel->setText("提醒：" + kHouseholdNameHint);
        Picture2->hide();

        const QString key = node->key();
        if (key.startsWith("ID")) {
            // A building click only adds its rooms, if it has none yet, and leaves the panel
            // hidden.
            if (node->children() == 0) 添加室节点(key.mid(2));
            return;
        }
        if (!key.endsWith('S')) return;

        const TreeNode* parent = node->parentNode();
        AddressLabel->setText((parent ? parent->text() : QString()) + node->text());
        Command11->setEnabled(true);
        Command3->setEnabled(true);
        Command15->setEnabled(true);
        Picture2->show();
        Picture2->raise();

        // Node indexes count from 1 in the order the nodes were added.
        const auto& nodes = TreeView1->nodes();
        // The search gives a position from 0, so 1 is added to match the slots that 添加室节点 filled;
        // a node without a slot counts as area "0".
        const size_t index = size_t(std::find(nodes.begin(), nodes.end(), node) - nodes.begin()) + 1;
        areaText_ = index < mRoomAreas.size() ? mRoomAreas[index] : QStringLiteral("0");
        AreaLabel->setText("建筑面积：" + areaText_);
        // Room keys are the id with a trailing S: "57S" gives room 57.
        mRoomId = key.chopped(1).toLongLong();

        const auto household = data::registry::CurrentHouseholdOfRoom(db(), mRoomId);
        // An empty room keeps householdId_ at 0, so the next Command3 moves a household in. The
        // four date boxes, 4 to 7, start at today, and the member frame stays disabled because
        // there is no household yet to own members.
        if (!household) {
            ReminderLabel->setText("提醒：请输入业户信息");
            const QString today = Today().toString("yyyy-MM-dd");
            for (int i = 4; i <= 7; ++i) Text2[i]->setText(today);
            Text2[0]->setReadOnly(false);
            return;
        }
        showHousehold(household->record);
        // Must be set before 住户资料(), which lists the members of householdId_.
        householdId_ = household->ZH_ID;
        Frame1[1]->setEnabled(true);
        // Three stages: no move-in date, moved in without charging standards, and moved in with
        // them. Command2 is switched on in the last two only, so right after a room click a
        // household without a move-in date cannot be moved out. The last stage keeps the reminder
        // set at the start of the click.
        if (!household->movedIn) {
            ReminderLabel->setText("提醒：尚未办理进户" + kHouseholdNameHint);
            Command10->setText("收费标准设置");
        } else if (!household->hasStandards) {
            ReminderLabel->setText("提醒：尚未设置收费标准" + kHouseholdNameHint);
            Command10->setText("收费标准设置");
            Command2->setEnabled(true);
        } else {
            Command10->setText("查看收费标准");
            Command2->setEnabled(true);
        }
        住户资料();
        enableHouseholdScreens();
    });
}

void frm业主及使用人信息管理::Command11_Click() { Picture2->show(); Picture2->raise(); }

void frm业主及使用人信息管理::Command12_Click() { Picture2->hide(); }

void frm业主及使用人信息管理::Command9_Click() { UnloadWindow(*this); }

void frm业主及使用人信息管理::List赋值()
{
    for (const char* bank : kHouseholdBanks) List1->AddItem(QString::fromUtf8(bank));
}

void frm业主及使用人信息管理::Command13_Click()
{
    // isHidden() is the list's own flag, so this line toggles it; isVisible() would also be false
    // while a parent is hidden.
    List1->setVisible(List1->isHidden());
    List1->raise();
}

void frm业主及使用人信息管理::List1_Click()
{
    if (List1->ListIndex() < 0) return;
    Text5[0]->setText(List1->item(List1->ListIndex())->text());
    List1->hide();
}

void frm业主及使用人信息管理::Command3_Click()
{
    RunHandler([this] { saveSteps(); });
}

void frm业主及使用人信息管理::saveSteps()
{
    data::registry::HouseholdRecord household;
    // The bank fields go in first because SaveHousehold reads the other boxes into this same
    // record and leaves these as given.
    household.bank = Text5[0]->text();
    household.account = Text5[1]->text();
    household.accountName = Text5[2]->text();
    household.province = Text5[3]->text();
    household.city = Text5[4]->text();
    const auto saved = SaveHousehold(householdBoxes(), household, mRoomId, householdId_, {});
    if (!saved) return;
    // After a move-in the new id turns later saves into corrections. The member part gets the id
    // without a load, so members can be added to the new household straight away.
    if (householdId_ == 0) {
        householdId_ = *saved;
        Members->setHousehold(householdId_);
    }
    Command2->setEnabled(true);
    Command1->setEnabled(bool(ShowMoveInCharges));
    Frame1[1]->setEnabled(true);
}

void frm业主及使用人信息管理::Command2_Click()
{
    RunHandler([this] {
        if (householdId_ == 0) return;
        if (data::registry::HouseholdSettlement(db(), householdId_) == 0) {
            MsgBox("尚未结账过，暂时不能作迁出处理");
            return;
        }
        Text1->setText(Today().toString("yyyy-MM-dd"));
        // Frame2 is in no layout, so its size and place are worked out at each opening and follow
        // a resized window: a frame 300 wide in a panel 900 wide starts at x = 300.
        const QSize size = Frame2->sizeHint().expandedTo(Frame2->minimumSizeHint());
        Frame2->setGeometry((Picture2->width() - size.width()) / 2, (Picture2->height() - size.height()) / 2,
                            size.width(), size.height());
        Frame2->show();
        Frame2->raise();
        Text1->setFocus();
    });
}

void frm业主及使用人信息管理::Command8_Click() { Frame2->hide(); }

void frm业主及使用人信息管理::Command4_Click()
{
    RunHandler([this] { moveOutSteps(); });
}

void frm业主及使用人信息管理::moveOutSteps()
{
    if (householdId_ == 0) return;
    // The confirmation comes before the date checks; a refusal or a bad date returns before the
    // database is written, with the frame still open.
    if (MsgBox("确认对" + Text2[0]->text() + "作迁出处理?", vb::vbYesNo | vb::vbQuestion, AppTitle()) != vb::vbYes) return;
    if (Text1->text().isEmpty()) {
        MsgBox("请输入迁出日期");
        return;
    }
    const auto date = parseVbDate(Text1->text());
    if (!date) {
        MsgBox("输入了非法的日期");
        return;
    }
    const QString moveOut = date->date().toString("yyyy-MM-dd");
    // The lambda runs at once and limits the hourglass to the database call, so the cursor is back
    // to normal before the message below appears.
    const auto written = [&] {
        WaitCursor hourglass;
        return data::registry::MoveOutHousehold(db(), householdId_, moveOut, Text4->toPlainText());
    }();
    if (written.kind == data::registry::MoveOutResult::BeforeMoveIn) {
        MsgBox("迁出日期" + moveOut + "早于进户日期" + written.moveInDate + "，请重新输入！");
        return;
    }
    // householdId_ becomes 0 while mRoomId stays, so a save after this moves a new household into
    // the same room. Members->reset() takes the member part out of adding mode.
    clearHousehold();
    Members->reset();
    Frame1[1]->setEnabled(false);
    Frame2->hide();
    ReminderLabel->setText("提醒：");
    AreaLabel->clear();
    // The room has no household now: nothing to charge or move out.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
}

void frm业主及使用人信息管理::Command16_Click()
{
    RunHandler([this] {
        if (TreeView1->nodeCount() == 0) return;
        CmdCX[0]->setEnabled(false);
        CmdCX[1]->setEnabled(false);
        // The search terms are the name, the two phones and the identity card typed in the
        // household boxes; with all four empty there is no search.
        if (Text2[0]->text().isEmpty() && Text2[1]->text().isEmpty() && Text2[2]->text().isEmpty()
            && Text2[3]->text().isEmpty())
            return;
        mSearchHits = data::registry::SearchHouseholds(db(), OfficeCodeOf(Combo1->Text()), Text2[0]->text(),
                                                       Text2[1]->text(), Text2[2]->text(), Text2[3]->text());
        searchPosition_ = 0;
        if (mSearchHits.empty()) {
            MsgBox("没查询到匹配的记录!");
            if (mRoomId != 0) {
                // With no hit the boxes still hold the search terms; a click on the last chosen
                // room replaces them with that room's record. The room may have no node in the
                // tree, hence the test.
                if (TreeNode* room = TreeView1->findNode(QString::number(mRoomId) + 'S')) {
                    TreeView1_NodeClick(room);
                    TreeView1->setSelectedNode(room);
                }
            }
            HitCount->setText("[0]");
            return;
        }
        const bool created = !searchScreen_;
        if (created) {
            searchScreen_ = new Frm业户查询(*this);
            searchScreen_->setAttribute(Qt::WA_DeleteOnClose);
            if (MDIForm1::exists()) {
                QMdiSubWindow* sub = MDIForm1::instance().mdiArea->addSubWindow(searchScreen_);
                sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
                sub->setAttribute(Qt::WA_DeleteOnClose);
            }
        }
        searchScreen_->showHits(mSearchHits);
        HitCount->setText("[" + QString::number(mSearchHits.size()) + "]");
        CmdCX[0]->setEnabled(true);
        CmdCX[1]->setEnabled(true);
        searchScreen_->show();
        // Once added to the MDI area, the results screen has a QMdiSubWindow as its parent, and
        // that is what must be activated and raised; without one it is a window of its own.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(searchScreen_->parentWidget())) {
            sub->show();
            sub->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
        } else {
            searchScreen_->raise();
        }
    });
}

// Selects a room, adding its building's rooms first if needed. The result is true only when the
// room node existed before the call; it is false both when the room cannot be found and when it
// was added and shown just now, so false does not by itself mean failure.
bool frm业主及使用人信息管理::showRoom(qint64 roomId, qint64 buildingId)
{
    const QString roomKey = QString::number(roomId) + 'S';
    TreeNode* room = TreeView1->findNode(roomKey);
    const bool inTree = room != nullptr;
    if (!room) {
        TreeNode* building = TreeView1->findNode("ID" + QString::number(buildingId));
        if (!building) return false;
        if (building->children() == 0) {
            // The rooms are added before the node opens, so the Expand handler finds children and
            // adds no second set.
            添加室节点(QString::number(buildingId));
            building->setExpanded(true);
        }
        room = TreeView1->findNode(roomKey);
        if (!room) return false;
    }
    TreeView1_NodeClick(room);
    TreeView1->setSelectedNode(room);
    return inTree;
}

void frm业主及使用人信息管理::CmdCX_Click(int index)
{
    if (mSearchHits.empty()) return;
    // Past either end the position stays on the last or first hit and nothing else happens.
    if (index == 0) {
        // With 3 hits the positions are 0 to 2: at 2 the test 2 + 1 >= 3 returns.
        if (searchPosition_ + 1 >= mSearchHits.size()) return;
        ++searchPosition_;
    } else {
        if (searchPosition_ == 0) return;
        --searchPosition_;
    }
    const data::registry::HouseholdHit& hit = mSearchHits[searchPosition_];
    RunHandler([this, hit] { showRoom(hit.S_ID, hit.L_ID); });
}

bool frm业主及使用人信息管理::positionOnRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID)
{
    // The callback lets Combo1_Click() build the office's tree, which showRoom() needs to find the
    // building.
    if (!ChooseOfficeByCode(*Combo1, officeCode, [this] { Combo1_Click(); })) return false;
    showRoom(S_ID, L_ID);
    // The tree is asked again, since showRoom() also answers false for a room it has just added.
    return TreeView1->findNode(QString::number(S_ID) + 'S') != nullptr;
}

Frm业户查询* frm业主及使用人信息管理::searchResults() const { return searchScreen_; }

void frm业主及使用人信息管理::Command15_Click()
{
    RunHandler([this] {
        if (mRoomId == 0) return;
        auto* history = new frm业户变更情况;
        history->setAttribute(Qt::WA_DeleteOnClose);
        history->prepare(mRoomId, AddressLabel->text());
        if (MDIForm1::exists()) {
            QMdiArea* area = MDIForm1::instance().mdiArea;
            QMdiSubWindow* sub = area->addSubWindow(history);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            // The list is built again whenever the user comes back from another window.
            auto last = std::make_shared<QPointer<QMdiSubWindow>>();
            // history is the context object, so the connection ends with that window. The previous
            // sub-window is kept behind a shared pointer because the lambda must remember it
            // between calls, and the QPointer turns null if that sub-window is destroyed.
            connect(area, &QMdiArea::subWindowActivated, history, [history, sub, last](QMdiSubWindow* active) {
                if (!active) return;
                // True only when this window is activated after a different one: the first
                // activation finds no previous window, and a repeated one finds the same window,
                // so neither builds the list again.
                const bool returning = active == sub && *last && *last != sub;
                *last = active;
                if (returning) history->Form_Activate();
            });
            sub->showMaximized();
            area->setActiveSubWindow(sub);
        } else {
            history->show();
        }
        history->raise();
        // This is the first fill of the list, which the activation handler above leaves out.
        history->Form_Activate();
    });
}

QWidget* frm业主及使用人信息管理::OpenMoveInInspection()
{
    // An inspection record is looked up by room and household together, so both must be known;
    // otherwise the caller gets nullptr and must test for it.
    if (householdId_ == 0 || mRoomId == 0) return nullptr;
    auto* inspection = new Frm新进户验收情况;
    inspection->setAttribute(Qt::WA_DeleteOnClose);
    // prepare() loads the record before the window shows. The caption joins the address, "室/" and
    // the name as it now stands in the box.
    inspection->prepare(mRoomId, householdId_, AddressLabel->text() + "室/" + Text2[0]->text());
    if (MDIForm1::exists()) {
        QMdiSubWindow* sub = MDIForm1::instance().mdiArea->addSubWindow(inspection);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    }
    inspection->show();
    inspection->raise();
    return inspection;
}

void frm业主及使用人信息管理::enableHouseholdScreens()
{
    // The charge screens are offered once they are part of the program.
    Command10->setEnabled(bool(ShowHouseholdStandards));
    Command1->setEnabled(bool(ShowMoveInCharges));
}

void frm业主及使用人信息管理::Command1_Click()
{
    RunHandler([this] {
        if (householdId_ == 0) return;
        // An empty hook must not be called, so it is tested here again, whatever the state of the
        // button.
        if (!ShowMoveInCharges) return;
        ShowMoveInCharges({householdId_, OfficeCodeOf(Combo1->Text()).trimmed(), areaText_});
    });
}

void frm业主及使用人信息管理::Command10_Click()
{
    RunHandler([this] {
        if (householdId_ == 0) return;
        // The standards screen is given a parsed start date, not text. It comes from the box, so a
        // date typed but not yet saved counts too.
        const auto start = parseVbDate(Text2[7]->text());
        if (!start) {
            MsgBox("请输入开始收费日期");
            return;
        }
        if (!ShowHouseholdStandards) return;
        ShowHouseholdStandards({householdId_, mRoomId, start->date()});
    });
}
