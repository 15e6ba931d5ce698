// A claim's holder keeps it in flight by its heartbeat while it holds, and lets go of it with the
// beat cleared, so the claim frees at its deadline alone.
#include "DbFixture.h"
#include "PlantedClaims.h"

#include "data/claims/ClaimHold.h"
#include "data/claims/Lifecycle.h"
#include "platform/db/Transaction.h"

#include <QDeadlineTimer>
#include <QTest>

using namespace data::claims;

namespace {

class ClaimHoldTest : public DbFixture {
protected:
    // An e-invoice claim of an order by this run, its deadline already passed: only a beat keeps it.
    qint64 pastDeadline()
    {
        const qint64 id = PlantClaim(db(), ActObject::order(QStringLiteral("O%1").arg(++orders_)), ActKind::EInvoice, ThisRunHolder("张敏"));
        exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = NULL WHERE 认领ID = ?", {id});
        return id;
    }
    static ClaimHold::Connection shared() { return [] { return &db(); }; }
    static QString beatOf(qint64 id) { return ClaimById(db(), id)->heartbeat; }
    static bool inFlight(qint64 id) { return ClaimById(db(), id)->inFlight; }
    int orders_ = 0;
};

// Two holders of one claim (a screen and the outcome it hands on) share its beat: the first to let
// go leaves it, the last clears it. One let go inside a transaction clears it once that ends.
TEST_F(ClaimHoldTest, TheLastHolderToLetGoClearsTheBeat)
{
    const qint64 id = pastDeadline();
    auto screen = std::make_unique<ClaimHold>(id, shared());
    EXPECT_TRUE(screen->beating());
    EXPECT_FALSE(beatOf(id).isEmpty());
    EXPECT_TRUE(inFlight(id));
    {
        ClaimHold handedOn(id, shared());
        screen.reset();
        EXPECT_TRUE(inFlight(id));
    }
    EXPECT_EQ(beatOf(id), "");
    EXPECT_FALSE(inFlight(id));
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::Released);

    const qint64 later = pastDeadline();
    auto held = std::make_unique<ClaimHold>(later, shared());
    {
        Transaction t(db());
        exec("UPDATE 外部操作认领 SET 处理说明 = 'kept' WHERE 认领ID = ?", {later});
        held.reset();
        EXPECT_FALSE(beatOf(later).isEmpty()) << "cleared inside another write's transaction";
        t.commit();
    }
    QDeadlineTimer patience(10000);
    while (!beatOf(later).isEmpty() && !patience.hasExpired()) QTest::qWait(50);
    EXPECT_EQ(beatOf(later), "");
    EXPECT_EQ(ClaimById(db(), later)->note, "kept");
}

// A beat that finds the claim ended stops beating; a holder without a connection beats nothing.
TEST_F(ClaimHoldTest, BeatsStopOnceTheClaimNeedsNone)
{
    const qint64 id = pastDeadline();
    ClaimHold hold(id, shared());
    EXPECT_TRUE(hold.beat());
    Fail(db(), id);
    EXPECT_FALSE(hold.beat());
    EXPECT_FALSE(hold.beating());
    EXPECT_EQ(ClaimById(db(), id)->state, ActState::Failed);

    const qint64 other = pastDeadline();
    ClaimHold away(other, [] { return static_cast<Db*>(nullptr); });
    EXPECT_FALSE(away.beat());
    EXPECT_EQ(beatOf(other), "");
}

} // namespace
