// "生成应收帐": each saved reading billed once, as saved, into a receivable of its own with its
// mark, its surcharge summed into the household's open row of the month and item; a grid that
// shows something other than its records stops the run before anything is written.
#include "ReadingFixture.h"

#include "data/meters/ReadingBilling.h"
#include "data/receivables/ReceivableData.h"
#include "reports/arrears/YearlyCollections.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace {

using data::meters::BillReadings;
using data::meters::ReadingBillRow;
using data::meters::ReadingRecord;
using data::meters::SaveReadings;

QString fourOf(const QVariant& v) { return v.isNull() ? QString() : Money::fromVariant(v)->format(4); }

// The receivables, oldest first: household, item, month, amount, consumption, unit price, readings,
// date, kind, ZJ_BZ and 备注.
std::string receivables(Db& db)
{
    QStringList out;
    for (const Row& r : db.query("SELECT ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 实耗数, 单价, 上次抄见数, 本次抄见数, 抄表日期, 表具种类, "
                                 "ZJ_BZ, 备注 FROM WYZJ ORDER BY ZJ_ID"))
        out << QStringList{r.text(0),          r.text(1),          r.text(2),          fourOf(r.value(3)),
                           fourOf(r.value(4)), fourOf(r.value(5)), fourOf(r.value(6)), fourOf(r.value(7)),
                           r.text(8),          r.text(9),          r.text(10),         r.text(11)}
                   .join('|');
    return out.join('\n').toStdString();
}
std::string lines(const QStringList& rows) { return rows.join('\n').toStdString(); }

// Each reading's billing mark: "单据生成/单据ID" by record id.
std::map<qint64, QString> marks(Db& db)
{
    std::map<qint64, QString> out;
    for (const Row& r : db.query("SELECT ID, 单据生成, 单据ID FROM 单元抄表信息"))
        out[r.toLongLong("ID")] = r.text("单据生成") + '/' + r.text("单据ID");
    return out;
}

} // namespace

class ReadingBillingTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        ReadingFixture::SetUp();
        addMeter("H5", 2, "M", {}, "0002");
        chen_ = addHousehold(north_, "1", "陈");
        wang_ = addHousehold(north_, "2", "王");
        li_ = addHousehold(south_, "1", "李");
        Link first;
        first.subsidy = "2";
        first.surcharge = true;
        first.rate = "0.04";
        h1_ = addLink(chen_, "H1", first);
        Link second;
        second.surcharge = true;
        second.rate = "0.05";
        second.remark = "北向";
        h2_ = addLink(chen_, "H2", second);
        h4_ = addLink(li_, "H4");
        h5_ = addLink(li_, "H5");
    }

    // The grid of one month as saved: chen's two meters with surcharges of one item, wang's reading
    // below the previous one on a link gone since (999), li's first reading and a reading of no
    // amount.
    std::vector<ReadingRecord> grid()
    {
        ReadingRecord r1 = householdRow(h1_, chen_, "H1", "100", "130", "17.00");
        r1.subsidy = money("2");
        withSurcharge(r1, "0.04", "1.20");
        ReadingRecord r2 = householdRow(h2_, chen_, "H2", "10", "13", "12.30");
        withSurcharge(r2, "0.05", "0.15");
        ReadingRecord r3 = householdRow(999, wang_, "H3", "300", "290", "-5.00");
        ReadingRecord r4 = householdRow(h4_, li_, "H4", "0", "30", "15.00");
        r4.lastReading.reset();
        ReadingRecord r5 = householdRow(h5_, li_, "H5", "50", "50", "0");
        r5.amount.reset();
        return {r1, r2, r3, r4, r5};
    }
    static void withSurcharge(ReadingRecord& r, const char* rate, const char* amount)
    {
        r.surchargeRate = dec(rate);
        r.surcharge = money(amount);
        r.surchargeItem = "062";
    }

    // Saves the records and answers the grid's rows as filled afterwards, ids included.
    std::vector<ReadingBillRow> saved(const std::vector<ReadingRecord>& records, Db* on = nullptr)
    {
        const auto ids = SaveReadings(on ? *on : db(), scope("202405"), records, "张敏");
        std::vector<ReadingBillRow> rows;
        for (size_t i = 0; i < records.size(); ++i) {
            rows.push_back({records[i], false});
            rows.back().cells.id = ids[i];
        }
        return rows;
    }
    static std::vector<bool> billedFlags(const std::vector<ReadingBillRow>& rows)
    {
        std::vector<bool> out;
        for (const auto& r : rows) out.push_back(r.billed);
        return out;
    }
    // The receivable lines of the grid billed in full.
    QStringList allBilled() const
    {
        const QString c = QString::number(chen_), w = QString::number(wang_), l = QString::number(li_);
        return {c + "|061|202405|17.0000|30.0000|0.5667|100.0000|130.0000|2024-05-03|电表|固定补贴金额：2.00|固定补贴金额：2.00",
                c + "|061|202405|12.3000|3.0000|4.1000|10.0000|13.0000|2024-05-03|电表|固定补贴金额：0,备注：北向|"
                    "固定补贴金额：0,备注：北向",
                w + "|061|202405|-5.0000|-10.0000||300.0000|290.0000|2024-05-03|电表||",
                l + "|061|202405|15.0000|30.0000|0.5000||30.0000|2024-05-03|电表|固定补贴金额：0|固定补贴金额：0",
                c + "|062|202405|1.3500|||||||附加费金额：0.15,备注:北向|附加费金额：0.15,备注:北向"};
    }

    qint64 chen_ = 0, wang_ = 0, li_ = 0, h1_ = 0, h2_ = 0, h4_ = 0, h5_ = 0;
};

TEST_F(ReadingBillingTest, BillsEachRowWithAnAmountIntoItsOwnReceivableAndOneSummedSurcharge)
{
    std::vector<ReadingBillRow> rows = saved(grid());
    // The grid's totals row (no link) and a row already showing "是" go by without progress.
    ReadingBillRow shownBilled = rows[3];
    shownBilled.billed = true;
    rows.insert(rows.begin() + 1, shownBilled);
    rows.push_back(ReadingBillRow{});
    std::vector<size_t> progress;
    const auto result = BillReadings(db(), scope("202405"), rows, [&](size_t i) { progress.push_back(i); });

    EXPECT_FALSE(result.unsavedRow);
    EXPECT_EQ(result.billed, 4);
    EXPECT_EQ(progress, (std::vector<size_t>{0, 2, 3, 4, 5})) << "the zero amount advances the progress too";
    EXPECT_EQ(billedFlags(rows), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(receivables(db()), lines(allBilled()));

    // Each billed reading names its own receivable; the zero amount stays unbilled.
    const auto receivableOf = [&](qint64 link) {
        return db().scalar("SELECT 单据ID FROM 单元抄表信息 WHERE 设置ID = ?", {link}).toLongLong();
    };
    const Rows mains = db().query("SELECT ZJ_ID, ZJ_JE, ZJ_DX FROM WYZJ WHERE ZJ_LX = '061' ORDER BY ZJ_ID");
    ASSERT_EQ(mains.size(), 4u);
    EXPECT_EQ(receivableOf(h1_), mains[0].toLongLong("ZJ_ID"));
    EXPECT_EQ(receivableOf(h2_), mains[1].toLongLong("ZJ_ID"));
    EXPECT_EQ(receivableOf(999), mains[2].toLongLong("ZJ_ID"));
    EXPECT_EQ(receivableOf(h4_), mains[3].toLongLong("ZJ_ID"));
    EXPECT_EQ(mains[0].text("ZJ_DX").toStdString(), "壹拾柒圆整");
    EXPECT_EQ(db().scalar("SELECT 单据生成 FROM 单元抄表信息 WHERE 设置ID = ?", {h5_}).toInt(), 0);
    EXPECT_TRUE(db().queryOne("SELECT 单据ID FROM 单元抄表信息 WHERE 设置ID = ?", {h5_})->isNull("单据ID"));
    EXPECT_EQ(db().scalar("SELECT ZJ_DX FROM WYZJ WHERE ZJ_LX = '062'").toString().toStdString(), "壹圆叁角伍分");

    // A second run over the same grid bills nothing more.
    EXPECT_EQ(BillReadings(db(), scope("202405"), rows).billed, 0);
    EXPECT_EQ(receivables(db()), lines(allBilled()));
}

// Rows that do not show their records stop the run before anything is written.
TEST_F(ReadingBillingTest, ARowNotAsSavedStopsTheRunBeforeAnyWrite)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<ReadingBillRow>&, Db&)> change;
        size_t stopsAt;
    };
    const std::vector<Case> cases = {
        {"a new row typed but not saved",
         [](std::vector<ReadingBillRow>& rows, Db&) { rows[3].cells.id = 0; }, 3},
        {"an amount re-rounded to 元 since the save",
         [](std::vector<ReadingBillRow>& rows, Db&) { rows[1].cells.amount = money("12"); }, 1},
        {"a reading typed since the save",
         [](std::vector<ReadingBillRow>& rows, Db&) { rows[2].cells.reading = dec("291"); }, 2},
        {"a surcharge re-rounded since the save",
         [](std::vector<ReadingBillRow>& rows, Db&) { rows[0].cells.surcharge = money("1"); }, 0},
        {"a consumption changed elsewhere",
         [](std::vector<ReadingBillRow>& rows, Db& d) {
             d.exec("UPDATE 单元抄表信息 SET 谷时耗量 = 3 WHERE ID = ?", {rows[3].cells.id});
         }, 3},
        {"a record deleted since the fill",
         [](std::vector<ReadingBillRow>& rows, Db& d) {
             d.exec("DELETE FROM 单元抄表信息 WHERE ID = ?", {rows[2].cells.id});
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM 单元抄表信息");
        std::vector<ReadingBillRow> rows = saved(grid());
        c.change(rows, db());
        const auto before = marks(db());
        const auto result = BillReadings(db(), scope("202405"), rows, {}, 2);
        EXPECT_EQ(result.unsavedRow, std::optional<size_t>(c.stopsAt));
        EXPECT_EQ(result.billed, 0);
        EXPECT_EQ(billedFlags(rows), std::vector<bool>(rows.size(), false));
        EXPECT_EQ(receivables(db()), "");
        EXPECT_EQ(marks(db()), before);
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

TEST_F(ReadingBillingTest, ASecondConnectionBillingFirstLeavesItsRowsShownBilled)
{
    std::vector<ReadingBillRow> mine = saved(grid());
    std::vector<ReadingBillRow> theirs = mine;
    auto other = Db::open(connectionString());
    theirs.erase(theirs.begin() + 2, theirs.end());   // they list chen's meters only
    EXPECT_EQ(BillReadings(*other, scope("202405"), theirs).billed, 2);

    const auto result = BillReadings(db(), scope("202405"), mine);
    EXPECT_FALSE(result.unsavedRow);
    EXPECT_EQ(result.billed, 2);
    EXPECT_EQ(billedFlags(mine), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(receivables(db()), lines({allBilled()[0], allBilled()[1], allBilled()[4], allBilled()[2],
                                              allBilled()[3]}));
}

TEST_F(ReadingBillingTest, AFailureRollsBackItsBatchAndARerunBillsTheRest)
{
    std::vector<ReadingBillRow> rows = saved(grid());
    // Batches of two rows: chen's two meters, then wang and li; the second batch fails.
    const auto failing = [](size_t i) {
        if (i == 2) throw std::runtime_error("connection lost");
    };
    EXPECT_THROW(BillReadings(db(), scope("202405"), rows, failing, 2), std::runtime_error);
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(billedFlags(rows), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(receivables(db()), lines({allBilled()[0], allBilled()[1], allBilled()[4]}));
    const auto m = marks(db());
    EXPECT_TRUE(m.at(rows[2].cells.id).startsWith("0/")) << "the failed batch's claim is undone";

    // The rerun from a grid filled before the first run: the rows billed then are found billed.
    std::vector<ReadingBillRow> fresh = rows;
    for (auto& r : fresh) r.billed = false;
    const auto result = BillReadings(db(), scope("202405"), fresh, {}, 2);
    EXPECT_FALSE(result.unsavedRow);
    EXPECT_EQ(result.billed, 2);
    EXPECT_EQ(billedFlags(fresh), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(receivables(db()), lines({allBilled()[0], allBilled()[1], allBilled()[4], allBilled()[2],
                                              allBilled()[3]}));
}

TEST_F(ReadingBillingTest, ARecordChangedWhileEarlierBatchesBillStopsItsOwnBatch)
{
    std::vector<ReadingBillRow> rows = saved(grid());
    // After the first check, while the first batch bills, li's record gets another amount.
    const auto changeLi = [&](size_t i) {
        if (i == 0) exec("UPDATE 单元抄表信息 SET 应收 = 16 WHERE ID = ?", {rows[3].cells.id});
    };
    const auto result = BillReadings(db(), scope("202405"), rows, changeLi, 2);
    EXPECT_EQ(result.unsavedRow, std::optional<size_t>(3));
    EXPECT_EQ(result.billed, 2);
    EXPECT_EQ(billedFlags(rows), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(receivables(db()), lines({allBilled()[0], allBilled()[1], allBilled()[4]}));
}

// The surcharge goes into the household's unpaid, uninvoiced row of its month and item,
// the lowest ZJ_ID first; else into a new row.
TEST_F(ReadingBillingTest, TheSurchargeGoesIntoTheFirstOpenRowOfItsMonthAndItem)
{
    struct Case {
        const char* what;
        std::vector<const char*> existing;   // rows of chen, 062: "amount" or "amount paid" or "amount invoiced"
        QStringList after;                    // the 062 rows of chen afterwards, by ZJ_ID
    };
    const std::vector<Case> cases = {
        {"an open row", {"1.00"}, {"2.3500|附加费金额：0.15,备注:北向"}},
        {"two open rows", {"1.00", "2.00"}, {"2.3500|附加费金额：0.15,备注:北向", "2.0000|"}},
        {"a paid row", {"1.00 paid"}, {"1.0000|", "1.3500|附加费金额：0.15,备注:北向"}},
        {"an invoiced row before an open one", {"1.00 invoiced", "2.00"}, {"1.0000|", "3.3500|附加费金额：0.15,备注:北向"}},
        {"another month's open row", {"1.00 202404"}, {"1.0000|", "1.3500|附加费金额：0.15,备注:北向"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM WYZJ");
        exec("DELETE FROM 单元抄表信息");
        for (const char* e : c.existing) {
            const QStringList words = QString::fromUtf8(e).split(' ');
            const QString state = words.value(1);
            exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 发票号码) VALUES (?, '062', ?, ?, ?, ?)",
                 {chen_, state.startsWith("2024") ? state : QStringLiteral("202405"), words[0],
                  state == "paid" ? QVariant("2024-05-10 09:00:00") : QVariant(),
                  state == "invoiced" ? QVariant("00012345") : QVariant()});
        }
        std::vector<ReadingBillRow> rows = saved(grid());
        EXPECT_EQ(BillReadings(db(), scope("202405"), rows).billed, 4);
        QStringList after;
        for (const Row& r : db().query("SELECT ZJ_JE, ZJ_BZ FROM WYZJ WHERE ZH_ID = ? AND ZJ_LX = '062' ORDER BY ZJ_ID",
                                       {chen_}))
            after << fourOf(r.value(0)) + '|' + r.text(1);
        EXPECT_EQ(lines(after), lines(c.after));
    }
}

// Reports select receivables by house nature and office: the billed rows carry their rooms', and a
// paid one is among the year's collections of its estate.
TEST_F(ReadingBillingTest, BilledRowsCarryTheirRoomsNatureAndOfficeIntoTheYearsCollections)
{
    exec("UPDATE 楼表 SET 管理处 = '02' WHERE L_ID = ?", {south_});
    exec("UPDATE 室表 SET 房屋性质 = '1' WHERE S_ID IN (SELECT S_ID FROM 业主表 WHERE ZH_ID IN (?, ?))", {chen_, wang_});
    exec("UPDATE 室表 SET 房屋性质 = '2' WHERE S_ID = (SELECT S_ID FROM 业主表 WHERE ZH_ID = ?)", {li_});
    std::vector<ReadingBillRow> rows = saved(grid());
    ASSERT_EQ(BillReadings(db(), scope("202405"), rows).billed, 4);
    QStringList placed;
    for (const Row& r : db().query("SELECT ZH_ID, ZJ_LX, FWXZ_DH, GYD FROM WYZJ ORDER BY ZJ_ID"))
        placed << QStringList{r.text(0), r.text(1), r.text(2), r.text(3)}.join('|');
    const QString c = QString::number(chen_), w = QString::number(wang_), l = QString::number(li_);
    EXPECT_EQ(lines(placed),
              lines({c + "|061|1|01", c + "|061|1|01", w + "|061|1|01", l + "|061|2|02", c + "|062|1|01"}));

    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-20 10:00:00', 收款方式 = '现金', 收入 = 0 WHERE ZH_ID = ? AND ZJ_LX = '061'",
         {li_});
    const auto collected = reports::arrears::YearlyCollections(
        db(), {{"01", "02"}, {"061"}, {"1", "2"}, QDate(2024, 5, 1), QDate(2024, 5, 31)});
    ASSERT_EQ(collected.rows.size(), 1u);
    EXPECT_EQ(collected.rows[0].office, "02");
    EXPECT_EQ(collected.firstYear, 2024);
    ASSERT_EQ(collected.rows[0].years.size(), 1u);
    EXPECT_EQ(collected.rows[0].years[0].toString(), "15.00");
}
