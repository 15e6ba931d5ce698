// Two workstations record notifications of the same online orders at the same moment, each naming
// other receivables of the household: every order is recorded once, on one set of receivables.
#include "BankDebitFixture.h"
#include "TestCopies.h"

#include "collection/online/SimulatedPaymentPlatform.h"

#include <iostream>
#include <map>
#include <string>

namespace {

constexpr int kNotifiedOrders = 30;

QString orderName(int o) { return QStringLiteral("R%1").arg(o, 3, 10, QChar('0')); }

} // namespace

// The copy's part: TESMARO_NOTIFY_WORKER holds which two receivables of each household it names
// (0: the first two, 1: the last two); skipped otherwise.
TEST(OnlineNotificationRaceWorker, Run)
{
    const QString worker = qEnvironmentVariable("TESMARO_NOTIFY_WORKER");
    if (worker.isEmpty()) GTEST_SKIP() << "run by OnlineNotificationRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_NOTIFY_DB"), 30);
    db->setLockWait(60);
    std::map<qint64, std::vector<qint64>> byHousehold;
    for (const Row& r : db->query(QStringLiteral("SELECT ZH_ID, ZJ_ID FROM WYZJ ORDER BY ZH_ID, ZJ_ID")))
        byHousehold[r.toLongLong("ZH_ID")].push_back(r.toLongLong("ZJ_ID"));
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    const size_t first = worker.toInt() * 2;
    online::SimulatedPaymentPlatform platform(*db);
    int order = 0, recorded = 0;
    try {
        for (const auto& [household, ids] : byHousehold) {
            const std::vector<qint64> named(ids.begin() + qsizetype(first), ids.begin() + qsizetype(first) + 2);
            if (platform.notify({orderName(order++), household, named, "2024-05-02 09:00:00", "微信"})
                == data::receivables::OnlinePaymentOutcome::Recorded)
                ++recorded;
        }
        SayToParent(QStringLiteral("recorded %1").arg(recorded));
    } catch (const std::exception& e) {
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

namespace {

class OnlineNotificationRaceTest : public BankDebitFixture {};

TEST_F(OnlineNotificationRaceTest, AnOrderNotifiedTwiceAtOnceIsRecordedOnOneSetOfReceivables)
{
    {
        Transaction t(db());
        for (int o = 0; o < kNotifiedOrders; ++o) {
            const qint64 h = household(QStringLiteral("户%1").arg(o), QString::number(101 + o));
            for (const char* month : {"202401", "202402", "202403", "202404"}) receivable(h, "101", month, "100");
        }
        t.commit();
    }
    const std::vector<QString> lines = RaceTestCopies("OnlineNotificationRaceWorker.Run", "TESMARO_NOTIFY_DB",
                                                      connectionString(), "TESMARO_NOTIFY_WORKER", {"0", "1"});
    ASSERT_EQ(lines.size(), 2u);
    int recorded = 0;
    for (const QString& line : lines) {
        ASSERT_TRUE(line.startsWith("recorded ")) << line.toStdString();
        recorded += line.mid(9).toInt();
    }
    EXPECT_EQ(recorded, kNotifiedOrders);
    // Each order pays the two receivables one notification named, never all four.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 交易订单号 IS NOT NULL").toInt(), 2 * kNotifiedOrders);
    EXPECT_EQ(value("SELECT count(*) FROM (SELECT 交易订单号 FROM WYZJ WHERE 交易订单号 IS NOT NULL "
                    "GROUP BY 交易订单号 HAVING count(*) <> 2) X")
                  .toInt(),
              0);
}

} // namespace
