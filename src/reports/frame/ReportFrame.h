// The selection frame the report screens share: the office list of the screen's scope and the
// office's department, the charge-item tree, the building tree, the reference lists, ticked codes,
// passing ticks down a tree, and handing a grid to the export screen.
#pragma once
#include "data/reference/ListSql.h"
#include "platform/ListControls.h"
#include "platform/db/Row.h"
#include "shell/OfficeScope.h"

#include <QString>
#include <QStringList>

class Db;
class ComboBox;
class FlexGrid;
class KeyedTree;
class ListBox;
class TreeNode;

namespace reports {

// Fills the office list from the screen's filter (cleared first, nothing chosen).
void FillOfficeList(ComboBox& list, const OfficeFilter& filter);
// The office's department (对应部门代号), empty when the office or the column has none.
QString OfficeDepartment(Db& db, const QString& officeCode);

// How a screen shows its charge items: categories keyed with the letter and the category, items
// keyed "X" and DH; an ended item adds "【", its end date and "】".
struct ChargeItemTreeStyle {
    QString categoryLetter = QStringLiteral("L");
    data::reference::ListOrder itemOrder = data::reference::ListOrder::ByCodeLength;
    QString endDateFormat;   // empty: the date as stored; else a QDate format ("yyyy-MM-dd")
    int categoryImage = 1;
    int itemImage = 2;
    QString onlyCategory;    // set: that category's node alone, also without items
};
void FillChargeItemTree(KeyedTree& tree, Db& db, const ChargeItemTreeStyle& style);
// The item's list text, with its end date when it has ended.
QString ChargeItemText(const QString& name, const QString& endDate, const QString& endDateFormat);

// The building tree of an office: buildings keyed "L" + L_ID with their display address, in the
// building order; rooms keyed "S" + S_ID showing 室 and "室".
// All: every building's rooms, read in one statement for the office.
enum class BuildingTreeRooms { None, OnFirstNeed, All };
struct BuildingTreeStyle {
    BuildingTreeRooms rooms = BuildingTreeRooms::OnFirstNeed;
    bool endedRoomsKept = true;   // rooms whose 结束日期 is set
    bool roomWord = false;        // rooms show 室 and their own 字, not 室 and "室"
    int buildingImage = 1;
    int roomImage = 2;
};
void FillBuildingTree(KeyedTree& tree, Db& db, const QString& officeCode, const BuildingTreeStyle& style);
// Loads a building node's rooms when it has none yet; true when it had to.
bool LoadRooms(KeyedTree& tree, Db& db, TreeNode* building, const BuildingTreeStyle& style);

// The office's buildings: L_ID and the display address DZ, in the building order.
Rows OfficeBuildingRows(Db& db, const QString& officeCode);
// The office-and-building tree of the office entry ("code name"): emptied, the office node "*" +
// code showing the entry, pending window events run once, then the office's buildings keyed "L" +
// L_ID + "*" + code showing their display address, in the building order. Returns the office node.
TreeNode* FillOfficeBuildingTree(KeyedTree& tree, Db& db, const QString& officeEntry);
// The building id of such a key: the text between the leading "L" and the first "*".
qint64 BuildingIdOfKey(const QString& key);
// The ids of the ticked nodes keyed "L", in node order.
std::vector<qint64> TickedBuildingIds(const KeyedTree& tree);

// Keys of the ticked nodes that begin with `letter`, without it, in node order.
QStringList TickedCodes(const KeyedTree& tree, const QString& letter);
// The collection days and the ticked items ("X" + code) a daily report starts from; false after
// saying what is wrong: the start after the end, or no item ticked (`noItems`).
bool CheckDaysAndItems(const QDate& from, const QDate& to, const KeyedTree& items, const QString& noItems, QStringList& codes);
// Keys of every ticked node without their last character (a kind letter after the code).
QStringList TickedKeysWithoutLast(const KeyedTree& tree);
// The texts of the ticked entries, or their codes (text before the first blank).
QStringList TickedTexts(const ListBox& list);
QStringList TickedEntryCodes(const ListBox& list);
// Gives every node below `node` (depth first) the node's tick state.
void PassTicksDown(TreeNode* node);
// Ticks or clears every node, or every entry.
void TickAll(KeyedTree& tree, bool on);
void TickAll(ListBox& list, bool on);

// Payment methods (收款方式列表) in the table's order; staff of a department.
QStringList PaymentMethodNames(Db& db);

// Shows the export screen for the grid: sheet, title, the second title line (empty: none).
void ExportGrid(FlexGrid& grid, const QString& sheetName, const QString& title, const QString& secondTitle,
                bool modal);
// "yyyy年MM月dd日", the dates of report titles.
QString TitleDate(const QDate& date);

} // namespace reports
