// The timers that write on the shared connection (the journal's replay, a claim's heartbeat) write
// nothing while a statement waits on it or a transaction is open there, and write at their next
// tick: a write waiting for another workstation's lock then ends as it would without them.
#include "DbFixture.h"
#include "PlantedClaims.h"

#include "data/claims/AnswerJournal.h"
#include "data/claims/ClaimHold.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QTimer>

using namespace data::claims;

class TimerWritesTest : public DbFixture {
protected:
    // This run's: its answer is recorded at once.
    qint64 claim() { return PlantClaim(db(), ActObject::order(QStringLiteral("O%1").arg(++orders_)), ActKind::EInvoice, ThisRunHolder("张敏")); }
    int orders_ = 0;
};

namespace {

struct TimerFiring {
    bool ran = false;
    bool busy = false;
    bool replayed = false;
    bool beat = false;
};

} // namespace

TEST_F(TimerWritesTest, ATimerFiringWhileTheConnectionIsBusyWritesAtItsNextTick)
{
    exec("CREATE TABLE waited (id INTEGER PRIMARY KEY, v INTEGER)");
    exec("INSERT INTO waited VALUES (1, 0)");
    const qint64 held = claim();
    ClaimHold hold(held, [] { return &db(); });
    const auto fire = [&] { return TimerFiring{true, db().busy(), ReplayJournalWhenIdle(), hold.beat()}; };

    // Each way of being busy runs `during` (which fires the timers while busy) around a write.
    struct Busy {
        const char* name;
        std::function<void(Db& other, const std::function<void()>& during)> around;
    };
    const std::vector<Busy> ways = {
        {"a write waiting 2.5 s for another workstation's lock",
         [](Db& other, const std::function<void()>& during) {
             Transaction lock(other);
             other.exec("UPDATE waited SET v = v + 1 WHERE id = 1");
             QObject scope;   // no timer outlives the write
             // From the wait's own event processing.
             QTimer::singleShot(800, &scope, during);
             QTimer::singleShot(2500, &scope, [&] { lock.commit(); });
             db().exec("UPDATE waited SET v = v + 10 WHERE id = 1");
         }},
        {"an open transaction",
         [](Db&, const std::function<void()>& during) {
             Transaction t(db());
             db().exec("UPDATE waited SET v = v + 11 WHERE id = 1");
             during();
             t.commit();
         }},
    };
    int expected = 0;
    for (const Busy& way : ways) {
        SCOPED_TRACE(way.name);
        const qint64 answered = claim();
        const QString entry = WriteAnswerJournal(db(), answered, ActKind::EInvoice, "0000000" + QString::number(answered), {{"amount", "215.00"}});
        exec("UPDATE 外部操作认领 SET 心跳时间 = '2000-01-01 00:00:00' WHERE 认领ID = ?", {held});
        const QString oldBeat = ClaimById(db(), held)->heartbeat;
        auto other = Db::open(connectionString());
        TimerFiring fired;
        ASSERT_NO_THROW(way.around(*other, [&] { fired = fire(); }));
        expected += 11;
        EXPECT_EQ(db().scalar("SELECT v FROM waited").toInt(), expected) << "the busy write did not end as it would alone";
        ASSERT_TRUE(fired.ran) << "the timers did not fire while it was busy";
        EXPECT_TRUE(fired.busy);
        EXPECT_FALSE(fired.replayed);
        EXPECT_FALSE(fired.beat);
        EXPECT_EQ(ClaimById(db(), answered)->answerNumber, "") << "the replay wrote meanwhile";
        EXPECT_TRUE(QFile::exists(entry));
        EXPECT_EQ(ClaimById(db(), held)->heartbeat, oldBeat) << "the heartbeat wrote meanwhile";

        // The next tick, idle.
        EXPECT_FALSE(db().busy());
        EXPECT_TRUE(ReplayJournalWhenIdle());
        EXPECT_EQ(ClaimById(db(), answered)->answerNumber, "0000000" + QString::number(answered));
        EXPECT_FALSE(QFile::exists(entry));
        EXPECT_TRUE(hold.beat());
        EXPECT_GT(ClaimById(db(), held)->heartbeat, oldBeat);
    }
}
