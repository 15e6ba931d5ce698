/*
 * Supplies the shop-specific steps of AllocationScreen, with the selected office's settings giving
 * the charge items and house nature. allocate reads the typed inputs, shows them, collects the
 * matching rooms of the chosen buildings and hands the result of ComputeShopRun to storeAreaRun.
 */
#include "meters/allocation/frm商铺能耗分摊处理.h"

#include "meters/allocation/ApartmentOffices.h"
#include "meters/allocation/ApartmentRooms.h"
#include "meters/allocation/ShopAllocation.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

using namespace allocation;

frm商铺能耗分摊处理::frm商铺能耗分摊处理(QWidget* parent)
    : AllocationScreen(parent, {"frm商铺能耗分摊处理",
                                "商铺能耗分摊处理",
                                {"电梯电费", "公共水费", "公共照明电费"},
                                {{{"分摊面积"}, {"分摊面积", false, true}, {"分摊面积"}}},
                                false,
                                true})
{
    Form_Load();
}

// The page number is cast straight to ShopKind, so the enum's values must follow the page order
// used in allocate: elevator, water, lighting.
const AllocationKind& frm商铺能耗分摊处理::recordKind(int k) const { return ShopAllocationKind(ShopKind(k)); }

void frm商铺能耗分摊处理::loadOffices() { OfficeShopSettings = FillShopOffices(*Combo1); }

// Null without a selected office; relies on OfficeShopSettings having the order of Combo1's
// entries.
const data::registry::ShopSettings* frm商铺能耗分摊处理::settings() const
{
    const int i = Combo1->ListIndex();
    return i >= 0 && size_t(i) < OfficeShopSettings.size() ? &OfficeShopSettings[size_t(i)] : nullptr;
}

QString frm商铺能耗分摊处理::billingNature() const
{
    const auto* s = settings();
    return s ? s->nature : QString();
}

void frm商铺能耗分摊处理::allocate(int k)
{
    const auto* s = settings();
    // Without an office there are no settings: nothing is written.
    if (!s) return;
    const auto in = runInputs(k);
    if (!in) return;
    AllocationPage& p = pages[size_t(k)];
    const auto [itemText, accountText] =
        itemTexts(k == 0 ? s->elevatorItem : k == 1 ? s->waterItem : s->lightingItem);
    showRunInputs(k, *in, p.buildings->text());
    // One nature applies to all three kinds, and no starting floor is set.
    const std::vector<ApartmentRoom> rooms =
        ApartmentRooms(db(), {AllocationBuildingIds(p.buildingIds), s->nature, false, std::nullopt, QString()});
    storeAreaRun(k, *in, ComputeShopRun(ShopKind(k), rooms, in->total, in->price, in->decimals, itemText, accountText));
}
