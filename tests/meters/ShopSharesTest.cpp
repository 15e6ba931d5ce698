// The shop allocation run: areas to two decimals (the water divides by the stored areas), shares
// to six decimals with the amount from them, the lighting keeping its unrounded share.
#include "meters/allocation/ShopAllocation.h"

#include <gtest/gtest.h>

namespace {

using namespace allocation;

// The text must be a valid number, as the parse result is dereferenced unchecked.
Decimal shopDec(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

// Rooms get ids from 1 and labels from 101. A nullptr leaves the area unset, and the first, third
// and so on get a household, so lines with and without one are both covered.
std::vector<ApartmentRoom> shopRooms(const std::vector<const char*>& areas)
{
    std::vector<ApartmentRoom> out;
    for (size_t i = 0; i < areas.size(); ++i) {
        ApartmentRoom r;
        r.label = QStringLiteral("1号楼 10%1").arg(i + 1);
        if (areas[i]) r.area = shopDec(areas[i]);
        r.roomId = qint64(i + 1);
        if (i % 2 == 0) r.householdId = qint64(100 + i);
        out.push_back(r);
    }
    return out;
}

TEST(ShopSharesTest, SharesByKind)
{
    struct Case {
        const char* name;
        ShopKind kind;
        std::vector<const char*> areas;  // nullptr: Null area
        const char* total;
        const char* price;
        // Decimals of the amounts: 2 for 分, 0 for whole 元. The total cost keeps two decimals
        // either way, as 12.50 beside an amount of 13.00 shows.
        int precision;
        const char* area;
        const char* cost;
        std::vector<const char*> quantities;
        std::vector<const char*> amounts;
    };
    // Elevator, 10.127 and 20.004: 100 × 20.00 / 30.13 = 66.379024, times 0.7 is 46.47. Water
    // divides by 30.131 instead: 66.376821, times 0.7 is 46.46. Amounts are rounded line by line
    // and the remainder is not spread: three times 33.33 is 99.99 against a cost of 100.00.
    const std::vector<Case> cases = {
        {"three equal shops leave 0.01", ShopKind::Elevator, {"50", "50", "50"}, "100", "1", 2, "150.00", "100.00",
         {"33.333333", "33.333333", "33.333333"}, {"33.33", "33.33", "33.33"}},
        {"lighting keeps the unrounded share", ShopKind::Lighting, {"50", "50", "50"}, "100", "1", 2, "150.00", "100.00",
         {"33.3333333333333", "33.3333333333333", "33.3333333333333"}, {"33.33", "33.33", "33.33"}},
        {"元 12.5 gives 13", ShopKind::Elevator, {"1"}, "12.5", "1", 0, "1.00", "12.50", {"12.5"}, {"13.00"}},
        {"元 12.49 gives 12", ShopKind::Water, {"1"}, "12.49", "1", 0, "1.00", "12.49", {"12.49"}, {"12.00"}},
        {"areas shown to two decimals", ShopKind::Elevator, {"10.127", "20.004"}, "100", "0.7", 2, "30.13", "70.00",
         {"33.620976", "66.379024"}, {"23.53", "46.47"}},
        {"water divides by the stored areas", ShopKind::Water, {"10.127", "20.004"}, "100", "0.7", 2, "30.13", "70.00",
         {"33.61986", "66.376821"}, {"23.53", "46.46"}},
        {"a Null area counts 0", ShopKind::Lighting, {nullptr, "40"}, "10", "1.23456", 2, "40.00", "12.35",
         {"0", "10"}, {"0.00", "12.35"}},
        // 1.005 × 1 in 分: a double holds 1.00499999…, which rounds to 1.00.
        {"tie a double misrounds", ShopKind::Elevator, {"1"}, "1.005", "1", 2, "1.00", "1.01", {"1.005"}, {"1.01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = ComputeShopRun(c.kind, shopRooms(c.areas), shopDec(c.total), shopDec(c.price), c.precision,
                                        "081 商铺电梯电费", "5104 代收电费");
        ASSERT_TRUE(run);
        EXPECT_EQ(run->area.toString(), QString(c.area));
        EXPECT_EQ(run->totalCost.toString(), QString(c.cost));
        ASSERT_EQ(run->lines.size(), c.quantities.size());
        for (size_t i = 0; i < run->lines.size(); ++i) {
            const AllocationLine& l = run->lines[i];
            // Compared as plain text, so the number of decimals counts too: an exact share is
            // 12.5, without trailing zeros.
            EXPECT_EQ(l.consumption.toPlainString(), QString(c.quantities[i])) << "line " << i;
            EXPECT_EQ(l.amount.toString(), QString(c.amounts[i])) << "line " << i;
            // The line's price is compared at four decimals, halves away from zero: 1.23456
            // becomes 1.2346.
            EXPECT_EQ(l.price.format(4), shopDec(c.price).rescaled(4, Rounding::HalfAwayFromZero).toString());
            EXPECT_EQ(l.item, "081 商铺电梯电费");
            EXPECT_EQ(l.account, "5104 代收电费");
            EXPECT_EQ(l.householdId.has_value(), i % 2 == 0);
        }
    }
}

// An empty result, not a run of zero lines, is the answer when there is nothing to divide by;
// callers must test it before use.
TEST(ShopSharesTest, NoRoomOrNoAreaAllocatesNothing)
{
    EXPECT_FALSE(ComputeShopRun(ShopKind::Elevator, {}, shopDec("100"), shopDec("1"), 2, {}, {}));
    // A Null area and a zero area add up to 0 even in the water's unrounded sum.
    EXPECT_FALSE(ComputeShopRun(ShopKind::Water, shopRooms({nullptr, "0"}), shopDec("100"), shopDec("1"), 2, {}, {}));
    // 0.004 is stored but shows as 0.00: the water alone still has an area to divide by.
    EXPECT_FALSE(ComputeShopRun(ShopKind::Lighting, shopRooms({"0.004"}), shopDec("100"), shopDec("1"), 2, {}, {}));
    const auto water = ComputeShopRun(ShopKind::Water, shopRooms({"0.004"}), shopDec("100"), shopDec("1"), 2, {}, {});
    ASSERT_TRUE(water);
    // The divisor is 0.004 but the numerator is the area to two decimals, 0.00, so the share and
    // the amount are 0.
    EXPECT_EQ(water->lines.front().amount.toString(), "0.00");
}

// The estate run also divides by areas at two decimals: 50.004 and 49.996 both count as 50.00, so
// each line gets 1000 × 50 / 100 = 500.
TEST(ShopSharesTest, EstateSharesAtTheTypedPrice)
{
    struct Case {
        const char* name;
        std::vector<const char*> areas;
        const char* total;
        const char* price;
        const char* quantity;
        const char* amount;
        const char* cost;
        const char* storedPrice;
    };
    // The amount uses the price as typed: 500 × 0.12345 = 61.725, so 61.73. The price to four
    // decimals, 0.1235, would have given 61.75.
    const std::vector<Case> cases = {
        {"areas shown as 50.00 each", {"50.004", "49.996"}, "1000", "0.8", "500", "400.00", "800.00", "0.8000"},
        {"a five-decimal price", {"50", "50"}, "1000", "0.12345", "500", "61.73", "123.45", "0.1235"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rooms = shopRooms(c.areas);
        // Set on one room to show that a room's nature is carried over to its line.
        rooms[0].nature = "03";
        const auto run = ComputeEstateRun(rooms, shopDec(c.total), shopDec(c.price), 2, {}, {});
        ASSERT_TRUE(run);
        EXPECT_EQ(run->area.toString(), "100.00");
        EXPECT_EQ(run->totalCost.toString(), QString(c.cost));
        for (const AllocationLine& l : run->lines) {
            EXPECT_EQ(l.consumption.toPlainString(), QString(c.quantity));
            EXPECT_EQ(l.amount.toString(), QString(c.amount));
            EXPECT_EQ(l.price.format(4), QString(c.storedPrice));
        }
        EXPECT_EQ(run->lines[0].nature, "03");
    }
}

TEST(ShopSharesTest, FloatingAreasOfALargeOfficeAddUp)
{
    // SQLite hands back 50.004 + 14 as 64.00399999999999: 30,000 of them at fourteen decimals
    // would overflow the sum of the stored areas.
    ApartmentRoom room;
    room.area = Decimal::fromVariant(QVariant(50.004 + 14));
    ASSERT_TRUE(room.area);
    // Guards the premise: if the conversion gave a short value such as 64.004, the test would pass
    // without trying the long one.
    ASSERT_GT(room.area->scale(), 4);
    const std::vector<ApartmentRoom> rooms(30000, room);
    for (ShopKind kind : {ShopKind::Elevator, ShopKind::Water}) {
        const auto run = ComputeShopRun(kind, rooms, shopDec("10000"), shopDec("0.6"), 2, {}, {});
        ASSERT_TRUE(run);
        // Water adds the stored areas, 30,000 × 64.004 = 1920120.00. The elevator rounds each area
        // to 64.00 first, which gives 1920000.00.
        EXPECT_EQ(run->area.toString(), kind == ShopKind::Water ? "1920120.00" : "1920000.00");
    }
}

} // namespace
