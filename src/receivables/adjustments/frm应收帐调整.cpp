/*
 * Builds the window for correcting household receivables, with a second tab that holds a
 * DifferencePanel, and fills its lists and address tree. Choosing an office in Combo6 reads the
 * tree of buildings, rooms and households; clicking a household sets household_ and lists its
 * receivables for the charge item in Combo3, and a change of item repeats that click. The last
 * letter of a node's key tells a household from a room. Controls are built and connected before
 * Form_Load, which fills them.
 */
#include "receivables/adjustments/frm应收帐调整.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/db/DbError.h"
#include "receivables/adjustments/DifferencePanel.h"
#include "receivables/adjustments/HouseholdAdjustmentData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStyle>

namespace {

// One-based places in the picture list given to TreeView1 in buildControls: file icon, folder
// icon, details icon. Reordering that list means changing these numbers too.
constexpr int kAdjRoomImage = 1;
constexpr int kAdjBuildingImage = 2;
constexpr int kAdjHouseholdImage = 3;

// A failure while the tree is built: critical, "number| description".
ErrorBox adjTreeErrorBox()
{
    ErrorBox box;
    // Number 5 with the description D reads "5| D".
    box.text = [](long number, const QString& description) { return QString::number(number) + "| " + description; };
    box.style = vb::vbCritical;
    return box;
}

} // namespace

frm应收帐调整::frm应收帐调整(QWidget* parent) : QWidget(parent)
{
    buildControls();
    Form_Load();
}

void frm应收帐调整::buildControls()
{
    setObjectName("frm应收帐调整");
    setWindowTitle("应收帐调整");
    setFont(QFont(InstalledFontFamily("微软雅黑"), font().pointSize()));

    // A bare tab bar without pages: Picture10 and Picture3 are the pages, and TabStrip1_Click
    // shows one and hides the other.
    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab("修正处理");
    TabStrip1->addTab("差额单据生成");
    TabStrip1->setExpanding(false);
    Command3[1] = named(new QPushButton("退出", this), "Command3", 1);
    StatusBar2 = named(new StatusBar(this), "StatusBar2");
    AddOperatorPanels(*StatusBar2);

    Picture10 = named(new QWidget(this), "Picture10");
    Picture3 = named(new QWidget(this), "Picture3");
    // The empty layout is set first because the line after next adds the panel through
    // Picture3->layout(), which would be null without it.
    form::column(Picture3, {})->setContentsMargins(0, 0, 0, 0);
    Differences = new DifferencePanel(DifferencePanel::HouseholdTab, Picture3);
    Picture3->layout()->addWidget(Differences);
    // An office chosen on the difference tab reports its department here, so the window hears of
    // choices made on either tab.
    Differences->OfficeDepartmentChosen = [this](const QString& dept) { setOfficeDepartment(dept); };

    Label2[4] = named(new QLabel("管理项目", Picture10), "Label2", 4);
    Combo6 = named(new ComboBox(Picture10), "Combo6");
    Combo6->setMinimumWidth(twipsToPixels(3540));
    Check1 = named(new QCheckBox("显示时包含已迁出业户", Picture10), "Check1");
    Check3 = named(new QCheckBox("批量修改", Picture10), "Check3");
    SSCommand7 = named(new QPushButton("批量修改收款日期", Picture10), "SSCommand7");
    Command4 = named(new QPushButton("批量修改应收金额", Picture10), "Command4");
    SSCommand7->setEnabled(false);
    Command4->setEnabled(false);

    Label7[0] = named(new QLabel("地址列表", Picture10), "Label7", 0);
    TreeView1 = named(new KeyedTree(Picture10), "TreeView1");
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_DirIcon),
                             style()->standardIcon(QStyle::SP_FileDialogInfoView)});
    TreeView1->setMinimumWidth(twipsToPixels(4395));
    Label2[0] = named(new QLabel("收费项目", Picture10), "Label2", 0);
    Combo3 = named(new ComboBox(Picture10), "Combo3");
    Combo3->setEditable(true);
    // Without NoInsert, Enter in an editable QComboBox would add the typed text to the list as a
    // new entry.
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Combo3->setMinimumWidth(twipsToPixels(3105));

    MSFlexGrid1 = named(new FlexGrid(Picture10), "MSFlexGrid1");
    MSFlexGrid1->setCols(kListCols);
    MSFlexGrid1->setFixedCols(2);
    // A bar parts the columns, < aligns left and > right, so the amount alone is right-aligned.
    // The bar at the end leaves a last column without a caption.
    MSFlexGrid1->setFormatString("<序  |<选择|<车牌|<年月    |<应收帐编号|>应收金额|<收款日期    |<大写         |<收款方式|<凭证号码|"
                                 "<房屋性质|<说明        |<结帐日期   |<调整日期   |<退款日期   |<补打日期   |<票据簿编号    |"
                                 "<发票号码        |<是否打印过|");

    // These two calls create SSCommand3 to SSCommand5 and Command1, Command2, Command5 and
    // Command6, which are connected further down, so they must come before form::onClicks.
    QWidget* panel = buildPanel();
    QWidget* batch = buildBatchPanels();

    form::column(Picture10, {form::row({Label2[4], Combo6, Check1, Check3, SSCommand7, Command4, form::stretch}),
                             batch,
                             {form::row({form::column({Label7[0], {TreeView1, 1}, form::row({Label2[0], {Combo3, 1}})}),
                                         {form::column({{MSFlexGrid1, 1}, panel}), 1}}),
                              1}})
        ->setContentsMargins(0, 0, 0, 0);

    // The exit button is centred on the window, whatever the tabs' width.
    auto* top = form::overlay({form::row({TabStrip1, form::stretch}), form::row({form::stretch, Command3[1], form::stretch})});
    auto* body = new QWidget;
    form::column(body, {top, {form::overlay({Picture10, Picture3}), 1}});
    form::column(this, {{form::scrolled(body), 1}, StatusBar2});
    // 15000 by 9000 twips are 1000 by 600 pixels at 96 dpi.
    form::setStartingSize(*this, {twipsToPixels(15000), twipsToPixels(9000)});

    Combo6->Click = [this] { Combo6_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    Combo3->Click = [this] { Combo3_Click(); };
    // Qt sends tabBarClicked before the current tab changes, so the index is set first;
    // TabStrip1_Click reads it. A click beside the tabs gives -1, which setCurrentIndex ignores,
    // and the current page is simply shown again.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        TabStrip1->setCurrentIndex(index);
        TabStrip1_Click();
    });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command3[1], [this] { Command3_Click(); }},
                    {SSCommand3, [this] { SSCommand3_Click(); }},
                    {SSCommand4, [this] { SSCommand4_Click(); }},
                    {SSCommand5, [this] { SSCommand5_Click(); }},
                    {Check3, [this] { Check3_Click(); }},
                    {SSCommand7, [this] { SSCommand7_Click(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command5, [this] { Command5_Click(); }}});
}

QWidget* frm应收帐调整::buildPanel()
{
    Frame1 = named(new QGroupBox(Picture10), "Frame1");
    // Tags, widths and Text1 share one index: box 2 has the tag ZJ_Je and the width 1215. A box
    // added or moved must be changed in both tables and in the field rows below.
    static const char* const tags[11] = {"ZJ_Cny", "ZJ_Hm",  "ZJ_Je",  "ZJ_skrq", "ZJ_dx",          "ZJ_JZRQ",
                                         "ZJ_TZRQ", "ZJ_Tkrq", "ZJ_bdrq", "票据入库单编号", "发票号码"};
    static const int widths[11] = {795, 1515, 1215, 1125, 4605, 1725, 1725, 1725, 1725, 2475, 2895};
    for (int i = 0; i < 11; ++i) {
        Text1[i] = named(new QLineEdit(Frame1), "Text1", i);
        // Some tags are Chinese, so the narrow strings are read as UTF-8.
        Text1[i]->setProperty("tag", QString::fromUtf8(tags[i]));
        Text1[i]->setMinimumWidth(twipsToPixels(widths[i]));
    }
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo2 = named(new ComboBox(Frame1), "Combo2");
    Combo2->setProperty("tag", QStringLiteral("FWXZ_ID"));
    Combo5 = named(new ComboBox(Frame1), "Combo5");
    Combo5->setEditable(true);
    Combo5->setInsertPolicy(QComboBox::NoInsert);
    Combo5->setProperty("tag", QStringLiteral("ZJ_BZ"));
    Combo5->AddItem("差额");
    Combo5->setEditText(QString());
    Check4 = named(new QCheckBox("是否打印过", Frame1), "Check4");
    SSCommand3 = named(new QPushButton("新增", Frame1), "SSCommand3");
    SSCommand4 = named(new QPushButton("确定", Frame1), "SSCommand4");
    SSCommand5 = named(new QPushButton("删除", Frame1), "SSCommand5");

    form::Fields fields;
    fields.add("年月", Text1[0]).add("应收帐编号", Text1[1]).add("应收金额", Text1[2]).add("收款日期", Text1[3]).next();
    fields.add("大写", Text1[4], 2).add("收款方式", Combo1, 2).next();
    fields.add("房屋性质", Combo2, 2).add("备注说明", Combo5, 2).next();
    fields.add("结帐日期", Text1[5]).add("调整日期", Text1[6]).add("退款日期", Text1[7]).next();
    fields.add("补打日期", Text1[8]).add(Check4).next();
    fields.add("票据簿编号", Text1[9]).add("票据号码", Text1[10], 2);
    auto* frameLayout = form::row({{fields.layout(), 1}, form::column({SSCommand3, SSCommand4, SSCommand5, form::stretch})});
    Frame1->setLayout(frameLayout);

    // Made with the window as parent, so it goes on serving the fields after this method returns.
    auto* enter = new EnterMovesFocus(this, {});
    for (QLineEdit* box : Text1) enter->addField(box);
    enter->addField(Combo1);
    enter->addField(Combo2);
    enter->addField(Combo5);
    return Frame1;
}

QWidget* frm应收帐调整::buildBatchPanels()
{
    // Holds both batch panels one above the other. Qt layouts leave out hidden widgets, so while
    // both are hidden the row takes next to no height.
    auto* holder = new QWidget(Picture10);
    Picture1 = named(new QWidget(holder), "Picture1");
    Text4 = named(new QLineEdit(Picture1), "Text4");
    Text5 = named(new QLineEdit(Picture1), "Text5");
    Text3 = named(new QLineEdit(Picture1), "Text3");
    Command1 = named(new QPushButton("确认", Picture1), "Command1");
    Command2 = named(new QPushButton("关闭", Picture1), "Command2");
    Picture2 = named(new QWidget(holder), "Picture2");
    Text7 = named(new QLineEdit(Picture2), "Text7");
    Text6 = named(new QLineEdit(Picture2), "Text6");
    Text8 = named(new QLineEdit(Picture2), "Text8");
    Command6 = named(new QPushButton("确认", Picture2), "Command6");
    Command5 = named(new QPushButton("关闭", Picture2), "Command5");
    // The count and sum boxes are for display; Text3 and Text8 stay open for the new date and the
    // new amount.
    for (QLineEdit* box : {Text4, Text5, Text7, Text6}) box->setReadOnly(true);

    const auto line = [](QWidget* owner, QLineEdit* count, QLineEdit* sum, const char* caption, QLineEdit* value,
                         QPushButton* ok, QPushButton* close) {
        // The labels are made without a parent; setLayout below makes owner their parent, which
        // then deletes them.
        auto* layout = form::row({new QLabel("选择记录"), count, new QLabel("条"), new QLabel("合计金额"), sum,
                                  new QLabel("元"), new QLabel(QString::fromUtf8(caption)), value, ok, close, form::stretch});
        layout->setContentsMargins(0, 0, 0, 0);
        owner->setLayout(layout);
    };
    line(Picture1, Text4, Text5, "收款日期", Text3, Command1, Command2);
    // Here the count is Text7 and the sum is Text6, the reverse of their numbers; swapping them
    // would show the sum as the number of records.
    line(Picture2, Text7, Text6, "修改后应收金额", Text8, Command6, Command5);
    Picture1->hide();
    Picture2->hide();
    form::column(holder, {Picture1, Picture2})->setContentsMargins(0, 0, 0, 0);
    return holder;
}

void frm应收帐调整::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm应收帐调整::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar2);
        MSFlexGrid1->setRows(1);
        for (int c = 0; c < kListCols; ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        // The last column has no width but still holds its text for the code to read.
        MSFlexGrid1->setColWidth(kListCols - 1, 0);
        // The user's own department stands until an office is chosen; Combo6_Click then replaces
        // it.
        officeDept_ = currentUser().gDeptCode;

        Combo6->Clear();
        OfficeFilter offices;
        offices.anyKind = true;
        offices.codeAsText = true;
        for (const QString& entry : BuildOfficeList(offices)) Combo6->AddItem(entry);
        // Must follow the filling of Combo6, since officeEntries copies that list; both tabs thus
        // offer the same offices in the same order.
        Differences->setOfficeEntries(officeEntries());
        TreeView1->clear();

        using namespace data::reference;
        Combo2->Clear();
        for (const HouseNature& n : HouseNatures(db())) Combo2->AddItem(n.code + u' ' + n.name, n.id);
        Combo1->Clear();
        for (const PaymentMethod& m : PaymentMethods(db())) Combo1->AddItem(m.name, m.id);
        Combo1->setListIndex(-1);
        Combo1->setEditText(QString());
        Combo3->Clear();
        ChargeItemQuery items;
        items.currentOnly = true;
        for (const ChargeItem& item : ChargeItems(db(), items)) Combo3->AddItem(item.entry());
        Combo3->setListIndex(-1);
        // Clearing the index alone is not relied on: itemCode reads the text, so any text left
        // here would count as a charge item.
        Combo3->setEditText(QString());

        setTabOrder(TabStrip1, Combo6);
        // Setting the index in code sends no tabBarClicked, so the page is shown by hand in the
        // lines that follow.
        TabStrip1->setCurrentIndex(0);
        Picture3->hide();
        Picture10->show();
        Picture10->raise();
    }, ErrorBox::procedure("Form_Load"));
}

QStringList frm应收帐调整::officeEntries() const
{
    QStringList entries;
    for (int i = 0; i < Combo6->ListCount(); ++i) entries << Combo6->List(i);
    return entries;
}

// Throws when no office is chosen, so it has to be called inside a RunHandler block, which turns
// the error into a message.
QString frm应收帐调整::officeCode() const
{
    // The code of no chosen office cannot be taken: an invalid call, as the list's click reports it.
    if (Combo6->ListIndex() < 0) throw NumberedError(5, StandardErrorDescription(5));
    return OfficeCodeOf(Combo6->Text());
}

// Takes the text up to the first space, so "012 abc" gives "012", a text without a space is taken
// whole and an empty box gives an empty code. It goes by the text and not the index, so a typed
// code works as well as a chosen entry.
QString frm应收帐调整::itemCode() const
{
    const QString text = Combo3->Text();
    return text.left(text.indexOf(u' ') < 0 ? text.size() : text.indexOf(u' ')).trimmed();
}

void frm应收帐调整::Combo6_Click()
{
    // Also ends the call at once if resetting the list to -1 below should raise a click of its
    // own.
    if (Combo6->ListIndex() < 0) return;
    // Lets the closed drop-down be repainted before the queries block the thread. Handlers of
    // other waiting events can run here too, which is why the office is read from Combo6 only
    // afterwards.
    QCoreApplication::processEvents();
    RunHandler([this] {
        officeDept_ = data::reference::OfficeDepartmentCode(db(), OfficeCodeOf(Combo6->Text()));
        // An office without a department cannot be worked on, so the choice is withdrawn and no
        // tree rows are read.
        if (officeDept_.isEmpty()) {
            MsgBox("管理处对应的部门没有设置，请检查！", vb::vbInformation, "系统提示");
            Combo6->setListIndex(-1);
            return;
        }
        // Starts after the message above, so that box never appears under a wait cursor.
        WaitCursor wait;
        const auto rows =
            AdjustmentTreeRows(db(), OfficeCodeOf(Combo6->Text()), Check1->isChecked(), RoomOrder::LengthThenText);
        // Nodes gathered per parent in the order they first come, then added one level at a time.
        using NewNode = KeyedTree::NewNode;
        std::vector<NewNode> buildings;
        QHash<QString, std::vector<NewNode>> rooms, households;
        QHash<QString, QString> tags;
        QStringList roomOrder;
        // One set serves all three kinds because the keys cannot collide: id 12 is "ID12" as a
        // building, "12S" as a room and "12Z" as a household.
        QSet<QString> seen;
        // Rows repeat their building and room for each household. The rows (building 1, room 5,
        // household 7), (1, 5, 8) and (1, 6, none) give ID1 with 5S and 6S below it, and 7Z and 8Z
        // below 5S.
        for (const AdjustmentTreeRow& r : rows) {
            const QString building = "ID" + QString::number(r.buildingId);
            const QString room = QString::number(r.roomId) + 'S';
            if (!seen.contains(building)) {
                seen.insert(building);
                buildings.push_back({building, r.address, kAdjBuildingImage});
            }
            if (!seen.contains(room)) {
                seen.insert(room);
                rooms[building].push_back({room, r.roomText, kAdjRoomImage});
                // QHash keeps no order, so the rooms' order of appearance is kept here.
                roomOrder << room;
            }
            // A room without a household still gets its node, just with nothing below it.
            if (!r.householdId) continue;
            const QString household = QString::number(*r.householdId) + 'Z';
            // A household met again is skipped, so it stands only under the first room it came
            // with.
            if (seen.contains(household)) continue;
            seen.insert(household);
            households[room].push_back({household, r.householdText, kAdjHouseholdImage});
            // A new node carries key, text and picture but no tag, so the nature entry waits here
            // until the node exists.
            tags.insert(household, r.natureEntry);
        }
        // The old tree stays until every row has been read and gathered; a failing query does not
        // reach this line.
        TreeView1->clear();
        // Parents come first: rooms are added to building nodes that now exist, and the loop below
        // finds each room by its key to add its households.
        for (TreeNode* b : TreeView1->addNodes(nullptr, buildings)) TreeView1->addNodes(b, rooms.value(b->key()));
        for (const QString& room : roomOrder)
            for (TreeNode* h : TreeView1->addNodes(TreeView1->findNode(room), households.value(room)))
                h->setTag(tags.value(h->key()));
        // front() on an empty list is undefined, hence the count check for an office without
        // buildings.
        if (TreeView1->nodeCount() > 0) TreeView1->setSelectedNode(TreeView1->nodes().front());
    }, adjTreeErrorBox());
}

void frm应收帐调整::Check1_Click()
{
    if (Combo6->ListIndex() >= 0) Combo6_Click();
}

// Empties list, household and panel before looking at the node, so a building, a room or a null
// node leaves nothing of the household shown before.
void frm应收帐调整::TreeView1_NodeClick(TreeNode* node)
{
    RunHandler([this, node] {
        emptyList();
        household_ = 0;
        clearPanel();
        if (node && node->key().endsWith('Z')) {
            // Drops the letter and reads the id: "1234Z" gives 1234.
            household_ = node->key().chopped(1).toLongLong();
            // Only a reminder: the listing below runs whether or not an item is chosen.
            if (Combo3->ListIndex() < 0) MsgBox("请选择收费项目", vb::vbOKOnly, AppExeName());
            显示单据(household_);
        }
        SSCommand3->setText("新增");
    }, ErrorBox::procedure("TreeView1_NodeClick"));
}

// Acts as a new click on the selected node, so the rows follow the item. Without a selected node
// nothing happens, and the next click on a household uses the new item.
void frm应收帐调整::Combo3_Click()
{
    if (TreeNode* node = TreeView1->selectedNode()) TreeView1_NodeClick(node);
}

void frm应收帐调整::TabStrip1_Click()
{
    Picture10->hide();
    Picture3->hide();
    // The page is chosen by the tab's caption, which must stay the same as in buildControls; with
    // another caption there, both tabs would show Picture3.
    QWidget* shown = TabStrip1->tabText(TabStrip1->currentIndex()) == "修正处理" ? Picture10 : Picture3;
    shown->show();
    shown->raise();
}

void frm应收帐调整::Command3_Click() { UnloadWindow(*this); }
