// The driver's one policy, step by step, on a road of its own: each reply and each database
// failure ends in one outcome and one claim state, and the answer is never lost.
#include "DbFixture.h"

#include "data/claims/ActDriver.h"
#include "data/claims/AnswerJournal.h"

#include <QFileInfo>

using namespace data::claims;

namespace {

// An e-invoice for one order: its answer is kept on the claim alone, and no row of the books.
class ActDriverTest : public DbFixture {
protected:
    ActRoad road(std::function<ActReply(qint64)> send)
    {
        ActRoad r;
        r.db = [] () -> Db& { return ::db(); };
        r.by = "张敏";
        r.claim = [](Db& db) { return Claim(db, {ActKind::EInvoice, {ActObject::order("D-1")}, ThisRunHolder("张敏"), 30}); };
        r.send = std::move(send);
        r.hold = [this](qint64 claimId) {
            ++holds;
            static const int token = 0;
            return std::shared_ptr<const void>(&token, [this, claimId](const void*) { letGo.push_back(claimId); });
        };
        return r;
    }
    static ActReply issued(const QString& number)
    {
        JournalEntry e;
        e.kind = ActKind::EInvoice;
        e.number = number;
        e.payload = {{"amount", "12.00"}, {"code", "C"}, {"number", number}};
        return ActReply::answered(e);
    }
    // Ended by a user who checked, for the next case's claim on the order.
    void endByHand(qint64 claimId, const char* state = "已释放")
    {
        exec("UPDATE 外部操作认领 SET 状态 = ?, 处理人 = '李强', 处理时间 = '2025-01-01 00:00:00' WHERE 认领ID = ?", {QString(state), claimId});
        exec("DELETE FROM 外部操作占用 WHERE 认领ID = ?", {claimId});
    }
    QString state(qint64 claimId) { return db().scalar("SELECT 状态 FROM 外部操作认领 WHERE 认领ID = ?", {claimId}).toString(); }

    int holds = 0;
    std::vector<qint64> letGo;
};

TEST_F(ActDriverTest, EachReplyEndsInOneOutcomeAndOneState)
{
    using K = ActOutcome::Kind;
    const struct {
        const char* name;
        std::function<ActReply(qint64)> send;
        K outcome;
        QString state;
        QString note;
    } cases[] = {
        {"not sent", [](qint64) { return ActReply::notSent(); }, K::NotSent, "已失败", ""},
        {"lost", [](qint64) { return ActReply::lost("未收到完整应答"); }, K::Lost, "不明", "未收到完整应答"},
        {"send throws", [](qint64) -> ActReply { throw std::runtime_error("连接中断"); }, K::Lost, "不明", "连接中断"},
        {"answered", [](qint64) { return issued("N1"); }, K::Answered, "未应用", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ActOutcome out = DriveAct(road(c.send));
        ASSERT_GT(out.claimId, 0);
        EXPECT_EQ(out.kind, c.outcome);
        EXPECT_EQ(state(out.claimId), c.state);
        EXPECT_EQ(ClaimById(db(), out.claimId)->note, c.note);
        EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
        // Held only while the answer waits to be used by its road.
        EXPECT_EQ(bool(out.held), c.outcome == K::Answered);
        // Ended or answered: the next act on the order is claimed anew.
        if (c.state != "不明") continue;
        endByHand(out.claimId);
    }
    EXPECT_EQ(holds, 1);
}

TEST_F(ActDriverTest, AClaimRefusedSendsNothing)
{
    const ActOutcome first = DriveAct(road([](qint64) { return issued("N1"); }));
    ASSERT_EQ(first.kind, ActOutcome::Kind::Answered);
    bool sent = false;
    const ActOutcome second = DriveAct(road([&](qint64) {
        sent = true;
        return ActReply::notSent();
    }));
    EXPECT_FALSE(sent);
    EXPECT_EQ(second.kind, ActOutcome::Kind::Barred);
    ASSERT_EQ(second.barring.size(), 1u);
    EXPECT_EQ(second.barring[0].id, first.claimId);
}

// A record the database refuses leaves the answer in the journal and the claim holding its rows;
// the next record of the entry (the replay) finds it whole.
TEST_F(ActDriverTest, ARecordThatFailsKeepsTheAnswerInTheJournal)
{
    refuseUpdates("外部操作认领", "NEW.应答时间 IS NOT NULL");
    const ActOutcome out = DriveAct(road([](qint64) { return issued("N7"); }));
    EXPECT_EQ(out.kind, ActOutcome::Kind::NotRecorded);
    EXPECT_NE(out.error.indexOf("refused"), -1) << out.error.toStdString();
    EXPECT_EQ(state(out.claimId), "不明");
    EXPECT_NE(ClaimById(db(), out.claimId)->note.indexOf("应答未能记入数据库"), -1);
    ASSERT_FALSE(out.journal.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(out.journal));
    EXPECT_TRUE(out.held) << "its screen still holds the invoice";
    stopRefusingUpdates("外部操作认领");
    EXPECT_EQ(ReplayAnswerJournal(db(), out.claimId).recorded, 1);
    EXPECT_EQ(ClaimById(db(), out.claimId)->answerNumber, "N7");
    EXPECT_FALSE(QFileInfo::exists(out.journal));
}

// A road that uses its answer at once: applied with the use in one transaction, or, refused or
// failed, listed unapplied with nothing of the use written and the holder let go.
TEST_F(ActDriverTest, TheUseAndApplyLandTogetherOrNotAtAll)
{
    exec("CREATE TABLE 用途记录 (认领ID INTEGER)");
    using K = ActOutcome::Kind;
    const struct {
        const char* name;
        std::function<ActUse(Db&, qint64)> use;
        K outcome;
        QString state;
        std::vector<qint64> taken;
    } cases[] = {
        {"used",
         [](Db& db, qint64 id) {
             db.exec("INSERT INTO 用途记录 VALUES (?)", {id});
             return ActUse{};
         },
         K::Applied, "已完成", {}},
        {"rows taken",
         [](Db& db, qint64 id) {
             db.exec("INSERT INTO 用途记录 VALUES (?)", {id});
             return ActUse{false, {5, 9}};
         },
         K::ApplyRefused, "未应用", {5, 9}},
        {"the database fails",
         [](Db& db, qint64 id) -> ActUse {
             db.exec("INSERT INTO 用途记录 VALUES (?)", {id});
             db.exec("INSERT INTO 无此表 VALUES (1)");
             return {};
         },
         K::ApplyFailed, "未应用", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        letGo.clear();
        ActRoad r = road([](qint64) { return issued("N2"); });
        r.use = c.use;
        const ActOutcome out = DriveAct(r);
        EXPECT_EQ(out.kind, c.outcome);
        EXPECT_EQ(state(out.claimId), c.state);
        EXPECT_EQ(out.taken, c.taken);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 用途记录 WHERE 认领ID = ?", {out.claimId}).toInt(), c.outcome == K::Applied ? 1 : 0);
        EXPECT_FALSE(out.held);
        EXPECT_EQ(letGo, (std::vector<qint64>{out.claimId}));
        EXPECT_TRUE(ClaimById(db(), out.claimId)->heartbeat.isEmpty());
        // The next case's claim on the order.
        if (c.outcome != K::Applied) endByHand(out.claimId, "已处理");
    }
}

// A database that fails the step after the send still gives the road its outcome: the claim
// stays as it was, in flight until its deadline.
TEST_F(ActDriverTest, AFailingStepAfterTheSendStillGivesTheOutcome)
{
    refuseUpdates("外部操作认领", "NEW.状态 <> OLD.状态");
    std::vector<qint64> ids;
    for (const auto& [send, outcome] : {std::pair{std::function<ActReply(qint64)>([](qint64) { return ActReply::notSent(); }), ActOutcome::Kind::NotSent},
                                        std::pair{std::function<ActReply(qint64)>([](qint64) { return ActReply::lost("?"); }), ActOutcome::Kind::Lost}}) {
        std::vector<QString> failed;
        ActRoad r = road(send);
        r.dbFailed = [&](const std::exception& e) { failed.push_back(QString::fromUtf8(e.what())); };
        const ActOutcome out = DriveAct(r);
        EXPECT_EQ(out.kind, outcome);
        EXPECT_EQ(state(out.claimId), "在途");
        EXPECT_NE(out.error.indexOf("refused"), -1);
        EXPECT_EQ(failed.size(), 1u);
        ids.push_back(out.claimId);
        exec("DELETE FROM 外部操作占用 WHERE 认领ID = ?", {out.claimId});
    }
    stopRefusingUpdates("外部操作认领");
    for (const qint64 id : ids) endByHand(id);
}

} // namespace
