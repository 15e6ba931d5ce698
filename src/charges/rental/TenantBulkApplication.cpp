// The tenant screen's bulk application of a standard configuration: the chooser above its button,
// and the panel with the office's rooms to tick and the configuration's items.
#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/FlexGrid.h"
#include "platform/db/DbError.h"

#include "charges/rental/FlatEquipmentData.h"
#include "charges/rental/RentalConfigurationData.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QHash>
#include <QStyle>
#include <optional>

namespace {

using namespace rental;

// Applies one standard configuration to many rooms at once. Command16_Click opens the chooser and
// lists the configurations; Command25_Click splits the chosen node's text into the panel's boxes,
// loads the items into bulkItems_ and shows the panel with its tree of buildings and rooms.
// Command28_Click then hands bulkItems_ and the ticked rooms to ApplyConfiguration. Each room node
// keeps its household's id in the tag, and bulkTreeOffice_ names the office the tree was built
// for, so both must be kept in step with what was last read from the database.
constexpr int kBulkBuildingImage = 1;
constexpr int kBulkOccupiedImage = 3;
constexpr int kBulkVacantImage = 4;
constexpr int kBulkConfigurationImage = 5;

// "错误编号: n , 错误描述: …", information icon, titled "系统提示".
ErrorBox bulkErrorBox()
{
    // A fresh box is built for each call, so a caller may replace the text or title for its own
    // handler without touching the others.
    ErrorBox box;
    box.text = [](long number, const QString& description) {
        return "错误编号: " + QString::number(number) + " , 错误描述: " + description;
    };
    box.style = vb::vbInformation;
    box.title = QStringLiteral("系统提示");
    return box;
}

} // namespace

void frm公租房租户信息管理::buildBulkPanels()
{
    auto* chooser = named(new QFrame(this), "Picture1");
    chooser->setFrameShape(QFrame::Box);
    chooser->setAutoFillBackground(true);
    Picture1 = chooser;
    TreeView4 = named(new KeyedTree(Picture1), "TreeView4");
    TreeView4->setHeaderHidden(true);
    Command25 = named(new QPushButton("确定", Picture1), "Command25");
    Command26 = named(new QPushButton("关闭", Picture1), "Command26");
    Image1 = named(new QToolButton(Picture1), "Image1", 0);
    Image1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    // No border until the button is pressed.
    Image1->setAutoRaise(true);
    form::column(Picture1, {form::row({{panelTitle("请选择标准配置", Picture1), 1}, Image1}), {TreeView4, 1},
                            form::row({form::stretch, Command25, Command26})});
    Picture1->hide();

    Picture10 = named(new QWidget(this), "Picture10");
    Picture10->setAutoFillBackground(true);
    TreeView5 = named(new KeyedTree(Picture10), "TreeView5");
    TreeView5->setHeaderHidden(true);
    TreeView5->setCheckBoxes(true);
    // Read-only because 标配明细列表 fills them from the chosen node and then queries the items with the
    // code in the first box.
    for (int i = 0; i < 3; ++i) {
        Text4[i] = named(new QLineEdit(Picture10), "Text4", i);
        Text4[i]->setReadOnly(true);
    }
    MSFlexGrid3 = named(new FlexGrid(Picture10), "MSFlexGrid3");
    // The same columns as the equipment panel's grid: both are filled by position from
    // EquipmentCells, so a column added or moved here has to follow the order of those cells.
    MSFlexGrid3->setFormatString("序 |<类别       |<编号                 |<名称                               |<规格型号                             |^单位|>数量(费)   |<形式  |<开始日期    |<终止日期    |<备注                  |||");
    MSFlexGrid3->setRows(1);
    Command28 = named(new QPushButton("确定引用", Picture10), "Command28");
    Command27 = named(new QPushButton("关闭", Picture10), "Command27");
    auto* left = form::column({new QLabel("请勾选室号", Picture10), {TreeView5, 1}});
    auto* right = form::column({form::Fields().add("类别编号", Text4[0]).add("类别名称", Text4[1]).add("对应房型", Text4[2]).layout(),
                                {MSFlexGrid3, 1}, form::row({Command28, form::stretch, Command27})});
    form::column(Picture10, {panelTitle("批量引用标准配置", Picture10), {form::row({{left, 1}, {right, 3}}), 1}});
}

void frm公租房租户信息管理::Command16_Click()
{
    // At least 360 by 260, larger if the layout asks for it, with the bottom edge just above the
    // button. A button at y 500 and a height of 260 put the top at 239; a button at y 200 would
    // give a negative top, which is held at 0.
    const QSize size = Picture1->sizeHint().expandedTo(QSize(360, 260));
    const QPoint button = Command16->mapTo(this, QPoint(0, 0));
    Picture1->setGeometry(button.x(), std::max(0, button.y() - size.height() - 1), size.width(), size.height());
    // Shown before the list is filled, because 批量标配列表 hides the panel again when there is nothing
    // to choose from. The other order would undo that.
    showFront(Picture1);
    批量标配列表();
}

void frm公租房租户信息管理::批量标配列表()
{
    if (Combo1->ListIndex() < 0) {
        Picture1->hide();
        return;
    }
    ErrorBox box = bulkErrorBox();
    box.text = [](long number, const QString& description) {
        return "错误号: " + QString::number(number) + " , 错误描述: " + description;
    };
    RunHandler([this] {
        const auto configurations = CurrentConfigurationsOf(db(), officeCode());
        // Configurations of every form are counted here, although the loop below lists just the
        // standard ones. An office with none but other forms keeps the panel open over an empty
        // tree, which Command25_Click answers with its second message.
        if (configurations.empty()) {
            Picture1->hide();
            return;
        }
        TreeView4->clear();
        // The node text is code, blank, name and the flat type in brackets. 标配明细列表 takes it apart
        // by these separators, so the format can change only in both places together.
        for (const RentalConfiguration& c : configurations)
            if (c.form == kStandardForm)
                TreeView4->addNode(nullptr, 'P' + c.code, c.code + ' ' + c.name + " [" + c.flatType + ']',
                                   kBulkConfigurationImage)->setTag(c.code);
    }, box);
}

void frm公租房租户信息管理::Command25_Click()
{
    TreeNode* chosen = TreeView4->selectedNode();
    if (!chosen) {
        if (TreeView4->nodeCount() > 0) {
            MsgBox("请选择标准配置！", vb::vbInformation, "系统设置");
        } else {
            MsgBox("您还没有设置标准配套内容，请选进行标配设置！", vb::vbInformation, "系统提示");
            Picture1->hide();
        }
        return;
    }
    WaitCursor hourglass;
    for (QLineEdit* box : Text4) box->clear();
    // The room tree is the office's: another office's configuration rebuilds it.
    if (TreeView5->nodeCount() == 0 || bulkTreeOffice_ != officeCode()) 批量楼列表();
    标配明细列表(chosen->text());
    showFront(Picture10);
}

void frm公租房租户信息管理::标配明细列表(const QString& nodeText)
{
    // "A01 Basic set [2R]" has its first blank at 3: the code is "A01" and the rest "Basic set
    // [2R]". There " [" stands at 9, giving the name "Basic set" and, after dropping the closing
    // bracket, the flat type "2R". The split relies on a code without blanks and a name without "
    // [".
    const int blank = nodeText.indexOf(' ');
    Text4[0]->setText(nodeText.left(blank));
    const QString rest = nodeText.mid(blank + 1);
    const int bracket = rest.indexOf(" [");
    Text4[1]->setText(bracket < 0 ? rest : rest.left(bracket));
    Text4[2]->setText(bracket < 0 ? QString() : rest.mid(bracket + 2).chopped(1));
    RunHandler([this] {
        const auto items = ConfigurationItemsOf(db(), Text4[0]->text());
        MSFlexGrid3->hide();
        MSFlexGrid3->setRows(1);
        // Command28_Click applies this list, not the grid, so the two are emptied and filled
        // together: grid row n shows element n - 1.
        bulkItems_.clear();
        for (const ConfigurationItem& i : items) {
            if (i.incomplete) throw NumberedError(94, StandardErrorDescription(94));
            bulkItems_.push_back(NewItemOf(i, kStandardForm));
            const int row = int(bulkItems_.size());
            MSFlexGrid3->setRows(row + 1);
            const QStringList cells = EquipmentCells(bulkItems_.back(), row);
            for (int c = 0; c < cells.size(); ++c) MSFlexGrid3->setTextMatrix(row, c, cells[c]);
        }
        MSFlexGrid3->show();
    }, bulkErrorBox());
}

void frm公租房租户信息管理::批量楼列表()
{
    if (Combo1->ListIndex() < 0) return;
    ErrorBox box = bulkErrorBox();
    box.text = [](long number, const QString& description) {
        return "错误号: " + QString::number(number) + " , 错误描述: " + description;
    };
    box.title.clear();
    RunHandler([this] {
        WaitCursor hourglass;
        const QString office = officeCode();
        // Buildings and all their rooms in two statements.
        const auto buildings = BuildingsOfOffice(db(), office, BuildingOrder::ByAddress);
        const auto rooms = RoomsWithHouseholdsOfOffice(db(), office);
        // Both reads are finished before the tree is cleared, so a failed query leaves the earlier
        // tree and its ticks as they were.
        TreeView5->hide();
        TreeView5->clear();
        std::vector<KeyedTree::NewNode> nodes;
        nodes.reserve(buildings.size());
        // Building 12 gets the key "ID12" and room 12 the key "12S", so equal numbers cannot
        // clash, and Command28_Click can tell the two kinds apart by the prefix.
        for (const BuildingEntry& b : buildings) nodes.push_back({"ID" + QString::number(b.L_ID), b.name, kBulkBuildingImage});
        TreeView5->addNodes(nullptr, nodes);
        // Grouping once keeps the rooms in the order they were read and spares a search for each
        // building; a building without rooms gets an empty list.
        QHash<qint64, std::vector<RoomWithHousehold>> byBuilding;
        for (const auto& [building, room] : rooms) byBuilding[building].push_back(room);
        for (const BuildingEntry& b : buildings)
            if (TreeNode* node = TreeView5->findNode("ID" + QString::number(b.L_ID))) 批量室列表(node, byBuilding.value(b.L_ID));
        // Command25_Click compares this with the current office to decide on a rebuild.
        bulkTreeOffice_ = office;
        TreeView5->show();
    }, box);
}

void frm公租房租户信息管理::批量室列表(TreeNode* building, const std::vector<RoomWithHousehold>& rooms)
{
    std::vector<KeyedTree::NewNode> nodes;
    nodes.reserve(rooms.size());
    for (const RoomWithHousehold& r : rooms)
        nodes.push_back({QString::number(r.room.S_ID) + 'S', r.room.text,
                         r.currentHousehold ? kBulkOccupiedImage : kBulkVacantImage});
    const auto added = TreeView5->addNodes(building, nodes);
    // A repeated key was skipped; the others were added in order.
    for (size_t k = 0, a = 0; k < nodes.size() && a < added.size(); ++k) {
        // With the keys 1S, 1S, 2S the tree returns 1S and 2S. The second 1S is compared with 2S
        // and passed over, so 2S takes the tag of the third room, not of the second.
        if (added[a]->key() != nodes[k].key) continue;
        // An empty tag stands for a vacant room; Command28_Click reads it back as household 0.
        added[a++]->setTag(rooms[k].currentHousehold ? QString::number(rooms[k].currentHousehold) : QString());
    }
}

void frm公租房租户信息管理::TreeView5_NodeCheck(TreeNode* node) { 勾选下级节点(node); }

// Copies the tick down through all levels but not up: unticking one room leaves its building
// ticked, which does no harm because Command28_Click collects room nodes alone.
void frm公租房租户信息管理::勾选下级节点(TreeNode* node)
{
    for (int i = 0; i < node->children(); ++i) {
        TreeNode* child = node->childNode(i);
        child->setChecked(node->checked());
        if (child->children() > 0) 勾选下级节点(child);
    }
}

void frm公租房租户信息管理::Command28_Click()
{
    // Held in an optional so that the wait cursor can be ended before the message boxes, not at
    // the end of the method.
    std::optional<WaitCursor> hourglass;
    hourglass.emplace();
    std::vector<ShownRoom> rooms;
    // A ticked node "57S" with the tag 803 is passed as room 57 with household 803, the tenant as
    // the screen knew it.
    for (TreeNode* node : TreeView5->nodes())
        if (!node->key().startsWith("ID") && node->checked()) rooms.push_back({node->key().chopped(1).toLongLong(), node->tag().toLongLong()});
    std::vector<qint64> changed;
    const bool applied = RunHandler([&] { changed = ApplyConfiguration(db(), bulkItems_, rooms, Today()); }, bulkErrorBox());
    hourglass.reset();
    if (!applied) return;
    if (changed.empty()) {
        MsgBox("批量引用标准配置保存成功!", vb::vbInformation, "系统提示");
        return;
    }
    // The tenants changed meanwhile: nothing was written; the tree reads its tenants again, ticks kept.
    QStringList names;
    // A changed room that is not in the tree is left out of the message.
    for (qint64 room : changed)
        if (TreeNode* node = TreeView5->findNode(QString::number(room) + 'S'))
            names << (node->parentNode() ? node->parentNode()->text() : QString()) + node->text();
    RunHandler([this] {
        // Asks for the office the tree was built for, since the selection may have moved on. Nodes
        // are altered in place, because a rebuild would lose the ticks.
        for (const auto& [building, r] : RoomsWithHouseholdsOfOffice(db(), bulkTreeOffice_)) {
            TreeNode* node = TreeView5->findNode(QString::number(r.room.S_ID) + 'S');
            if (!node) continue;
            node->setTag(r.currentHousehold ? QString::number(r.currentHousehold) : QString());
            node->setImage(r.currentHousehold ? kBulkOccupiedImage : kBulkVacantImage);
        }
    }, bulkErrorBox());
    MsgBox("下列室号的租户已变更，请重新勾选：\n" + names.join('\n'), vb::vbInformation, "系统提示");
}

void frm公租房租户信息管理::Command26_Click() { Picture1->hide(); }

// The room tree and its ticks stay behind the hidden panel and come back with the next
// Command25_Click for the same office.
void frm公租房租户信息管理::Command27_Click() { Picture10->hide(); }
