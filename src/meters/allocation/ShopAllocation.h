// The shop (and estate) energy allocation of one run: the shop rooms' lines with their shares of a typed total,
// by floor area. The three shop kinds differ only in the total area (water: the stored areas) and
// in the quantity they keep (lighting: unrounded).
#pragma once
#include "meters/allocation/AllocationRecordData.h"
#include "meters/allocation/ApartmentRooms.h"

#include <optional>

namespace allocation {

enum class ShopKind { Elevator = 0, Water = 1, Lighting = 2 };
const AllocationKind& ShopAllocationKind(ShopKind kind);

struct ShopRun {
    Decimal area;                       // A, shown and stored with two decimals
    Money totalCost;                    // P × Q to two decimals
    std::vector<AllocationLine> lines;  // in room order
};
// The lines of the rooms: area to two decimals (Null counts 0), share to six decimals and its
// amount at the precision; the item and account texts on every line. nullopt when there is no
// room or the total area is 0.
std::optional<ShopRun> ComputeShopRun(ShopKind kind, const std::vector<ApartmentRoom>& rooms, const Decimal& total,
                                      const Decimal& price, int precisionDecimals, const QString& item,
                                      const QString& account);

// The estate run divides as the shop elevator does; each line keeps its room's nature.
inline std::optional<ShopRun> ComputeEstateRun(const std::vector<ApartmentRoom>& rooms, const Decimal& total,
                                               const Decimal& price, int precisionDecimals, const QString& item,
                                               const QString& account)
{
    return ComputeShopRun(ShopKind::Elevator, rooms, total, price, precisionDecimals, item, account);
}

} // namespace allocation
