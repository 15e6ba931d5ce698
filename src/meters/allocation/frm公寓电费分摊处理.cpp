/*
 * Supplies the apartment-specific steps of AllocationScreen for kinds 0 (elevator), 1 (pump) and 2
 * (lighting). Office settings are kept in step with the office list and picked by its selected
 * position. The segment coefficients must be loaded by newAllocationAllowed before allocate(0),
 * which reads them for the basis and again for each room's weight. allocate goes from the typed
 * inputs through weights and shares to the grid, and passes the lines to storeRun only when there
 * are rooms and the basis is not zero.
 */
#include "meters/allocation/frm公寓电费分摊处理.h"

#include "meters/allocation/ApartmentOffices.h"
#include "meters/allocation/ApartmentRooms.h"
#include "meters/allocation/ComputeShares.h"
#include "meters/allocation/ElevatorSegmentData.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

using namespace allocation;

frm公寓电费分摊处理::frm公寓电费分摊处理(QWidget* parent)
    : AllocationScreen(parent, {"frm公寓电费分摊处理",
                                "公寓电费分摊处理",
                                {"电梯电费", "水泵电费", "公共照明电费"},
                                {{{"分摊面积", true}, {"分摊户数", false}, {"分摊面积", false}}}})
{
    // Called from this constructor's body because virtual calls reach this class's overrides only
    // once the base part is built.
    Form_Load();
}

const AllocationKind& frm公寓电费分摊处理::recordKind(int k) const
{
    return k == 0 ? ElevatorAllocation() : k == 1 ? PumpAllocation() : LightingAllocation();
}

// The settings must stay in the order of Combo1's entries, since settings() looks them up by list
// position.
void frm公寓电费分摊处理::loadOffices() { 管理处设置信息 = FillApartmentOffices(*Combo1); }

// Null when no office is selected. The pointer leads into 管理处设置信息, so it must not be kept across
// another loadOffices.
const data::registry::ApartmentSettings* frm公寓电费分摊处理::settings() const
{
    const int i = Combo1->ListIndex();
    return i >= 0 && size_t(i) < 管理处设置信息.size() ? &管理处设置信息[size_t(i)] : nullptr;
}

// The elevator nature serves all three kinds; allocate selects its rooms by the same field.
QString frm公寓电费分摊处理::billingNature() const
{
    const auto* s = settings();
    return s ? s->elevatorNature : QString();
}

bool frm公寓电费分摊处理::newAllocationAllowed(int k)
{
    // The check also loads 段设置信息 for the chosen office, which allocate(0) uses without loading it
    // again.
    if (k == 0 && !获取段设置信息()) {
        MsgBox(Combo1->currentText() + "未设置电梯电费段分摊系数，请先设置这个分摊参数，再进行分摊");
        return false;
    }
    return true;
}

bool frm公寓电费分摊处理::获取段设置信息()
{
    // Cleared first so that no segment of a previously chosen office takes part in the run.
    段设置信息.clear();
    for (const ElevatorSegmentRecord& s : ElevatorSegmentsOfOffice(db(), OfficeCodeOf(Combo1->currentText())))
        段设置信息.push_back({s.code, s.coefficient});
    return !段设置信息.empty();
}


bool frm公寓电费分摊处理::获取分摊面积信息()
{
    分摊面积信息.clear();
    const auto* s = settings();
    if (!s) return false;
    for (const SegmentArea& a : SegmentAreas(db(), AllocationBuildingIds(pages[0].buildingIds), s->elevatorNature)) {
        // Stays empty for a segment that has no setting; such a segment then adds zero to the
        // basis.
        std::optional<Decimal> coefficient;
        for (const SegmentInfo& info : 段设置信息)
            if (info.段号 == a.segment) {
                coefficient = info.分摊系数;
                break;
            }
        分摊面积信息.push_back({a.segment, coefficient, a.area});
    }
    return !分摊面积信息.empty();
}

void frm公寓电费分摊处理::allocate(int k)
{
    const auto* s = settings();
    // Without an office there are no settings: nothing is written.
    if (!s) return;
    const auto in = runInputs(k);
    if (!in) return;
    AllocationPage& p = pages[size_t(k)];
    const Decimal& total = in->total;
    const Decimal& price = in->price;
    const int decimals = in->decimals;
    const QString itemCode = k == 0 ? s->elevatorItem : k == 1 ? s->pumpItem : s->lightingItem;
    const auto [itemText, accountText] = itemTexts(itemCode);
    // Checked before any result label changes, because the room selection below needs a starting
    // floor for the pump.
    if (k == 1 && s->pumpFloor.isEmpty()) {
        MsgBox("未设置开始使用水泵的楼层，请先设置这个参数");
        return;
    }
    const Money cost = AllocationCost(total, price);
    Decimal basis;
    if (k == 0) {
        if (!获取分摊面积信息()) {
            MsgBox("符合条件的分摊面积为0，请核对！");
            return;
        }
        // The elevator basis is the sum of coefficient times area: 500 at 1.0 and 300 at 1.2 give
        // 500 + 360 = 860.
        for (const AreaInfo& a : 分摊面积信息)
            basis = basis.plus(a.分摊系数.value_or(Decimal()).times(a.面积, 12, Rounding::HalfAwayFromZero));
        if (basis.isZero()) {
            MsgBox("符合条件的分摊面积为0，请核对！");
            return;
        }
    }
    p.consumptionValue->setText(p.consumption->text());
    p.priceValue->setText(p.price->text());
    // Pump and lighting show 0 for now; their basis is known only after the rooms are read.
    p.basisValue->setText(k == 0 ? PlainDecimal(basis) : QStringLiteral("0"));
    p.costValue->setText(cost.toString());
    p.buildingValue->setText(p.buildings->text());
    p.monthValue->setText(p.month->text());

    RoomSelection selection{AllocationBuildingIds(p.buildingIds), s->elevatorNature, k == 0, std::nullopt};
    if (k == 1) selection.fromFloor = s->pumpFloor.toLongLong();
    const std::vector<ApartmentRoom> rooms = ApartmentRooms(db(), selection);
    std::vector<AllocationLine> lines;
    std::vector<Decimal> weights;
    // Rounded to four decimals for the lines only, so 0.61235 becomes 0.6124; ComputeShares gets
    // the unrounded price.
    const Money shownPrice = Money::fromDecimal(price, 4, Rounding::HalfAwayFromZero);
    for (const ApartmentRoom& room : rooms) {
        AllocationLine l;
        l.room = room.label;
        l.householdName = room.householdName;
        // A Null area counts 0; the area is weighed as shown, two decimals.
        l.area = room.area.value_or(Decimal()).rescaled(2, Rounding::HalfAwayFromZero);
        l.price = shownPrice;
        l.item = itemText;
        l.account = accountText;
        l.roomId = room.roomId;
        l.householdId = room.householdId;
        // Each pump line weighs 1 and each lighting line its area. An elevator line weighs area
        // times coefficient, so 85.50 at 1.2 gives 102.6, and a room without a matching segment
        // weighs 0.
        Decimal weight = k == 1 ? Decimal(1) : *l.area;
        if (k == 0) {
            l.segment = room.segment;
            for (const SegmentInfo& info : 段设置信息)
                if (info.段号 == room.segment) {
                    l.coefficient = info.分摊系数;
                    break;
                }
            weight = l.area->times(l.coefficient.value_or(Decimal()), 6, Rounding::HalfAwayFromZero);
        }
        weights.push_back(weight);
        lines.push_back(std::move(l));
    }
    // The pump basis is the number of lines and the lighting basis the sum of their areas; the
    // elevator keeps the basis computed from the segments.
    if (k == 1) basis = Decimal(qint64(lines.size()));
    if (k == 2)
        for (const Decimal& w : weights) basis = basis.plus(w);
    if (k == 1) p.basisValue->setText(QString::number(lines.size()));
    if (k == 2) p.basisValue->setText(basis.rescaled(2, Rounding::HalfAwayFromZero).toString());

    // The preliminary rows, as computed.
    FlexGrid& g = *p.grid;
    g.setRedraw(false);
    g.setRows(int(lines.size()) + 1);
    std::vector<Share> shares;
    // With no rooms or a zero basis the shares stay empty, so nothing is divided by zero and the
    // lines keep their initial consumption and amount.
    if (!lines.empty() && !basis.isZero())
        shares = ComputeShares(weights, total, price, basis, {k == 0 ? std::optional<int>(6) : std::nullopt}, decimals);
    for (size_t i = 0; i < lines.size(); ++i) {
        AllocationLine& l = lines[i];
        if (i < shares.size()) {
            l.consumption = shares[i].quantity;
            l.amount = shares[i].amount;
        }
        // Row 0 is left alone, so line i goes to row i + 1. The elevator shows its price as typed,
        // the other kinds with four decimals.
        showComputedLine(k, int(i) + 1, l,
                         k == 0 ? l.consumption.rescaled(6, Rounding::HalfAwayFromZero).toString()
                                : PlainDecimal(l.consumption),
                         k == 0 ? p.price->text() : shownPrice.format(4), decimals);
    }
    p.fitColumns();
    g.setRedraw(true);
    // Tested after the grid is filled, so the rows remain visible although nothing is stored.
    if (lines.empty() || basis.isZero()) {
        MsgBox("符合条件的分摊面积为0，请核对！");
        return;
    }

    storeRun(k, *in, cost, basis, lines);
}

