// Collections posted at once by several workstations, each a copy of this test program with its
// own connection, from one pool: overlapping receivables of 20 households, one book of 300
// receipts and one custom prefix. A further copy is killed while it holds its transaction open.
// Whatever interleaving happens, every receipt and receivable ends up in a state a single
// workstation could have left. Final settlements of the same households from the same book run
// against the collections likewise.
#include "DbFixture.h"
#include "TestCopies.h"

#include "collection/posting/PostCollection.h"
#include "collection/posting/PrintedReceipt.h"
#include "collection/daily_closing/SettlementPosting.h"
#include "platform/db/Db.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int kRaceHouseholds = 20;
constexpr int kRaceReceivablesEach = 12;
constexpr int kRaceBookSize = 300;
const QString kRaceBook = QStringLiteral("R1");
const QString kRacePrefix = QStringLiteral("ZD01");
const QString kHeldBook = QStringLiteral("RH");   // the killed copy's own receipt and household

void raceSay(const QString& line) { SayToParent(line); }

// One of the first few free receipts of the book, so that copies meet on the same one; empty when
// none is left.
QString raceFreeNumber(Db& db, const QString& book, std::mt19937& random)
{
    const Rows free = db.query(QStringLiteral("SELECT 票据编号 FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL"
                                              " ORDER BY 票据编号 LIMIT 4"),
                               {book});
    if (free.empty()) return QString();
    return free[size_t(std::uniform_int_distribution<int>(0, int(free.size()) - 1)(random))].text(0);
}

// One collection of up to three open receivables of a household, on a free receipt of the book
// (one of the first few, so that copies meet on the same one) or on a new custom number.
CollectionPosting raceCollection(Db& db, qint64 household, std::mt19937& random, bool custom, const QString& book)
{
    CollectionPosting p;
    const Rows open = db.query(QStringLiteral("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZH_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL"
                                              " AND ZJ_JZRQ IS NULL ORDER BY ZJ_ID"),
                               {household});
    if (open.empty()) return p;
    const int take = std::uniform_int_distribution<int>(1, std::min<int>(3, int(open.size())))(random);
    Money net;
    for (int i = 0; i < take; ++i) net += *Money::fromVariant(open[size_t(i)].value("ZJ_JE"));
    net = net.round(2, Rounding::HalfAwayFromZero);   // a line's net amount is to the cent
    const std::vector<Money> shares = ShareAmount(net, take);
    for (int i = 0; i < take; ++i) {
        data::receivables::ReceivablePayment pay;
        pay.id = open[size_t(i)].toLongLong("ZJ_ID");
        pay.amount = *Money::fromVariant(open[size_t(i)].value("ZJ_JE"));
        pay.paidAt = QStringLiteral("2024-05-06 09:00:00");
        pay.paymentMethod = QStringLiteral("现金");
        pay.payee = QStringLiteral("张敏");
        pay.updated = pay.paidAt.value();
        pay.income = shares[size_t(i)];
        p.payments.push_back(pay);
    }
    data::receipts::ReceiptLine line;
    line.项目 = QStringLiteral("物业费");
    line.金额 = net;
    line.不含税金额 = net;
    line.非日常 = 0;
    p.fill.deptCode = QStringLiteral("D1");
    p.fill.issueDate = QStringLiteral("2024-05-06");
    p.fill.payDate = QStringLiteral("2024-05-06");
    p.fill.issuer = QStringLiteral("张敏");
    p.fill.amount = net;
    p.fill.lines = {line};
    p.deptCode = QStringLiteral("D1");
    if (custom) {
        p.receipt = CollectionPosting::Receipt::Custom;
        p.bookNo = kRacePrefix;
    } else {
        p.receipt = CollectionPosting::Receipt::Book;
        p.bookNo = book;
        p.number = raceFreeNumber(db, book, random);
        if (p.number.isEmpty()) return CollectionPosting{};
    }
    return p;
}

QString racePaidIds(const CollectionPosting& p)
{
    QStringList ids;
    for (const auto& pay : p.payments) ids << QString::number(pay.id);
    return ids.join(',');
}

// A final settlement of a household: its rows as listed now, classed for a random settlement
// month and the month two later, collected on one of the first free receipts of the book.
SettlementPosting raceSettlement(Db& db, qint64 household, std::mt19937& random, const QString& book)
{
    SettlementPosting p;
    p.householdId = household;
    p.rows = SettlementRowsOfHousehold(db, household);
    const int month = std::uniform_int_distribution<int>(3, 10)(random);
    const QString settlement = QStringLiteral("2024%1").arg(month, 2, 10, QLatin1Char('0'));
    const QString adjustment = QStringLiteral("2024%1").arg(month + 2, 2, 10, QLatin1Char('0'));
    const SettlementClassification c = ClassifySettlement(p.rows, settlement, adjustment, false);
    p.classes = c.classes;
    p.settledOn = settlement.left(4) + u'-' + settlement.mid(4) + QStringLiteral("-10");
    p.adjustedOn = adjustment.left(4) + u'-' + adjustment.mid(4) + QStringLiteral("-10");
    p.collectedOn = QStringLiteral("2024-05-06");
    p.today = QStringLiteral("2024-05-06");
    p.userId = QStringLiteral("1001");
    p.receiptApplies = !c.collectGroups.empty();
    if (p.receiptApplies) {
        p.bookNo = book;
        p.number = raceFreeNumber(db, book, random);
        if (p.number.isEmpty()) return SettlementPosting{};
        p.receipt.deptCode = QStringLiteral("D1");
        p.receipt.issueDate = p.collectedOn;
        p.receipt.payDate = p.collectedOn;
        p.receipt.issuer = QStringLiteral("张敏");
        p.receipt.amount = c.collectTotal;
        for (const SettlementGroup& g : c.collectGroups) {
            data::receipts::ReceiptLine line;
            line.项目 = g.itemName;
            line.金额 = g.amount;
            line.收费项目代号 = g.itemCode;
            line.非日常 = 0;
            p.receipt.lines.push_back(line);
        }
    }
    p.voucherApplies = !c.refundGroups.empty();
    if (p.voucherApplies) {
        p.voucher.deptCode = QStringLiteral("D1");
        p.voucher.year = QStringLiteral("2024");
        p.voucher.voucherType = QStringLiteral("结账退款");
        for (const SettlementGroup& g : c.refundGroups) p.voucher.lines.push_back({g.itemName, g.account, g.amount});
    }
    return p;
}

// The ids of the rows of a class, joined with ",", or "-" when none.
QString raceIdsOf(const SettlementPosting& p, SettlementClass wanted)
{
    QStringList ids;
    for (size_t i = 0; i < p.rows.size(); ++i)
        if (p.classes[i] == wanted) ids << QString::number(p.rows[i].state.id);
    return ids.isEmpty() ? QStringLiteral("-") : ids.join(u',');
}

} // namespace

// The copy's part: TESMARO_POSTING_WORKER holds "post ROUNDS SEED", "settle ROUNDS SEED" or "hold";
// skipped otherwise.
TEST(PostingRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_POSTING_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by PostingRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_POSTING_DB"), 30);
    db->setLockWait(60);
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (mode[0] == QLatin1String("hold")) {
        std::mt19937 random(1);
        const qint64 household = db->scalar(QStringLiteral("SELECT MAX(ZH_ID) FROM 业主表")).toLongLong();
        CollectionPosting p = raceCollection(*db, household, random, false, kHeldBook);
        SetPostingCommitHook([&](Db&) {
            raceSay(QStringLiteral("holding %1 %2 %3").arg(p.bookNo, p.number, racePaidIds(p)));
            for (;;) QThread::sleep(1);   // until killed
        });
        PostCollection(*db, p);
        return;
    }
    raceSay(QStringLiteral("ready"));
    const bool settling = mode[0] == QLatin1String("settle");
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    std::mt19937 random(mode.value(2).toUInt());
    std::vector<qint64> households;
    for (const Row& r : db->query(QStringLiteral("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID LIMIT %1").arg(kRaceHouseholds)))
        households.push_back(r.toLongLong("ZH_ID"));
    const int rounds = mode.value(1).toInt();
    for (int i = 0; i < rounds; ++i) {
        const qint64 household = households[size_t(std::uniform_int_distribution<int>(0, kRaceHouseholds - 1)(random))];
        if (settling) {
            const SettlementPosting s = raceSettlement(*db, household, random, kRaceBook);
            if (s.householdId == 0) {
                raceSay(QStringLiteral("none"));
                continue;
            }
            const SettlementOutcome outcome = PostSettlement(*db, s);
            if (const auto* settled = std::get_if<SettlementPosted>(&outcome))
                raceSay(QStringLiteral("settled %1 %2 %3 %4 %5")
                            .arg(s.receiptApplies ? s.number : QStringLiteral("-"), settled->voucherNumber.value_or(QStringLiteral("-")),
                                 raceIdsOf(s, SettlementClass::Collect), raceIdsOf(s, SettlementClass::Delete),
                                 raceIdsOf(s, SettlementClass::Refund)));
            else if (std::holds_alternative<SettlementRowsChanged>(outcome))
                raceSay(QStringLiteral("rows"));
            else if (std::holds_alternative<SettlementReceiptTaken>(outcome))
                raceSay(QStringLiteral("receipt"));
            else
                raceSay(QStringLiteral("onreceipt"));
            continue;
        }
        const CollectionPosting p = raceCollection(*db, household, random, random() % 3 == 0, kRaceBook);
        if (p.payments.empty()) {
            raceSay(QStringLiteral("none"));
            continue;
        }
        const PostingOutcome outcome = PostCollection(*db, p);
        if (const auto* posted = std::get_if<Posted>(&outcome))
            raceSay(QStringLiteral("posted %1 %2 %3 %4").arg(posted->bookNo, posted->number).arg(posted->id).arg(racePaidIds(p)));
        else if (std::holds_alternative<ReceivablesTaken>(outcome))
            raceSay(QStringLiteral("receivables"));
        else
            raceSay(QStringLiteral("receipt"));
    }
}

namespace {

class PostingRaceTest : public DbFixture {
protected:
    std::unique_ptr<QProcess> startCopy(const QString& mode)
    {
        return StartTestCopy("PostingRaceWorker.Run",
                             {{"TESMARO_POSTING_DB", connectionString()}, {"TESMARO_POSTING_WORKER", mode}});
    }
    static QString nextLine(QProcess& copy, const QDeadlineTimer& deadline) { return NextCopyLine(copy, deadline); }
    // The households and their receivables, the book, and the killed copy's receipt.
    void fillPool()
    {
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('01', '物业费')");
        Transaction t(db());
        for (int h = 0; h <= kRaceHouseholds; ++h) {   // the last one is the killed copy's
            const qint64 household = db().insert("INSERT INTO 业主表 (姓名) VALUES (?)", {QStringLiteral("户%1").arg(h)}, "ZH_ID");
            for (int m = 1; m <= kRaceReceivablesEach; ++m)
                exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '01', ?, ?)",
                     {household, QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("%1.3333").arg(10 + m)});
        }
        for (int n = 1; n <= kRaceBookSize; ++n)
            exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {kRaceBook, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))});
        exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, '0001')", {kHeldBook});
        t.commit();
    }
};

TEST_F(PostingRaceTest, CopiesPostingAtOnceLeaveEveryReceiptAndReceivableConsistent)
{
    fillPool();
    const QDeadlineTimer deadline(240 * 1000);
    auto held = startCopy("hold");
    const QStringList holding = nextLine(*held, deadline).split(' ');
    ASSERT_EQ(holding.value(0), "holding") << held->readAllStandardError().toStdString();

    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i) copies.push_back(startCopy(QStringLiteral("post 30 %1").arg(7000 + i)));
    for (auto& c : copies) ASSERT_EQ(nextLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) c->write("go\n");
    for (auto& c : copies) {
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }
    // The copies now wait for, or pass, the one holding its transaction; it dies in the middle.
    QThread::msleep(300);
    held->kill();   // SIGKILL
    ASSERT_TRUE(held->waitForFinished(10000));

    int posted = 0;
    std::map<QString, int> outcomes;
    QSet<QString> paidIds;
    for (auto& c : copies) {
        for (QString line = nextLine(*c, deadline); !line.isEmpty(); line = nextLine(*c, deadline)) {
            const QStringList words = line.split(' ');
            ++outcomes[words[0]];
            if (words[0] != "posted") continue;
            ++posted;
            for (const QString& id : words.value(4).split(','))
                EXPECT_FALSE(paidIds.contains(id)) << "receivable " << id.toStdString() << " paid twice";
            for (const QString& id : words.value(4).split(',')) paidIds.insert(id);
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0) << CopyOutput(*c);
    }
    EXPECT_GT(posted, 20);
    for (const auto& [outcome, count] : outcomes) RecordProperty(outcome.toStdString(), count);

    // No book and number twice.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM (SELECT 入库单编号, 票据编号 FROM 票据 GROUP BY 入库单编号, 票据编号 HAVING COUNT(*) > 1) d")
                  .toInt(),
              0);
    // Custom numbers without gaps.
    QStringList custom;
    for (const Row& r : db().query("SELECT 票据编号 FROM 票据 WHERE 入库单编号 = ? ORDER BY 票据编号", {kRacePrefix})) custom << r.text(0);
    for (int i = 0; i < custom.size(); ++i) EXPECT_EQ(custom[i], QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
    // Successes equal issued receipts, each with lines whose net amount its receivables' income makes up.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), posted);
    for (const Row& r : db().query("SELECT ID, 入库单编号, 票据编号 FROM 票据 WHERE 开票日期 IS NOT NULL")) {
        const auto lines = Money::fromVariant(
            db().scalar("SELECT SUM(不含税金额) FROM 票据开票数据 WHERE 票据ID = ? AND 入库单编号 = ? AND 票据编号 = ?",
                        {r.value("ID"), r.value("入库单编号"), r.value("票据编号")}));
        const auto income = Money::fromVariant(db().scalar("SELECT SUM(收入) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?",
                                                           {r.value("入库单编号"), r.value("票据编号")}));
        ASSERT_TRUE(lines.has_value()) << r.text("票据编号").toStdString();
        EXPECT_EQ(lines, income) << r.text("入库单编号").toStdString() << ' ' << r.text("票据编号").toStdString();
    }
    // No receivable paid without an issued receipt; exactly the ones reported paid.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ w WHERE w.ZJ_SKRQ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM 票据 p WHERE"
                          " p.入库单编号 = w.票据入库单编号 AND p.票据编号 = w.发票号码 AND p.开票日期 IS NOT NULL)")
                  .toInt(),
              0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), paidIds.size());
    // The killed copy left its receipt blank and its receivables open.
    EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL", {holding[1], holding[2]}));
    for (const QString& id : holding.value(3).split(','))
        EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 收入 IS NULL", {id.toLongLong()})) << id.toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = ?", {kHeldBook}).toInt(), 0);
}

TEST_F(PostingRaceTest, SettlementsAndCollectionsOfTheSameHouseholdsNeverMeetOnARowOrANumber)
{
    fillPool();
    const QDeadlineTimer deadline(240 * 1000);
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    // Fewer settlements than collections: a settled household has nothing left to collect, and a
    // few households must stay unsettled for the collections to meet the settlements at all.
    for (int i = 0; i < 8; ++i)
        copies.push_back(startCopy(i % 2 ? QStringLiteral("settle 10 %1").arg(8000 + i) : QStringLiteral("post 25 %1").arg(8000 + i)));
    for (auto& c : copies) ASSERT_EQ(nextLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) c->write("go\n");
    for (auto& c : copies) {
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }

    std::map<QString, int> outcomes;
    QSet<QString> paidIds, deletedIds, receipts, vouchers;
    const auto paid = [&](const QString& ids) {
        if (ids == "-") return;
        for (const QString& id : ids.split(',')) {
            EXPECT_FALSE(paidIds.contains(id)) << "receivable " << id.toStdString() << " paid twice";
            paidIds.insert(id);
        }
    };
    const auto receipt = [&](const QString& book, const QString& number) {
        if (number == "-") return;
        const QString key = book + ' ' + number;
        EXPECT_FALSE(receipts.contains(key)) << "receipt " << key.toStdString() << " serves two postings";
        receipts.insert(key);
    };
    for (auto& c : copies) {
        for (QString line = nextLine(*c, deadline); !line.isEmpty(); line = nextLine(*c, deadline)) {
            const QStringList words = line.split(' ');
            ++outcomes[words[0]];
            if (words[0] == "posted") {
                receipt(words.value(1), words.value(2));
                paid(words.value(4));
            } else if (words[0] == "settled") {
                receipt(kRaceBook, words.value(1));
                if (words.value(2) != "-") {
                    EXPECT_FALSE(vouchers.contains(words.value(2))) << "voucher " << words.value(2).toStdString() << " twice";
                    vouchers.insert(words.value(2));
                }
                paid(words.value(3));
                if (words.value(4) != "-")
                    for (const QString& id : words.value(4).split(',')) deletedIds.insert(id);
            }
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0) << c->readAllStandardError().toStdString();
    }
    for (const auto& [outcome, count] : outcomes) RecordProperty(outcome.toStdString(), count);
    EXPECT_GT(outcomes["posted"], 5);
    EXPECT_GT(outcomes["settled"], 3);

    // Every receipt issued was claimed by exactly one posting that reported it.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), receipts.size());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 报销单表").toInt(), vouchers.size());
    // Paid rows are the ones reported paid, each on an issued receipt whose lines its rows make up.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), paidIds.size());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ w WHERE w.ZJ_SKRQ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM 票据 p WHERE"
                          " p.入库单编号 = w.票据入库单编号 AND p.票据编号 = w.发票号码 AND p.开票日期 IS NOT NULL)")
                  .toInt(),
              0);
    // No deleted row was paid, and every deleted row is gone.
    for (const QString& id : deletedIds) {
        EXPECT_FALSE(paidIds.contains(id)) << "deleted row " << id.toStdString() << " was paid";
        EXPECT_FALSE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ?", {id.toLongLong()})) << id.toStdString();
    }
    // Each receipt's amount is what the rows on it add up to: no row on it was deleted.
    for (const Row& r : db().query("SELECT 票据编号, 金额 FROM 票据 WHERE 开票日期 IS NOT NULL AND 入库单编号 = ?", {kRaceBook})) {
        const auto rows = Money::fromVariant(
            db().scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?", {kRaceBook, r.value("票据编号")}));
        const auto amount = Money::fromVariant(r.value("金额"));
        ASSERT_TRUE(rows && amount) << r.text("票据编号").toStdString();
        EXPECT_EQ(amount->round(2, Rounding::HalfAwayFromZero), rows->round(2, Rounding::HalfAwayFromZero)) << r.text("票据编号").toStdString();
    }
}

} // namespace
