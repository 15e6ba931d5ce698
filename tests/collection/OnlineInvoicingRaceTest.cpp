// Eight workstations at once, each a copy of this test program with its own connection, record
// the same 40 online orders without printing, numbers taken from one book of 60 as the receipt
// panel offers them: every order lands once, on a number of its own, with its receivables.
#include "BankDebitFixture.h"
#include "OnlineOrderDrafts.h"
#include "TestCopies.h"

#include "collection/online/OrderPosting.h"
#include "collection/online/OrderReceiptSaves.h"
#include "collection/online/SimulatedPaymentPlatform.h"
#include "collection/posting/PostCollection.h"
#include "data/receipts/ReceiptData.h"

#include <QScopeGuard>
#include <QSet>
#include <iostream>
#include <string>

namespace {

constexpr int kOnlineRaceCopies = 8;
constexpr int kOnlineRaceOrders = 40;
constexpr int kOnlineRaceNumbers = 60;

// One order recorded as the no-print save does: its lines, the book's first free number, one
// posting; a number used meanwhile is given up for the next free one. False when the order's
// receivables were taken by another workstation.
bool onlineRaceRecord(Db& db, const online::OnlineOrder& order)
{
    const online::OrderDraft draft = BuildOrderDraft(db, order.orderNumber, order.householdId);
    if (draft.receivables.empty()) return false;
    online::OrderPaymentValues values{order.orderNumber, order.householdId, "2024-05-06", "微信", "李强", "2024-05-06 10:00:00"};
    auto paid = online::OrderPayments(draft, values);
    const auto* receivables = std::get_if<data::receivables::AlreadyPaidReceivables>(&paid);
    if (!receivables) return false;
    const drafts::LineTotals totals = drafts::TotalsOf(draft.lines);
    online::OrderReceiptValues v;
    v.deptCode = "D1";
    v.estateCode = "01";
    v.householdId = order.householdId;
    v.date = "2024-05-06";
    v.payer = order.name;
    v.amount = totals.gross;
    v.tax = totals.tax;
    v.payMethod = "微信";
    v.drawer = "李强";
    v.payee = "李强";
    for (int attempt = 0; attempt < kOnlineRaceNumbers; ++attempt) {
        const auto free = data::receipts::LoadFreeReceipts(db, "RK1");
        if (free.empty()) return false;
        const PostingOutcome outcome = PostCollection(db, online::NoPrintSave(v, "RK1 收据", free.front().number, draft.lines, *receivables));
        if (std::holds_alternative<Posted>(outcome)) return true;
        if (std::holds_alternative<ReceivablesTaken>(outcome)) return false;
    }
    return false;
}

} // namespace

// The copy's part: TESMARO_ONLINE_WORKER holds the order it starts at; skipped otherwise.
TEST(OnlineInvoicingRaceWorker, Run)
{
    const QString start = qEnvironmentVariable("TESMARO_ONLINE_WORKER");
    if (start.isEmpty()) GTEST_SKIP() << "run by OnlineInvoicingRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_ONLINE_DB"), 30);
    db->setLockWait(60);
    const auto orders = online::OnlineOrders(*db, "01");
    SayToParent("ready");
    std::string go;
    if (!std::getline(std::cin, go) || go != "go") std::exit(3);
    int recorded = 0;
    for (size_t i = 0; i < orders.size(); ++i)
        if (onlineRaceRecord(*db, orders[(i + size_t(start.toInt())) % orders.size()])) ++recorded;
    SayToParent(QStringLiteral("recorded %1").arg(recorded));
}

namespace {

class OnlineInvoicingRaceTest : public BankDebitFixture {};

TEST_F(OnlineInvoicingRaceTest, EightWorkstationsRecordEachOrderOnceOnANumberOfItsOwn)
{
    {
        Transaction t(db());
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('01', '收据', 0, 0)");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK1', '01')");
        for (int n = 1; n <= kOnlineRaceNumbers; ++n)
            exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', ?)", {QStringLiteral("%1").arg(n, 3, 10, QChar('0'))});
        online::SimulatedPaymentPlatform platform(db());
        for (int o = 0; o < kOnlineRaceOrders; ++o) {
            const qint64 h = household(QStringLiteral("户%1").arg(o), QStringLiteral("%1").arg(101 + o));
            const std::vector<qint64> ids{receivable(h, "101", "202404", "100"), receivable(h, "101", "202405", "100")};
            ASSERT_EQ(platform.notify({QStringLiteral("T%1").arg(o), h, ids, "2024-05-02 09:00:00", "微信"}),
                      data::receivables::OnlinePaymentOutcome::Recorded);
        }
        t.commit();
    }
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    const QDeadlineTimer deadline(240 * 1000);
    for (int i = 0; i < kOnlineRaceCopies; ++i)
        copies.push_back(StartTestCopy("OnlineInvoicingRaceWorker.Run", {{"TESMARO_ONLINE_DB", connectionString()},
                                                                         {"TESMARO_ONLINE_WORKER", QString::number(i * 5)}}));
    for (auto& c : copies) ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) {
        c->write("go\n");
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    int recorded = 0;
    for (auto& c : copies) {
        const QString line = NextCopyLine(*c, deadline);
        ASSERT_TRUE(line.startsWith("recorded ")) << line.toStdString() << c->readAllStandardError().toStdString();
        recorded += line.mid(9).toInt();
        c->waitForFinished(int(deadline.remainingTime()));
        EXPECT_EQ(c->exitCode(), 0) << c->readAllStandardError().toStdString();
    }
    EXPECT_EQ(recorded, kOnlineRaceOrders);
    // Every receivable invoiced, each order on one number, no number shared by two orders.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NULL").toInt(), 0);
    QHash<QString, QString> numberOfOrder;
    QHash<QString, QString> orderOfNumber;
    for (const Row& r : db().query("SELECT 交易订单号, 票据入库单编号, 发票号码 FROM WYZJ")) {
        const QString order = r.text("交易订单号");
        const QString number = r.text("发票号码");
        EXPECT_EQ(r.text("票据入库单编号"), "RK1");
        EXPECT_EQ(numberOfOrder.value(order, number), number) << order.toStdString();
        EXPECT_EQ(orderOfNumber.value(number, order), order) << number.toStdString();
        numberOfOrder.insert(order, number);
        orderOfNumber.insert(number, order);
    }
    EXPECT_EQ(numberOfOrder.size(), kOnlineRaceOrders);
    // The receipts issued are the orders posted: none without its receivables and lines.
    EXPECT_EQ(value("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), kOnlineRaceOrders);
    EXPECT_EQ(value("SELECT count(*) FROM 票据 P WHERE 开票日期 IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM WYZJ W WHERE W.票据入库单编号 = P.入库单编号 AND W.发票号码 = P.票据编号)")
                  .toInt(),
              0);
    EXPECT_EQ(value("SELECT count(DISTINCT 票据ID) FROM 票据开票数据").toInt(), kOnlineRaceOrders);
    EXPECT_EQ(value("SELECT count(*) FROM 票据").toInt(), kOnlineRaceNumbers);
}

} // namespace
