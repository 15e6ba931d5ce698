// The claims' clock: deadlines and heartbeats are the database's time in UTC, so workstations in
// different time zones (a process's own zone, a PostgreSQL session's) judge a claim alike, and a
// daylight-saving change neither shortens nor lengthens one. A user is shown local time.
#include "DbFixture.h"
#include "TimeZoneScope.h"

#include "data/claims/OutsideActs.h"
#include "platform/db/DbClock.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace data::claims;

namespace {

class ClaimClockTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (5, 0, 'x', '200001')");
    }
    // A desk in `zone` on a connection of its own.
    struct Desk {
        const char* zone;
        std::unique_ptr<Db> db;
    };
    Desk desk(const char* zone)
    {
        Desk d{zone, Db::open(connectionString())};
        SetSessionTimeZone(*d.db, zone);
        return d;
    }
};

// The time a claim's text shows, read as this workstation's local time.
QDateTime shownTime(const QString& text)
{
    static const QRegularExpression at(QStringLiteral("时间：(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)"));
    return QDateTime::fromString(at.match(text).captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST_F(ClaimClockTest, DesksInOtherTimeZonesJudgeOneDeadline)
{
    const std::pair<const char*, const char*> cases[] = {
        {"UTC", "Asia/Shanghai"},                    // the releaser's local clock is ahead
        {"Asia/Shanghai", "America/Los_Angeles"},    // and behind
    };
    for (const auto& [claimerZone, releaserZone] : cases) {
        SCOPED_TRACE(std::string(claimerZone) + " claims, " + releaserZone + " releases");
        Desk a = desk(claimerZone), b = desk(releaserZone);
        qint64 id = 0;
        {
            TimeZoneScope zone(a.zone);
            Transaction t(*a.db);
            id = std::get<qint64>(ClaimObjects(*a.db, {ActKind::ScanPay, {ActObject::receivable(5)}, {"ws-a", "run-a", "张敏"}, 30}));
            t.commit();
        }
        {
            TimeZoneScope zone(b.zone);
            EXPECT_EQ(Release(*b.db, id, "李强"), ReleaseOutcome::InFlight);
            const QDateTime shown = shownTime(ClaimText(*ClaimById(*b.db, id)));
            ASSERT_TRUE(shown.isValid());
            EXPECT_LT(std::abs(shown.secsTo(QDateTime::currentDateTime())), 120) << "shown in the releaser's local time";
        }
        // Past its deadline, A's fresh heartbeat still keeps it.
        {
            TimeZoneScope zone(a.zone);
            a.db->exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00' WHERE 认领ID = ?", {id});
            ASSERT_TRUE(Heartbeat(*a.db, id));
        }
        {
            TimeZoneScope zone(b.zone);
            EXPECT_EQ(Release(*b.db, id, "李强"), ReleaseOutcome::InFlight);
        }
        // A second past both, by A's reading of the clock: B may release it now.
        {
            TimeZoneScope zone(a.zone);
            const QString now = DatabaseNow(*a.db);
            a.db->exec("UPDATE 外部操作认领 SET 截止时间 = ?, 心跳时间 = ? WHERE 认领ID = ?",
                       {ShiftedTime(now, -1), ShiftedTime(now, -kHeartbeatSeconds - 1), id});
        }
        {
            TimeZoneScope zone(b.zone);
            EXPECT_EQ(Release(*b.db, id, "李强"), ReleaseOutcome::Released);
        }
    }
}

// Times of the clock are UTC texts: moved by plain seconds, whatever the workstation's zone does
// that day; shown and read in the workstation's zone.
TEST(ClaimClockTimes, AreMovedInUtcAndShownInLocalTime)
{
    {
        TimeZoneScope zone("America/New_York");
        EXPECT_EQ(ShiftedTime("2026-03-08 02:30:00", 60), "2026-03-08 02:31:00") << "a local daylight-saving gap";
        EXPECT_EQ(ShiftedTime("2026-03-08 01:59:30", 90), "2026-03-08 02:01:00");
        EXPECT_EQ(ShiftedTime("2026-11-01 01:30:00", 3600), "2026-11-01 02:30:00") << "the hour a local clock repeats";
        EXPECT_EQ(LocalTimeOf("2026-12-28 15:40:42"), "2026-12-28 10:40:42");
    }
    TimeZoneScope zone("Asia/Shanghai");
    EXPECT_EQ(LocalTimeOf("2026-12-28 15:40:42"), "2026-12-28 23:40:42");
    for (const char* notATime : {"", "2026-13-01 00:00:00", "不是时间"}) {
        EXPECT_EQ(ShiftedTime(notATime, 60), notATime);
        EXPECT_EQ(LocalTimeOf(notATime), notATime);
    }
}

} // namespace
