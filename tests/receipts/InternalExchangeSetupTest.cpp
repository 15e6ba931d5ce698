// The exchange's settings lookup, its month lists and the model-and-size text of its lines.
#include "InternalExchangeFixture.h"
#include "receipts/custom/ModelSizeText.h"
#include "receipts/exchange/ChargeItemTaxTable.h"
#include "receipts/exchange/MonthList.h"

namespace internal_exchange {
namespace {

// Checks the figures and texts the exchange derives: the tax settings of an office looked up by
// charge item, the VAT contained in an amount, and two ways of shortening a list of months. Only
// the settings need the database and its fixture; the rest are plain functions tested on values.
// The settings test reloads one table for several offices in turn, so each check depends on the
// reload before it.
class ExchangeTaxTableTest : public InternalExchangeFixture {};

TEST_F(ExchangeTaxTableTest, LookupByOfficeAndItem)
{
    // Rates are stored as percentages and looked up as fractions: 6.5 here is 0.065 below.
    setTax("A1", "03", "6.5", "222102", "3040504", "水费");
    exec("UPDATE SETUPSFXM SET 终止日期 = '' WHERE DH = '01'");   // empty: still current
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('04', '旧项目', '日常', '2023-12-31')");
    // The ended item gets a tax setting too, so its absence from the table can only come from its
    // end date.
    setTax("A1", "04", "13", "222101", "X", "旧");
    ChargeItemTaxTable table;
    EXPECT_TRUE(table.items().empty());

    // Without an office the table holds a single empty entry instead of none.
    table.收费项目设置刷新(db(), QString());   // no office
    ASSERT_EQ(table.items().size(), 1u);
    EXPECT_TRUE(table.查找当前税率("01").rate.isZero());
    EXPECT_TRUE(table.查找当前税率("").rate.isZero());   // the empty entry's code is empty

    table.收费项目设置刷新(db(), "A1");
    EXPECT_EQ(table.items().size(), 3u);
    struct Case {
        const char* code;
        const char* rate;
        const char* account;
        const char* skxm;
    };
    const Case cases[] = {
        {"01", "0.06", "222101", "物业服务费"}, {"03", "0.065", "222102", "水费"},
        {"04", "0", "", ""},      // ended item: not listed
        {"01 ", "0", "", ""},     // exact match only
        {"99", "0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ChargeItemTax t = table.查找当前税率(c.code);
        EXPECT_EQ(t.rate.toPlainString(), c.rate);
        EXPECT_EQ(t.taxAccount, c.account);
        EXPECT_EQ(t.SKXM, c.skxm);
    }

    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('A2', '无设置', 0, '0101')");
    // The items stay listed for an office without settings, but incomplete and at rate zero; the
    // 0.06 loaded for A1 must not survive the reload.
    table.收费项目设置刷新(db(), "A2");
    EXPECT_EQ(table.items().size(), 3u);
    EXPECT_FALSE(table.查找当前税率("01").complete());
    EXPECT_TRUE(table.查找当前税率("01").rate.isZero());
}

TEST(ExchangeFigures, VatContainedInAmount)
{
    // The amount includes the tax, so the tax is amount × rate / (1 + rate): 106 × 0.06 / 1.06 =
    // 6.00, and 100 × 0.09 / 1.09 = 8.256…, rounded to 8.26.
    EXPECT_EQ(增值税(*Money::parse(u"106"), Decimal::fromScaled(6, 2)).toString(), "6.00");
    EXPECT_EQ(增值税(*Money::parse(u"-106"), Decimal::fromScaled(6, 2)).toString(), "-6.00");
    EXPECT_EQ(增值税(*Money::parse(u"100"), Decimal::fromScaled(9, 2)).toString(), "8.26");
    EXPECT_EQ(增值税(*Money::parse(u"100"), Decimal()).toString(), "0.00");
}

TEST(ExchangeMonthList, CompactsRunsKeepingTheLastEntry)
{
    struct Case {
        QString in;
        QString out;
    };
    // A repeated month does not break a run, and December runs on into January. Text that is no
    // month, such as 管理费 or 202413, is kept as it stands and never joined.
    const Case cases[] = {
        {"202401,202402,202403", "202401-202403"},
        {"202401,202402,202402,202403", "202401-202403"},
        {"202401,202403,202404", "202401,202403-202404"},
        {"管理费,202401,202402", "管理费,202401-202402"},
        {"202401,202403,", "202401,202403"},
        {"202401,202405", "202401,202405"},   // the last entry standing alone is kept
        {"202312,202401", "202312-202401"},
        {"202401", "202401"},
        {"202401-202406", "202401-202406"},
        {"202413,202414", "202413,202414"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompactMonthList(c.in), c.out) << c.in.toStdString();
}

TEST(ExchangeModelSizeText, RunsAcrossYearsAndSteps)
{
    // Here a range's end is cut to its last two digits, so a run has to stop at the year's end:
    // 202311-12, then 202401-05. CompactMonthList writes the end in full and runs across years.
    EXPECT_EQ(规格型号处理("202311,202312,202401,202402,202403,202404,202405"), "202311-12,202401-05");
    EXPECT_EQ(规格型号处理("202401,202414,202415,202416,202417,202418,202419"), "202401-19");
    EXPECT_EQ(规格型号处理("202401,202402,202405,202406,202407,202408,202410"), "202401-02,202405-08,202410");
    // Text without any month comes back unchanged.
    EXPECT_EQ(规格型号处理(QString(20, QChar(0x6C34))), QString(20, QChar(0x6C34)));
}

} // namespace
} // namespace internal_exchange
