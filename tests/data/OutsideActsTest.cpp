#include "DbFixture.h"
#include "TwoWorkstations.h"

#include "data/claims/AnswerJournal.h"
#include "data/claims/Lifecycle.h"
#include "data/claims/OutsideActs.h"

#include <QFileInfo>
#include "data/receivables/ReceivablePayment.h"
#include "platform/Paths.h"
#include "platform/RunIdentity.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <atomic>

using namespace data::claims;

namespace {

// The ids name no rows, so the claims are of a kind whose answers name no 微信交易记录 row: the books'
// scan checks would take these for scan claims on receivables that are gone.
class OutsideActsTest : public DbFixture {
protected:
    // The receivables and the receipt the tests claim, unpaid and live, as the books' checker wants
    // an open claim's objects.
    void SetUp() override
    {
        DbFixture::SetUp();
        for (const qint64 id : {1, 2, 5, 9, 40, 41, 42, 100, 211, 217, 300})
            exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (?, 0, 'x', '200001')", {id});
        exec("INSERT INTO 票据 (ID, 入库单编号, 票据编号) VALUES (217, 'B1', '0001')");
    }
    qint64 claim(const std::vector<ActObject>& objects, const ActHolder& holder = {"ws1", "run-a", "张敏"},
                 ActKind kind = ActKind::TaxDevice)
    {
        Transaction t(db());
        auto claimed = ClaimObjects(db(), {kind, objects, holder, 30});
        t.commit();
        return std::holds_alternative<qint64>(claimed) ? std::get<qint64>(claimed) : 0;
    }
    // The deadline and heartbeat of the claim as if its request were long over.
    void expire(qint64 id) { exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = NULL WHERE 认领ID = ?", {id}); }
};

TEST_F(OutsideActsTest, AnObjectIsHeldByOneOpenClaimOfAnyKindUntilItEnds)
{
    const qint64 first = claim({ActObject::receivable(211), ActObject::receivable(217), ActObject::order("HA1")});
    ASSERT_GT(first, 0);
    // Another kind, another holder: any shared object refuses the whole claim and names the holder.
    {
        Transaction t(db());
        const auto refused = ClaimObjects(db(), {ActKind::TaxExport, {ActObject::receivable(300), ActObject::receivable(217)},
                                                 {"ws2", "run-b", "李强"}, 30});
        ASSERT_TRUE(std::holds_alternative<std::vector<ActClaim>>(refused));
        const auto& holders = std::get<std::vector<ActClaim>>(refused);
        ASSERT_EQ(holders.size(), 1u);
        EXPECT_EQ(holders[0].id, first);
        EXPECT_EQ(holders[0].holder.workstation, "ws1");
        EXPECT_TRUE(holders[0].inFlight);
        EXPECT_EQ(holders[0].objects.size(), 3u);
    }
    EXPECT_EQ(ClaimedIds(db(), ObjectKind::Receivable, {100, 217, 211, 300}), (std::vector<qint64>{211, 217}));
    EXPECT_TRUE(ClaimedIds(db(), ObjectKind::Receipt, {211}).empty());
    EXPECT_EQ(claim({ActObject::order("HA1")}), 0);
    EXPECT_GT(claim({ActObject::receipt(217)}), 0);   // a receipt is not the receivable of that id

    Transaction t(db());
    CloseAsFailed(db(), first);
    t.commit();
    EXPECT_TRUE(ClaimedIds(db(), ObjectKind::Receivable, {211, 217}).empty());
    EXPECT_GT(claim({ActObject::receivable(217)}), 0);
    EXPECT_EQ(ClaimById(db(), first)->state, ActState::Failed);
}

TEST_F(OutsideActsTest, AClaimInFlightOrWithAFreshHeartbeatIsNotReleased)
{
    const qint64 id = claim({ActObject::receivable(5)});
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::InFlight);
    expire(id);
    ASSERT_TRUE(Heartbeat(db(), id));
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::InFlight);
    EXPECT_NE(ClaimText(*ClaimById(db(), id)).indexOf("请求可能仍在进行"), -1);
    StopHeartbeat(db(), id);
    MarkUnknown(db(), id);
    EXPECT_EQ(Release(db(), id, "李强", "已与付款人核实"), ReleaseOutcome::Released);
    const ActClaim released = *ClaimById(db(), id);
    EXPECT_EQ(released.state, ActState::Released);
    EXPECT_EQ(released.handledBy, "李强");
    EXPECT_FALSE(released.handledAt.isEmpty());
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::NotOpen);
    EXPECT_FALSE(Heartbeat(db(), id));
}

TEST_F(OutsideActsTest, AnAnswerIsRecordedOnceAndALateOneAfterAReleaseIsUnapplied)
{
    const qint64 used = claim({ActObject::receivable(1)});
    const qint64 late = claim({ActObject::receivable(2)});
    expire(late);
    ASSERT_EQ(Release(db(), late, "李强"), ReleaseOutcome::Released);
    {
        Transaction t(db());
        EXPECT_TRUE(RecordAnswer(db(), used, {"HA1", Money::fromInteger(190), {}, std::nullopt, {}}, true));
        EXPECT_FALSE(RecordAnswer(db(), used, {"HA1", Money::fromInteger(190), {}, std::nullopt, {}}, true));
        EXPECT_TRUE(RecordAnswer(db(), late, {"HA2", Money::fromInteger(1), {}, std::nullopt, {}}, true));
        t.commit();
    }
    EXPECT_EQ(ClaimById(db(), used)->state, ActState::Done);
    const std::vector<ActClaim> unapplied = UnappliedAnswers(db());
    ASSERT_EQ(unapplied.size(), 1u);
    EXPECT_EQ(unapplied[0].id, late);
    EXPECT_EQ(unapplied[0].answerNumber, "HA2");
    EXPECT_EQ(unapplied[0].answerAmount, Money::fromInteger(1));
    EXPECT_NE(unapplied[0].note.indexOf("已释放后收到应答"), -1);
    EXPECT_TRUE(ClaimedIds(db(), ObjectKind::Receivable, {1, 2}).empty());
    EXPECT_EQ(SettleUnapplied(db(), late, "李强", "退款单 R-1"), SettleOutcome::Settled);
    EXPECT_TRUE(UnappliedAnswers(db()).empty());
    EXPECT_EQ(ClaimById(db(), late)->state, ActState::Settled);
}

// An unapplied answer its holder still uses (a fresh heartbeat) is settled by that holder alone;
// one settled already is not settled twice.
TEST_F(OutsideActsTest, AnUnappliedAnswerInUseIsSettledByItsHolderAlone)
{
    const ActHolder holder{"ws1", "run-a", "张敏"};
    const qint64 id = claim({ActObject::receivable(40)}, holder);
    {
        Transaction t(db());
        ASSERT_TRUE(RecordAnswer(db(), id, {"F1", std::nullopt, {}, std::nullopt, {}}, false));
        t.commit();
    }
    ASSERT_TRUE(Heartbeat(db(), id));
    EXPECT_EQ(SettleUnapplied(db(), id, "李强", "已作废：Z1", ActHolder{"ws2", "run-b", "李强"}), SettleOutcome::InFlight);
    EXPECT_EQ(SettleUnapplied(db(), id, "李强", "已作废：Z1"), SettleOutcome::InFlight);
    EXPECT_EQ(ClaimById(db(), id)->state, ActState::Unapplied);
    EXPECT_EQ(SettleUnapplied(db(), id, "张敏", "发票已作废", holder), SettleOutcome::Settled);
    EXPECT_EQ(SettleUnapplied(db(), id, "张敏", "发票已作废", holder), SettleOutcome::NotUnapplied);
    EXPECT_TRUE(ClaimedIds(db(), ObjectKind::Receivable, {40}).empty());
}

TEST_F(OutsideActsTest, TwoWorkstationsClaimingTheSameRowsGetOneClaim)
{
    std::atomic<int> won{0};
    const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& db, int i) {
        Transaction t(db);
        const auto claimed = ClaimObjects(db, {ActKind::TaxDevice, Receivables({40, 41, 42}),
                                               {QStringLiteral("ws%1").arg(i), "run", "x"}, 30});
        t.commit();
        if (std::holds_alternative<qint64>(claimed)) ++won;
    });
    // The loser is refused, or its insert breaks on the hold's key: never two claims.
    EXPECT_EQ(won.load(), 1) << errors[0] << " / " << errors[1];
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 外部操作占用").toInt(), 3);
}

TEST_F(OutsideActsTest, AJournalEntryLeftByACrashIsRecordedOnTheNextConnectionOnce)
{
    const qint64 id = claim({ActObject::receivable(9)}, ThisRunHolder("张敏"), ActKind::EInvoice);
    const QString file = WriteAnswerJournal(db(), id, ActKind::EInvoice, "00000003", {{"amount", "215.00"}});
    ASSERT_TRUE(QFile::exists(file));
    // Kept beside the user's data, never in the program's folder.
    EXPECT_TRUE(file.startsWith(privateDataFolder() + "/"));
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 1);
    EXPECT_FALSE(QFile::exists(file));
    const ActClaim c = *ClaimById(db(), id);
    EXPECT_EQ(c.state, ActState::Unapplied);
    EXPECT_EQ(c.answerNumber, "00000003");
    EXPECT_EQ(c.answerAmount, Money::fromInteger(215));
    // An issued invoice not stored yet keeps its rows from every other road.
    EXPECT_EQ(ClaimedIds(db(), ObjectKind::Receivable, {9}), std::vector<qint64>{9});
    // The same answer again (a copy that wrote it twice) changes nothing.
    WriteAnswerJournal(db(), id, ActKind::EInvoice, "00000003", {{"amount", "215.00"}});
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 1);
    EXPECT_EQ(ClaimById(db(), id)->answerNumber, "00000003");
    EXPECT_EQ(UnappliedAnswers(db()).size(), 1u);
    // Another number (the claim answered by hand meanwhile) is a second invoice: listed apart,
    // holding nothing, once.
    WriteAnswerJournal(db(), id, ActKind::EInvoice, "00000004", {{"amount", "215.00"}});
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 1);
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 0);
    const std::vector<ActClaim> unapplied = UnappliedAnswers(db());
    ASSERT_EQ(unapplied.size(), 2u);
    const ActClaim& apart = unapplied.back();
    EXPECT_NE(apart.id, id);
    EXPECT_EQ(apart.kind, ActKind::EInvoice);
    EXPECT_EQ(apart.answerNumber, "00000004");
    EXPECT_EQ(apart.answerAmount, Money::fromInteger(215));
    EXPECT_TRUE(apart.objects.empty());
    EXPECT_EQ(apart.holder.workstation, c.holder.workstation);
    EXPECT_TRUE(apart.note.contains("00000003")) << apart.note.toStdString();
    EXPECT_EQ(ClaimById(db(), id)->answerNumber, "00000003");
}

// An answer whose record failed is kept whole on its claim whichever way the claim stood: open, it
// holds its rows and neither a failure nor a release frees them; ended before the answer came, it is
// listed all the same. A record that says less keeps what was kept; one set aside stays set aside.
TEST_F(OutsideActsTest, AnAnswerWhoseRecordFailedIsKeptOnItsClaimUntilRecordedOrSetAside)
{
    const qint64 open = claim({ActObject::receivable(100)});
    const qint64 late = claim({ActObject::receivable(211)});
    expire(late);
    ASSERT_EQ(Release(db(), late, "李强"), ReleaseOutcome::Released);
    // Not a whole device answer: every try to record it again fails too.
    const QString content = R"({"amount":"95.00","invoiceNumber":"00000009","serial":"S1"})";
    for (const qint64 id : {open, late})
        EXPECT_TRUE(KeepUnrecordedAnswer(db(), id, {"00000009", Money::fromInteger(95), {}, std::nullopt, content}, "应答未能记入数据库：22001"));

    ActClaim kept = *ClaimById(db(), open);
    EXPECT_TRUE(kept.carriesAnswer());
    EXPECT_EQ(kept.state, ActState::Unknown);
    EXPECT_TRUE(kept.answerAt.isEmpty());
    EXPECT_EQ(kept.note, "应答未能记入数据库：22001");
    expire(open);
    Fail(db(), open);
    MarkUnknown(db(), open, "结果不明");
    EXPECT_EQ(Release(db(), open, "李强"), ReleaseOutcome::Answered);
    EXPECT_TRUE(ClaimById(db(), open)->note.startsWith("应答未能记入数据库：税控设备应答记录无法读取")) << "tried again first";
    EXPECT_EQ(ClaimedIds(db(), ObjectKind::Receivable, {100}), std::vector<qint64>{100});
    EXPECT_NE(AnswerCarriedText(kept).indexOf("已收到应答但未能记入数据库"), -1);

    const ActClaim released = *ClaimById(db(), late);
    EXPECT_EQ(released.state, ActState::Released);
    EXPECT_TRUE(released.carriesAnswer());
    EXPECT_EQ(released.note, "已释放后收到应答：应答未能记入数据库：22001");
    std::vector<qint64> listed;
    for (const ActClaim& c : UnrecordedAnswers(db())) listed.push_back(c.id);
    EXPECT_EQ(listed, (std::vector<qint64>{open, late}));

    // Recorded by a store that names only its number: what was kept stays.
    {
        Transaction t(db());
        ASSERT_TRUE(RecordAnswer(db(), open, {"00000009", std::nullopt, {}, std::nullopt, {}}, true));
        t.commit();
    }
    kept = *ClaimById(db(), open);
    EXPECT_EQ(kept.state, ActState::Done);
    EXPECT_EQ(kept.answerContent, content);
    EXPECT_EQ(kept.answerAmount, Money::fromInteger(95));
    // Refunded or voided at the service: set aside, and nothing is recorded on it afterwards.
    EXPECT_EQ(SettleUnapplied(db(), late, "李强", "已作废：Z1"), SettleOutcome::Settled);
    EXPECT_TRUE(ClaimById(db(), late)->answerSetAside());
    {
        Transaction t(db());
        EXPECT_FALSE(RecordAnswer(db(), late, {"00000009", Money::fromInteger(95), {}, std::nullopt, content}, false));
        t.commit();
    }
    EXPECT_FALSE(KeepUnrecordedAnswer(db(), late, {"00000009", std::nullopt, {}, std::nullopt, content}, "again"));
    EXPECT_EQ(ClaimById(db(), late)->state, ActState::Settled);
    EXPECT_TRUE(UnrecordedAnswers(db()).empty());
}

// An answer the database would not take, on the claim either: it stays in this workstation's
// journal, and the claim is not freed while it does.
TEST_F(OutsideActsTest, AnAnswerLeftInTheJournalKeepsItsClaimFromRelease)
{
    const qint64 id = claim({ActObject::receivable(300)}, ThisRunHolder("张敏"), ActKind::EInvoice);
    expire(id);
    refuseUpdates("外部操作认领", "NEW.应答内容 IS NOT NULL");
    const QString file = WriteAnswerJournal(db(), id, ActKind::EInvoice, "EC1 E1", {{"amount", "95.00"}});
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::Answered);
    EXPECT_EQ(ClaimedIds(db(), ObjectKind::Receivable, {300}), std::vector<qint64>{300});
    EXPECT_TRUE(QFileInfo::exists(file));

    stopRefusingUpdates("外部操作认领");
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::NotOpen) << "recorded first, then not open";
    EXPECT_EQ(ClaimById(db(), id)->answerNumber, "EC1 E1");
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The online platform pays what it pays: a row an act still holds is written all the same, and the
// conflict stays on the act's record, where the open acts are listed and the books' checker names it.
TEST_F(OutsideActsTest, AnOnlinePaymentOfAClaimedRowIsRecordedOnTheClaim)
{
    const qint64 id = claim({ActObject::receivable(40)}, ThisRunHolder("张敏"), ActKind::EInvoice);
    const data::receivables::OnlinePayment paid{"DEMO01000009", 0, {40}, "2026-07-01 10:00:00", "网上支付"};
    EXPECT_EQ(data::receivables::RecordOnlinePayment(db(), paid), data::receivables::OnlinePaymentOutcome::Recorded);
    EXPECT_EQ(db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = 40").toString(), "DEMO01000009");
    const ActClaim c = *ClaimById(db(), id);
    EXPECT_EQ(c.state, ActState::InFlight);
    EXPECT_EQ(c.note, "线上支付平台已收款（交易订单号DEMO01000009，2026-07-01 10:00:00）");
    // A payment of rows no act holds notes nothing.
    EXPECT_EQ(data::receivables::RecordOnlinePayment(db(), {"DEMO01000010", 0, {41}, "2026-07-01 10:05:00", "网上支付"}),
              data::receivables::OnlinePaymentOutcome::Recorded);
    EXPECT_EQ(ClaimById(db(), id)->note, c.note);
    waiveLedgerRule(LedgerRule::OutsideClaimOpen, {LedgerOutsideClaim(id)}, "the platform paid a row an act holds");
}

} // namespace
