#include "meters/allocation/frm小区公共能耗分摊处理.h"

#include "meters/allocation/ApartmentOffices.h"
#include "meters/allocation/ApartmentRooms.h"
#include "meters/allocation/ComputeShares.h"
#include "meters/allocation/ShopAllocation.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

using namespace allocation;

frm小区公共能耗分摊处理::frm小区公共能耗分摊处理(QWidget* parent)
    : AllocationScreen(parent, {"frm小区公共能耗分摊处理", "小区公共能耗分摊处理", {}, {{{"分摊面积", false, false, true}}}, true})
{
    AllocationPage& p = pages[0];
    Combo2 = named(p.category, "Combo2");
    Command5 = named(AllocationScreen::Command8, "Command5");
    Command7 = named(p.ok, "Command7");
    Command8 = named(p.cancel, "Command8");
    Picture3 = named(p.info, "Picture3");
    Picture4 = named(p.input, "Picture4");
    Form_Load();
}

const AllocationKind& frm小区公共能耗分摊处理::recordKind(int) const { return EstateAllocation(); }

void frm小区公共能耗分摊处理::loadOffices() { OfficeEstateItems = FillEstateOffices(*Combo1); }

void frm小区公共能耗分摊处理::Command5_Click() { AllocationScreen::Command8_Click(); }
void frm小区公共能耗分摊处理::Command7_Click() { allocate(0); }
void frm小区公共能耗分摊处理::Command8_Click() { cancelClick(0); }

void frm小区公共能耗分摊处理::allocate(int)
{
    const int office = Combo1->ListIndex();
    // Without an office there is nothing to share over.
    if (office < 0 || office >= OfficeEstateItems.size()) return;
    const auto in = runInputs(0);
    if (!in) return;
    AllocationPage& p = pages[0];
    const auto [itemText, accountText] = itemTexts(OfficeEstateItems[office]);
    p.consumptionValue->setText(p.consumption->text());
    p.priceValue->setText(p.price->text());
    p.basisValue->setText(QStringLiteral("0"));
    p.costValue->setText(AllocationCostText(in->total, in->price));
    p.buildingValue->setText(p.category->Text());
    p.monthValue->setText(p.month->text());

    const std::vector<ApartmentRoom> rooms = ApartmentRooms(db(), {{}, {}, false, std::nullopt, 当前管理处});
    const std::optional<ShopRun> run = ComputeEstateRun(rooms, in->total, in->price, in->decimals, itemText, accountText);
    FlexGrid& g = *p.grid;
    g.setRedraw(false);
    g.setRows(run ? int(run->lines.size()) + 1 : 1);
    if (run)
        for (size_t i = 0; i < run->lines.size(); ++i) {
            const AllocationLine& l = run->lines[i];
            showComputedLine(0, int(i) + 1, l, l.consumption.rescaled(6, Rounding::HalfAwayFromZero).toString(),
                             l.price.format(4), in->decimals);
        }
    p.fitColumns();
    g.setRedraw(true);
    if (!run) {
        MsgBox("符合条件的分摊面积为0，请核对！");
        return;
    }
    p.basisValue->setText(run->area.toString());

    storeRun(0, *in, run->totalCost, run->area, run->lines);
}
