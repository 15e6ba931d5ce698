/*
 * Lists an office's households in arrears and prints reminders for the ticked ones, and supplies
 * the tick, item-tree and month helpers that the older selection screen uses too. A refresh stores
 * the ticked item codes in RefreshItemCodes and rebuilds the building tree from them and the month
 * window. Printing then takes one of two routes: if the department has a print format for this
 * screen, query conditions go out through ShowPrintFormats; otherwise a work table is built and
 * shown in the modal sheet. Changing the office empties the tree, so a refresh is needed before
 * households can be ticked again.
 */
#include "receivables/reminders/frm催缴通知单打印New.h"

#include "data/reference/ChargeItems.h"
#include "output/print_formats/PrintFormatData.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/reminders/frm催缴通知单.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/PrintFormatsHandOff.h"
#include "shell/WindowHelpers.h"

#include <QGroupBox>
#include <algorithm>

using namespace reminders;

namespace {
// Serves as object name, as the name print formats are looked up under, and as the window name in
// the print request. These must agree, or formats stored for this screen are not found.
const QString kReminderScreen = QStringLiteral("frm催缴通知单打印New");
constexpr QSize kReminderScreenSize{760, 560};
// Also the picture of the building nodes, so a change here shows in both trees.
constexpr int kItemPicture = 7;
constexpr int kCategoryPicture = 8;
} // namespace

QStringList TickedReminderItems(const KeyedTree& tree)
{
    QStringList items;
    for (TreeNode* n : tree.nodes())
        if (n->checked() && n->key().startsWith('X')) items << n->key().mid(1);
    return items;
}

std::vector<qint64> TickedReminderHouseholds(const KeyedTree& tree)
{
    std::vector<qint64> households;
    // Building keys such as "ID42" do not end in "S" and are passed over. "1057S" loses its last
    // character and becomes 1057.
    for (TreeNode* n : tree.nodes())
        if (n->checked() && n->key().endsWith('S')) households.push_back(n->key().chopped(1).toLongLong());
    return households;
}

// Checks run in a fixed order and stop at the first failure, so one message appears at a time: too
// many items, no item, then no household. Ticking a category with four items already exceeds the
// limit, since each item counts.
std::optional<ReminderChoice> TickedReminderChoice(const KeyedTree& items, const KeyedTree& households)
{
    ReminderChoice choice{TickedReminderItems(items), {}};
    if (choice.items.size() > 3) {
        MsgBox("收费项目选择不能超过三种，请重新选择收费项目！");
        return std::nullopt;
    }
    if (choice.items.isEmpty()) {
        MsgBox("请选择收费项目！", vb::vbInformation, "提示");
        return std::nullopt;
    }
    choice.households = TickedReminderHouseholds(households);
    if (choice.households.empty()) {
        MsgBox("请先选定室");
        return std::nullopt;
    }
    return choice;
}

void FillReminderItemTree(Db& db, KeyedTree& tree)
{
    data::reference::ChargeItemQuery current;
    current.currentOnly = true;
    std::vector<data::reference::ChargeItem> items = data::reference::ChargeItems(db, current);
    // Brings the items of a category together, which the heading test below relies on; the stable
    // sort keeps the query's order within each category.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.category < b.category; });
    TreeNode* category = nullptr;
    for (const auto& item : items) {
        // Compares with the last heading only. Unsorted input such as A, B, A would add the
        // heading A twice, with the same key.
        if (!category || category->text() != item.category)
            category = tree.addNode(nullptr, "L" + item.category, item.category, kCategoryPicture);
        TreeNode* node = tree.addNode(category, "X" + item.code, item.name, kItemPicture);
        node->setTag(item.account);
    }
}

void PropagateReminderTick(TreeNode* node)
{
    if (!node) return;
    if (node->key().endsWith('S')) {
        // Works upwards in one direction: unticking one household clears its building, but ticking
        // the last remaining household does not tick the building.
        if (!node->checked() && node->parentNode()) node->parentNode()->setChecked(false);
        return;
    }
    // Buildings and categories copy their state, ticked or not, to their direct children. A charge
    // item has no children, so nothing happens for it and its category keeps its tick.
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

bool IsReminderMonth(const QString& text)
{
    if (text.size() != 6) return false;
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    const int month = text.mid(4).toInt();
    // Rejects "202513" and "202500" for the month and "000012" for the year.
    return text.left(4).toInt() >= 1 && month >= 1 && month <= 12;
}

frm催缴通知单打印New::frm催缴通知单打印New(QWidget* parent) : QWidget(parent)
{
    setObjectName(kReminderScreen);
    setWindowTitle("催缴通知单打印");
    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView3 = named(new KeyedTree(this), "TreeView3");
    TreeView3->setCheckBoxes(true);
    Label3 = named(new QLabel("注：收费项目选择不能超过三种。", this), "Label3");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setCheckBoxes(true);
    Check2 = named(new QCheckBox("全选", this), "Check2");
    Option2 = named(new QRadioButton("截止年月", this), "Option2");
    Text1 = named(new QLineEdit(this), "Text1");
    attachDigitKeyFilter(*Text1);
    Option3 = named(new QRadioButton("年月范围", this), "Option3");
    Text2 = named(new QLineEdit(this), "Text2");
    Text3 = named(new QLineEdit(this), "Text3");
    // Radio buttons exclude each other within one parent. This separate parent keeps the 明细/汇总
    // pair independent of Option2 and Option3, which belong to the window itself.
    QWidget* detail = new QWidget(this);
    Option1[0] = named(new QRadioButton("明细", detail), "Option1", 0);
    Option1[1] = named(new QRadioButton("汇总", detail), "Option1", 1);
    form::row({Option1[0], Option1[1]})->setParent(nullptr);
    detail->setLayout(form::row({Option1[0], Option1[1], form::Stretch{1}}));
    detail->layout()->setContentsMargins(0, 0, 0, 0);
    Check1 = named(new QCheckBox("计算滞纳金", this), "Check1");
    Check1->setEnabled(false);
    Command2 = named(new QPushButton("刷新", this), "Command2");
    Command3 = named(new QPushButton("打印", this), "Command3");
    Command1 = named(new QPushButton("退出", this), "Command1");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    // Panels are numbered from 1: captions at 1, 3 and 5, user values at 2, 4 and 6, refresh
    // messages at 7. Inserting a panel shifts the numbers used in Form_Load and Command2_Click.
    for (const QString& caption : QStringList{"操作员", "", "部门", "", "岗位", "", ""})
        StatusBar1->addPanel(StatusBar::PanelStyle::Text, caption, 0, caption.isEmpty());

    auto* frame2 = named(new QGroupBox("选择收费项目", this), "Frame2");
    form::column(frame2, {{TreeView3, 1}, Label3});
    auto* frame1 = named(new QGroupBox("选择楼室", this), "Frame1");
    form::column(frame1, {{TreeView1, 1}, Check2});
    form::column(this, {form::row({new QLabel("管理项目", this), {Combo1, 1}}),
                        form::row({{frame2, 1}, {frame1, 2}}),
                        form::row({Option2, Text1, Option3, Text2, new QLabel("至", this), Text3}),
                        form::row({detail, Check1, form::Stretch{1}, Command2, Command3, Command1}), ProgressBar1,
                        StatusBar1});
    form::setStartingSize(*this, kReminderScreenSize);

    Combo1->Click = [this] { Combo1_Click(); };
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    TreeView3->NodeCheck = [](TreeNode* node) { PropagateReminderTick(node); };
    form::onClicks({{Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command1, [this] { UnloadWindow(*this); }}});
    Form_Load();
}

QSize frm催缴通知单打印New::sizeHint() const { return kReminderScreenSize.expandedTo(minimumSizeHint()); }

void frm催缴通知单打印New::Form_Load()
{
    CenterInMDI(*this);
    const CurrentUser& user = currentUser();
    StatusBar1->setPanelText(2, user.gUserName);
    StatusBar1->setPanelText(4, user.gDeptName);
    StatusBar1->setPanelText(6, user.gPostName);
    RunHandler([this] {
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
        FillReminderItemTree(db(), *TreeView3);
    });
    // Starts in cut-off mode with 明细 chosen. All three month boxes get the current month, so
    // switching to the range begins with a window of one month.
    Option2->setChecked(true);
    Option1[0]->setChecked(true);
    const QString month = Today().toString("yyyyMM");
    Text1->setText(month);
    Text2->setText(month);
    Text3->setText(month);
}

void frm催缴通知单打印New::Combo1_Click()
{
    // Households of the previous office must not remain ticked, because printing to the sheet
    // takes the office code from the combo box as it stands then.
    TreeView1->clear();
    Check2->setChecked(false);
}

void frm催缴通知单打印New::Check2_Click()
{
    for (TreeNode* n : TreeView1->nodes()) n->setChecked(Check2->isChecked());
}

void frm催缴通知单打印New::TreeView1_NodeCheck(TreeNode* node) { PropagateReminderTick(node); }

bool frm催缴通知单打印New::Check()
{
    if (Combo1->ListIndex() < 0) return true;
    if (IsReminderMonth(Text1->text())) return true;
    MsgBox(Text1->text() + "是非法日期");
    Text1->setFocus();
    return false;
}

// Reads the boxes afresh at each call, without checking them. The flag tells whether the range or
// the cut-off month applies.
ReminderMonths frm催缴通知单打印New::months() const
{
    return {Option3->isChecked(), Text1->text(), Text2->text(), Text3->text()};
}

void frm催缴通知单打印New::Command2_Click()
{
    if (Combo1->ListIndex() < 0) return;
    // Kept in a member because Command3_Click passes the same codes to the print conditions; ticks
    // changed after the refresh do not affect that route.
    RefreshItemCodes = TickedReminderItems(*TreeView3);
    if (RefreshItemCodes.isEmpty()) {
        MsgBox("请选择收费项目！", vb::vbInformation, "提示");
        return;
    }
    // Months written as yyyyMM sort as text in date order: "202411" comes before "202502". Equal
    // ends pass and mean a single month.
    if (Option3->isChecked() && Text2->text() > Text3->text()) {
        MsgBox("开始年月范围不能大于结束年月范围，请重新输入！");
        return;
    }
    WaitCursor wait;
    StatusBar1->setPanelText(7, "请稍候，正在刷新数据！");
    RunHandler(
        [this] {
            const QString office = OfficeCodeOf(Combo1->Text());
            const std::vector<ReminderBuilding> buildings = ListReminderBuildings(db(), office);
            // Both queries finish before the tree is cleared, so if either throws, the previous
            // list stays.
            const std::vector<ArrearsHousehold> households = ListArrearsHouseholds(db(), office, RefreshItemCodes, months());
            // A QProgressBar with the range 0 to 0 shows a busy animation, so the range is left
            // alone when there are no buildings.
            if (!buildings.empty()) {
                ProgressBar1->setRange(0, int(buildings.size()));
                ProgressBar1->setValue(0);
            }
            TreeView1->clear();
            std::map<qint64, std::vector<const ArrearsHousehold*>> byBuilding;
            // The map holds pointers into households, which must therefore not be changed or go
            // out of scope while the tree is being built.
            for (const ArrearsHousehold& h : households) byBuilding[h.buildingId].push_back(&h);
            for (const ReminderBuilding& b : buildings) {
                TreeNode* node = TreeView1->addNode(nullptr, "ID" + QString::number(b.id), b.address, kItemPicture);
                std::vector<KeyedTree::NewNode> children;
                // For a building without arrears the lookup creates an empty list, so the building
                // still appears, with no children.
                for (const ArrearsHousehold* h : byBuilding[b.id])
                    children.push_back({QString::number(h->id) + "S", h->nodeText(), 0});
                TreeView1->addNodes(node, children);
                ProgressBar1->setValue(ProgressBar1->value() + 1);
            }
        },
        ErrorBox{[](long n, const QString& d) { return QString::number(n) + " " + d; }, vb::vbOKOnly});
    StatusBar1->setPanelText(7, "刷新完成，请选择！");
}

void frm催缴通知单打印New::Command3_Click()
{
    RunHandler(
        [this] {
            const CurrentUser& user = currentUser();
            // No stored format for this department and screen selects the built-in sheet, which
            // has its own limits on items and households.
            if (FindPrintFormats(db(), user.gDeptCode, user.gDeptName, kReminderScreen).empty()) {
                const auto choice = TickedReminderChoice(*TreeView3, *TreeView1);
                if (!choice) return;
                openSheet(choice->items, choice->households);
                return;
            }
            const ReminderMonths m = months();
            // In range mode the cut-off box is checked too, so all three must hold valid months.
            // With 202503, 202501 and 202513 the loop stops at the third and names it.
            for (const QString& month : m.range ? QStringList{m.cutOff, m.first, m.last} : QStringList{m.cutOff}) {
                if (!IsReminderMonth(month)) {
                    MsgBox(month + "是非法日期");
                    return;
                }
            }
            PrintFormatRequest request;
            request.windowName = kReminderScreen;
            for (const ReminderDocument& d : ReminderPrintConditions(TickedReminderHouseholds(*TreeView1), RefreshItemCodes, m,
                                                                     Option1[1]->isChecked()))
                request.documents.push_back({d.head.text, d.head.values, d.list.text, d.list.values});
            // The hand-off may be unset; the click then ends without printing.
            if (ShowPrintFormats) ShowPrintFormats(request);
        },
        ErrorBox::descriptionOnly());
}

// Expects a choice already validated by TickedReminderChoice. It has no error handling of its own;
// exceptions reach the handler around Command3_Click.
void frm催缴通知单打印New::openSheet(const QStringList& items, const std::vector<qint64>& households)
{
    QString table;
    {
        WaitCursor wait;
        table = CreateReminderWorkTable(db(), Now(), currentUser().gUserName, households, items, Text1->text());
    }
    frm催缴通知单 sheet(this);
    sheet.prepare({table, OfficeCodeOf(Combo1->Text())});
    ExecModal(sheet);
}
