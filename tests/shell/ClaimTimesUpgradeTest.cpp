// The claims' times of an older program were the local time of whoever wrote them; the upgrade
// turns them into the clock's UTC, read in the upgrading workstation's zone, so an open claim's
// deadline and heartbeat stay where they were and an ended claim's times say the same moment.
#include "DbFixture.h"
#include "TimeZoneScope.h"

#include "data/claims/OutsideActs.h"
#include "platform/db/Schema.h"
#include "SchemaScriptsBefore.h"
#include "shell/SchemaScripts.h"

#include <QDateTime>

namespace {

constexpr int kClaimTimesStep = 576;

class ClaimTimesUpgradeTest : public DbFixture {};

TEST_F(ClaimTimesUpgradeTest, AnOpenClaimKeepsItsDeadlineInTheClocksZone)
{
    using namespace data::claims;
    // West of UTC: a local deadline read as UTC would have passed hours ago.
    TimeZoneScope zone("America/New_York");
    auto conn = Db::open(emptyDatabase("older"));
    SetSessionTimeZone(*conn, "America/New_York");
    upgradeSchema(*conn, scriptsBefore(kClaimTimesStep));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime now = QDateTime::currentDateTime();
    const auto local = [&](int seconds) { return now.addSecs(seconds).toString(format); };
    const auto utc = [&](int seconds) { return now.addSecs(seconds).toUTC().toString(format); };
    const auto plant = [&](const char* state, const QVariant& heartbeat, const QVariant& answerAt, const QVariant& handledAt) {
        return conn->insert("INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 心跳时间, 状态, 应答时间, 处理时间)"
                            " VALUES ('税控设备', 'ws1', 'run-a', '张敏', ?, ?, ?, ?, ?, ?)",
                            {local(-30), local(60), heartbeat, state, answerAt, handledAt}, "认领ID");
    };
    const qint64 inFlight = plant("在途", QVariant(), QVariant(), QVariant());
    const qint64 unapplied = plant("未应用", local(-5), local(-10), QVariant());
    const qint64 ended = plant("已完成", QVariant(), "2024-05-06", "2024-05-06 10:00:00");

    upgradeSchema(*conn, shellSchemaScripts());
    const std::optional<ActClaim> open = ClaimById(*conn, inFlight);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->at, utc(-30));
    EXPECT_EQ(open->deadline, utc(60));
    EXPECT_TRUE(open->inFlight);
    EXPECT_EQ(Release(*conn, inFlight, "李强"), ReleaseOutcome::InFlight);
    const std::optional<ActClaim> answered = ClaimById(*conn, unapplied);
    EXPECT_EQ(answered->heartbeat, utc(-5));
    EXPECT_EQ(answered->answerAt, utc(-10));
    const std::optional<ActClaim> done = ClaimById(*conn, ended);
    EXPECT_EQ(done->handledAt, "2024-05-06 14:00:00");
    EXPECT_EQ(done->answerAt, "2024-05-06") << "no time of the clock's form: left as it was";
}

} // namespace
