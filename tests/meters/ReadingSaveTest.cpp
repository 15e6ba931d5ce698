// The save: one transaction that finds each row's record by its identity, updates it or stores
// it anew, and answers the ids; zeros as Null, dates as yyyy-MM-dd; nothing stored on a failure.
#include "ReadingFixture.h"

namespace {

using data::meters::ReadingRecord;
using data::meters::SaveReadings;

// Null gives an empty text and a stored zero gives "0", so the two can be told apart. The plain
// form also makes 5.00 and 5 compare alike.
QString plainOf(const QVariant& v)
{
    if (v.isNull()) return {};
    return Decimal::fromVariant(v)->toPlainString();
}


// The table as one text, ordered by link and meter, so two states can be compared whole and the
// order of storing does not matter.
QString readingsTable(Db& db)
{
    QStringList out;
    for (const Row& r : db.query("SELECT 设置ID, ZH_ID, 管理处, 年月, 表具种类, 表具编号, 本月抄见数, 耗量, 应收, 抄表人 "
                                 "FROM 单元抄表信息 ORDER BY 设置ID, 表具编号"))
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                   .arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5))
                   .arg(plainOf(r.value(6)), plainOf(r.value(7)), plainOf(r.value(8)), r.text(9));
    return out.join('\n');
}

} // namespace

class ReadingSaveTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the database and the building north_ used below
        // belong to the fixture.
        ReadingFixture::SetUp();
        chen_ = addHousehold(north_, "1", "陈");
        wang_ = addHousehold(north_, "2", "王");
        h1_ = addLink(chen_, "H1");
        h2_ = addLink(wang_, "H2");
    }
    // The rows of a grid filled before anything was saved, so they carry no ids. The defaults give
    // consumptions of 110 − 100 = 10 and 220 − 200 = 20. The amounts are fixed and do not follow
    // the readings passed in.
    std::vector<ReadingRecord> grid(const char* now1 = "110", const char* now2 = "220")
    {
        return {householdRow(h1_, chen_, "H1", "100", now1, "5.00"), householdRow(h2_, wang_, "H2", "200", now2, "10.00")};
    }
    qint64 chen_ = 0, wang_ = 0, h1_ = 0, h2_ = 0;
};

TEST_F(ReadingSaveTest, SavingTwiceInsertsThenUpdatesTheSameRecords)
{
    auto rows = grid();
    rows[1].readOn = "2024/5/3";
    // Three zeros that are stored differently: the multiplier stays 0, while the previous off-peak
    // reading and the surcharge rate become Null.
    rows[1].multiplier = Decimal();
    rows[1].lastOffPeak = Decimal();
    rows[1].surchargeRate = Decimal();
    const auto ids = SaveReadings(db(), scope("202405", north_), rows, "张敏");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    // The first id belongs to H1 and the second to H2. The ids come back in the order of the rows,
    // which callers need to assign them to their grid.
    EXPECT_EQ(readingsTable(db()), QStringLiteral("%1|%2|01|202405|电表|H1|110|10|5|张敏\n%3|%4|01|202405|电表|H2|220|20|10|张敏")
                                       .arg(h1_).arg(chen_).arg(h2_).arg(wang_));
    const Row stored = *db().queryOne("SELECT * FROM 单元抄表信息 WHERE ID = ?", {ids[1]});
    EXPECT_EQ(stored.text("抄表日期"), "2024-05-03");
    EXPECT_EQ(plainOf(stored.value("倍率")), "0") << "an empty multiplier is 0, never Null";
    EXPECT_TRUE(stored.isNull("上月谷时抄见数")) << "zero is stored as Null";
    EXPECT_TRUE(stored.isNull("附加费率"));
    EXPECT_TRUE(stored.isNull("附加收费项目"));
    EXPECT_EQ(stored.toInt("单据生成"), 0);
    EXPECT_EQ(stored.toInt("分摊"), 0);

    // The second save, rows carrying their ids now, and a typed date that is none.
    rows = grid("111", "222");
    rows[0].id = ids[0];
    rows[1].id = ids[1];
    // A text that is no date empties the stored date and does not fail the save.
    rows[0].readOn = "5月3日";
    rows[0].reading = Decimal();
    // Stands for a billing that took place between the two saves. The second save has to leave
    // both columns as they are.
    exec("UPDATE 单元抄表信息 SET 单据生成 = 1, 单据ID = 99 WHERE ID = ?", {ids[0]});
    // The same ids in the same order show that the records were updated in place.
    EXPECT_EQ(SaveReadings(db(), scope("202405", north_), rows, "李明"), ids);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 单元抄表信息").toInt(), 2);
    const Row again = *db().queryOne("SELECT * FROM 单元抄表信息 WHERE ID = ?", {ids[0]});
    EXPECT_TRUE(again.isNull("本月抄见数"));
    EXPECT_TRUE(again.isNull("抄表日期"));
    EXPECT_EQ(again.text("抄表人"), "李明");
    EXPECT_EQ(again.toInt("单据生成"), 1) << "the billing mark is the save's to keep";
    EXPECT_EQ(again.toInt("单据ID"), 99);
}

TEST_F(ReadingSaveTest, NonHouseholdReadingsAreFoundByOfficeKindMeterAndMonth)
{
    ReadingRecord master;
    master.meter = "M";
    master.lastReading = dec("1000");
    master.reading = dec("1250");
    master.consumption = dec("250");
    master.multiplier = 40;
    master.price = dec("9");   // a non-household save writes no price
    master.amount = money("99");
    const auto first = SaveReadings(db(), scope("202405"), {master}, "张敏");
    master.reading = dec("1300");
    // The record's id was never filled in from the first save, so only office, kind, meter and
    // month can lead back to it.
    const auto second = SaveReadings(db(), scope("202405"), {master}, "张敏");
    EXPECT_EQ(first, second);
    // The same meter number under another kind is another identity and gets a record of its own.
    const auto water = SaveReadings(db(), {"01", "水表", "202405", 0}, {master}, "张敏");
    EXPECT_NE(water, first);
    const Row stored = *db().queryOne("SELECT * FROM 单元抄表信息 WHERE ID = ?", {first[0]});
    EXPECT_EQ(plainOf(stored.value("本月抄见数")), "1300");
    // The missing link has to be stored as Null and not as 0, since the rule of one record per
    // meter and month covers rows without a link.
    EXPECT_TRUE(stored.isNull("设置ID"));
    EXPECT_TRUE(stored.isNull("单价"));
    EXPECT_TRUE(stored.isNull("应收"));
}

TEST_F(ReadingSaveTest, TwoConnectionsSavingOneMonthLeaveOneRecordPerLink)
{
    auto other = Db::open(connectionString());
    // Both filled before either saved: neither grid has ids.
    const auto mine = SaveReadings(db(), scope("202405"), grid("110", "220"), "张敏");
    // The second save finds the records the first one stored and overwrites them, so the later
    // values stand: 115 and 225, with 李明 as reader.
    const auto theirs = SaveReadings(*other, scope("202405"), grid("115", "225"), "李明");
    EXPECT_EQ(mine, theirs);
    EXPECT_EQ(readingsTable(db()), QStringLiteral("%1|%2|01|202405|电表|H1|115|15|5|李明\n%3|%4|01|202405|电表|H2|225|25|10|李明")
                                       .arg(h1_).arg(chen_).arg(h2_).arg(wang_));
}

TEST_F(ReadingSaveTest, ARecordDeletedSinceTheFillIsStoredAnew)
{
    auto rows = grid();
    const auto ids = SaveReadings(db(), scope("202405"), rows, "张敏");
    exec("DELETE FROM 单元抄表信息 WHERE ID = ?", {ids[1]});
    // Both ids are handed back as a grid would still hold them. The second no longer exists, so
    // the save has to insert where an update finds nothing.
    rows[0].id = ids[0];
    rows[1].id = ids[1];
    const auto again = SaveReadings(db(), scope("202405"), rows, "张敏");
    EXPECT_EQ(again[0], ids[0]);
    // Only a nonzero id is required here. That it is the id of the new record is checked against
    // the table below.
    EXPECT_NE(again[1], 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202405'", {h2_}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT ID FROM 单元抄表信息 WHERE 设置ID = ?", {h2_}).toLongLong(), again[1]);
}

TEST_F(ReadingSaveTest, AFailureAtTheLastRowStoresNothing)
{
    // Only H1 is stored beforehand, so the failing save covers an update of H1, an insert of H2
    // and the insert that breaks the rule.
    const auto ids = SaveReadings(db(), scope("202405"), {grid()[0]}, "张敏");
    const QString before = readingsTable(db());
    // The last row repeats the second one's link: its insert breaks the month's one record.
    auto rows = grid("500", "600");
    rows[0].id = ids[0];
    rows.push_back(rows[1]);
    try {
        SaveReadings(db(), scope("202405"), rows, "李明");
        ADD_FAILURE() << "the save went through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.uniqueViolation()) << e.what();
    }
    // H1 is back at 110 and not at 500, and H2 has no record: the update and the insert made
    // before the failure are undone with it.
    EXPECT_EQ(readingsTable(db()), before);
    // A transaction left open would keep its locks and take in whatever this connection stores
    // next.
    EXPECT_EQ(db().transactionDepth(), 0);
}
