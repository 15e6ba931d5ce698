// Posting collections through PostCollection against the same rows written bare, straight through
// the engine's client library (the sqlite3 C API, or libpq with each statement prepared once and
// run per row), one transaction a collection on either side, on a database of 1,000,000 receipts
// in 2,000 books (20,000 serials under ZD01) and 20,000 households with 12 open receivables:
//   1. collections of 3 lines and 12 receivables on a blank book receipt;
//   2. the same under the custom prefix ZD01, against inserts with the numbers given;
//   3. other-items receipts of 3 lines, one a deposit booked as a paid receivable, on a blank book
//      receipt.
// Case 1 is timed again in rounds of kGuardRound collections, without the database's guard of held
// rows (its triggers dropped, then made again) and with it, to print what the guard costs; and, apart
// from the disk's wait, what it costs a collection (the median of alternated pairs of runs of book
// collections posted in a transaction rolled back, with and without it, in the engine's CPU time),
// which may come to no more than kGuardShareLimit percent of a book collection's time.
// Each case is the best of kRounds rounds of kCollections, ours and bare alternating on payers of
// their own. Prints times, ratios and statements per collection; exits 1 when a case exceeds kLimit
// times its baseline, or a collection sends more statements than its lines, receivables or
// deposits and 6 (a custom number 4 more, whatever numbers are taken).
//   posting-bench [KEPT]
// on SQLite, on a copy of the database kept in the file KEPT (generated there first when missing);
//   posting-bench postgres CONNECTION
// the same on an empty PostgreSQL database, then 1,000 book collections in one process against
// 8 processes posting 125 each on payers and books of their own (best of kRounds each); exits 1
// also when the 8 together post fewer collections a second than the one alone.
//   posting-bench worker CONNECTION FIRST COUNT BOOK NUMBER  (started by the postgres run)
//   posting-bench trace CONNECTION
// one posting of each case, ours then bare, on a small estate in an empty database, each between
// two marker statements ("SELECT 'posting-bench: …'"), for counting what a server's log receives.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PrintedReceipt.h"
#include "data/receipts/ReceiptClaims.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "shell/SchemaScripts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kCollections = 1000;   // each case, each side, each round
constexpr int kRounds = 3;
constexpr int kLines = 3;
constexpr int kReceivables = 12;
constexpr double kLimit = 1.5;
// The held-row guard's share of a book collection's time, apart from the disk, in percent.
constexpr double kGuardShareLimit = 5;

// A household's collection: a line per item over its receivables of that item.
CollectionPosting benchCollection(Db& db, qint64 household)
{
    CollectionPosting p;
    p.deptCode = QStringLiteral("0101");
    p.fill.deptCode = p.deptCode;
    p.fill.issueDate = QStringLiteral("2024-05-06");
    p.fill.payDate = p.fill.issueDate;
    p.fill.payMethod = QStringLiteral("现金");
    p.fill.payer = QStringLiteral("王五");
    p.fill.issuer = QStringLiteral("李四");
    QString item;
    std::vector<data::receivables::ReceivablePayment> ofItem;
    Money net;
    const auto endLine = [&] {
        if (ofItem.empty()) return;
        data::receipts::ReceiptLine line;
        line.项目 = item;
        line.金额 = net;
        line.不含税金额 = net;
        line.非日常 = 0;
        p.fill.lines.push_back(line);
        p.fill.amount += net;
        const auto shares = ShareAmount(net, int(ofItem.size()));
        for (size_t i = 0; i < ofItem.size(); ++i) {
            ofItem[i].income = shares[i];
            p.payments.push_back(ofItem[i]);
        }
        ofItem.clear();
        net = Money();
    };
    for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, ZJ_LX, ZJ_JE FROM WYZJ WHERE ZH_ID = ? ORDER BY ZJ_LX, ZJ_ID"), {household})) {
        if (r.text("ZJ_LX") != item) endLine();
        item = r.text("ZJ_LX");
        data::receivables::ReceivablePayment pay;
        pay.id = r.toLongLong("ZJ_ID");
        pay.amount = *Money::fromVariant(r.value("ZJ_JE"));
        pay.paidAt = QStringLiteral("2024-05-06 09:00:00");
        pay.paymentMethod = QStringLiteral("现金");
        pay.payee = QStringLiteral("李四");
        pay.updated = *pay.paidAt;
        net += pay.amount;
        ofItem.push_back(pay);
    }
    endLine();
    return p;
}

// An other-items receipt: three typed lines, the first a deposit of the household.
CollectionPosting benchOtherItems(qint64 household)
{
    CollectionPosting p;
    p.receipt = CollectionPosting::Receipt::Book;
    p.fill.deptCode = QStringLiteral("0101");
    p.fill.issueDate = QStringLiteral("2024-05-06");
    p.fill.payDate = p.fill.issueDate;
    p.fill.payMethod = QStringLiteral("现金");
    p.fill.payer = QStringLiteral("王五");
    p.fill.issuer = QStringLiteral("李四");
    p.fill.remark = QStringLiteral("押金收款");
    for (const auto& [item, code, amount] : {std::tuple{"装修押金", "201", 2000}, {"工本费", "202", 20}, {"钥匙费", "203", 15}}) {
        data::receipts::ReceiptLine line;
        line.项目 = QString::fromUtf8(item);
        line.收费项目代号 = QString::fromUtf8(code);
        line.金额 = Money::fromInteger(amount);
        line.不含税金额 = *line.金额;
        line.非日常 = p.deposits.empty() ? 0 : 1;
        p.fill.lines.push_back(line);
        p.fill.amount += *line.金额;
        if (!p.deposits.empty()) continue;
        data::receivables::DepositReceivable d;
        d.householdId = household;
        d.month = QStringLiteral("202405");
        d.amount = *line.金额;
        d.item = line.收费项目代号;
        d.office = QStringLiteral("01");
        d.paymentMethod = p.fill.payMethod;
        d.paidOn = p.fill.payDate;
        d.payee = p.fill.issuer;
        p.deposits.push_back(d);
    }
    return p;
}

QString benchBook(int b) { return QStringLiteral("RK%1").arg(b, 6, 10, QLatin1Char('0')); }
QString benchNumber(qint64 n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// The columns a claim writes on a book receipt (and a custom number's row holds), in the order
// bareIssueValues gives them.
const char* const kBareIssueColumns = "开票部门编号, 开票日期, 付款人, 税号, 地址, 账号, 备注, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开";

QVariantList bareIssueValues(const data::receipts::IssuedReceipt& r)
{
    const QVariant none{QMetaType(QMetaType::QString)};
    return {r.deptCode, r.issueDate, r.payer, none, none, none, r.remark.isEmpty() ? none : QVariant(r.remark), r.issuer,
            r.amount.toVariant(), r.tax.toVariant(), r.payDate, r.issuer, r.payMethod, 0};
}

// The statements of a bare posting, prepared once on the connection.
void prepareBarePosting(BareStatements& bare)
{
    bare.prepare("claim", QStringLiteral("UPDATE 票据 SET %1 WHERE 入库单编号 = ? AND 票据编号 = ? RETURNING ID")
                              .arg(QString::fromUtf8(kBareIssueColumns).replace(QStringLiteral(","), QStringLiteral(" = ?,"))
                                   + QStringLiteral(" = ?")));
    bare.prepare("number", QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, %1) VALUES (?, ?, %2?) RETURNING ID")
                               .arg(QString::fromUtf8(kBareIssueColumns), QStringLiteral("?, ").repeated(13)));
    bare.prepare("line", QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率,"
                                        " 税额, 不含税单价, 不含税金额, 科目代号, 应税科目, 收费项目代号, 非日常)"
                                        " VALUES (?, ?, ?, ?, NULL, NULL, NULL, NULL, ?, ?, ?, ?, ?, NULL, NULL, ?, ?)"));
    bare.prepare("pay", QStringLiteral("UPDATE WYZJ SET ZJ_Skrq = ?, 收款方式 = ?, 收款人 = ?, 发票号码 = ?, 票据入库单编号 = ?,"
                                       " Updatedate = ?, 收入 = ? WHERE ZJ_ID = ?"));
    bare.prepare("deposit", QStringLiteral("INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_JE, ZJ_LX, GYD, 备注, 发票号码, 票据入库单编号, 收款方式,"
                                           " ZJ_SKRQ, 收款人, 收入) VALUES (?, ?, ?, ?, ?, '押金收款', ?, ?, ?, ?, ?, ?)"));
}

// The rows PostCollection writes for the posting, on receipt `number`, without a check or lock:
// the receipt row (claimed, or added with the custom number given), its lines, the receivables'
// payment columns and the deposit rows, in one transaction.
void barePost(BareStatements& bare, const CollectionPosting& p, const QString& number)
{
    const auto& r = p.fill;
    bare.begin();
    QVariantList issue = bareIssueValues(r);
    qint64 id = 0;
    if (p.receipt == CollectionPosting::Receipt::Custom) id = bare.runReturning("number", QVariantList{p.bookNo, number} + issue);
    else id = bare.runReturning("claim", issue << p.bookNo << number);
    if (id == 0) throw std::runtime_error("the bare claim found no receipt");
    for (const auto& l : r.lines)
        bare.run("line", {number, p.bookNo, id, l.项目, l.金额->toVariant(), l.税率.toVariant(), l.税额.toVariant(),
                          l.不含税单价.toPlainString(), l.不含税金额.toVariant(),
                          l.收费项目代号.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.收费项目代号), int(l.非日常)});
    for (const auto& pay : p.payments)
        bare.run("pay", {*pay.paidAt, *pay.paymentMethod, *pay.payee, number, p.bookNo, pay.updated,
                         pay.income.value_or(Money()).toVariant(), pay.id});
    for (const auto& d : p.deposits)
        bare.run("deposit", {*d.householdId, d.month, d.amount.toVariant(), d.item, d.office, number, p.bookNo, d.paymentMethod,
                             d.paidOn, d.payee, d.amount.toVariant()});
    bare.exec("COMMIT");
}

std::vector<qint64> benchHouseholds(Db& db, int count)
{
    std::vector<qint64> households;
    for (const Row& r : db.query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID LIMIT ?", {count})) households.push_back(r.value(0).toLongLong());
    return households;
}

// The first number of book 1 that is blank: every book holds the same numbers, blank from the same one.
qint64 benchFirstBlank(Db& db)
{
    return db.scalar("SELECT MIN(票据编号) FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL", {benchBook(1)}).toLongLong();
}

constexpr int kWorkers = 8;
constexpr int kPerWorker = 125;
constexpr int kGuardRound = kCollections / 4;   // book collections a round with and without the held-row guard
// Book and custom, ours and bare, and the book collections with and without the guard.
constexpr int kCaseHouseholds = 4 * kCollections * kRounds + 2 * kGuardRound * kRounds;

// The triggers refusing writes to rows an outside act holds, as the schema made them: what drops
// each and what makes it again.
std::vector<std::pair<QString, QString>> benchHeldRowGuards(Db& db)
{
    std::vector<std::pair<QString, QString>> guards;
    if (db.engine() == Db::Engine::SQLite) {
        for (const Row& r : db.query("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'held_row_%'"))
            guards.emplace_back("DROP TRIGGER " + r.text(0), r.text(1));
    } else {
        for (const Row& r : db.query("SELECT t.tgname, c.relname, pg_get_triggerdef(t.oid) FROM pg_trigger t"
                                     " JOIN pg_class c ON c.oid = t.tgrelid WHERE t.tgname LIKE 'held_row_%'"))
            guards.emplace_back("DROP TRIGGER " + r.text(0) + " ON " + r.text(1), r.text(2));
    }
    if (guards.empty()) throw std::runtime_error("the database has no guard of held rows");
    return guards;
}

// Runs `round` with the guards dropped, then makes them again.
void benchWithoutGuards(Db& db, const std::function<void()>& round)
{
    const auto guards = benchHeldRowGuards(db);
    for (const auto& [drop, create] : guards) db.exec(drop);
    round();
    for (const auto& [drop, create] : guards) db.exec(create);
}

// Book collections on the payers FIRST … FIRST + COUNT − 1 (in ZH_ID order), the i-th on book
// BOOK + i at `number`. False when one was refused.
bool benchPostBooks(Db& db, int first, int count, int book, qint64 number)
{
    const std::vector<qint64> households = benchHouseholds(db, first + count);
    bool allPosted = true;
    for (int i = 0; i < count && first + i < int(households.size()); ++i) {
        CollectionPosting p = benchCollection(db, households[size_t(first + i)]);
        p.receipt = CollectionPosting::Receipt::Book;
        p.bookNo = benchBook(book + i);
        p.number = benchNumber(number);
        allPosted = std::holds_alternative<Posted>(PostCollection(db, p)) && allPosted;
    }
    return allPosted;
}

int benchWorker(const QString& connection, int first, int count, int book, qint64 number)
{
    auto db = Db::open(connection, 30);
    return benchPostBooks(*db, first, count, book, number) ? 0 : 1;
}

// Book collections in one process, then as many by 8 processes at once, on payers the cases left;
// the best of kRounds rounds each.
bool benchConcurrent(Db& db, const QString& connection)
{
    const int total = kWorkers * kPerWorker;
    bool refused = false;
    BestTime alone, together;
    qint64 number = benchFirstBlank(db);
    int payer = kCaseHouseholds;
    for (int round = 0; round < kRounds; ++round) {
        alone.time([&] { refused = !benchPostBooks(db, payer, total, 1, number) || refused; });
        payer += total;
        ++number;
        together.time([&] {
            std::vector<std::unique_ptr<QProcess>> workers;
            for (int w = 0; w < kWorkers; ++w) {
                auto process = std::make_unique<QProcess>();
                process->setProcessChannelMode(QProcess::ForwardedChannels);
                process->start(QCoreApplication::applicationFilePath(),
                               {"worker", connection, QString::number(payer + w * kPerWorker), QString::number(kPerWorker),
                                QString::number(1 + w * kPerWorker), QString::number(number)});
                workers.push_back(std::move(process));
            }
            for (auto& process : workers) {
                process->waitForFinished(-1);
                refused = refused || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0;
            }
        });
        payer += total;
        ++number;
    }
    const double aloneMs = alone.ms, togetherMs = together.ms;
    const double rateAlone = total / aloneMs * 1000;
    const double rateTogether = total / togetherMs * 1000;
    std::printf("  %d book collections in one process %9.1f ms   %7.1f a second\n", total, aloneMs, rateAlone);
    std::printf("  the same in %d processes at once    %9.1f ms   %7.1f a second   (at least the one process's)\n", kWorkers,
                togetherMs, rateTogether);
    if (refused) std::printf("  a concurrent posting was refused\n");
    return !refused && rateTogether >= rateAlone;
}

constexpr int kGuardCollections = 50;   // each run, each side
constexpr int kGuardPairs = 41;

// The CPU time, in milliseconds, of what runs the connection's statements: on PostgreSQL its server
// process (from /proc, the bench's server being local), on SQLite this thread. The guard only ever
// works, so its cost is there, apart from the disk and from the wakeups between client and server,
// which move a run's wall time more than the guard does.
class EngineCpuClock {
public:
    explicit EngineCpuClock(Db& db)
    {
        if (db.engine() == Db::Engine::PostgreSQL)
            schedstat_ = QStringLiteral("/proc/%1/schedstat").arg(db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong());
        ms();   // fails here when the server's process cannot be read
    }
    double ms() const
    {
        if (schedstat_.isEmpty()) {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
        }
        QFile file(schedstat_);
        bool ok = file.open(QIODevice::ReadOnly);
        const qint64 ns = ok ? QString::fromLatin1(file.readAll()).section(u' ', 0, 0).toLongLong(&ok) : 0;
        if (!ok) throw std::runtime_error("the database server's process is not readable here (" + schedstat_.toStdString() + ")");
        return double(ns) / 1e6;
    }

private:
    QString schedstat_;   // empty on SQLite
};

// The guard's cost a book collection apart from the disk, in microseconds of the engine's CPU time
// (EngineCpuClock): the median of kGuardPairs alternated pairs of runs with and without the guard
// (the two sides taking turns at going first), each run kGuardCollections book collections posted
// by PostCollection in a transaction rolled back, on the rows as a vacuum left them, after one
// untimed collection that prepares the statements again after the triggers' DDL. On the payers the
// other steps leave unpaid (the last ones), the same each run, as a run leaves them.
double benchGuardPerCollection(Db& db, qint64 blank)
{
    const int unpaid = kCaseHouseholds + 2 * kWorkers * kPerWorker * kRounds;
    const std::vector<qint64> households = benchHouseholds(db, unpaid + kGuardCollections + 1);
    if (households.size() < size_t(unpaid + kGuardCollections + 1)) throw std::runtime_error("too few households");
    std::vector<CollectionPosting> collections;   // the first prepares the statements
    for (int i = 0; i <= kGuardCollections; ++i) {
        CollectionPosting p = benchCollection(db, households[size_t(unpaid + i)]);
        p.receipt = CollectionPosting::Receipt::Book;
        p.bookNo = benchBook(i + 1);
        p.number = benchNumber(blank);
        collections.push_back(std::move(p));
    }
    const auto post = [&](const CollectionPosting& p) {
        if (!std::holds_alternative<Posted>(PostCollection(db, p))) throw std::runtime_error("a collection of the guard's runs was refused");
    };
    const EngineCpuClock cpu(db);
    const auto run = [&] {
        // A run rolled back leaves its rows' dead versions on PostgreSQL, which the next would meet.
        if (db.engine() == Db::Engine::PostgreSQL) db.exec(QStringLiteral("VACUUM WYZJ, 票据"));
        Transaction t(db);
        post(collections.front());
        const double start = cpu.ms();
        for (size_t i = 1; i < collections.size(); ++i) post(collections[i]);
        return cpu.ms() - start;
    };
    std::vector<double> differences;
    for (int pair = 0; pair < kGuardPairs; ++pair) {
        double without = 0;
        const auto timeWithout = [&] { benchWithoutGuards(db, [&] { without = run(); }); };
        if (pair % 2 == 0) timeWithout();
        const double with = run();
        if (pair % 2 == 1) timeWithout();
        differences.push_back(with - without);
    }
    return MedianOf(differences) * 1000 / double(kGuardCollections);
}

struct BenchCase {
    const char* name;
    qint64 budget;
    BestTime ours, bare;
    qint64 worst = 0;
    bool refused = false;

    bool report() const
    {
        const double ratio = ours.ms / bare.ms;
        std::printf("  %-14s %9.1f ms   bare %9.1f ms   ratio %5.2f (limit %.1f)   statements %lld (budget %lld)\n", name, ours.ms,
                    bare.ms, ratio, kLimit, static_cast<long long>(worst), static_cast<long long>(budget));
        if (refused) std::printf("  %s: a posting was refused\n", name);
        return !refused && ratio <= kLimit && worst <= budget;
    }
};

// The three cases on `db`, against the bare writes on a second connection to the same database.
bool benchCases(Db& db, const QString& connection, const EstateBenchShape& shape)
{
    const std::vector<qint64> households = benchHouseholds(db, kCaseHouseholds);
    if (households.size() < size_t(kCaseHouseholds)) throw std::runtime_error("too few households");
    std::vector<CollectionPosting> collections;
    for (const qint64 h : households) collections.push_back(benchCollection(db, h));

    auto bareDb = Db::open(connection, 30);
    BareStatements bare(*bareDb);
    prepareBarePosting(bare);
    if (!bare.postgres()) {
        // Both sides pay one fsync a commit.
        const QString ours = db.scalar("PRAGMA synchronous").toString() + "/" + db.scalar("PRAGMA journal_mode").toString();
        const QString theirs = bareDb->scalar("PRAGMA synchronous").toString() + "/" + bareDb->scalar("PRAGMA journal_mode").toString();
        std::printf("  synchronous/journal: ours %s, bare %s\n", qPrintable(ours), qPrintable(theirs));
        if (ours != theirs) throw std::runtime_error("the two connections differ in durability");
    }

    BenchCase book{"book receipt", kLines + kReceivables + 6};
    BenchCase custom{"custom number", book.budget + 4};
    BenchCase other{"other items", kLines + 1 + 6};
    BestTime guarded, unguarded;
    const auto post = [&](CollectionPosting& p, BenchCase& c) {
        const qint64 before = db.statementsSent();
        if (!std::holds_alternative<Posted>(PostCollection(db, p))) c.refused = true;
        c.worst = std::max(c.worst, db.statementsSent() - before);
    };
    // Blank numbers of books 1 … kCollections are taken in turn from the first; custom numbers
    // after the prefix's serials, ours the program's own and bare the next ones.
    qint64 blank = benchFirstBlank(db);
    qint64 customNumber = shape.selfNumberedSerials + 1;
    size_t payer = 0;
    // A round of one side: kCollections collections on the next payers, each sent by `send`.
    const auto timeRound = [&](BestTime& time, CollectionPosting::Receipt receipt,
                               const std::function<void(CollectionPosting&, int)>& send) {
        const size_t at = payer;
        payer += kCollections;
        time.time([&] {
            for (int i = 0; i < kCollections; ++i) {
                CollectionPosting& p = collections[at + size_t(i)];
                p.receipt = receipt;
                p.bookNo = receipt == CollectionPosting::Receipt::Book ? benchBook(i + 1) : shape.selfNumberedCode;
                send(p, i);
            }
        });
    };
    using Receipt = CollectionPosting::Receipt;
    for (int round = 0; round < kRounds; ++round) {
        timeRound(book.ours, Receipt::Book, [&](CollectionPosting& p, int) {
            p.number = benchNumber(blank);
            post(p, book);
        });
        ++blank;
        timeRound(book.bare, Receipt::Book, [&](CollectionPosting& p, int) { barePost(bare, p, benchNumber(blank)); });
        ++blank;
        // Each right after its DDL, as the statements are prepared again after either.
        const auto guardRound = [&](BestTime& time) {
            const size_t at = payer;
            payer += kGuardRound;
            time.time([&] {
                for (int i = 0; i < kGuardRound; ++i) {
                    CollectionPosting& p = collections[at + size_t(i)];
                    p.receipt = Receipt::Book;
                    p.bookNo = benchBook(i + 1);
                    p.number = benchNumber(blank);
                    post(p, book);
                }
            });
            ++blank;
        };
        benchWithoutGuards(db, [&] { guardRound(unguarded); });
        guardRound(guarded);
        timeRound(custom.ours, Receipt::Custom, [&](CollectionPosting& p, int) { post(p, custom); });
        customNumber += kCollections;
        timeRound(custom.bare, Receipt::Custom, [&](CollectionPosting& p, int i) { barePost(bare, p, benchNumber(customNumber + i)); });
        customNumber += kCollections;

        // Deposits pay no receivable: the first payers again.
        for (const bool ours : {true, false}) {
            (ours ? other.ours : other.bare).time([&] {
                for (int i = 0; i < kCollections; ++i) {
                    CollectionPosting p = benchOtherItems(households[size_t(i)]);
                    p.bookNo = benchBook(i + 1);
                    p.number = benchNumber(blank);
                    if (ours) post(p, other);
                    else barePost(bare, p, p.number);
                }
            });
            ++blank;
        }
    }
    std::printf("%d rounds of %d collections of %d lines and %d receivables each way, on %d receipts in %d books\n", kRounds,
                kCollections, kLines, kReceivables, shape.receipts, shape.receiptBooks);
    const bool bookOk = book.report();
    std::printf("  book receipt, %d a round: with the held-row guard %.1f ms, without %.1f ms: the guard costs %+.1f%%\n", kGuardRound,
                guarded.ms, unguarded.ms, (guarded.ms / unguarded.ms - 1) * 100);
    // A book collection updates its receipt and its receivables.
    const double perCollection = benchGuardPerCollection(db, blank);
    const double guardShare = perCollection / 10 / (book.ours.ms / kCollections);
    std::printf("  the guard apart from the disk: %.1f us of the engine's CPU a book collection, %.2f us a row it updates (%.2f%% of its %.3f ms,"
                " limit %.0f%%)\n",
                perCollection, perCollection / (1 + kReceivables), guardShare, book.ours.ms / kCollections, kGuardShareLimit);
    const bool guardOk = guardShare <= kGuardShareLimit;
    if (!guardOk) std::printf("  FAIL: the held-row guard takes more than %.0f%% of a book collection\n", kGuardShareLimit);
    const bool customOk = custom.report();
    return other.report() && bookOk && customOk && guardOk;
}

// 20,000 households with 12 open receivables of 3 items, and the receipts.
EstateBenchShape benchShape()
{
    EstateBenchShape shape = ReceiptBenchShape();
    shape.offices = 2;
    shape.items = kLines;
    shape.receivableMonths = kReceivables / kLines;
    return shape;
}

void generate(Db& db)
{
    GenerateEstateBenchData(db, benchShape());
    db.exec("ANALYZE");
}

int benchEngine(Db& db, const QString& connection, bool postgres, double generated)
{
    const EstateBenchShape shape = benchShape();
    std::printf("posting on %s (generated in %.0f ms):\n", postgres ? "PostgreSQL" : "SQLite", generated);
    bool ok = benchCases(db, connection, shape);
    if (postgres) ok = benchConcurrent(db, connection) && ok;
    return ok ? 0 : 1;
}

// One posting of each case and its bare writes on a small estate, between markers.
int benchTrace(const QString& connection)
{
    auto db = Db::open(connection, 30);
    upgradeSchema(*db, shellSchemaScripts());
    EstateBenchShape shape = benchShape();
    shape.buildingsPerOffice = 1;
    shape.householdsPerBuilding = 10;
    shape.receipts = 2000;
    shape.receiptBooks = 10;
    shape.selfNumberedSerials = 100;
    GenerateEstateBenchData(*db, shape);
    auto bareDb = Db::open(connection, 30);
    BareStatements bare(*bareDb);
    prepareBarePosting(bare);
    const std::vector<qint64> households = benchHouseholds(*db, 7);
    const qint64 blank = benchFirstBlank(*db);
    std::printf("ours on backend %s, bare on backend %s\n", qPrintable(db->scalar("SELECT pg_backend_pid()").toString()),
                qPrintable(bareDb->scalar("SELECT pg_backend_pid()").toString()));
    const auto marked = [&](Db& on, const char* name, const std::function<void()>& post) {
        on.exec(QStringLiteral("SELECT 'posting-bench: %1'").arg(QString::fromUtf8(name)));
        const qint64 before = db->statementsSent();
        post();
        on.exec(QStringLiteral("SELECT 'posting-bench: end %1'").arg(QString::fromUtf8(name)));
        if (&on == db.get())
            std::printf("  %-22s statements counted by Db: %lld\n", name, static_cast<long long>(db->statementsSent() - before - 1));
    };
    using Receipt = CollectionPosting::Receipt;
    // Made before the markers: reading a household's receivables is no part of posting.
    const auto collection = [&](size_t payer, Receipt receipt, int book, qint64 number) {
        CollectionPosting p = benchCollection(*db, households[payer]);
        p.receipt = receipt;
        p.bookNo = receipt == Receipt::Book ? benchBook(book) : shape.selfNumberedCode;
        p.number = benchNumber(number);
        return p;
    };
    const auto otherItems = [&](size_t payer, int book) {
        CollectionPosting p = benchOtherItems(households[payer]);
        p.bookNo = benchBook(book);
        p.number = benchNumber(blank);
        return p;
    };
    CollectionPosting book = collection(0, Receipt::Book, 1, blank), bareBook = collection(1, Receipt::Book, 2, blank);
    CollectionPosting custom = collection(2, Receipt::Custom, 0, 0), bareCustom = collection(3, Receipt::Custom, 0, 0);
    CollectionPosting other = otherItems(4, 3), bareOther = otherItems(5, 4);
    bool posted = true;
    const auto post = [&](const CollectionPosting& p) { posted = std::holds_alternative<Posted>(PostCollection(*db, p)) && posted; };
    // The first custom number of a prefix also creates its lock's row.
    post(collection(6, Receipt::Custom, 0, 0));
    marked(*db, "book", [&] { post(book); });
    marked(*bareDb, "bare book", [&] { barePost(bare, bareBook, bareBook.number); });
    marked(*db, "custom", [&] { post(custom); });
    marked(*bareDb, "bare custom", [&] { barePost(bare, bareCustom, benchNumber(shape.selfNumberedSerials + 10)); });
    marked(*db, "other items", [&] { post(other); });
    marked(*bareDb, "bare other items", [&] { barePost(bare, bareOther, bareOther.number); });
    if (!posted) std::printf("  a posting was refused\n");
    return posted ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 7 && args[1] == "worker")
            return benchWorker(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toLongLong());
        if (args.size() == 3 && args[1] == "trace") return benchTrace(args[2]);
        if (args.size() == 3 && args[1] == "postgres") {
            auto db = Db::open(args[2], 30);
            upgradeSchema(*db, shellSchemaScripts());
            return benchEngine(*db, args[2], true, MillisecondsOf([&] { generate(*db); }));
        }
        QTemporaryDir dir;
        double generated = 0;
        auto db = OpenCachedBenchCopy(args.size() > 1 ? args[1] : QString(), dir.path(), generate, generated);
        return benchEngine(*db, "Provider=SQLite;Data Source=" + QDir(dir.path()).filePath("bench.db"), false, generated);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "posting-bench: %s\n", e.what());
        return 2;
    }
}
