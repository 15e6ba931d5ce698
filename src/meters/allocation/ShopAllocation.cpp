/*
 * Turns the rooms of a shop or estate run into allocation lines. A first pass rounds the areas and
 * sums the basis, ComputeShares then divides the total, and a last pass joins rooms, areas and
 * shares by index, so the three must keep the same order and length.
 */
#include "meters/allocation/ShopAllocation.h"

#include "meters/allocation/ComputeShares.h"

namespace allocation {

const AllocationKind& ShopAllocationKind(ShopKind kind)
{
    switch (kind) {
    case ShopKind::Water: return ShopWaterAllocation();
    case ShopKind::Lighting: return ShopLightingAllocation();
    // Elevator leaves the switch for the return below, which also serves a value outside the enum.
    case ShopKind::Elevator: break;
    }
    return ShopElevatorAllocation();
}

std::optional<ShopRun> ComputeShopRun(ShopKind kind, const std::vector<ApartmentRoom>& rooms, const Decimal& total,
                                      const Decimal& price, int precisionDecimals, const QString& item,
                                      const QString& account)
{
    if (rooms.empty()) return std::nullopt;
    std::vector<Decimal> areas;
    areas.reserve(rooms.size());
    Decimal shown, stored;
    for (const ApartmentRoom& r : rooms) {
        // The column holds four decimals: a floating value SQLite hands back may carry noise past
        // them, which would overflow the sum of a large office.
        Decimal area = r.area.value_or(Decimal());
        if (area.scale() > 4) area = area.rescaled(4, Rounding::HalfAwayFromZero);
        // The weights have two decimals for every kind; only the basis differs. Two rooms of
        // 10.125 weigh 10.13 each: shown is 20.26, stored 20.25, and water divides by the latter.
        areas.push_back(area.rescaled(2, Rounding::HalfAwayFromZero));
        shown = shown.plus(areas.back());
        stored = stored.plus(area);
    }
    const Decimal basis = kind == ShopKind::Water ? stored : shown;
    // Reached when no room has an area; ComputeShares would throw on this basis.
    if (basis.isZero()) return std::nullopt;
    ShopRun run;
    run.area = basis.rescaled(2, Rounding::HalfAwayFromZero);
    // P × Q exactly: one whole share of the total, to two decimals.
    run.totalCost = ComputeShares({Decimal(1)}, total, price, Decimal(1), {}, 2).front().amount;
    // Divides by the basis as summed, not by the rounded run.area.
    const std::vector<Share> shares =
        ComputeShares(areas, total, price, basis, {6, kind == ShopKind::Lighting}, precisionDecimals);
    // For the line alone: the amounts come from the price as passed in, so 0.56785 is recorded as
    // 0.5679 but multiplied in full.
    const Money linePrice = Money::fromDecimal(price, 4, Rounding::HalfAwayFromZero);
    run.lines.reserve(rooms.size());
    // A room listed twice, once per household, has its area in the basis twice and gets two lines.
    for (size_t i = 0; i < rooms.size(); ++i) {
        AllocationLine l;
        l.room = rooms[i].label;
        l.householdName = rooms[i].householdName;
        l.nature = rooms[i].nature;
        l.natureName = rooms[i].natureName;
        l.area = areas[i];
        l.consumption = shares[i].quantity;
        l.price = linePrice;
        l.amount = shares[i].amount;
        l.item = item;
        l.account = account;
        l.roomId = rooms[i].roomId;
        l.householdId = rooms[i].householdId;
        run.lines.push_back(std::move(l));
    }
    return run;
}

} // namespace allocation
