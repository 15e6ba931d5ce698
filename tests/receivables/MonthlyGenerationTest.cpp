/*
 * Runs GenerateMonthlyReceivables on the fixture's database and checks the rows it leaves in WYZJ.
 * The tests set up households, leases and standards, describe the run in a GenerationSelection,
 * and compare the returned count with what is stored. Household, item and month together make a
 * key, and a run skips a key that already has a row, which is why several tests run twice. The
 * larger tests follow the batches through the progress callback, a failure halfway and two
 * connections at once. Expected dates rest on the fixture's time being 2026-03-15 10:30.
 */
#include "ReceivablesFixture.h"

#include "EstateBenchData.h"
#include "data/receivables/ReceivableData.h"

#include "platform/Money.h"
#include "receivables/CompletenessData.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/Globals.h"

#include <algorithm>
#include <thread>

namespace {

class MonthlyGenerationTest : public ReceivablesFixture {
protected:
    // Returns the number of rows added. The debtors are household ids, or lessee ids when lessees
    // is true. MonthRange is dereferenced unchecked, so first and last must form a valid range.
    int generate(const std::vector<qint64>& debtors, const QString& first, const QString& last,
                 bool lessees = false, const QStringList& items = {"001", "002"}, const QStringList& natures = {"01"})
    {
        GenerationSelection selection;
        selection.months = *MonthRange(first, last);
        selection.items = items;
        selection.natures = natures;
        selection.debtors = debtors;
        selection.lessees = lessees;
        return GenerateMonthlyReceivables(db(), selection, "1001");
    }
};

// Every column of every generated row as stored, Nulls and (on SQLite) storage classes included.
std::vector<QString> storedRows(Db& db, const QString& where)
{
    // The condition matches no row; the query serves only to learn the column names, so a column
    // added to the table joins the comparison by itself.
    const QStringList columns = db.columnNames("SELECT * FROM WYZJ WHERE 1 = 0");
    QStringList select;
    // ZJ_ID is left out because a row inserted again gets a new key. On SQLite each value is
    // followed by its typeof, so a 10 stored as text differs from a 10 stored as a number;
    // elsewhere a NULL fills that place.
    for (const QString& c : columns)
        if (c.compare("ZJ_ID", Qt::CaseInsensitive) != 0)
            select << c << (db.engine() == Db::Engine::SQLite ? "typeof(" + c + ")" : "NULL");
    std::vector<QString> rows;
    for (const Row& r : db.query("SELECT " + select.join(", ") + " FROM WYZJ WHERE " + where)) {
        QString line;
        // A Null is written as a sign of its own, otherwise it would look the same as an empty
        // string.
        for (int i = 0; i < r.count(); ++i) line += (r.value(i).isNull() ? QStringLiteral("∅") : r.text(i)) + u'|';
        rows.push_back(line);
    }
    // The query names no order, so sorting is what lets two calls be compared row by row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_F(MonthlyGenerationTest, OnAGeneratedEstateTheBulkWriteStoresWhatTheKeyedInsertStores)
{
    // The shape comes to 120 households with three items each. Over four months that is 1440 keys,
    // and the two rows stored beforehand block one each, leaving 1438.
    EstateBenchShape shape;
    shape.buildingsPerOffice = 3;
    shape.householdsPerBuilding = 40;
    shape.items = 3;
    shape.standardsPerHousehold = 3;
    GenerateEstateBenchData(db(), shape);
    // Rows stored before: the one of the first household blocks its month, the lessee's too.
    const qint64 first = db().scalar("SELECT min(ZH_ID) FROM 业主表").toLongLong();
    // The remark 'old' tells these two rows from the generated ones, whose ZJ_BZ stays Null; the
    // filter used below depends on that.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ) VALUES (?, '001', '202602', 1, 'old')", {first});
    exec("INSERT INTO WYZJ (ZH_ID, ZL_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ) VALUES (?, 9, '002', '202603', 1, 'old')",
         {first + 1});

    GenerationSelection selection;
    selection.months = *MonthRange("202601", "202604");
    selection.items = QStringList{"001", "002", "003"};
    selection.natures = QStringList{"01"};
    for (const Row& r : db().query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID")) selection.debtors.push_back(r.toLongLong("ZH_ID"));
    EXPECT_EQ(GenerateMonthlyReceivables(db(), selection, "1001"), 120 * 3 * 4 - 2);
    const QString generated = "ZJ_BZ IS NULL";
    const std::vector<QString> bulk = storedRows(db(), generated);
    ASSERT_EQ(bulk.size(), 120u * 3 * 4 - 2);
    // Back-dated rows are those of 202601 and 202602: 120 * 3 * 2 = 720, less the blocked 202602
    // key. The other blocked key lies in 202603 and does not count here.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_BDRQ = '2026-03-15' AND ZJ_CNY < '202603'").toInt(),
              120 * 3 * 2 - 1);

    // The same rows again through the statements that return keys.
    std::vector<data::receivables::Receivable> rows;
    // The rows must be in memory before the DELETE, which takes away the generated rows but leaves
    // the two old ones in place.
    for (const Row& r : db().query("SELECT * FROM WYZJ WHERE " + generated)) rows.push_back(data::receivables::ReceivableFromRow(r));
    exec("DELETE FROM WYZJ WHERE " + generated);
    data::receivables::InsertReceivables(db(), rows, data::receivables::ExistingRows::Ignore);
    EXPECT_EQ(storedRows(db(), generated), bulk);
}

TEST_F(MonthlyGenerationTest, RowsCarryAmountCapitalsEstatePayeeAndBackDatingBeforeTheCurrentMonth)
{
    const qint64 household = addHousehold("101", "陈建国");
    addStandard(household, "001", "110.6");

    // The three months lie before, in and after the fixture's current month, 202603, so one run
    // covers each side of the back-dating rule.
    EXPECT_EQ(generate({household}, "202602", "202604"), 3);

    const Rows rows = db().query("SELECT * FROM WYZJ ORDER BY ZJ_CNY");
    // Fatal on a mismatch, because the loop and the checks after it index three rows.
    ASSERT_EQ(rows.size(), 3u);
    const char* months[] = {"202602", "202603", "202604"};
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[size_t(i)];
        SCOPED_TRACE(months[i]);
        EXPECT_EQ(r.toLongLong("ZH_ID"), household);
        EXPECT_TRUE(r.isNull("ZL_ID"));
        EXPECT_EQ(r.text("ZJ_LX"), "001");
        EXPECT_EQ(r.text("ZJ_CNY"), months[i]);
        EXPECT_EQ(Money::fromVariant(r.value("ZJ_JE")), Money::parse(u"110.6"));
        EXPECT_EQ(r.text("ZJ_DX"), "壹佰壹拾圆陆角");
        EXPECT_EQ(r.text("FWXZ_DH"), "01");
        EXPECT_EQ(r.text("GYD"), "01");
        EXPECT_EQ(r.text("收款人ID"), "1001");
        EXPECT_EQ(r.text("Updatedate"), "2026-03-15 10:30:00");
        EXPECT_TRUE(r.isNull("ZJ_HM"));
        EXPECT_TRUE(r.isNull("ZJ_SKRQ"));
    }
    // 202602 is already past on 2026-03-15, so its row is dated that day. The rows of the current
    // and the coming month keep a Null date.
    EXPECT_EQ(rows[0].text("ZJ_BDRQ"), "2026-03-15");
    EXPECT_TRUE(rows[1].isNull("ZJ_BDRQ"));
    EXPECT_TRUE(rows[2].isNull("ZJ_BDRQ"));
}

TEST_F(MonthlyGenerationTest, ChargingStartCutsOffEarlierMonths)
{
    const qint64 december = addHousehold("101", "甲", "2025-12-20");
    const qint64 none = addHousehold("102", "乙");
    const qint64 later = addHousehold("103", "丙", "2026-05-01");
    for (qint64 h : {december, none, later}) addStandard(h, "001", "10");

    // A start on 2025-12-20 still bills the whole of 202512, giving two months; no start date
    // gives all three; a start in 2026-05 gives none. Together that is 5.
    EXPECT_EQ(generate({december, none, later}, "202511", "202601"), 5);
    EXPECT_EQ(receivableKeys(), QStringList({QString("%1 001 202512").arg(december), QString("%1 001 202601").arg(december),
                                             QString("%1 001 202511").arg(none), QString("%1 001 202512").arg(none),
                                             QString("%1 001 202601").arg(none)}));
}

TEST_F(MonthlyGenerationTest, OnlyCurrentNonZeroOwnStandardsOfCurrentHouseholdsAndSelectedNaturesAreBilled)
{
    const qint64 billed = addHousehold("101", "现行");
    addStandard(billed, "001", "10");
    // A Null in the flag that marks a superseded standard counts as current, just as 0 does; the 1
    // further down does not.
    const qint64 emptyHistory = addHousehold("102", "空标记");
    addStandard(emptyHistory, "001", "10", QVariant());
    const qint64 zero = addHousehold("103", "零");
    addStandard(zero, "001", "0");
    const qint64 superseded = addHousehold("104", "作废");
    addStandard(superseded, "001", "10", 1);
    const qint64 movedOut = addHousehold("105", "迁出户", QVariant(), "01", "迁出");
    addStandard(movedOut, "001", "10");
    const qint64 shop = addHousehold("106", "商铺", QVariant(), "02");
    addStandard(shop, "001", "10");
    const qint64 lesseeOnly = addHousehold("107", "出租");
    // The last argument ties the standard to lessee 9, so the household itself has nothing to be
    // billed for.
    addStandard(lesseeOnly, "001", "10", 0, 9);
    const qint64 otherItem = addHousehold("108", "停车");
    addStandard(otherItem, "002", "10");

    // Each of the other six households fails on one point alone. The items are narrowed to 001
    // because the helper's default includes 002, which would bill otherItem as well.
    EXPECT_EQ(generate({billed, emptyHistory, zero, superseded, movedOut, shop, lesseeOnly, otherItem}, "202603",
                       "202603", false, {"001"}),
              2);
    EXPECT_EQ(receivableKeys(),
              QStringList({QString("%1 001 202603").arg(billed), QString("%1 001 202603").arg(emptyHistory)}));
}

TEST_F(MonthlyGenerationTest, LesseesAreBilledTheirOwnStandardsWhileTheLeaseRuns)
{
    const qint64 household = addHousehold("101", "房东");
    addStandard(household, "002", "30");          // the owner's own
    addLease(household, 7, "租客甲");
    addStandard(household, "001", "50", 0, 7);
    const qint64 ended = addHousehold("102", "房东乙");
    addLease(ended, 8, "租客乙", "2026-01-31");
    addStandard(ended, "001", "50", 0, 8);

    // The debtors are lessee ids here. Lessee 7 gets one row for each of the two months; the lease
    // of lessee 8 ended on 2026-01-31, before either. The owner's standard for 002 adds nothing
    // although that item is selected.
    EXPECT_EQ(generate({7, 8}, "202603", "202604", true), 2);
    const Rows rows = db().query("SELECT ZH_ID, ZL_ID, ZJ_LX, ZJ_JE FROM WYZJ ORDER BY ZJ_CNY");
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& r : rows) {
        EXPECT_EQ(r.toLongLong("ZH_ID"), household);
        EXPECT_EQ(r.toLongLong("ZL_ID"), 7);
        EXPECT_EQ(r.text("ZJ_LX"), "001");
    }
}

TEST_F(MonthlyGenerationTest, AnyExistingRowOfTheHouseholdItemAndMonthBlocksANewOne)
{
    const qint64 household = addHousehold("101", "房东");
    addStandard(household, "001", "30");
    addLease(household, 7, "租客");
    addStandard(household, "001", "50", 0, 7);

    // The owner's row blocks the lessee's, the lessee's the owner's, a paid row any.
    EXPECT_EQ(generate({household}, "202603", "202603"), 1);
    // 202603 is taken by the owner's row from the run before, so just 202604 is added.
    EXPECT_EQ(generate({7}, "202603", "202604", true), 1);
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, '001', '202606', 30, '2026-03-01 09:00:00')",
         {household});
    // Of the four months, 202603 has the owner's row, 202604 the lessee's and 202606 the paid one,
    // which leaves 202605.
    EXPECT_EQ(generate({household}, "202603", "202606"), 1);

    const Rows rows = db().query("SELECT ZJ_CNY, ZL_ID FROM WYZJ ORDER BY ZJ_CNY");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].isNull("ZL_ID"));                 // 202603, the owner's
    EXPECT_EQ(rows[1].toLongLong("ZL_ID"), 7);            // 202604, the lessee's
    EXPECT_EQ(rows[2].text("ZJ_CNY"), "202605");
    EXPECT_TRUE(rows[2].isNull("ZL_ID"));
    EXPECT_EQ(generate({household}, "202603", "202606"), 0);   // a second run adds nothing
}

TEST_F(MonthlyGenerationTest, OfTwoCurrentRowsOfOneStartTheLaterEntryBillsOnceAMonthAsCompletenessPricesIt)
{
    const qint64 household = addHousehold("101", "双标准");
    addStandard(household, "001", "60");
    addStandard(household, "001", "70");
    // Gives both columns the same figure in each row, 60 in one and 70 in the other, so a row's
    // price does not depend on which of them is read.
    exec("UPDATE WYDJ SET BZ = JE");
    const qint64 roomId = db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {household}).toLongLong();
    const QStringList months{"202603", "202604"};

    // The completeness check takes room ids while the generation takes household ids, hence the
    // lookup of S_ID above. Both must settle on the later entry, 70, and not on 60 or the sum 130.
    const auto missing = FindMissingReceivables(db(), {roomId}, "001", months);
    ASSERT_EQ(missing.size(), 2u);
    for (const MissingReceivable& m : missing) EXPECT_EQ(m.amount, Money::fromInteger(70)) << m.month.toStdString();

    EXPECT_EQ(generate({household}, "202603", "202604"), 2);
    for (const Row& r : db().query("SELECT ZJ_JE FROM WYZJ"))
        EXPECT_EQ(Money::fromVariant(r.value("ZJ_JE")), Money::fromInteger(70));
    // Once the rows are stored the same question comes back empty, so both sides also agree on
    // what counts as billed.
    EXPECT_TRUE(FindMissingReceivables(db(), {roomId}, "001", months).empty());
}

TEST_F(MonthlyGenerationTest, AnItemCodeWithAQuoteIsJustACode)
{
    // The doubled quote is SQL's way of writing one quote inside a literal, so the stored code is
    // 0'1, the same text the C++ calls below pass.
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('0''1', '引号', '日常收费')");
    const qint64 household = addHousehold("101", "甲");
    addStandard(household, "0'1", "10");

    EXPECT_EQ(generate({household}, "202603", "202603", false, {"0'1"}), 1);
    EXPECT_EQ(receivableKeys(), QStringList({QString("%1 0'1 202603").arg(household)}));
}

// Codes with the characters a list of values quotes or escapes find their stored rows: a second
// run over a month already generated adds nothing.
TEST_F(MonthlyGenerationTest, ItemCodesWithQuotesCommasAndBackslashesFindTheirStoredRows)
{
    const QStringList items{"0\"1", "a,b", "c\\d", "{e}"};
    const qint64 household = addHousehold("101", "甲");
    for (const QString& item : items) addStandard(household, item, "10");

    EXPECT_EQ(generate({household}, "202603", "202604", false, items), 8);
    // Four codes over three months make 12 keys, 8 of them stored already. A code that failed to
    // find its own rows would push the count above 4.
    EXPECT_EQ(generate({household}, "202603", "202605", false, items), 4);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 12);
}

// The stored rows are found by one read of the month where it holds no more rows than the run has
// keys, and key by key where it holds more: either way a stored key gets no second row.
TEST_F(MonthlyGenerationTest, StoredRowsBlockTheirKeysInAMonthOfFewRowsAndOfMany)
{
    std::vector<qint64> households;
    for (int i = 0; i < 31; ++i) {
        households.push_back(addHousehold(QString::number(100 + i), "户" + QString::number(i)));
        addStandard(households.back(), "001", "10");
    }
    const std::vector<qint64> firstTen(households.begin(), households.begin() + 10);
    const std::vector<qint64> firstThirty(households.begin(), households.begin() + 30);
    EXPECT_EQ(generate(firstTen, "202601", "202601", false, {"001"}), 10);
    // The month holds 10 rows and the run has 30 keys, so this takes the single read of the month.
    // The ten stored households are skipped.
    EXPECT_EQ(generate(firstThirty, "202601", "202601", false, {"001"}), 20);
    // Now the month holds 30 rows against 2 keys, so the lookup goes key by key. households[5] is
    // blocked and households[30] is new.
    EXPECT_EQ(generate({households[5], households[30]}, "202601", "202601", false, {"001"}), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 31);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT ZH_ID) FROM WYZJ").toInt(), 31);
}

TEST_F(MonthlyGenerationTest, LargeSelectionsCommitInBatchesAndReportEachCount)
{
    std::vector<qint64> households;
    {
        // The setup is committed as one transaction, and the block closes it before the run starts
        // committing batches of its own.
        Transaction t(db());
        for (int i = 0; i < 400; ++i) {
            households.push_back(addHousehold(QString::number(1000 + i), "户" + QString::number(i)));
            addStandard(households.back(), "001", "12.5");
            addStandard(households.back(), "002", "7");
        }
        t.commit();
    }
    // Past the rows a first commit waits for.
    std::vector<int> counts;
    // The members are filled by position: months, items, natures, debtors, lessees. Items and
    // natures are both lists of strings, so swapping them would still compile.
    GenerationSelection selection{*MonthRange("202601", "202712"), {"001", "002"}, {"01"}, households, false};
    // 400 households, two items and 24 months make 19200. The callback receives running totals,
    // not batch sizes, so the counts never fall and the last equals the return value.
    EXPECT_EQ(GenerateMonthlyReceivables(db(), selection, "1001", [&](int n) { counts.push_back(n); }), 19200);
    ASSERT_GT(counts.size(), 1u);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), 19200);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 19200);
}

// More debtors than one read of standards takes and more rows than one page of them, listed out
// of id order with one twice: a debtor whose rows run across a page still bills its holding row.
TEST_F(MonthlyGenerationTest, StandardsReadInPiecesBillEachDebtorOnceWithItsHoldingRow)
{
    std::vector<qint64> households;
    {
        Transaction t(db());
        for (int i = 0; i < 1500; ++i) {
            households.push_back(addHousehold(QString::number(1000 + i), "户" + QString::number(i)));
            addStandard(households.back(), "001", "60");
            addStandard(households.back(), "001", "70");
            addStandard(households.back(), "002", "7");
        }
        t.commit();
    }
    std::reverse(households.begin(), households.end());
    // The newest household now stands both first and last in the list. Its second mention must add
    // nothing.
    households.push_back(households.front());
    const GenerationSelection selection{{"202601"}, {"001", "002"}, {"01"}, households, false};
    // 1500 different debtors with two items in one month. The two standards for 001 give one row
    // between them, at 70.
    EXPECT_EQ(GenerateMonthlyReceivables(db(), selection, "1001"), 3000);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_LX = '001' AND ZJ_JE = 70").toInt(), 1500);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT ZH_ID) FROM WYZJ WHERE ZJ_LX = '002'").toInt(), 1500);
    // Rows go in in list order: the first listed (the newest) household's were written first.
    EXPECT_EQ(db().scalar("SELECT ZH_ID FROM WYZJ ORDER BY ZJ_ID LIMIT 1").toLongLong(), households.front());
    EXPECT_EQ(GenerateMonthlyReceivables(db(), selection, "1001"), 0);
}

TEST_F(MonthlyGenerationTest, RowsOfCommittedBatchesStayWhenALaterBatchFailsAndARerunFillsTheRest)
{
    std::vector<qint64> households;
    {
        Transaction t(db());
        for (int i = 0; i < 400; ++i) {
            households.push_back(addHousehold(QString::number(1000 + i), "户" + QString::number(i)));
            addStandard(households.back(), "001", "12.5");
        }
        t.commit();
    }
    // The household the trigger refuses is last in the list, so the batches for those before it
    // have a chance to commit. Its id is joined into the SQL because a trigger body takes no bound
    // parameters.
    const QString refused = QString::number(households.back());
    // PostgreSQL runs a trigger through a separate function, while SQLite holds the body in the
    // trigger itself. Either way the insert fails for that one household.
    if (onPostgres()) {
        exec("CREATE FUNCTION recv_refuse() RETURNS trigger AS $$ BEGIN IF NEW.ZH_ID = " + refused
             + " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER recv_refuse BEFORE INSERT ON WYZJ FOR EACH ROW EXECUTE FUNCTION recv_refuse()");
    } else {
        exec("CREATE TRIGGER recv_refuse BEFORE INSERT ON WYZJ WHEN NEW.ZH_ID = " + refused
             + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // Three years: the batches before the last household's commit first.
    const GenerationSelection selection{*MonthRange("202601", "202812"), {"001"}, {"01"}, households, false};
    int reported = 0;
    EXPECT_THROW(GenerateMonthlyReceivables(db(), selection, "1001", [&](int n) { reported = n; }), DbError);
    EXPECT_GT(reported, 0);
    EXPECT_LT(reported, 14400);
    // The last total reported equals the rows left in the table: what the failing batch had
    // written is gone and was never reported.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), reported);

    // PostgreSQL requires the table's name when dropping a trigger; SQLite's syntax has no such
    // clause.
    exec("DROP TRIGGER recv_refuse" + QString(onPostgres() ? " ON WYZJ" : ""));
    EXPECT_EQ(GenerateMonthlyReceivables(db(), selection, "1001"), 14400 - reported);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 14400);
}

TEST_F(MonthlyGenerationTest, TwoConnectionsGeneratingTogetherLeaveOneRowPerKey)
{
    std::vector<qint64> households;
    {
        Transaction t(db());
        for (int i = 0; i < 300; ++i) {
            households.push_back(addHousehold(QString::number(1000 + i), "户" + QString::number(i)));
            addStandard(households.back(), "001", "12.5");
            addStandard(households.back(), "002", "7");
        }
        t.commit();
    }
    const GenerationSelection forward{*MonthRange("202601", "202612"), {"001", "002"}, {"01"}, households, false};
    GenerationSelection backward = forward;
    // Walking the debtors from opposite ends brings the two runs to the same keys at different
    // points of their work.
    std::reverse(backward.debtors.begin(), backward.debtors.end());

    int added[2] = {0, 0};
    std::string failures[2];
    // Each thread opens its own connection and writes just its own slot of added and failures, so
    // the arrays need no lock. An exception leaving a thread's function would end the whole
    // program, so its text is kept and checked after the joins.
    auto run = [&](int n, const GenerationSelection& selection) {
        try {
            auto connection = Db::open(connectionString());
            added[n] = GenerateMonthlyReceivables(*connection, selection, "1001");
        } catch (const std::exception& e) {
            failures[n] = e.what();
        }
    };
    // std::thread copies its arguments, so cref passes the selections by reference; both outlive
    // the joins.
    std::thread first(run, 0, std::cref(forward));
    std::thread second(run, 1, std::cref(backward));
    first.join();
    second.join();

    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    // How the 7200 rows divide between the runs depends on timing, so just the sum is checked. A
    // key counted by both would raise it above the rows stored.
    EXPECT_EQ(added[0] + added[1], 7200);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 7200);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM (SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ "
                          "GROUP BY ZH_ID, ZJ_LX, ZJ_CNY HAVING count(*) > 1) AS twice").toInt(),
              0);
}

} // namespace
