// The arrears reminders' statistic and item tree over a small estate.
#include "ArrearsFixture.h"

#include "service/sms/ArrearsStatistic.h"

using namespace service;

namespace {

// Each receivable added here tests one condition of the statistic: month, payment, settlement,
// ended item, moved-out household or office. All queries ask for office 01.
class ArrearsStatisticTest : public ArrearsFixture {
protected:
    void SetUp() override
    {
        ArrearsFixture::SetUp();
        // The fourth month lies after the latest month asked for, so its 100 must never enter a
        // sum.
        for (const char* month : {"202601", "202602", "202603", "202604"}) addReceivable(household101, "001", month, "100");
        addReceivable(household101, "003", "202603", "20");                  // another code shown as 物业费
        addReceivable(household101, "002", "202602", "30.5", "2026-02-20");  // paid
        addReceivable(household101, "002", "202604", "30.5");                // the following month
        addReceivable(household101, "004", "202601", "40");                  // an ended item
        // Lies in the previous year, so the month comparison has to hold across the turn of the
        // year.
        addReceivable(movedOut, "001", "202512", "80");
        // Settled on 2026-02-10: listed for January only.
        for (const char* month : {"202601", "202602", "202603"}) addReceivable(li, "001", month, "50", QString(), "2026-02-10");
        addReceivable(zhao, "001", "202601", "70");                          // office 02
    }

    // Turns each row into its grid cells. The running number and the empty tick cell are checked
    // here and cut off, so the expected lines hold the other six: address, name, item, period,
    // amount and mobile.
    QStringList listed(const QString& month, const QStringList& names)
    {
        QStringList lines;
        int number = 0;
        for (const ArrearsRow& row : ArrearsRows(db(), "01", month, names)) {
            // Counted up before use, so the first row is number 1.
            const QStringList cells = ArrearsCells(row, ++number);
            EXPECT_EQ(cells[0], QString::number(number));
            EXPECT_EQ(cells[1], "");
            lines << cells.mid(2).join(u'|');
        }
        return lines;
    }
};

TEST_F(ArrearsStatisticTest, UnpaidUnsettledReceivablesUpToTheMonthPerHouseholdAndItem)
{
    // Amounts are summed per household and display name: up to 202603, 陈一 owes 3 x 100 under code
    // 001 and 20 under 003, listed as one row of 320.00. Up to 202602 it is 200.00. 李三's
    // settlement in February removes February and March but leaves January's 50.00.
    const struct Case {
        const char* what;
        QString month;
        QStringList names;
        QStringList lines;
    } cases[] = {
        {"this month in, next month out, settled months out, the moved-out household in", "202603", {"物业费"},
         {"10号楼201室|李三|物业费|202601-202601|50.00|13900000003", "9号楼东101室|王二|物业费|202512-202512|80.00|",
          "9号楼东101室|陈一|物业费|202601-202603|320.00|13900000001"}},
        {"an earlier month", "202602", {"物业费"},
         {"10号楼201室|李三|物业费|202601-202601|50.00|13900000003", "9号楼东101室|王二|物业费|202512-202512|80.00|",
          "9号楼东101室|陈一|物业费|202601-202602|200.00|13900000001"}},
        {"an ended item and a paid one", "202603", {"电费", "水费"}, {"9号楼东101室|陈一|电费|202601-202601|40.00|13900000001"}},
        {"the settlement's own month", "202601", {"物业费"},
         {"10号楼201室|李三|物业费|202601-202601|50.00|13900000003", "9号楼东101室|王二|物业费|202512-202512|80.00|",
          "9号楼东101室|陈一|物业费|202601-202601|100.00|13900000001"}},
        {"before every receivable", "202511", {"物业费", "电费"}, {}},
    };
    // The description is printed with a failure, since all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(listed(c.month, c.names), c.lines) << c.what;
}

TEST_F(ArrearsStatisticTest, AllAmountsNullGiveAnEmptyAmountAndARoomWithoutNumberNoAddress)
{
    const qint64 room = addRoom(building10, QVariant(), QString());
    const qint64 household = addHousehold(room, "钱七", QString(), QString());
    // The empty amount is stored as NULL. The receivable is still listed, with an empty amount
    // cell instead of 0.00.
    addReceivable(household, "002", "202603", QString());
    EXPECT_EQ(listed("202603", {"水费"}), QStringList({"|钱七|水费|202603-202603||"}));
}

TEST_F(ArrearsStatisticTest, ItemTreeHoldsTheCurrentItemsDisplayNamesPerCategory)
{
    QStringList tree;
    // 停用类 is missing because its only item has ended, and 公用事业 shows just 水费, as 电费 has ended and
    // item 006 has no display name. 物业费 stands under two categories, since names are merged only
    // within one.
    for (const ArrearsItemCategory& c : ArrearsItemCategories(db())) tree << c.category + ": " + c.names.join(", ");
    EXPECT_EQ(tree, QStringList({"公用事业: 水费", "其他: 物业费", "物业类: 物业费"}));
}

} // namespace
