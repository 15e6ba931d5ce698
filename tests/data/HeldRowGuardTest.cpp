// A writer that forgot the claims is refused by the database in the owners' own words; the online
// platform's record alone passes, and only inside its own transaction.
#include "DbFixture.h"
#include "PlantedClaims.h"

#include "data/claims/HeldRowGuard.h"
#include "platform/HandlerErrors.h"
#include "platform/db/HeldRowRefused.h"

using namespace data::claims;

namespace {

TEST(HeldRowRefusalTest, IsReadFromEitherEnginesTextAndFromNothingElse)
{
    const struct {
        const char* text;
        const char* kind;   // empty: no refusal
        qint64 id, claim;
    } cases[] = {
        {"应收款 12 被外部操作认领 3 占用，不能修改或删除", "应收款", 12, 3},
        {"ERROR:  票据 7 被外部操作认领 41 占用，不能修改或删除\nCONTEXT:  PL/pgSQL function held_row_guard() line 12 at RAISE\n(P0001)",
         "票据", 7, 41},
        {"错误:  应收款 5 被外部操作认领 6 占用，不能修改或删除", "应收款", 5, 6},
        // A value of the row that spells the refusal is not one.
        {"ERROR:  duplicate key value violates unique constraint \"k\"\nDETAIL:  Key (x)=(应收款 1 被外部操作认领 2 占用，不能修改或删除) already exists.",
         "", 0, 0},
        {"UNIQUE constraint failed: WYZJ.ZJ_ID", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto refused = HeldRowRefusalIn(QString::fromUtf8(c.text));
        ASSERT_EQ(refused.has_value(), *c.kind != '\0') << c.text;
        if (!refused) continue;
        EXPECT_EQ(refused->objectKind(), QString::fromUtf8(c.kind));
        EXPECT_EQ(refused->objectId(), c.id);
        EXPECT_EQ(refused->claimId(), c.claim);
    }
}

class HeldRowGuardTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        held = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '001', '202603', 10)", {}, "ZJ_ID");
        claim = PlantClaim(db(), ActObject::receivable(held), ActKind::ScanPay);
        ASSERT_GT(claim, 0);
    }
    bool amountIs(int amount) { return db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_JE = ?", {held, amount}).toInt() == 1; }

    qint64 held = 0, claim = 0;
};

// The handler's box says what the owners' writers say, naming the claim, not the engine's text.
TEST_F(HeldRowGuardTest, AWriterThatForgotTheClaimsGetsTheOwnersRefusal)
{
    EXPECT_FALSE(RunHandler([&] { RefuseIfClaimed(db(), ObjectKind::Receivable, {held}); }));
    EXPECT_FALSE(RunHandler([&] {
        Transaction t(db());
        exec("UPDATE WYZJ SET ZJ_JE = 19 WHERE ZJ_ID = ?", {held});
        t.commit();
    }));
    const QStringList boxes = messages_.texts();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], boxes[0]);
    EXPECT_TRUE(boxes[1].contains(ClaimText(*ClaimById(db(), claim)))) << boxes[1].toStdString();
    EXPECT_TRUE(amountIs(10));

    // The claim ended before the box was made: the one the database named is still named.
    try {
        exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {held});
        FAIL() << "deleted";
    } catch (const HeldRowRefused& refused) {
        EndPlantedClaim(db(), claim);
        const ClaimedObjectsRefused named = RefusalOfHeldRow(db(), refused);
        ASSERT_EQ(named.claims().size(), 1u);
        EXPECT_EQ(named.claims().front().id, claim);
        EXPECT_EQ(named.ids(), std::vector<qint64>{held});
    }
}

TEST_F(HeldRowGuardTest, TheOnlinePlatformsRecordPassesInsideItsOwnTransactionAlone)
{
    auto other = Db::open(connectionString());
    {
        Transaction t(db());
        WriteWhatWasDoneOutside(db(), QStringLiteral("线上支付平台已收款"), [&] {
            exec("UPDATE WYZJ SET ZJ_JE = 20 WHERE ZJ_ID = ?", {held});
            // Seen by no other connection, so no other writer passes meanwhile.
            EXPECT_EQ(other->scalar("SELECT count(*) FROM 外部操作放行").toInt(), 0);
        });
        // Past the write the guard holds again, in the same transaction.
        EXPECT_THROW(
            {
                Transaction inner(db());
                exec("UPDATE WYZJ SET ZJ_JE = 21 WHERE ZJ_ID = ?", {held});
            },
            HeldRowRefused);
        t.commit();
    }
    EXPECT_TRUE(amountIs(20));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 外部操作放行").toInt(), 0);
    EXPECT_THROW(other->exec("UPDATE WYZJ SET ZJ_JE = 22 WHERE ZJ_ID = ?", {held}), HeldRowRefused);

    // A record that failed leaves no pass to a caller that goes on and commits.
    {
        Transaction t(db());
        EXPECT_THROW(WriteWhatWasDoneOutside(db(), QStringLiteral("线上支付平台已收款"), [] { throw std::runtime_error("not recorded"); }),
                     std::runtime_error);
        t.commit();
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 外部操作放行").toInt(), 0);
}

} // namespace
