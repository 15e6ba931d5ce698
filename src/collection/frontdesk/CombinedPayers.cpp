// Combined payers: the household panel and the parking panel, each with a list of payers whose
// open receivables are listed together and collected on one receipt. The lists live only in the
// window.
#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/OpenReceivables.h"
#include "shell/Globals.h"

namespace {

// Gives the ids behind the list's entries, in list order. An id is the entry's item data, so the
// wording of the entry plays no part in what is collected.
std::vector<qint64> combinedIds(const ListBox& list)
{
    std::vector<qint64> ids;
    ids.reserve(size_t(list.ListCount()));
    for (int i = 0; i < list.ListCount(); ++i) ids.push_back(list.ItemData(i).toLongLong());
    return ids;
}

// Serves the 删除 button of both panels. ListIndex is negative while no entry is chosen, and then
// the list stays as it is.
void combinedRemoveChosen(ListBox& list)
{
    if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
}

} // namespace

// Creates the three buttons inside each panel and wires them. Command11 and Command21, which open
// the panels, are only connected here, so they must exist before this runs, as must Picture3 and
// Picture5, the parents that own the new buttons.
void frm前台收款处理::buildCombinedPanels()
{
    Command12 = named(new QPushButton("确定", Picture3), "Command12");
    Command13 = named(new QPushButton("删除", Picture3), "Command13");
    Command14 = named(new QPushButton("退出", Picture3), "Command14");
    Command25 = named(new QPushButton("确定", Picture5), "Command25");
    Command24 = named(new QPushButton("删除", Picture5), "Command24");
    Command23 = named(new QPushButton("退出", Picture5), "Command23");
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(Command25, &QPushButton::clicked, this, [this] { Command25_Click(); });
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    connect(Command23, &QPushButton::clicked, this, [this] { Command23_Click(); });
}

// Empties the desk for a combined collection. It runs only when opening a panel puts a first payer
// in its list; a panel opened with nobody chosen leaves the current listing standing.
void frm前台收款处理::startCombinedList()
{
    emptyGrids();
    for (QWidget* w : std::initializer_list<QWidget*>{TreeView3, Text4, Command8}) w->hide();
    Text1[0]->setText("0");
    Text1[1]->setText("0");
}

QString frm前台收款处理::parkingListEntry() const
{
    return Text2[6]->text() + ' ' + Text2[7]->text() + ' ' + Text2[8]->text() + ' ' + Text2[5]->text();
}

// Opens the household panel, or closes it when it is open. Closing leaves List5 alone; opening
// starts it afresh with the household chosen in the session, if there is one.
void frm前台收款处理::Command11_Click()
{
    RunHandler([this] {
        Picture3->setHidden(!Picture3->isHidden());
        if (Picture3->isHidden()) return;
        List5->Clear();
        if (const auto household = mSession.chosen().householdId) {
            List5->AddItem(Text2[0]->text() + ' ' + Text2[1]->text(), *household);
            startCombinedList();
        }
        Picture3->raise();
    });
}

void frm前台收款处理::Command12_Click()
{
    RunHandler([this] {
        // With no payers the panel stays open and the receivables already listed are kept.
        if (List5->ListCount() == 0) return;
        WaitCursor wait;
        const bool byItem = Option1[0]->isChecked();
        // The ids and the sort order are read once and captured by value, so the query and the
        // drawing agree whatever happens to List5 or Option1 afterwards.
        const std::vector<qint64> ids = combinedIds(*List5);
        showReceivables(
            [ids, byItem] { return OpenReceivablesOfHouseholds(db(), ids, byItem ? ReceivableOrder::ByItem : ReceivableOrder::ByMonth); },
            [this, byItem](const std::vector<ListedReceivable>& rows) { drawHouseholdReceivables(rows, byItem, true); });
        Picture3->hide();
        // List5 can be filled without startCombinedList having run, when the panel was opened with
        // no household chosen, so lines and totals are reset here too.
        ClearReceiptLines();
        Text1[0]->setText("0");
        Text1[1]->setText("0");
    });
}

void frm前台收款处理::Command13_Click() { combinedRemoveChosen(*List5); }

void frm前台收款处理::Command14_Click() { Picture3->hide(); }

void frm前台收款处理::Command21_Click()
{
    RunHandler([this] {
        Picture5->setHidden(!Picture5->isHidden());
        if (Picture5->isHidden()) return;
        List1->Clear();
        const TreeNode* node = TreeView2->selectedNode();
        // The first letter of a node's key tells the kind and the rest is the id: "D57" is rented
        // space 57, "Q57" owned space 57. Any other node opens the panel with an empty list.
        const bool rented = node && node->key().startsWith('D');
        if (rented || (node && node->key().startsWith('Q'))) {
            SetParkingKindTag(Picture5, ParkingKind(rented));
            List1->AddItem(parkingListEntry(), node->key().mid(1).toLongLong());
            startCombinedList();
        }
        Picture5->raise();
    });
}

void frm前台收款处理::addToParkingList(const QString& kind, qint64 id)
{
    // Rented and owned spaces are different ids; one list is collected as one kind.
    if (List1->ListCount() > 0 && ParkingKindTag(Picture5) != kind) {
        MsgBox("出租车位和产权车位不能合并收款，请重新选择", vb::vbInformation, AppExeName());
        return;
    }
    // An empty list takes the kind of the first space added, replacing a tag left from an earlier
    // use.
    SetParkingKindTag(Picture5, kind);
    // Comparing ids alone is enough here, because the test above has already kept the other kind
    // out of the list.
    if (List1->IndexOfItemData(id) >= 0) {
        MsgBox("列表中已存在相同的车位登记信息，请重新选择", vb::vbInformation, AppExeName());
        return;
    }
    List1->AddItem(parkingListEntry(), id);
}

void frm前台收款处理::Command25_Click()
{
    RunHandler([this] {
        if (List1->ListCount() == 0) return;
        Picture5->hide();
        Text1[0]->setText("0");
        Text1[1]->setText("0");
        车位应收列表(combinedIds(*List1), ParkingKindTag(Picture5));
    });
}

void frm前台收款处理::Command24_Click() { combinedRemoveChosen(*List1); }

void frm前台收款处理::Command23_Click() { Picture5->hide(); }
