// Eight workstations exchanging the same twenty receipts at once, printing through scripted print
// screens that number from one shared book, as the confirmation does: the old receipt read again
// before the first print, each invoice stored as it comes back, the mark last.
#include "InternalExchangeFixture.h"
#include "TestCopies.h"
#include "data/receipts/InternalExchange.h"
#include "receipts/exchange/OldReceiptSearch.h"

#include <QSet>
#include <iostream>
#include <string>

namespace data::receipts {
namespace {

const QString kRxRaceBook = QStringLiteral("ZPR");
constexpr int kRxRaceReceipts = 20;

// Prints as the file screen does: stamps the book's first blank number.
QString rxRaceStampNext(Db& db)
{
    for (;;) {
        const auto free = LoadFreeReceipts(db, kRxRaceBook);
        if (free.empty()) return {};
        if (StampReceiptIssued(db, free.front().id, QDate(2024, 5, 6))) return free.front().number;
    }
}

ExchangeReceiptFill rxRaceFill(Money amount)
{
    ExchangeReceiptFill f;
    f.payer = QStringLiteral("付款人");
    f.issueDate = QDate(2024, 5, 6);
    f.deptCode = QStringLiteral("0101");
    f.issuer = QStringLiteral("李四");
    f.amount = amount;
    return f;
}

ReceiptLine rxRaceLine(Money amount)
{
    ReceiptLine l;
    l.项目 = QStringLiteral("物业费");
    l.数量 = Money::fromInteger(amount.isNegative() ? -1 : 1);
    l.单价 = amount.abs();
    l.金额 = amount;
    l.非日常 = 1;
    return l;
}

// The copy's part: TESMARO_RX_WORKER holds its number. It takes every receipt, from its own
// starting point, and exchanges it for two printed receipts, an invoice (odd ID) after its
// negative invoice; it says what it printed and how each run ended.
TEST(ReceiptExchangeRaceWorker, Run)
{
    const QString worker = qEnvironmentVariable("TESMARO_RX_WORKER");
    if (worker.isEmpty()) GTEST_SKIP() << "run by ReceiptExchangeRace only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_RX_DB"), 30);
    db->setLockWait(60);
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    const int w = worker.toInt();
    for (int k = 0; k < kRxRaceReceipts; ++k) {
        const qint64 id = 1 + (w * 3 + k) % kRxRaceReceipts;
        const QString run = QString::number(id);
        bool reversed = false;
        bool taken = false;
        for (const ExchangeReceiptState& s : ExchangeReceiptsTaken(*db, {id})) {
            taken = taken || s.taken;
            reversed = reversed || s.reversed;
        }
        if (taken) continue;
        const Money amount = Money::fromInteger(100 + id);
        QStringList printed;
        ExchangeMark mark{{}, {}, QDate(2024, 5, 6)};
        if (id % 2 == 1) {
            if (!reversed) {
                const QString number = rxRaceStampNext(*db);
                printed << number;
                NegativeInvoiceRecord n{id, QStringLiteral("ZPO"), QString::number(id), kRxRaceBook, number, true, rxRaceFill(-amount),
                                        {rxRaceLine(-amount)}};
                const NegativeResult stored = RecordNegativeInvoice(*db, n);
                if (stored.status == NegativeStatus::NumberTaken) SayToParent("unstored " + number);
                if (stored.status != NegativeStatus::Stored) {
                    SayToParent("lost " + run + " " + printed.join(','));
                    continue;
                }
                mark = {kRxRaceBook, number, {}};
            } else {
                const std::optional<receipt_exchange::LoadedOldReceipt> old = receipt_exchange::LoadOldReceipt(*db, id);
                mark = {old->reversal->book, old->reversal->number, {}};
            }
        }
        for (const Money part : {Money::fromInteger(60), amount - Money::fromInteger(60)}) {
            const QString number = rxRaceStampNext(*db);
            printed << number;
            const ExchangeReceiptRecord r{kRxRaceBook, number, true, rxRaceFill(part), QStringLiteral("ZPO"), QString::number(id),
                                          {rxRaceLine(part)}};
            if (!RecordExchangeReceipt(*db, r)) SayToParent("unstored " + number);
        }
        if (MarkReceiptExchanged(*db, id, mark)) SayToParent("exchanged " + run + " " + printed.join(','));
        else SayToParent("lost " + run + " " + printed.join(','));
    }
}

class ReceiptExchangeRace : public InternalExchangeFixture {};

TEST_F(ReceiptExchangeRace, EightWorkstationsTheSameReceipts)
{
    {
        Transaction t(db());
        exec("DELETE FROM 票据");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('ZPO', 'ZP'), (?, 'ZP')", {kRxRaceBook});
        for (int i = 1; i <= kRxRaceReceipts; ++i) {
            db().insert("INSERT INTO 票据 (ID, 入库单编号, 票据编号, 开票日期, 付款人, 开票部门编号, 开票人, 金额) "
                        "VALUES (?, 'ZPO', ?, '2024-04-02', '付款人', '0101', '张三', ?)",
                        {i, QString::number(i), 100 + i});
            exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 非日常) VALUES ('ZPO', ?, ?, '物业费', 1, ?, ?, 1)",
                 {QString::number(i), i, 100 + i, 100 + i});
        }
        for (int n = 1; n <= 600; ++n) exec("INSERT INTO 票据 (ID, 入库单编号, 票据编号) VALUES (?, ?, ?)", {1000 + n, kRxRaceBook, number(n)});
        t.commit();
    }
    if (onPostgres()) exec("SELECT setval(pg_get_serial_sequence('票据', 'id'), 5000)");
    QStringList modes;
    for (int i = 0; i < 8; ++i) modes << QString::number(i);
    const std::vector<QString> lines =
        RaceTestCopies("ReceiptExchangeRaceWorker.Run", "TESMARO_RX_DB", connectionString(), "TESMARO_RX_WORKER", modes);

    QStringList printed;                    // every number printed, by every run
    QMap<QString, QStringList> exchangedBy; // receipt → the numbers of the run that marked it
    int lost = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(' ');
        ASSERT_EQ(f.size(), f[0] == "unstored" ? 2 : 3) << line.toStdString();
        EXPECT_NE(f[0], "unstored") << line.toStdString();
        if (f[0] == "unstored") continue;
        printed << f[2].split(',');
        if (f[0] == "lost") ++lost;
        if (f[0] != "exchanged") continue;
        EXPECT_FALSE(exchangedBy.contains(f[1])) << "receipt " << f[1].toStdString() << " exchanged twice";
        exchangedBy[f[1]] = f[2].split(',');
    }
    // No number printed twice, and every printed number stored with its lines: nothing lost.
    EXPECT_EQ(QSet<QString>(printed.begin(), printed.end()).size(), printed.size());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NOT NULL", {kRxRaceBook}), printed.size());
    for (const QString& n : printed) {
        const Row r = *db().queryOne("SELECT ID, 开票人 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {kRxRaceBook, n});
        EXPECT_EQ(r.text("开票人"), "李四") << n.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {r.value("ID")}), 1) << n.toStdString();
    }
    // Every receipt marked once, by the run that said so; its new receipts name it.
    EXPECT_EQ(exchangedBy.size(), kRxRaceReceipts);
    for (const Row& r : db().query("SELECT ID, 对应调换票据编号, 内换日期 FROM 票据 WHERE ID <= ?", {kRxRaceReceipts})) {
        const QString id = r.text("ID");
        EXPECT_NE(r.text("对应调换票据编号").isEmpty(), r.text("内换日期").isEmpty()) << id.toStdString();
        for (const QString& n : exchangedBy.value(id).mid(exchangedBy.value(id).size() - 2))
            EXPECT_EQ(cell("SELECT 被换票票据编号 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {kRxRaceBook, n}), id) << n.toStdString();
    }
    // At most one negative invoice not void per receipt; an invoice is marked with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT 红冲票据ID FROM 票据 WHERE 红冲票据ID IS NOT NULL AND 作废日期 IS NULL "
                    "GROUP BY 红冲票据ID HAVING COUNT(*) > 1) twice"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 o JOIN 票据 n ON n.入库单编号 = o.对应调换票据入库单 AND n.票据编号 = o.对应调换票据编号 "
                    "WHERE o.ID <= ? AND n.红冲票据ID = o.ID AND n.作废日期 IS NULL",
                    {kRxRaceReceipts}),
              kRxRaceReceipts / 2);
    std::printf("%d runs lost to another workstation\n", lost);
}

} // namespace
} // namespace data::receipts
