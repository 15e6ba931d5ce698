// Posting collections through PostCollection against sending the same statements unchecked, one
// transaction each, on a database of 1,000,000 receipts in 2,000 books (20,000 serials under
// ZD01) and 20,000 households with 12 open receivables:
//   1. 2,000 collections of 3 lines and 12 receivables on a blank book receipt;
//   2. 2,000 under the custom prefix ZD01, against inserts with the numbers given;
//   3. 1,000 other-items receipts of 3 lines, one a deposit booked as a paid receivable, on a
//      blank book receipt.
// Prints times, ratios and statements per collection; exits 1 when (1) or (3) exceeds kBookLimit
// times its baseline, (2) kCustomLimit times, or a collection sends more statements than its
// lines, receivables or deposits and 6 (a custom number 4 more, whatever numbers are taken).
//   posting-bench postgres CONNECTION
// on an empty PostgreSQL database: (1) in one process, then 8 processes posting 250 each on
// payers and books of their own; exits 1 when the 8 together post fewer collections a second
// than the one alone.
//   posting-bench worker CONNECTION FIRST COUNT  (started by the postgres run)
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PrintedReceipt.h"
#include "data/receipts/ReceiptClaims.h"
#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kCollections = 2000;
constexpr int kLines = 3;
constexpr int kReceivables = 12;
constexpr double kBookLimit = 2.0;
constexpr double kCustomLimit = 3.0;
constexpr int kOtherItemsReceipts = 1000;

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

// What a posting writes, sent without a check or lock: the receipt row, its lines, the receivables.
void benchUnchecked(Db& db, const CollectionPosting& p, bool insertRow, const QString& number)
{
    Transaction t(db);
    const auto& r = p.fill;
    qint64 id = 0;
    const QVariantList columns = {r.deptCode, r.issueDate, r.payer, r.issuer, r.amount.toVariant(), r.tax.toVariant(),
                                  r.payDate, r.issuer, r.payMethod, p.bookNo, number};
    if (insertRow) {
        id = db.insert(QStringLiteral("INSERT INTO 票据 (开票部门编号, 开票日期, 付款人, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开,"
                                      " 入库单编号, 票据编号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                       columns);
    } else {
        id = db.scalar(QStringLiteral("UPDATE 票据 SET 开票部门编号 = ?, 开票日期 = ?, 付款人 = ?, 开票人 = ?, 金额 = ?, 税额 = ?,"
                                      " 收款日期 = ?, 收款人 = ?, 收款方式 = ?, 预开 = 0 WHERE 入库单编号 = ? AND 票据编号 = ? RETURNING ID"),
                       columns)
                 .toLongLong();
    }
    data::receipts::SaveReceiptLines(db, id, p.bookNo, number, r.lines);
    for (const auto& pay : p.payments)
        db.exec(QStringLiteral("UPDATE WYZJ SET ZJ_Skrq = ?, 收款方式 = ?, 收款人 = ?, 发票号码 = ?, 票据入库单编号 = ?, Updatedate = ?,"
                               " 收入 = ? WHERE ZJ_ID = ?"),
                {*pay.paidAt, *pay.paymentMethod, *pay.payee, number, p.bookNo, pay.updated, pay.income.value_or(Money()).toVariant(), pay.id});
    t.commit();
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

// The same receipt sent without a check: the receipt's update, its lines, the deposit rows.
void benchOtherItemsUnchecked(Db& db, const CollectionPosting& p, const QString& number)
{
    Transaction t(db);
    const auto& r = p.fill;
    const qint64 id = db.scalar(QStringLiteral("UPDATE 票据 SET 开票部门编号 = ?, 开票日期 = ?, 付款人 = ?, 备注 = ?, 开票人 = ?, 金额 = ?,"
                                               " 税额 = ?, 收款日期 = ?, 收款人 = ?, 收款方式 = ?, 预开 = 0 WHERE 入库单编号 = ?"
                                               " AND 票据编号 = ? RETURNING ID"),
                                {r.deptCode, r.issueDate, r.payer, r.remark, r.issuer, r.amount.toVariant(), r.tax.toVariant(),
                                 r.payDate, r.issuer, r.payMethod, p.bookNo, number})
                         .toLongLong();
    data::receipts::SaveReceiptLines(db, id, p.bookNo, number, r.lines);
    for (const auto& d : p.deposits)
        db.exec(QStringLiteral("INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_JE, ZJ_LX, GYD, 备注, 发票号码, 票据入库单编号, 收款方式, ZJ_SKRQ,"
                               " 收款人, 收入) VALUES (?, ?, ?, ?, ?, '押金收款', ?, ?, ?, ?, ?, ?)"),
                {*d.householdId, d.month, d.amount.toVariant(), d.item, d.office, number, p.bookNo, d.paymentMethod, d.paidOn,
                 d.payee, d.amount.toVariant()});
    t.commit();
}

QString benchBook(int b) { return QStringLiteral("RK%1").arg(b, 6, 10, QLatin1Char('0')); }

constexpr int kWorkers = 8;
constexpr int kPerWorker = 250;

std::vector<qint64> benchHouseholds(Db& db, int count)
{
    std::vector<qint64> households;
    for (const Row& r : db.query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID LIMIT ?", {count})) households.push_back(r.value(0).toLongLong());
    return households;
}

QString benchFirstBlank(Db& db)
{
    return db.scalar("SELECT MIN(票据编号) FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL", {benchBook(1)}).toString();
}

// Collections FIRST … FIRST + COUNT − 1, each on the payer of its position and on a book of its
// own from BOOK on, with the book's first blank number moved on by SKIP. False when one was refused.
bool benchPostBooks(Db& db, int first, int count, int book, int skip)
{
    const std::vector<qint64> households = benchHouseholds(db, first + count);
    const QString blank = QStringLiteral("%1").arg(benchFirstBlank(db).toInt() + skip, 8, 10, QLatin1Char('0'));
    bool allPosted = true;
    for (int i = 0; i < count && first + i < int(households.size()); ++i) {
        CollectionPosting p = benchCollection(db, households[size_t(first + i)]);
        p.receipt = CollectionPosting::Receipt::Book;
        p.bookNo = benchBook(book + i);
        p.number = blank;
        allPosted = std::holds_alternative<Posted>(PostCollection(db, p)) && allPosted;
    }
    return allPosted;
}

int benchWorker(const QString& connection, int first, int count)
{
    auto db = Db::open(connection, 30);
    // The books of (1) again, on their next blank number.
    return benchPostBooks(*db, first, count, first - kWorkers * kPerWorker + 1, 1) ? 0 : 1;
}

// The same collections of (1) in one process, then as many by 8 processes at once.
int benchPostgres(const QString& connection)
{
    EstateBenchShape shape = ReceiptBenchShape();
    shape.offices = 2;
    shape.items = kLines;
    shape.receivableMonths = kReceivables / kLines;
    double generated = 0;
    {
        auto db = Db::open(connection, 30);
        upgradeSchema(*db, shellSchemaScripts());
        generated = BestMilliseconds(1, [&] { GenerateEstateBenchData(*db, shape); });
        db->exec("ANALYZE");
    }
    const int total = kWorkers * kPerWorker;
    double alone = 0;
    bool refused = false;
    {
        auto db = Db::open(connection, 30);
        alone = BestMilliseconds(1, [&] { refused = !benchPostBooks(*db, 0, total, 1, 0); });
    }
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < kWorkers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {"worker", connection, QString::number(total + w * kPerWorker), QString::number(kPerWorker)});
        workers.push_back(std::move(process));
    }
    for (auto& process : workers) {
        process->waitForFinished(-1);
        refused = refused || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0;
    }
    const double together = double(clock.nsecsElapsed()) / 1e6;
    const double rateAlone = total / alone * 1000;
    const double rateTogether = total / together * 1000;
    std::printf("posting on PostgreSQL: %d collections (generated in %.0f ms)\n", total, generated);
    std::printf("  one process     %9.1f ms   %7.1f a second\n", alone, rateAlone);
    std::printf("  %d processes     %9.1f ms   %7.1f a second   (at least the one process's)\n", kWorkers, together, rateTogether);
    if (refused) std::printf("  a posting was refused\n");
    return refused || rateTogether < rateAlone ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == "worker") return benchWorker(args[2], args[3].toInt(), args[4].toInt());
    if (args.size() == 3 && args[1] == "postgres") return benchPostgres(args[2]);
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    // 20,000 households with 12 open receivables of 3 items, and the receipts.
    EstateBenchShape shape = ReceiptBenchShape();
    shape.offices = 2;
    shape.items = kLines;
    shape.receivableMonths = kReceivables / kLines;
    const double generated = BestMilliseconds(1, [&] { GenerateEstateBenchData(*db, shape); });
    db->exec("ANALYZE");

    const std::vector<qint64> households = benchHouseholds(*db, 4 * kCollections);
    if (households.size() < size_t(4 * kCollections)) return 2;
    std::vector<CollectionPosting> collections;
    for (const qint64 h : households) collections.push_back(benchCollection(*db, h));
    // The first blank number of each book goes to the postings, the second to the baseline.
    const QString firstBlank = benchFirstBlank(*db);
    const QString secondBlank = QStringLiteral("%1").arg(firstBlank.toInt() + 1, 8, 10, QLatin1Char('0'));

    qint64 worstBook = 0, worstCustom = 0;
    bool refused = false;
    const auto postTimed = [&](CollectionPosting& p, qint64& worst) {
        const qint64 before = db->statementsSent();
        if (!std::holds_alternative<Posted>(PostCollection(*db, p))) refused = true;
        worst = std::max(worst, db->statementsSent() - before);
    };
    const double booked = BestMilliseconds(1, [&] {
        for (int i = 0; i < kCollections; ++i) {
            CollectionPosting& p = collections[size_t(i)];
            p.receipt = CollectionPosting::Receipt::Book;
            p.bookNo = benchBook(i + 1);
            p.number = firstBlank;
            postTimed(p, worstBook);
        }
    });
    const double bookBaseline = BestMilliseconds(1, [&] {
        for (int i = 0; i < kCollections; ++i) {
            CollectionPosting& p = collections[size_t(kCollections + i)];
            p.bookNo = benchBook(i + 1);
            benchUnchecked(*db, p, false, secondBlank);
        }
    });
    const double custom = BestMilliseconds(1, [&] {
        for (int i = 0; i < kCollections; ++i) {
            CollectionPosting& p = collections[size_t(2 * kCollections + i)];
            p.receipt = CollectionPosting::Receipt::Custom;
            p.bookNo = shape.selfNumberedCode;
            postTimed(p, worstCustom);
        }
    });
    const double customBaseline = BestMilliseconds(1, [&] {
        for (int i = 0; i < kCollections; ++i) {
            CollectionPosting& p = collections[size_t(3 * kCollections + i)];
            p.bookNo = shape.selfNumberedCode;
            benchUnchecked(*db, p, true, QStringLiteral("%1").arg(shape.selfNumberedSerials + 2 * kCollections + i + 1, 8, 10, QLatin1Char('0')));
        }
    });

    // Other-items receipts on the third and fourth blank numbers of the first books.
    const auto blankAfter = [&](int n) { return QStringLiteral("%1").arg(firstBlank.toInt() + n, 8, 10, QLatin1Char('0')); };
    qint64 worstOther = 0;
    const double other = BestMilliseconds(1, [&] {
        for (int i = 0; i < kOtherItemsReceipts; ++i) {
            CollectionPosting p = benchOtherItems(households[size_t(i)]);
            p.bookNo = benchBook(i + 1);
            p.number = blankAfter(2);
            postTimed(p, worstOther);
        }
    });
    const double otherBaseline = BestMilliseconds(1, [&] {
        for (int i = 0; i < kOtherItemsReceipts; ++i) {
            CollectionPosting p = benchOtherItems(households[size_t(i)]);
            p.bookNo = benchBook(i + 1);
            benchOtherItemsUnchecked(*db, p, blankAfter(3));
        }
    });

    const qint64 bookBudget = kLines + kReceivables + 6;
    const qint64 otherBudget = kLines + 1 + 6;
    const double otherRatio = other / otherBaseline;
    const qint64 customBudget = bookBudget + 4;
    const double bookRatio = booked / bookBaseline;
    const double customRatio = custom / customBaseline;
    std::printf("posting: %d collections of %d lines and %d receivables each way, on %d receipts in %d books (generated in %.0f ms)\n",
                kCollections, kLines, kReceivables, shape.receipts, shape.receiptBooks, generated);
    std::printf("  book receipt       %9.1f ms   unchecked %9.1f ms   ratio %5.2f (limit %.0f)   statements %lld (budget %lld)\n",
                booked, bookBaseline, bookRatio, kBookLimit, static_cast<long long>(worstBook), static_cast<long long>(bookBudget));
    std::printf("  custom number      %9.1f ms   unchecked %9.1f ms   ratio %5.2f (limit %.0f)   statements %lld (budget %lld)\n",
                custom, customBaseline, customRatio, kCustomLimit, static_cast<long long>(worstCustom),
                static_cast<long long>(customBudget));
    std::printf("  other items        %9.1f ms   unchecked %9.1f ms   ratio %5.2f (limit %.0f)   statements %lld (budget %lld)\n",
                other, otherBaseline, otherRatio, kBookLimit, static_cast<long long>(worstOther), static_cast<long long>(otherBudget));
    if (refused) std::printf("  a posting was refused\n");
    return refused || bookRatio > kBookLimit || customRatio > kCustomLimit || otherRatio > kBookLimit || worstBook > bookBudget
                   || worstCustom > customBudget || worstOther > otherBudget
               ? 1
               : 0;
}
