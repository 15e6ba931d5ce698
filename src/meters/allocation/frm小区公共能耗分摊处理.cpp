/*
 * Shares an estate category's cost over the rooms of the current office, using a single
 * AllocationScreen page, number 0. The button handlers forward to the base or to that page, and
 * allocate passes the inputs and rooms through ComputeEstateRun to storeAreaRun.
 */
#include "meters/allocation/frm小区公共能耗分摊处理.h"

#include "meters/allocation/ApartmentOffices.h"
#include "meters/allocation/ApartmentRooms.h"
#include "meters/allocation/ShopAllocation.h"
#include "platform/FormBuilder.h"
#include "shell/Globals.h"

using namespace allocation;

frm小区公共能耗分摊处理::frm小区公共能耗分摊处理(QWidget* parent)
    : AllocationScreen(parent, {"frm小区公共能耗分摊处理", "小区公共能耗分摊处理", {}, {{{"分摊面积", false, false, true}}}, true, true})
{
    AllocationPage& p = pages[0];
    Combo2 = named(p.category, "Combo2");
    // Qualified because this class has its own Command8, which hides the base's and is set below
    // to the cancel button.
    Command5 = named(AllocationScreen::Command8, "Command5");
    Command7 = named(p.ok, "Command7");
    Command8 = named(p.cancel, "Command8");
    Picture3 = named(p.info, "Picture3");
    Picture4 = named(p.input, "Picture4");
    Form_Load();
}

const AllocationKind& frm小区公共能耗分摊处理::recordKind(int) const { return EstateAllocation(); }

void frm小区公共能耗分摊处理::loadOffices() { OfficeEstateItems = FillEstateOffices(*Combo1); }

// Without the qualifier this would call this class's Command8_Click, which cancels.
void frm小区公共能耗分摊处理::Command5_Click() { AllocationScreen::Command8_Click(); }
void frm小区公共能耗分摊处理::Command7_Click() { allocate(0); }
void frm小区公共能耗分摊处理::Command8_Click() { cancelClick(0); }

void frm小区公共能耗分摊处理::allocate(int)
{
    // The list position also indexes OfficeEstateItems, so both must keep the same order.
    const int office = Combo1->ListIndex();
    // Without an office there is nothing to share over.
    if (office < 0 || office >= OfficeEstateItems.size()) return;
    const auto in = runInputs(0);
    if (!in) return;
    const auto [itemText, accountText] = itemTexts(OfficeEstateItems[office]);
    showRunInputs(0, *in, Combo2->Text());
    // Buildings and nature stay empty; the office code alone narrows the rooms.
    const std::vector<ApartmentRoom> rooms = ApartmentRooms(db(), {{}, {}, false, std::nullopt, 当前管理处});
    storeAreaRun(0, *in, ComputeEstateRun(rooms, in->total, in->price, in->decimals, itemText, accountText));
}
