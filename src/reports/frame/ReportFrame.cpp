/*
 * Fills the selection lists and trees of the report screens and turns the user's ticks back into
 * codes and ids for their queries. The node key links the two halves: a leading letter gives the
 * kind of node and the rest carries the database code, so the fill functions and the functions
 * that read ticks must agree on its form. Rooms are either read together with the buildings or
 * added later by LoadRooms, under the same style. The functions keep no state of their own; it
 * lives in the controls passed in.
 */
#include "reports/frame/ReportFrame.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportSql.h"
#include "shell/ExcelExportHandOff.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>

namespace reports {

void FillOfficeList(ComboBox& list, const OfficeFilter& filter)
{
    list.Clear();
    for (const QString& entry : BuildOfficeList(filter)) list.AddItem(entry);
    list.setListIndex(-1);
}

QString OfficeDepartment(Db& db, const QString& officeCode)
{
    return data::reference::OfficeDepartmentCode(db, officeCode);
}

// An end date that cannot be parsed is shown as stored. With the format "yyyy-MM-dd", the name 水费
// and an end date parsed as 5 January 2020 give 水费【2020-01-05】.
QString ChargeItemText(const QString& name, const QString& endDate, const QString& endDateFormat)
{
    if (endDate.isEmpty()) return name;
    QString shown = endDate;
    if (!endDateFormat.isEmpty())
        if (const auto d = parseVbDate(endDate)) shown = d->date().toString(endDateFormat);
    return name + "【" + shown + "】";
}

void FillChargeItemTree(KeyedTree& tree, Db& db, const ChargeItemTreeStyle& style)
{
    using namespace data::reference;
    tree.clear();
    // Read once and then matched to each category in memory; an item whose category is not among
    // the listed ones gets no node.
    const std::vector<ChargeItem> items = ChargeItems(db, {false, {}, false, style.itemOrder});
    const QStringList categories = style.onlyCategory.isEmpty() ? ChargeItemCategories(db, false) : QStringList{style.onlyCategory};
    for (const QString& category : categories) {
        TreeNode* node = tree.addNode(nullptr, style.categoryLetter + category, category, style.categoryImage);
        std::vector<KeyedTree::NewNode> children;
        for (const ChargeItem& item : items)
            if (item.category == category)
                children.push_back({"X" + item.code, ChargeItemText(item.name, item.endDate, style.endDateFormat),
                                    style.itemImage});
        tree.addNodes(node, children);
    }
}

namespace {
// For 室 "101" and 字 "甲" the text is "101甲" with roomWord set, otherwise "101室".
QString roomText(const Row& r, const BuildingTreeStyle& style)
{
    return r.text("室") + (style.roomWord ? r.text("字") : QStringLiteral("室"));
}
} // namespace

void FillBuildingTree(KeyedTree& tree, Db& db, const QString& officeCode, const BuildingTreeStyle& style)
{
    tree.clear();
    const Rows buildings = db.query("SELECT b.L_ID, " + BuildingAddressSql("b") + " AS 地址 FROM 楼表 b WHERE b.管理处 = ? "
                                    "ORDER BY " + BuildingOrderSql("b") + ", b.L_ID",
                                    {officeCode});
    std::vector<KeyedTree::NewNode> nodes;
    for (const Row& r : buildings) nodes.push_back({"L" + r.text("L_ID"), r.text("地址"), style.buildingImage});
    const std::vector<TreeNode*> added = tree.addNodes(nullptr, nodes);
    // For None and OnFirstNeed the tree ends here with buildings alone; LoadRooms can add the
    // rooms of one building later.
    if (style.rooms != BuildingTreeRooms::All) return;
    QString sql = "SELECT r.L_ID, r.S_ID, r.室, r.字 FROM 室表 r JOIN 楼表 b ON b.L_ID = r.L_ID WHERE b.管理处 = ?";
    // An end date may be missing as NULL or as an empty string, and both mean the room has not
    // ended.
    if (!style.endedRoomsKept) sql += " AND (r.结束日期 IS NULL OR r.结束日期 = '')";
    sql += " ORDER BY r.L_ID, " + RoomOrderSql("r") + ", r.S_ID";
    // Grouping by building keeps the query's room order inside each list. The hash's own order
    // does not matter, because the loop below walks the building nodes.
    QHash<QString, std::vector<KeyedTree::NewNode>> rooms;
    for (const Row& r : db.query(sql, {officeCode}))
        rooms[r.text("L_ID")].push_back({"S" + r.text("S_ID"), roomText(r, style), style.roomImage});
    for (TreeNode* building : added) {
        // Dropping the "L" gives the L_ID text the rooms were grouped by: "L12" looks up "12".
        const auto found = rooms.constFind(building->key().mid(1));
        if (found != rooms.constEnd()) tree.addNodes(building, *found);
    }
}

bool LoadRooms(KeyedTree& tree, Db& db, TreeNode* building, const BuildingTreeStyle& style)
{
    // Having children is the only sign that rooms were loaded, so a building without rooms is
    // queried again on each call and still returns true.
    if (!building || !building->key().startsWith(u'L') || building->children() > 0) return false;
    QString sql = "SELECT r.S_ID, r.室, r.字 FROM 室表 r WHERE r.L_ID = ?";
    if (!style.endedRoomsKept) sql += " AND (r.结束日期 IS NULL OR r.结束日期 = '')";
    sql += " ORDER BY " + RoomOrderSql("r") + ", r.S_ID";
    std::vector<KeyedTree::NewNode> rooms;
    for (const Row& r : db.query(sql, {building->key().mid(1).toLongLong()}))
        rooms.push_back({"S" + r.text("S_ID"), roomText(r, style), style.roomImage});
    tree.addNodes(building, rooms);
    return true;
}

Rows OfficeBuildingRows(Db& db, const QString& officeCode)
{
    return db.query("SELECT b.L_ID, " + BuildingAddressSql("b") + " AS DZ FROM 楼表 b WHERE b.管理处 = ? ORDER BY " +
                        BuildingOrderSql("b") + ", b.L_ID",
                    {officeCode});
}

TreeNode* FillOfficeBuildingTree(KeyedTree& tree, Db& db, const QString& officeEntry)
{
    const QString code = EntryCode(officeEntry);
    tree.clear();
    // The key starts with "*" and not "L", so a ticked office node is passed over by
    // TickedBuildingIds.
    TreeNode* office = tree.addNode(nullptr, "*" + code, officeEntry, 1);
    QCoreApplication::processEvents();
    std::vector<KeyedTree::NewNode> nodes;
    // The office code after the star makes these keys differ from those of FillBuildingTree;
    // BuildingIdOfKey reads both forms.
    for (const Row& r : OfficeBuildingRows(db, code))
        nodes.push_back({"L" + r.text("L_ID") + "*" + code, r.text("DZ"), 2});
    tree.addNodes(office, nodes);
    office->setExpanded(true);
    return office;
}

qint64 BuildingIdOfKey(const QString& key)
{
    // For "L12*03" the star is at 3, so two characters from position 1 give 12. Without a star the
    // length -1 takes the whole rest, and "L12" also gives 12. Text that is not a number gives 0.
    const qsizetype star = key.indexOf(u'*');
    return key.mid(1, star < 0 ? -1 : star - 1).toLongLong();
}

std::vector<qint64> TickedBuildingIds(const KeyedTree& tree)
{
    std::vector<qint64> ids;
    for (const TreeNode* node : tree.nodes())
        if (node->checked() && node->key().startsWith(u'L')) ids.push_back(BuildingIdOfKey(node->key()));
    return ids;
}

QStringList TickedCodes(const KeyedTree& tree, const QString& letter)
{
    QStringList codes;
    for (const TreeNode* node : tree.nodes())
        if (node->checked() && node->key().startsWith(letter)) codes << node->key().mid(letter.size());
    return codes;
}

// Equal days pass as a range of one day. When the days are refused, codes keeps what it held
// before; after that check it is replaced, and is empty if no item is ticked.
bool CheckDaysAndItems(const QDate& from, const QDate& to, const KeyedTree& items, const QString& noItems, QStringList& codes)
{
    if (from > to) {
        MsgBox("收款日期起始日期不能大于终止日期，请重新选择！", vb::vbCritical | vb::vbInformation, AppExeName());
        return false;
    }
    codes = TickedCodes(items, "X");
    if (codes.isEmpty()) {
        MsgBox(noItems, vb::vbInformation, "提示");
        return false;
    }
    return true;
}

QStringList TickedKeysWithoutLast(const KeyedTree& tree)
{
    QStringList codes;
    // The last character is cut whatever it is and no kind is filtered out, so this suits only
    // trees whose keys all end in a kind letter.
    for (const TreeNode* node : tree.nodes())
        if (node->checked()) codes << node->key().chopped(1);
    return codes;
}

QStringList TickedTexts(const ListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) texts << list.List(i);
    return texts;
}

QStringList TickedEntryCodes(const ListBox& list)
{
    QStringList codes;
    // Entries read "code name", so "03 东区" yields "03".
    for (const QString& text : TickedTexts(list)) codes << EntryCode(text);
    return codes;
}

void PassTicksDown(TreeNode* node)
{
    // The node's own tick must already be set when this is called, since it is the state handed
    // down.
    const bool on = node->checked();
    for (int i = 0; i < node->children(); ++i) {
        TreeNode* child = node->childNode(i);
        // Set before going deeper, because the recursive call reads the child's state to pass it
        // on.
        child->setChecked(on);
        PassTicksDown(child);
    }
}

void TickAll(KeyedTree& tree, bool on)
{
    // Goes over the tree's node list instead of descending from a parent, so no starting node is
    // needed.
    for (TreeNode* node : tree.nodes()) node->setChecked(on);
}

void TickAll(ListBox& list, bool on)
{
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, on);
}

QStringList PaymentMethodNames(Db& db)
{
    QStringList names;
    for (const auto& m : data::reference::PaymentMethods(db)) names << m.name;
    return names;
}

void ExportGrid(FlexGrid& grid, const QString& sheetName, const QString& title, const QString& secondTitle, bool modal)
{
    // ShowExcelExport has to be set before an export can appear; until then the call does nothing
    // and shows no message.
    if (!ShowExcelExport) return;
    // The title goes before the sheet name here, the reverse of this function's own parameters.
    ExcelExportRequest request = GridExportRequest(grid, title, sheetName);
    request.screen = ExcelExportRequest::Screen::ColumnChooser;
    request.secondTitle = secondTitle;
    request.modal = modal;
    ShowExcelExport(request);
}

QString TitleDate(const QDate& date) { return date.toString("yyyy年MM月dd日"); }

} // namespace reports
