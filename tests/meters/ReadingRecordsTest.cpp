// The reading records: one per link and month, one per office, kind, meter and month for a meter
// that bills no household; an upgrade refused while stored readings repeat either; the one charge
// rule; the save's date form and the household rows it stores.
#include "ReadingFixture.h"

#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"

namespace {

using data::meters::ReadingCharge;
using data::meters::ReadingChargeCells;

// The schema version from which the database refuses repeated readings. Scripts with a lower
// version still let the duplicates in.
constexpr int kReadingsStep = 250;

// Gives the schema as it stood just before that step, which is the only state in which the test
// can store repeated readings.
std::vector<SchemaScript> readingsScriptsBefore()
{
    std::vector<SchemaScript> older;
    for (const SchemaScript& s : shellSchemaScripts())
        if (s.version < kReadingsStep) older.push_back(s);
    return older;
}

// Both helpers dereference the parse result unchecked, so they may be given only texts that are
// valid numbers.
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

} // namespace

class ReadingRecordsTest : public ReadingFixture {};

TEST_F(ReadingRecordsTest, RepeatedReadingsRefuseTheUpgradeUntilResolved)
{
    const QString older = emptyDatabase("older");
    {
        // The connection closes with this block, so the upgrade below starts on a connection of
        // its own, as a newly started program would.
        auto conn = Db::open(older);
        upgradeSchema(*conn, readingsScriptsBefore());
        // Link 7 repeats in 202405 only. Its 202406 reading and link 8 differ in month or link and
        // must not be reported.
        conn->exec("INSERT INTO 单元抄表信息 (设置ID, 管理处, 年月, 表具种类, 表具编号) VALUES (7, '01', '202405', '电表', 'H1'),"
                   " (7, '01', '202405', '电表', 'H1'), (7, '01', '202406', '电表', 'H1'), (8, '01', '202405', '电表', 'H2')");
        // Without a link the identity is office, kind, meter and month. Only the first two rows
        // agree in all four, as the others differ in kind or office.
        conn->exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号) VALUES ('01', '202405', '电表', 'M'),"
                   " ('01', '202405', '电表', 'M'), ('01', '202405', '水表', 'M'), ('02', '202405', '电表', 'M')");
    }
    try {
        auto conn = Db::open(older);
        upgradeSchema(*conn, shellSchemaScripts());
        ADD_FAILURE() << "the upgrade went through";
    } catch (const SchemaStepRefused& e) {
        // The line reads link, month and number of records. The repeated meter M is not mentioned
        // yet, because the links are checked first and the refusal ends the upgrade there.
        EXPECT_EQ(e.description(), "单元抄表信息中下列表具设置和年月重复，数据库未升级：\n7 202405 2");
    }
    auto conn = Db::open(older);
    // A refused step must not be recorded as done, or the next start would skip it and the unique
    // rule would never be created.
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM schema_version WHERE version >= ?", {kReadingsStep}).toInt(), 0);
    // Keeps the record with the lowest ID and deletes the later one, as a user resolving the
    // message might do.
    conn->exec("DELETE FROM 单元抄表信息 WHERE 设置ID = 7 AND 年月 = '202405' AND ID > "
               "(SELECT MIN(ID) FROM 单元抄表信息 WHERE 设置ID = 7 AND 年月 = '202405')");
    try {
        // The links are unique now, so the same upgrade gets as far as the second check and names
        // office, kind, meter, month and count.
        upgradeSchema(*conn, shellSchemaScripts());
        ADD_FAILURE() << "the upgrade went through";
    } catch (const SchemaStepRefused& e) {
        EXPECT_EQ(e.description(), "单元抄表信息中下列管理处、表具种类、表具编号和年月重复，数据库未升级：\n01 电表 M 202405 2");
    }
    conn->exec("DELETE FROM 单元抄表信息 WHERE 设置ID IS NULL AND 表具种类 = '电表' AND 管理处 = '01' AND ID > "
               "(SELECT MIN(ID) FROM 单元抄表信息 WHERE 设置ID IS NULL AND 表具种类 = '电表' AND 管理处 = '01')");
    EXPECT_GT(upgradeSchema(*conn, shellSchemaScripts()), 0);
    // Eight rows were stored and one of each repeated pair was deleted, so six remain. The upgrade
    // itself may not remove a reading.
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM 单元抄表信息").toInt(), 6);
}

TEST_F(ReadingRecordsTest, TheDatabaseHoldsOneReadingPerIdentity)
{
    // Tells whether the insert broke a unique rule. An insert that goes through stays in the table
    // and counts for the calls after it.
    const auto refused = [&](const QString& values) {
        try {
            exec("INSERT INTO 单元抄表信息 (设置ID, 管理处, 年月, 表具种类, 表具编号) VALUES " + values);
            return false;
        } catch (const DbError& e) {
            return e.uniqueViolation();
        }
    };
    exec("INSERT INTO 单元抄表信息 (设置ID, 管理处, 年月, 表具种类, 表具编号) VALUES (7, '01', '202405', '电表', 'H1')");
    exec("INSERT INTO 单元抄表信息 (设置ID, 管理处, 年月, 表具种类, 表具编号) VALUES (NULL, '01', '202405', '电表', 'M')");
    // Office and meter differ from the stored row and it is still refused, since link and month
    // alone identify a household reading.
    EXPECT_TRUE(refused("(7, '02', '202405', '电表', 'H9')")) << "the link's month again";
    EXPECT_TRUE(refused("(NULL, '01', '202405', '电表', 'M')")) << "the master's month again";
    EXPECT_FALSE(refused("(7, '01', '202406', '电表', 'H1')"));
    EXPECT_FALSE(refused("(NULL, '01', '202405', '水表', 'M')"));
    // The rule for office, kind, meter and month covers only rows whose link is Null, so a linked
    // row may carry the master's number M.
    EXPECT_FALSE(refused("(8, '01', '202405', '电表', 'M')")) << "a household reading of the master's number";
    // The condition 1 = 0 returns no rows, but the query still names the columns of the table.
    EXPECT_TRUE(db().columnNames("SELECT * FROM 分时电表信息 WHERE 1 = 0").contains("测算单价", Qt::CaseInsensitive));
    exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价) VALUES ('M', '202405', 0.123456)");
    // All six decimals have to survive. The first eight characters are compared so that digits the
    // database may append do not matter.
    EXPECT_EQ(db().scalar("SELECT 测算单价 FROM 分时电表信息").toString().left(8), "0.123456");
    try {
        exec("INSERT INTO 分时电表信息 (总表编号, 年月) VALUES ('M', '202405')");
        ADD_FAILURE() << "a second bill of the month";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.uniqueViolation());
    }
}

TEST(ReadingChargeTest, OneRuleOnTheCellsAsShown)
{
    // The numbers are kept as text and parsed, so the cases are exact decimals and free of binary
    // floating-point error.
    struct Case {
        const char* multiplier;
        const char* consumption;
        const char* price;
        const char* offPeak;
        const char* offPeakPrice;
        // Added after the multiplication and before the rounding, so the multiplier does not apply
        // to it.
        const char* subsidy;
        // Rounded to two places before use and applied to both consumptions without the
        // multiplier: in the case with multiplier 2 it meets 15.4, not 30.8.
        const char* rate;
        // The places kept in both the amount and the surcharge. Halves round away from zero, so
        // 12.25 becomes 12.3 at one place.
        int decimals;
        const char* amount;
        const char* surcharge;   // "" for none (no consumption)
    } cases[] = {
        // 24.5 × 0.5 = 12.25 by 元, 角 and 分.
        {"1", "24.5", "0.5000", "0", "0", "0", "0", 0, "12", "0"},
        {"1", "24.5", "0.5000", "0", "0", "0", "0", 1, "12.3", "0"},
        {"1", "24.5", "0.5000", "0", "0", "0", "0", 2, "12.25", "0"},
        // A reading below the previous one bills a negative amount.
        {"1", "-20.0", "0.6170", "0", "0", "0", "0.5", 2, "-12.34", "-10"},
        // A rate of 0.0375 is shown 0.04: 4.00 on a consumption of 100.0.
        {"1", "60.0", "0", "40.0", "0", "0", "0.0375", 2, "0", "4"},
        // Multiplier, both registers and the subsidy: 2 × (10.3 × 0.6055 + 5.1 × 0.3055) + 1.50 =
        // 17.0894 → 17.1; the rate 0.125 is shown 0.13: 0.13 × 15.4 = 2.002 → 2.0.
        {"2", "10.3", "0.6055", "5.1", "0.3055", "1.50", "0.125", 1, "17.1", "2"},
        // Rounded once: 24.5 × 0.5039 = 12.34555 → 12.3 by 角, where cents first give 12.35 → 12.4.
        {"1", "24.5", "0.5039", "0", "0", "0", "0", 1, "12.3", "0"},
        // No consumption: the subsidy alone and no surcharge.
        {"1", "0", "0.5", "0", "0", "8.00", "0.5", 2, "8", ""},
    };
    for (const Case& c : cases) {
        // The cells are filled by position, so the order here has to follow the members of
        // ReadingChargeCells.
        ReadingChargeCells cells{d(c.multiplier), d(c.consumption), d(c.price), d(c.offPeak),
                                 d(c.offPeakPrice),  m(c.subsidy),    d(c.rate)};
        const auto result = ReadingCharge(cells, c.decimals);
        SCOPED_TRACE(std::string(c.consumption) + " × " + c.price + " by " + std::to_string(c.decimals));
        EXPECT_EQ(result.amount, m(c.amount));
        // No surcharge and a surcharge of zero are different results: a zero rate on some
        // consumption gives 0, while no consumption gives none. Comparing texts keeps the two
        // apart.
        EXPECT_EQ(result.surcharge ? result.surcharge->toString() : QString(),
                  QString(c.surcharge).isEmpty() ? QString() : m(c.surcharge).toString());
    }
}

TEST(ReadingDateTest, StoredAsYearMonthDayOrNotAtAll)
{
    EXPECT_EQ(data::meters::ReadingDate("2024/5/3"), "2024-05-03");
    EXPECT_EQ(data::meters::ReadingDate("2024-05-03"), "2024-05-03");
    EXPECT_EQ(data::meters::ReadingDate("20240503"), "2024-05-03");
    // A day of one digit and a trailing blank are both accepted, and the result is padded to two
    // digits.
    EXPECT_EQ(data::meters::ReadingDate("2024-05-3 "), "2024-05-03");
    // February 2024 has 29 days. A date that does not exist gives an empty text and is not moved
    // on to March.
    EXPECT_EQ(data::meters::ReadingDate("2024-02-30"), "");
    EXPECT_EQ(data::meters::ReadingDate("明天"), "");
    EXPECT_EQ(data::meters::ReadingDate(""), "");
}

TEST(HouseholdRowToSaveTest, RowsWithARecordOrAnythingToBill)
{
    using data::meters::HouseholdRowToSave;
    // A record as constructed has no id and no values, which is a grid row nobody has filled in.
    // Each variant below changes just the field it tests.
    data::meters::ReadingRecord empty;
    EXPECT_FALSE(HouseholdRowToSave(empty));
    auto withId = empty;
    withId.id = 5;   // set back to 0 since its save: stored as the row shows it
    EXPECT_TRUE(HouseholdRowToSave(withId));
    auto offPeakOnly = empty;
    // Off-peak consumption is enough by itself, so a meter read only on that register is not lost.
    offPeakOnly.offPeakConsumption = d("12.5");
    EXPECT_TRUE(HouseholdRowToSave(offPeakOnly));
    auto amountOnly = empty;
    amountOnly.amount = m("3.00");
    EXPECT_TRUE(HouseholdRowToSave(amountOnly));
    auto subsidyOnly = empty;
    subsidyOnly.subsidy = m("3.00");
    EXPECT_TRUE(HouseholdRowToSave(subsidyOnly));
    auto zeros = empty;
    // The values are present but zero, and that counts as nothing to bill, just like values that
    // are missing.
    zeros.consumption = Decimal();
    zeros.amount = Money();
    EXPECT_FALSE(HouseholdRowToSave(zeros));
}
