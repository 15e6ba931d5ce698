// Debit orders in the database on both engines: candidates, creation, export, confirmation,
// deletion and the settings of an estate.
#include "BankDebitFixture.h"
#include "PlantedClaims.h"

#include "collection/posting/PostCollection.h"
#include "data/receivables/DebitOrderHolds.h"
#include "register/offices/OfficeDetailsData.h"
#include "shell/OfficeScope.h"

using namespace bankdebit;

namespace {

// Takes debit orders through their states in the database: candidates are selected, an order is
// created from them, exported, and then confirmed or deleted. The state the tests share is
// WYZJ.扣缴清单ID: creation writes the line's id there, a successful debit keeps it, and a failed
// debit or a deletion empties it. heldBy reads that column back for one line, and the confirmation
// tests extend this fixture with a ready exported order. Expected refusals come back as
// alternatives of a result variant, while a database failure is thrown as DbError.
class BankDebitOrderTest : public BankDebitFixture {
protected:
    std::vector<qint64> heldBy(qint64 lineId)
    {
        std::vector<qint64> ids;
        for (const Row& r : db().query("SELECT ZJ_ID FROM WYZJ WHERE 扣缴清单ID = ? ORDER BY ZJ_ID", {lineId}))
            ids.push_back(r.toLongLong("ZJ_ID"));
        return ids;
    }
};

} // namespace

TEST_F(BankDebitOrderTest, EstatesAreThoseAssignedToTheDepartment)
{
    // Kind 2 is listed beside estate 01 of kind 0, and kind 1 is left out. Estate 04 belongs to D2
    // and stays out although user 1001 is granted it below, and the assignment of 05 has an end
    // date.
    estate("2", "二号", "D1", 2);
    estate("03", "商铺", "D1", 1);
    estate("04", "别处", "D2");
    estate("05", "已停", "D1");
    exec("UPDATE 职能部门对应管理项目设置 SET 终止日期 = '2024-01-01' WHERE 管理处代号 = '05'");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '04')");
    // The order is part of the check: code 2 comes ahead of 01, so the list is not sorted by
    // ascending code.
    EXPECT_EQ(BuildOfficeList(OfficeFilter::assignedResidentialOrMixed()), QStringList({"2 二号", "01 阳光花园"}));
}

TEST_F(BankDebitOrderTest, CandidatesAreOpenFlaggedReceivablesOfTheEstatesHouseholds)
{
    const qint64 a = household("张三", "101");
    const qint64 noAccount = household("无账号", "102");
    exec("UPDATE 业主表 SET 账号 = NULL WHERE ZH_ID = ?", {noAccount});
    const qint64 unflagged = household("未划转", "103", "中国工商银行", {});
    const qint64 twice = household("两标准", "104");
    // A second flagged standard for the same item could double the row in a join; the receivable
    // must still come out once.
    exec("INSERT INTO WYDJ (ZH_ID, DH, 银行划转, Histroy) VALUES (?, '101', 1, 1)", {twice});
    // This household has an account and a flagged standard like the others; its building under
    // estate 09 is what keeps it out of the result for 01.
    const qint64 elsewhere = [&] {
        estate("09", "别的小区");
        const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('09', '别路')", {}, "L_ID");
        return household("外区", "201", "中国工商银行", {"101"}, b);
    }();

    const qint64 jan = receivable(a, "101", "202401", "60");
    const qint64 feb = receivable(a, "101", "202402", "60");
    const qint64 park = receivable(a, "105", "202401", "35.5");
    receivable(a, "101", "202403", "60", "ZJ_SKRQ = '2024-03-05'");
    receivable(a, "101", "202404", "60", "发票号码 = '0001'");
    receivable(a, "101", "202405", "60", "扣缴清单ID = 99");
    receivable(a, "101", "202312", "60");
    receivable(a, "109", "202401", "60");
    receivable(noAccount, "101", "202401", "60");
    receivable(unflagged, "101", "202401", "60");
    const qint64 once = receivable(twice, "101", "202401", "70");
    receivable(elsewhere, "101", "202401", "80");
    // Claimed by an outside act (an invoice being issued for it): not the bank's to collect.
    PlantClaim(db(), data::claims::ActObject::receivable(receivable(a, "105", "202402", "35.5")));

    const auto rows = DebitCandidates(db(), "01", {"101", "105"}, "202401", "202405");
    std::vector<qint64> ids;
    for (const CandidateRow& r : rows) ids.push_back(r.receivableId);
    // Compared by position, so the order of the rows counts too, and rows[2] is the parking
    // receivable.
    EXPECT_EQ(ids, (std::vector<qint64>{jan, feb, park, once}));
    EXPECT_EQ(rows[2].itemName, "停车费");
    EXPECT_EQ(rows[2].itemAccount, "5105");
    // An empty item list means no candidates, not candidates of all items.
    EXPECT_TRUE(DebitCandidates(db(), "01", {}, "202401", "202405").empty());
}

TEST_F(BankDebitOrderTest, CreationNumbersInSequenceHoldsItsReceivablesAndSkipsATakenNumber)
{
    const qint64 a = household("张三", "101");
    const qint64 b = household("李四", "102");
    const qint64 a1 = receivable(a, "101", "202401", "60");
    const qint64 a2 = receivable(a, "105", "202401", "35.5");
    const qint64 b1 = receivable(b, "101", "202402", "60");

    // Only item 101 is asked for, so a1 and b1 get a line each and a2 is left for the second
    // order.
    const CreatedOrder first = create(newOrder("202405", {"101"}));
    // The number is the estate entry without its code, then the month and a two-digit sequence.
    // Cutting 01 off "01 阳光花园" leaves the blank in front, which is part of the number and has to
    // be there when an order is looked up by it.
    EXPECT_EQ(first.number, " 阳光花园202405-01");
    const std::vector<DebitLine> lines = LinesOfOrder(db(), first.id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].position, 1);
    EXPECT_EQ(lines[0].owner, QStringLiteral("%1|张三").arg(a));
    // This is the code for the bank name 中国工商银行; that it equals the other household's room number
    // is chance.
    EXPECT_EQ(lines[0].bankCode, "102");
    // Each stored amount follows a bar, so a single 60 is written as |60.
    EXPECT_EQ(lines[0].groupAmounts, "|60");
    EXPECT_EQ(lines[0].itemAmounts, std::vector<Money>{Money::fromInteger(60)});
    EXPECT_EQ(lines[0].address, "阳光路1号 101");
    EXPECT_EQ(lines[0].mobile, "139001");
    EXPECT_EQ(lines[0].idNumber, "320101");
    EXPECT_EQ(lines[0].receivableIds, std::vector<qint64>{a1});
    EXPECT_EQ(heldBy(lines[0].id), std::vector<qint64>{a1});
    EXPECT_EQ(heldBy(lines[1].id), std::vector<qint64>{b1});
    const auto order = ReadDebitOrder(db(), first.id);
    EXPECT_EQ(order->items, "'101'");
    EXPECT_EQ(order->monthRange, "202401-202405");
    EXPECT_EQ(order->sequence, 1);
    EXPECT_FALSE(order->exported);

    // The second order of the month takes what is left; a number used elsewhere is skipped.
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 流水号) VALUES (' 阳光花园202405-02', '99', '202405', 1)");
    // The planted row belongs to office 99 and has sequence 1, so it collides by its number alone:
    // sequence 2 would give 202405-02, which exists, and creation moves on to 3.
    const CreatedOrder second = create(newOrder("202405", {"101", "105"}));
    EXPECT_EQ(second.number, " 阳光花园202405-03");
    EXPECT_EQ(second.sequence, 3);
    const auto more = LinesOfOrder(db(), second.id);
    // The first order still holds a1 and b1, so the wider item list finds a2 alone.
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(heldBy(more[0].id), std::vector<qint64>{a2});

    // Stored item amounts that are no amounts are refused as they are read, never taken as 0.
    exec("UPDATE 业主银行扣缴单清单 SET 项目金额 = '|35.5x' WHERE 扣缴清单ID = ?", {more[0].id});
    try {
        // The read has to throw; the failure after it is reached only when the bad amount was
        // accepted. The message must name table, column and value, so that the row can be found.
        LinesOfOrder(db(), second.id);
        ADD_FAILURE() << "read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(), "业主银行扣缴单清单.项目金额 的值“|35.5x”不是金额");
    }
}

TEST_F(BankDebitOrderTest, CreationHoldsNothingWhenAReceivableWasTakenOrChangedMeanwhile)
{
    const qint64 a = household("张三", "101");
    const qint64 kept = receivable(a, "101", "202401", "60");
    const qint64 paid = receivable(a, "101", "202402", "60");
    const qint64 changed = receivable(a, "105", "202401", "35.5");
    const qint64 claimed = receivable(a, "105", "202402", "35.5");
    // The order is put together before the changes below, so it lists all four receivables with
    // their old amounts, and creation has to find the differences itself.
    const NewDebitOrder o = newOrder();
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01' WHERE ZJ_ID = ?", {paid});
    exec("UPDATE WYZJ SET ZJ_JE = 30 WHERE ZJ_ID = ?", {changed});
    PlantClaim(db(), data::claims::ActObject::receivable(claimed));
    const auto outcome = CreateDebitOrder(db(), o);
    ASSERT_TRUE(std::holds_alternative<DebitReceivablesTaken>(outcome));
    auto taken = std::get<DebitReceivablesTaken>(outcome).ids;
    // Sorted so that the order in which the ids are reported does not matter; the expected ids
    // ascend because the rows were inserted in that sequence.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<qint64>{paid, changed, claimed}));
    // A single lost receivable undoes the creation as a whole: no order and no lines remain, and
    // the untouched receivable is not held either.
    EXPECT_EQ(value("SELECT count(*) FROM 业主银行扣缴单").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM 业主银行扣缴单清单").toInt(), 0);
    EXPECT_TRUE(value("SELECT 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {kept}).isNull());
}

TEST_F(BankDebitOrderTest, ExportClaimsTheOrderOnceAndGuardsTheFileName)
{
    const qint64 a = household("张三", "101");
    receivable(a, "101", "202401", "60");
    const CreatedOrder one = create(newOrder());
    // A failed write leaves the order unexported.
    auto outcome = MarkOrderExported(db(), one.id, "/f/a.xlsx", "2024-05-07 09:00:00", "1001", [] { return false; });
    EXPECT_TRUE(std::holds_alternative<ExportWriteFailed>(outcome));
    EXPECT_FALSE(ReadDebitOrder(db(), one.id)->exported);

    bool written = false;
    // The callback assigns and returns in one step, so it records that it ran and reports a
    // successful write.
    outcome = MarkOrderExported(db(), one.id, "/f/a.xlsx", "2024-05-07 09:00:00", "1001", [&] { return written = true; });
    EXPECT_EQ(std::get<StepResult>(outcome), StepResult::Done);
    EXPECT_TRUE(written);
    const auto order = ReadDebitOrder(db(), one.id);
    EXPECT_EQ(order->exportPath, "/f/a.xlsx");
    EXPECT_EQ(order->exportedAt, "2024-05-07 09:00:00");
    EXPECT_EQ(value("SELECT 导出人 FROM 业主银行扣缴单 WHERE 扣缴ID = ?", {one.id}).toString(), "1001");
    // Never twice, and never over another order's file.
    written = false;
    outcome = MarkOrderExported(db(), one.id, "/f/b.xlsx", "2024-05-08 09:00:00", "1001", [&] { return written = true; });
    // The writer must not have run, so the order's state has to be checked before the file is
    // touched.
    EXPECT_EQ(std::get<StepResult>(outcome), StepResult::Stale);
    EXPECT_FALSE(written);
    const qint64 b = household("李四", "102");
    receivable(b, "101", "202401", "60");
    // The first household's receivable is still held by order one, so this order consists of 李四's
    // alone.
    const CreatedOrder two = create(newOrder());
    outcome = MarkOrderExported(db(), two.id, "/f/a.xlsx", "2024-05-08 09:00:00", "1001", [&] { return written = true; });
    ASSERT_TRUE(std::holds_alternative<ExportFileTaken>(outcome));
    // The refusal names the order that already uses /f/a.xlsx.
    EXPECT_EQ(std::get<ExportFileTaken>(outcome).number, one.number);
    EXPECT_FALSE(written);
    EXPECT_FALSE(ReadDebitOrder(db(), two.id)->exported);
}

namespace {

// The ids and lines a confirmation test refers to: a belongs to lines[0], b to lines[1]. The lines
// are a copy from before the confirmation, so a test reads them again to see results.
struct ConfirmSetup {
    qint64 order = 0;
    std::vector<DebitLine> lines;
    std::vector<qint64> a, b;   // receivables of the two lines
};

} // namespace

// Adds what the confirmation tests have in common: an exported order to start from, and a confirm
// call with fixed user, time and payment date, so that only the line results differ between tests.
class BankDebitConfirmTest : public BankDebitOrderTest {
protected:
    // Leaves an exported, unconfirmed order with two lines: 张三 with 60, 60 and 35.5, and 李四 with
    // 60. The receivables are inserted first because the order is built from those present at that
    // moment.
    ConfirmSetup setup()
    {
        ConfirmSetup s;
        const qint64 h1 = household("张三", "101");
        const qint64 h2 = household("李四", "102");
        s.a = {receivable(h1, "101", "202401", "60"), receivable(h1, "101", "202402", "60"), receivable(h1, "105", "202401", "35.5")};
        s.b = {receivable(h2, "101", "202401", "60")};
        s.order = create(newOrder()).id;
        exportOrder(s.order);
        s.lines = LinesOfOrder(db(), s.order);
        return s;
    }
    ConfirmOutcome confirm(qint64 order, const std::vector<LineResult>& results)
    {
        return ConfirmDebitOrder(db(), order, results, {"1001", "张敏", "2024-05-20 10:00:00", "2024-05-20"});
    }
};

TEST_F(BankDebitConfirmTest, SuccessfulLinesPayTheirReceivablesAndFailedOnesReleaseThem)
{
    const ConfirmSetup s = setup();
    const auto outcome = confirm(s.order, {{s.lines[0].id, true, ""}, {s.lines[1].id, false, "3008 余额不足"}});
    ASSERT_TRUE(std::holds_alternative<ConfirmedOrder>(outcome));
    EXPECT_TRUE(std::get<ConfirmedOrder>(outcome).changed.empty());
    for (qint64 id : s.a) {
        const auto r = db().queryOne("SELECT ZJ_SKRQ, 收款方式, 收款人, 收款人ID, 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {id});
        EXPECT_EQ(r->text("ZJ_SKRQ"), "2024-05-20");
        EXPECT_EQ(r->text("收款方式"), "银行扣缴");
        EXPECT_EQ(r->text("收款人"), "张敏");
        EXPECT_EQ(r->text("收款人ID"), "1001");
        // A paid receivable keeps its line id and so stays tied to the debit that collected it;
        // the failed one below loses the id and is open again.
        EXPECT_EQ(r->toLongLong("扣缴清单ID"), s.lines[0].id);
    }
    const auto b = db().queryOne("SELECT ZJ_SKRQ, 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {s.b[0]});
    EXPECT_TRUE(b->isNull("ZJ_SKRQ"));
    EXPECT_TRUE(b->isNull("扣缴清单ID"));
    const auto lines = LinesOfOrder(db(), s.order);
    EXPECT_TRUE(lines[0].succeeded);
    EXPECT_FALSE(lines[1].succeeded);
    EXPECT_EQ(lines[1].remark, "3008 余额不足");
    const auto order = ReadDebitOrder(db(), s.order);
    EXPECT_EQ(order->confirmedAt, "2024-05-20 10:00:00");
    EXPECT_EQ(order->state().text, "发票尚未打印");
    // Never twice.
    EXPECT_EQ(std::get<StepResult>(confirm(s.order, {{s.lines[1].id, true, ""}})), StepResult::Stale);
    EXPECT_TRUE(value("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {s.b[0]}).isNull());
    // The released receivable is a candidate again; the paid ones are not.
    const auto again = DebitCandidates(db(), "01", {"101", "105"}, "202401", "202405");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].receivableId, s.b[0]);
}

TEST_F(BankDebitConfirmTest, WithoutAnImportEveryLineFails)
{
    const ConfirmSetup s = setup();
    // An empty result list is accepted. A line without a result counts as failed, so the order is
    // confirmed, its four receivables are released unpaid and both lines store 扣缴成功 = 0.
    ASSERT_TRUE(std::holds_alternative<ConfirmedOrder>(confirm(s.order, {})));
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 扣缴清单ID IS NOT NULL OR ZJ_SKRQ IS NOT NULL").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM 业主银行扣缴单清单 WHERE 扣缴成功 = 0").toInt(), 2);
    EXPECT_TRUE(ReadDebitOrder(db(), s.order)->confirmed);
}

TEST_F(BankDebitConfirmTest, ReceivablesCollectedOrSplitMeanwhileStayAndTheLineIsNamed)
{
    const ConfirmSetup s = setup();
    // A second workstation collects one at the front desk and splits another.
    auto other = Db::open(connectionString());
    // Plain SQL is used because collection posting would refuse a receivable held by an order. It
    // produces the conflict that the confirmation must cope with.
    other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-10', 收款方式 = '现金' WHERE ZJ_ID = ?", {s.a[0]});
    other->exec("UPDATE WYZJ SET ZJ_JE = 40 WHERE ZJ_ID = ?", {s.b[0]});
    // The 60 is now 40 plus this new row of 20. The copy leaves out 扣缴清单ID, so no line holds the
    // 20 and the debit does not pay it.
    other->exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) SELECT ZH_ID, ZJ_LX, ZJ_CNY, 20 FROM WYZJ WHERE ZJ_ID = ?", {s.b[0]});
    other.reset();
    const auto outcome = confirm(s.order, {{s.lines[0].id, true, ""}, {s.lines[1].id, true, ""}});
    ASSERT_TRUE(std::holds_alternative<ConfirmedOrder>(outcome));
    const auto& changed = std::get<ConfirmedOrder>(outcome).changed;
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].ownerName(), "张三");
    EXPECT_EQ(changed[1].ownerName(), "李四");
    // The front desk's collection is left as it was; the rest is paid.
    EXPECT_EQ(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {s.a[0]}).toString(), "现金");
    EXPECT_EQ(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {s.a[1]}).toString(), "银行扣缴");
    EXPECT_EQ(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {s.b[0]}).toString(), "银行扣缴");
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL").toInt(), 1);   // the split's new part
    EXPECT_TRUE(LinesOfOrder(db(), s.order)[1].succeeded);
}

TEST_F(BankDebitConfirmTest, OnlyTheBankCollectsAReceivableUntilItsOrderIsConfirmed)
{
    const ConfirmSetup s = setup();
    const QString number = ReadDebitOrder(db(), s.order)->number;
    // A collection of its own at the front desk, paying one receivable of the amount it shows.
    const auto collect = [&](qint64 id, const QString& amount) {
        // A posting with one payment and nothing else, so its outcome depends on that receivable
        // alone.
        CollectionPosting p;
        data::receivables::ReceivablePayment pay;
        pay.id = id;
        pay.amount = *Money::parse(amount);
        pay.paidAt = "2024-05-10 09:00:00";
        pay.paymentMethod = "现金";
        pay.updated = "2024-05-10 09:00:00";
        p.payments = {pay};
        return PostCollection(db(), p);
    };
    const auto refused = collect(s.a[0], "60");
    // The unconfirmed order holds the receivable, so posting names it as taken and writes nothing,
    // and DebitOrderHolding returns the number of the order in the way.
    ASSERT_TRUE(std::holds_alternative<ReceivablesTaken>(refused));
    EXPECT_EQ(std::get<ReceivablesTaken>(refused).ids, std::vector<qint64>{s.a[0]});
    EXPECT_EQ(data::receivables::DebitOrderHolding(db(), s.a[0]), number);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);

    ASSERT_TRUE(std::holds_alternative<ConfirmedOrder>(confirm(s.order, {{s.lines[0].id, true, ""}})));
    // Confirmed: the failed line's receivable is free again; the debited ones stay the bank's.
    EXPECT_FALSE(data::receivables::DebitOrderHolding(db(), s.b[0]));
    EXPECT_TRUE(std::holds_alternative<Posted>(collect(s.b[0], "60")));
    EXPECT_EQ(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {s.b[0]}).toString(), "现金");
    // Still refused after the confirmation, since it is now paid; the payment method stays 银行扣缴.
    EXPECT_TRUE(std::holds_alternative<ReceivablesTaken>(collect(s.a[0], "60")));
    EXPECT_EQ(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {s.a[0]}).toString(), "银行扣缴");
}

TEST_F(BankDebitConfirmTest, AFailureBeforeCommitLeavesNothing)
{
    const ConfirmSetup s = setup();
    // The hook throws once the confirmation's changes are made but not yet committed, so the
    // checks below show whether all of them are rolled back.
    SetDebitCommitHook([](Db&) { throw DbError(DbError::kStatementFailure, "forced failure"); });
    EXPECT_THROW(confirm(s.order, {{s.lines[0].id, true, ""}, {s.lines[1].id, false, "x"}}), DbError);
    // EXPECT_THROW does not end the test, so this line is reached either way. A hook left in place
    // would make later commits fail as well.
    SetDebitCommitHook({});
    EXPECT_FALSE(ReadDebitOrder(db(), s.order)->confirmed);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);
    // All four receivables were on lines before, so 0 here means the release for the failed line
    // was undone too; the next check does the same for its remark.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 扣缴清单ID IS NULL").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM 业主银行扣缴单清单 WHERE 备注 IS NOT NULL").toInt(), 0);
}

TEST_F(BankDebitConfirmTest, ALineWhoseIdListDoesNotParseStopsTheConfirmation)
{
    const ConfirmSetup s = setup();
    // ZJID lists the line's receivable ids separated by commas; x is no number, so the list does
    // not parse.
    exec("UPDATE 业主银行扣缴单清单 SET ZJID = '1,x' WHERE 扣缴清单ID = ?", {s.lines[1].id});
    const auto outcome = confirm(s.order, {{s.lines[0].id, true, ""}});
    ASSERT_TRUE(std::holds_alternative<BadIdList>(outcome));
    // Positions count from 1, so this is the second line. It has no result in the call, yet its
    // list is checked, and the sound first line is not confirmed either.
    EXPECT_EQ(std::get<BadIdList>(outcome).position, 2);
    EXPECT_FALSE(ReadDebitOrder(db(), s.order)->confirmed);
}

TEST_F(BankDebitOrderTest, DeletionFreesOnlyWhatItsLinesHold)
{
    const qint64 a = household("张三", "101");
    const qint64 mine = receivable(a, "101", "202401", "60");
    const CreatedOrder one = create(newOrder());
    // Added after order one exists, so order two picks up this receivable alone, although
    // household and item are the same.
    const qint64 other = receivable(a, "101", "202402", "60");
    const CreatedOrder two = create(newOrder());
    EXPECT_EQ(DeleteDebitOrder(db(), one.id), StepResult::Done);
    EXPECT_TRUE(value("SELECT 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {mine}).isNull());
    EXPECT_FALSE(value("SELECT 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {other}).isNull());
    // One of the two lines is gone; the one left is order two's.
    EXPECT_EQ(value("SELECT count(*) FROM 业主银行扣缴单清单").toInt(), 1);
    EXPECT_FALSE(ReadDebitOrder(db(), one.id));
    // Deleting an order that no longer exists gives Stale, the same answer as for an exported one.
    EXPECT_EQ(DeleteDebitOrder(db(), one.id), StepResult::Stale);
    // An exported order stays.
    exportOrder(two.id);
    EXPECT_EQ(DeleteDebitOrder(db(), two.id), StepResult::Stale);
    EXPECT_TRUE(ReadDebitOrder(db(), two.id));
}

TEST_F(BankDebitOrderTest, EstateSettingsAreStoredAndReadBack)
{
    EXPECT_TRUE(SaveBankCollectionSettings(db(), "01", QString("898320155"), std::nullopt));
    // Each call sets one value and passes nullopt for the other. nullopt means leave as it is: the
    // merchant number from the first call is still there afterwards.
    EXPECT_TRUE(SaveBankCollectionSettings(db(), "01", std::nullopt, QString("00600")));
    const auto s = LoadBankCollectionSettings(db(), "01");
    EXPECT_EQ(s->merchantNo, "898320155");
    EXPECT_EQ(s->businessType, "00600");
    // There is no estate 77, so nothing can be stored and the result is false.
    EXPECT_FALSE(SaveBankCollectionSettings(db(), "77", QString("1"), std::nullopt));
}

#include "collection/bankdebit/BankDebitDemo.h"
#include "shell/Demo.h"

#include <QDir>
#include <QFile>

TEST_F(BankDebitOrderTest, DemoMakesAnOrderInEachStateWithItsFiles)
{
    if (onPostgres()) GTEST_SKIP() << "the demo is a SQLite file";
    const QString path = tempPath("demo.db");
    CreateDemoDatabase(path);
    // Works on the database that CreateDemoDatabase has just made, so the two calls must stay in
    // this order.
    CreateBankDebitDemo(path);
    CreateBankDebitDemo(path);   // a second start adds nothing
    // This local db hides the fixture's db(), so the queries below go to the demo file and not to
    // the test database.
    auto db = Db::open("Provider=SQLite;Data Source=" + path);
    QStringList states;
    for (const DebitOrder& o : OrdersOfYear(*db, "01", "2025")) states << o.number + ' ' + o.state().text;
    for (const DebitOrder& o : OrdersOfYear(*db, "01", "2026")) states << o.number + ' ' + o.state().text;
    // The orders run from 202510 to 202601, hence a query for each year. Had the second demo call
    // added orders, the list would be longer than these four.
    EXPECT_EQ(states, QStringList({" 阳光花园202510-01 扣缴处理完成", " 阳光花园202511-01 发票尚未打印", " 阳光花园202512-01 扣缴尚未确认",
                                   " 阳光花园202601-01 文件未导出"}));
    const QString folder = BankFileFolder();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("898320155000101_S0220251216_00001.xlsx")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("898320155000101_S0220251216_00001_rnt.xlsx")));
    EXPECT_EQ(db->scalar("SELECT 备注 FROM 业主银行扣缴单清单 WHERE 扣缴单编号 = ' 阳光花园202511-01' AND 序 = 2").toString(), "3008 余额不足");
}
