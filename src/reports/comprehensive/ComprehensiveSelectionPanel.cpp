/*
 * Builds the panel's controls, keeps them consistent with each other and turns their state into a
 * ComprehensiveSelection. The ticked estates in Combo1 steer the rest: exactly one estate loads
 * its buildings into List2 and TreeView1 and opens the finer groupings, while several or none
 * close them. The option clicks then enable the buttons and lists their choice needs, and
 * Frame2Tag remembers which of the two pickers lies on top. readSelection only reads the controls,
 * so it gives whatever these handlers have left ticked.
 */
#include "reports/comprehensive/ComprehensiveSelectionPanel.h"

#include "platform/FormBuilder.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/WaitCursor.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportFrame.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace reports::comprehensive {

namespace {

// The index of the checked button, or -1 when the group has none, which setOption can bring about.
template <size_t N>
int firstChecked(const std::array<QRadioButton*, N>& options)
{
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked()) return int(i);
    return -1;
}

void tickAllTreeNodes(KeyedTree& tree, bool on)
{
    for (TreeNode* node : tree.nodes()) node->setChecked(on);
}

// Shared by the building fill and the later room loads, so both work on TreeView1 with the same
// style.
const BuildingTreeStyle kPanelTree{BuildingTreeRooms::OnFirstNeed, true, 1, 2};

} // namespace

ComprehensiveSelectionPanel::ComprehensiveSelectionPanel(QWidget* parent, bool windowLayout) : QWidget(parent)
{
    Frame5 = named(new QGroupBox("请选择管理处（小区）", this), "Frame5");
    Combo1 = named(new ListBox(Frame5), "Combo1");
    Check3 = named(new QCheckBox("全部", Frame5), "Check3");
    Frame6 = named(new QGroupBox("请选择房屋性质", this), "Frame6");
    List1 = named(new ListBox(Frame6), "List1");
    Check7 = named(new QCheckBox("全部", Frame6), "Check7");
    Frame4 = named(new QGroupBox("请选择收费项目", this), "Frame4");
    TreeView2 = named(new KeyedTree(Frame4), "TreeView2");
    Check6 = named(new QCheckBox("全部", Frame4), "Check6");
    Frame2 = named(new QGroupBox("门牌号选择", this), "Frame2");
    List2 = named(new ListBox(Frame2), "List2");
    TreeView1 = named(new KeyedTree(Frame2), "TreeView1");
    Check8 = named(new QCheckBox("全部", Frame2), "Check8");
    Frame1 = named(new QGroupBox(this), "Frame1");
    Frame8 = named(new QGroupBox(this), "Frame8");
    Picture2 = named(new QWidget(Frame1), "Picture2");
    List3 = named(new ListBox(Frame8), "List3");
    Check5 = named(new QCheckBox("全部", Frame8), "Check5");
    Check4 = named(new QCheckBox("有选择统计", Frame1), "Check4");
    Command5 = named(new QPushButton("门牌号/室选择", Frame1), "Command5");
    Command1 = named(new QPushButton("统计确定", this), "Command1");
    Command9 = named(new QPushButton("选择车库", Frame8), "Command9");
    Command6[0] = named(new QPushButton("确定", Frame2), "Command6", 0);
    Command6[1] = named(new QPushButton("取消", Frame2), "Command6", 1);
    const char* o3[]{"   日常收费统计范围设置", "   停车收费统计范围设置"};
    for (int i = 0; i < 2; ++i) Option3[size_t(i)] = named(new QRadioButton(o3[i], this), "Option3", i);
    const char* o1[]{"按管理处(小区)统计", "按街坊(业委会)统计", "按楼(门牌号)统计", "按单元(室)统计"};
    for (int i = 0; i < 4; ++i) Option1[size_t(i)] = named(new QRadioButton(o1[i], Frame1), "Option1", i);
    const char* o6[]{"按管理处", "按性质", "按项目"};
    for (int i = 0; i < 3; ++i) Option6[size_t(i)] = named(new QRadioButton(o6[i], Picture2), "Option6", i);
    const char* o4[]{"按管理处(小区)统计", "按小区车库统计", "按车主及车位产权人统计"};
    for (int i = 0; i < 3; ++i) Option4[size_t(i)] = named(new QRadioButton(o4[i], Frame8), "Option4", i);
    const char* o2[]{"按车位业主和租用户统计", "按车位业主统计", "按租用户统计"};
    for (int i = 0; i < 3; ++i) Option2[size_t(i)] = named(new QRadioButton(o2[i], Frame8), "Option2", i);
    for (ListBox* l : {Combo1, List1, List2, List3}) l->setCheckBoxStyle(true);
    for (KeyedTree* t : {TreeView1, TreeView2}) {
        t->setCheckBoxes(true);
        t->setHeaderHidden(true);
    }
    buildLayout(windowLayout);
    // Hidden before the signals are connected; Command5 brings Frame2 up, Command9 brings up List3
    // and Check5.
    Frame2->hide();
    List3->hide();
    Check5->hide();

    // The check boxes are wired to clicked, which setChecked does not emit. Code can therefore
    // reset a box without running its handler, and has to call the handler itself where its effect
    // is wanted, as setBuildingPick does.
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Check7, &QCheckBox::clicked, this, [this] { Check7_Click(); });
    connect(Check8, &QCheckBox::clicked, this, [this] { Check8_Click(); });
    // itemChanged is emitted for changes made by code as well as by the user, so a loop that ticks
    // several estates can run Combo1_Click once for each.
    connect(Combo1, &QListWidget::itemChanged, this, [this] { Combo1_Click(); });
    connect(List1, &QListWidget::itemChanged, this, [this] { List1_Click(); });
    // Setting an option from code runs its click, as a user's click does.
    for (int i = 0; i < 4; ++i)
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option1_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(Option3[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option3_Click(i); });
    // toggled also reports the button that goes off; the test for on lets one change of choice run
    // one click. Option6 and Option2 need no handler, since readSelection just reads them.
    for (int i = 0; i < 3; ++i)
        connect(Option4[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option4_Click(i); });
    form::onClicks({{Command5, [this] { Command5_Click(); }},
                    {Command6[0], [this] { Command6_Click(0); }},
                    {Command6[1], [this] { Command6_Click(1); }},
                    {Command9, [this] { Command9_Click(); }}});
    TreeView1->NodeCheck = [this](TreeNode* n) { TreeView1_NodeCheck(n); };
    TreeView1->NodeClick = [this](TreeNode* n) { TreeView1_NodeClick(n); };
    TreeView2->NodeCheck = [this](TreeNode* n) { TreeView2_NodeCheck(n); };
}

void ComprehensiveSelectionPanel::buildLayout(bool windowLayout)
{
    // Each option array is one group, whatever frame its buttons sit in.
    const auto group = [this](auto& options) {
        // Radio buttons are otherwise exclusive among those with the same parent. Option4 and
        // Option2 share Frame8, so without separate groups choosing a payer would clear the
        // parking grouping. The groups also give setOption something to release.
        auto* g = new QButtonGroup(this);
        for (QRadioButton* o : options) g->addButton(o);
    };
    group(Option3);
    group(Option1);
    group(Option6);
    group(Option4);
    group(Option2);
    form::column(Frame5, {Combo1, Check3});
    form::column(Frame6, {List1, Check7});
    form::column(Frame4, {TreeView2, Check6});
    // The list and the tree take the same place; Command5_Click raises the one that fits the
    // grouping.
    form::column(Frame2, {form::overlay({List2, TreeView1}), form::row({Check8, form::stretch, Command6[0], Command6[1]})});
    form::column(Picture2, {form::row({Option6[0], Option6[1], Option6[2], form::stretch})});
    Picture2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    form::column(Frame1, {Option1[0], Picture2, Option1[1], Option1[2], Option1[3],
                          form::row({Check4, Command5, form::stretch})});
    form::column(Frame8, {Option4[0], Option4[1], Option4[2], form::row({Command9, Check5, form::stretch}), List3,
                          Option2[0], Option2[1], Option2[2]});
    // With windowLayout the frames are filled but not placed on the panel, and neither are the
    // Option3 buttons and Command1.
    if (windowLayout) return;
    form::column(this, {{form::row({Frame5, Frame6, Frame4}), 1},
                        {form::row({form::column({Option3[0], Frame1}), form::column({Option3[1], Frame8}), Frame2}), 1},
                        form::row({form::stretch, Command1})});
}

// Sets or clears an option from code. Turning one on emits toggled and so runs its click handler;
// an option already in the wanted state returns at once and runs nothing, so callers that need the
// handler's effects must set them themselves.
void ComprehensiveSelectionPanel::setOption(QRadioButton* option, bool on)
{
    if (option->isChecked() == on) return;
    if (on) {   // the group clears the option chosen before
        option->setChecked(true);
        return;
    }
    QButtonGroup* g = option->group();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // change and restored right after. This is how a group comes to have no choice at all.
    if (g) g->setExclusive(false);
    option->setChecked(on);
    if (g) g->setExclusive(true);
}

// Ticks or clears all estates and then sets the state for that. The order matters: the ticking can
// run Combo1_Click, which enables the finer groupings while exactly one estate is ticked, so the
// lines after the loop have the last word.
void ComprehensiveSelectionPanel::Check3_Click()
{
    const bool on = Check3->isChecked();
    for (int i = 0; i < Combo1->ListCount(); ++i) Combo1->setSelected(i, on);
    Frame2->hide();
    // Starts at 1 because grouping by estate, Option1[0], is the one that fits any number of
    // estates.
    for (int i = 1; i <= 3; ++i) Option1[size_t(i)]->setEnabled(false);
    Check4->setEnabled(false);
    Command5->setEnabled(false);
    Command1->setEnabled(on);
    if (on) {
        setOption(Option1[0], true);
    } else {
        List2->Clear();
        setOption(Option1[0], false);
    }
}

void ComprehensiveSelectionPanel::Check4_Click() { Command5->setEnabled(Check4->isChecked()); }
void ComprehensiveSelectionPanel::Check5_Click() { TickAll(*List3, Check5->isChecked()); }
void ComprehensiveSelectionPanel::Check6_Click() { tickAllTreeNodes(*TreeView2, Check6->isChecked()); }
void ComprehensiveSelectionPanel::Check7_Click() { TickAll(*List1, Check7->isChecked()); }

void ComprehensiveSelectionPanel::Check8_Click()
{
    const bool on = Check8->isChecked();
    // "2" means that List2 is the picker on top, "3" the tree; Command5_Click sets it.
    if (Frame2Tag == "2") {
        TickAll(*List2, on);
        return;
    }
    // The nodes as the click found them; rooms loaded now are ticked with their building.
    const std::vector<TreeNode*> nodes = TreeView1->nodes();
    for (TreeNode* node : nodes) {
        // Rooms are loaded only when ticking. When clearing, a building without loaded rooms has
        // nothing below it to clear, so no query is made.
        if (on) {
            if (node->key().startsWith(u'L') && node->children() == 0) LoadRoomNodes(node);
            for (int c = 0; c < node->children(); ++c) node->childNode(c)->setChecked(true);
        }
        node->setChecked(on);
    }
}

// Adapts the panel to the number of ticked estates: one, several or none. Only the first ticked
// row is remembered, which is enough because buildings are loaded for a single estate only.
void ComprehensiveSelectionPanel::Combo1_Click()
{
    Frame1->setEnabled(true);
    try {
        WaitCursor wait;
        int selected = 0, first = -1;
        for (int i = 0; i < Combo1->ListCount(); ++i)
            if (Combo1->Selected(i)) {
                if (first < 0) first = i;
                ++selected;
            }
        const auto dailyGroupings = [&](bool on) {
            for (int i = 1; i <= 3; ++i) Option1[size_t(i)]->setEnabled(on);
        };
        if (selected == 1) {
            // Cleared before the read, so a failed read does not leave the previous estate's
            // buildings to be counted.
            List2->Clear();
            FillBuildingTree(*TreeView1, db(), EntryCode(Combo1->List(first)), kPanelTree);
            // The list is filled from the tree, so both pickers offer the same buildings. A node
            // key "L12" becomes item data 12, the id that readSelection returns.
            for (const TreeNode* node : TreeView1->nodes()) List2->AddItem(node->text(), node->key().mid(1).toLongLong());
            dailyGroupings(true);
            Option4[1]->setEnabled(true);
            // Garages are read when Option4[2] is chosen. Going back to the estate grouping makes
            // the user choose it again, which reads them for the estate now ticked.
            setOption(Option4[0], true);
            Option4[2]->setEnabled(true);
            // The grouping may be unchanged, and then no toggled signal runs Option1_Click. Its
            // enabling is repeated here, since an earlier state with several or no estates has
            // disabled these controls. With no grouping chosen they stay as they are.
            switch (firstChecked(Option1)) {
            case 0:
            case 1:
                Check4->setEnabled(false);
                Command5->setEnabled(false);
                break;
            case 2:
                Check4->setEnabled(true);
                Command5->setEnabled(Check4->isChecked());
                break;
            case 3:
                Check4->setEnabled(false);
                Command5->setEnabled(true);
                break;
            default: break;
            }
            Command1->setEnabled(true);
        } else if (selected > 1) {
            // Set first because it can run Option1_Click; the lines below then settle what stays
            // disabled.
            setOption(Option1[0], true);
            dailyGroupings(false);
            Check4->setEnabled(false);
            List2->Clear();
            Command1->setEnabled(true);
            Command5->setEnabled(false);
            Option4[1]->setEnabled(false);
            setOption(Option4[0], true);
            Option4[2]->setEnabled(false);
        } else {
            // Without an estate there is nothing to run, so the run button is disabled and the
            // groupings are cleared, which readSelection reports as None.
            Command1->setEnabled(false);
            List2->Clear();
            Command5->setEnabled(false);
            setOption(Option1[0], false);
            dailyGroupings(false);
            Check4->setEnabled(false);
            Option4[1]->setEnabled(false);
            setOption(Option4[0], false);
            setOption(Option4[2], false);
        }
    } catch (const std::exception&) {
        // Caught here because an exception must not pass through Qt's signal delivery.
        ShowError(DbError::kStatementFailure, "Combo1_Click", window()->windowTitle());
    }
}

// Reads the controls without touching the database or checking anything; an unusable choice comes
// out as None or an empty list, for CheckComprehensiveSelection to judge.
ComprehensiveSelection ComprehensiveSelectionPanel::readSelection() const
{
    ComprehensiveSelection s;
    s.kind = Option3[0]->isChecked() ? ChargeKind::Daily : ChargeKind::Parking;
    // The enum has None at 0, so the index is shifted by one: Option1[2] gives 3, Buildings, and
    // no choice gives -1 + 1 = 0, None. The order of the buttons and of the enum must stay the
    // same.
    s.daily = DailyGrouping(firstChecked(Option1) + 1);
    const int rowsChoice = firstChecked(Option6);
    // EstateRows has no None, so a missing choice falls back to one row per estate instead of
    // casting -1. The payers below are treated alike.
    s.estateRows = rowsChoice < 0 ? EstateRows::Estates : EstateRows(rowsChoice);
    s.parking = ParkingGrouping(firstChecked(Option4) + 1);
    const int payers = firstChecked(Option2);
    s.payers = payers < 0 ? ParkingPayers::OwnersAndTenants : ParkingPayers(payers);
    s.estateCodes = TickedEntryCodes(*Combo1);
    // Only nodes keyed with X are charge items; the L nodes above them just group. The key "X05"
    // gives the code "05".
    for (const TreeNode* node : TreeView2->nodes())
        if (node->checked() && node->key().startsWith(u'X')) s.items.push_back({node->key().mid(1), node->text()});
    if (s.kind == ChargeKind::Daily) s.natureCodes = TickedEntryCodes(*List1);
    if (s.daily == DailyGrouping::Buildings) {
        // Check4 decides whether the ticks count. With three buildings listed and one ticked, all
        // three ids are taken while Check4 is off and one while it is on.
        for (int i = 0; i < List2->ListCount(); ++i)
            if (!Check4->isChecked() || List2->Selected(i)) s.buildingRoomIds.push_back(List2->ItemData(i).toLongLong());
    } else if (s.daily == DailyGrouping::Rooms) {
        // Room nodes exist only for buildings whose rooms were loaded, which ticking or clicking
        // the building does.
        for (const QString& id : TickedCodes(*TreeView1, "S")) s.buildingRoomIds.push_back(id.toLongLong());
    }
    // Filled only for the grouping that uses garages; otherwise the codes stay empty and the check
    // does not ask for them.
    if (s.kind == ChargeKind::Parking && s.parking == ParkingGrouping::Spaces) s.garageCodes = TickedEntryCodes(*List3);
    return s;
}

QString ComprehensiveSelectionPanel::itemText(const QString& code) const
{
    // Item keys carry an X before the code, so it is put back for the lookup. An unknown code
    // gives an empty text.
    const TreeNode* node = TreeView2->findNode("X" + code.trimmed());
    return node ? node->text() : QString();
}

// Loads a building's rooms under its node. A failure is shown here and does not reach the callers,
// which go on with the children the node has; a building still without any is read again at its
// next click or tick.
void ComprehensiveSelectionPanel::LoadRoomNodes(TreeNode* building)
{
    try {
        WaitCursor wait;
        LoadRooms(*TreeView1, db(), building, kPanelTree);
    } catch (const std::exception&) {
        ShowError(DbError::kStatementFailure, RoomLoaderName, window()->windowTitle());
    }
}

void ComprehensiveSelectionPanel::Command5_Click()
{
    // Empty from the last change of Option1 until a tick in TreeView1 or List1 sets the tag. While
    // it is empty, List2 opens with its ticks cleared.
    const bool fresh = Command5Tag.isEmpty();
    if (Option1[2]->isChecked()) {
        if (fresh)
            for (int i = 0; i < List2->ListCount(); ++i) List2->setSelected(i, false);
        // This does not run Check8_Click, so only the box is reset and the ticks in the list stay.
        Check8->setChecked(false);
        List2->raise();
        Frame2Tag = "2";
    } else {
        if (fresh) TreeView1->clearSelection();
        Check8->setChecked(false);
        TreeView1->raise();
        Frame2Tag = "3";
    }
    Frame2->show();
    Frame2->raise();
}

void ComprehensiveSelectionPanel::Command6_Click(int) { Frame2->hide(); }

void ComprehensiveSelectionPanel::Command9_Click()
{
    // isHidden looks at the list's own flag, unlike isVisible, which is also false while a parent
    // is not shown.
    const bool show = List3->isHidden();
    List3->setVisible(show);
    Check5->setVisible(show);
    Command9->setText(show ? "选择确定" : "选择车库");
}

void ComprehensiveSelectionPanel::List1_Click() { Command5Tag = "OK"; }

void ComprehensiveSelectionPanel::setBuildingPick(const BuildingPick& pick)
{
    buildingPick_ = pick;
    // An empty pick means the picker was cancelled, so counting by chosen buildings is switched
    // off again.
    if (!pick.ids.empty()) return;
    Check4->setChecked(false);
    // setChecked does not emit clicked, so the handler is called directly; otherwise Command5
    // would stay enabled.
    Check4_Click();
}

// A new grouping drops the pick made for the old one and enables what it needs: buildings (2)
// offer Check4, and Command5 only once that is ticked; rooms (3) need Command5 at once; estates
// (0) show the row choices in Picture2.
void ComprehensiveSelectionPanel::Option1_Click(int index)
{
    Command5Tag.clear();
    buildingPick_ = {};
    Picture2->hide();
    Check4->setEnabled(index == 2);
    Command5->setEnabled(index == 3 || (index == 2 && Check4->isChecked()));
    Picture2->setVisible(index == 0);
    Picture2Tag = index == 0 ? "1" : "0";
}

void ComprehensiveSelectionPanel::Option3_Click(int index)
{
    // Only the frame of the chosen charge kind takes input; the other keeps its state, and
    // readSelection still reads its groupings.
    Frame1->setEnabled(index == 0);
    Frame8->setEnabled(index != 0);
}

void ComprehensiveSelectionPanel::Option4_Click(int index)
{
    Command9->setEnabled(index == 2);
    // The other groupings need no garages, so they return before any query and leave List3 as it
    // was.
    if (index != 2) return;
    QString sql = "SELECT 车库名, 车库编号 FROM 车库名";
    QVariantList params;
    for (int i = 0; i < Combo1->ListCount(); ++i)
        if (Combo1->Selected(i)) {
            // The loop stops at the first ticked estate, so at most one WHERE is added; with none
            // ticked, garages of all estates are listed.
            sql += " WHERE 管理处 = ?";
            params << EntryCode(Combo1->List(i));
            break;
        }
    // Read before List3 is cleared, so a query that throws leaves the old entries in place.
    const Rows garages = db().query(sql + " ORDER BY 车库编号, ID", params);
    List3->Clear();
    // The code goes before the name, and readSelection gets it back from the ticked entry with
    // TickedEntryCodes.
    for (const Row& g : garages) List3->AddItem(g.text("车库编号") + u' ' + g.text("车库名"));
}

void ComprehensiveSelectionPanel::TreeView1_NodeClick(TreeNode* node)
{
    if (node->key().startsWith(u'L') && node->children() == 0) LoadRoomNodes(node);
}

void ComprehensiveSelectionPanel::TreeView1_NodeCheck(TreeNode* node)
{
    if (node->key().startsWith(u'L')) {
        // Rooms must exist before they can follow their building's tick; without this a building
        // ticked unopened would give no room ids.
        if (node->children() == 0) LoadRoomNodes(node);
        for (int c = 0; c < node->children(); ++c) node->childNode(c)->setChecked(node->checked());
    }
    Command5Tag = "OK";
}

void ComprehensiveSelectionPanel::TreeView2_NodeCheck(TreeNode* node)
{
    // Only a group node passes its tick on, and only to the items directly below it; ticking an
    // item leaves its group alone.
    if (!node->key().startsWith(u'L')) return;
    for (int c = 0; c < node->children(); ++c) {
        TreeNode* child = node->childNode(c);
        if (child->key().startsWith(u'X')) child->setChecked(node->checked());
    }
}

} // namespace reports::comprehensive
