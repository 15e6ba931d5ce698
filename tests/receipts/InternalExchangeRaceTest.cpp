// Eight workstations exchanging overlapping sets of receipts at once, printing through scripted
// file screens that take their numbers from one shared book.
#include "InternalExchangeFixture.h"
#include "TestCopies.h"
#include "data/receipts/InternalExchange.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <cstdio>

namespace data::receipts {
namespace {

const QString kRaceBook = QStringLiteral("ZPR");
// The worker's id formula wraps at this count, and the parent creates receipts with exactly the
// ids 1 to 40, so each id a worker computes exists.
constexpr int kRaceReceipts = 40;

// Prints as the file screen does: stamps the book's first blank number.
std::pair<QString, qint64> raceStampNext(Db& db)
{
    for (;;) {
        const auto free = LoadFreeReceipts(db, kRaceBook);
        if (free.empty()) return {};
        if (StampReceiptIssued(db, free.front().id, QDate(2024, 5, 6))) return {free.front().number, free.front().id};
    }
}

// Leaves the amount unset: the caller puts in the negated receipt amount for a negative invoice,
// or the sum of the run's receipts for the new one.
ExchangeReceiptFill raceFill(const Row& r)
{
    ExchangeReceiptFill f;
    f.payer = r.text("付款人");
    f.issueDate = QDate(2024, 5, 6);
    f.deptCode = QStringLiteral("0101");
    f.issuer = QStringLiteral("李四");
    return f;
}

ReceiptLine raceLine(Money amount)
{
    ReceiptLine l;
    l.项目 = QStringLiteral("物业费");
    l.数量 = Money::fromInteger(1);
    l.单价 = amount;
    l.金额 = amount;
    return l;
}

// The copy's part: TESMARO_EXCH_WORKER holds its number. Each run takes three receipts, checks
// them as the screen does before printing, prints and stores a negative invoice for each marked
// (an invoice) not reversed yet, then prints and stores the new invoice; it says what it did.
TEST(InternalExchangeRaceWorker, Run)
{
    const QString worker = qEnvironmentVariable("TESMARO_EXCH_WORKER");
    if (worker.isEmpty()) GTEST_SKIP() << "run by InternalExchangeRace only";
    const int w = worker.toInt();
    auto db = Db::open(qEnvironmentVariable("TESMARO_EXCH_DB"), 30);
    db->setLockWait(60);
    for (int run = 0; run < 6; ++run) {
        std::vector<qint64> ids;
        // The steps are chosen so that copies collide. Copy 0 in run 1 takes 8, 11 and 14, while
        // copy 2 in run 0 takes 11, 14 and 17. Within one run the offsets 0, 3 and 6 keep the
        // three ids distinct.
        for (int k = 0; k < 3; ++k) ids.push_back(1 + (w * 5 + run * 7 + k * 3) % kRaceReceipts);
        QStringList idTexts;
        for (qint64 id : ids) idTexts << QString::number(id);
        const QString runName = QString::number(w) + "/" + QString::number(run);
        bool skip = false;
        // This check holds no claim on the receipts. Another copy can exchange one of them after
        // it, and RecordInternalExchange then reports the run as lost although its numbers are
        // already printed.
        for (const ExchangeReceiptState& s : ExchangeReceiptsTaken(*db, ids)) skip = skip || s.taken;
        if (skip) {
            SayToParent("skipped " + runName);
            continue;
        }
        InternalExchangeRecord r;
        r.kind = NewReceiptKind::BookNumber;
        r.printed = true;
        r.exchangeDate = QDate(2024, 5, 6);
        Money total;
        for (qint64 id : ids) {
            const Row rec = *db->queryOne("SELECT ID, 入库单编号, 票据编号, 付款人, 金额, 红冲票据ID FROM 票据 WHERE ID = ?", {id});
            const Money amount = *Money::fromVariant(rec.value("金额"));
            total += amount;
            r.lines.push_back(raceLine(amount));
            const bool invoice = rec.text("入库单编号") == "ZPO";
            bool reversed = false;
            // Asked again for each receipt just before printing, since a run that lost its
            // exchange may still have stored a negative invoice. A receipt with nothing against it
            // is missing from the result, which leaves the flag false.
            for (const ExchangeReceiptState& s : ExchangeReceiptsTaken(*db, {id})) reversed = s.reversed;
            if (invoice && !reversed) {
                const auto [number, stamped] = raceStampNext(*db);
                NegativeInvoiceRecord n{id, rec.text("入库单编号"), rec.text("票据编号"), kRaceBook, number, true, raceFill(rec),
                                        {raceLine(-amount)}};
                n.fill.amount = -amount;
                const NegativeResult stored = RecordNegativeInvoice(*db, n);
                // The number is reported whatever the status, because it was stamped before
                // storing and the parent accounts for every stamped number.
                SayToParent("negative " + QString::number(id) + " " + number + " " + QString::number(int(stored.status)));
            }
            r.listed.push_back({id, invoice});
            // The first receipt supplies the payer and the other header fields. The assignment
            // replaces the whole fill, so the total can only be set after the loop.
            if (r.fill.payer.isEmpty()) r.fill = raceFill(rec);
        }
        const auto [number, stamped] = raceStampNext(*db);
        r.book = kRaceBook;
        r.number = number;
        r.fill.amount = total;
        const InternalExchangeResult result = RecordInternalExchange(*db, r);
        if (result.status == ExchangeStatus::Exchanged) SayToParent("exchanged " + number + " " + idTexts.join(','));
        else SayToParent("lost " + number + " " + QString::number(int(result.status)) + " " + (result.newStored ? "stored" : "unstored"));
    }
    // Lets the parent tell a copy that finished all its runs from one that stopped halfway.
    SayToParent("end");
}

class InternalExchangeRace : public InternalExchangeFixture {};

TEST_F(InternalExchangeRace, EightWorkstationsOverlappingSets)
{
    {
        // The copies connect on their own, so the receipts and blank numbers must be committed
        // before the first one starts.
        Transaction t(db());
        exec("DELETE FROM 票据");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('ZPO', 'ZP'), (?, 'ZP')", {kRaceBook});
        for (int i = 1; i <= kRaceReceipts; ++i) {
            // Odd receipts are invoices of last month, marked for a negative invoice.
            const QString book = i % 2 ? "ZPO" : "SJ1";
            db().insert("INSERT INTO 票据 (ID, 入库单编号, 票据编号, 开票日期, 付款人, 开票部门编号, 开票人, 金额) VALUES (?, ?, ?, ?, ?, '0101', '张三', ?)",
                        {i, book, number(i), i % 2 ? "2024-04-02" : "2024-05-02", "付款人" + QString::number(i), 100 + i});
            exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 非日常) VALUES (?, ?, ?, '物业费', 1, ?, ?, 1)",
                 {book, number(i), i, 100 + i, 100 + i});
        }
        // Eight copies with six runs each print at most three negatives and one new invoice per
        // run, 8 × 6 × 4 = 192 numbers, so 400 blanks cannot run out.
        for (int n = 1; n <= 400; ++n) exec("INSERT INTO 票据 (ID, 入库单编号, 票据编号) VALUES (?, ?, ?)", {1000 + n, kRaceBook, number(n)});
        t.commit();
    }
    // Rows inserted with explicit ids do not advance a PostgreSQL sequence. Moving it to 5000
    // keeps later generated ids clear of the highest one used here, 1400.
    if (onPostgres()) exec("SELECT setval(pg_get_serial_sequence('票据', 'id'), 5000)");
    std::vector<std::unique_ptr<QProcess>> copies;
    // A failed ASSERT returns from the test early; the guard still ends the remaining copies, and
    // does so before the vector holding them is destroyed.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i)
        copies.push_back(StartTestCopy("InternalExchangeRaceWorker.Run",
                                       {{"TESMARO_EXCH_DB", connectionString()}, {"TESMARO_EXCH_WORKER", QString::number(i)}}));
    // One time limit covers all copies together: each wait gets what the earlier ones left over.
    const QDeadlineTimer deadline(240 * 1000);
    QStringList issued;             // every number a copy printed
    QMap<QString, QString> exchangedBy;   // receipt id → the new number that marked it
    int lost = 0;
    for (auto& c : copies) {
        ASSERT_TRUE(c->waitForFinished(int(deadline.remainingTime()))) << "a copy did not end";
        bool ended = false;
        for (const QString& line : QString::fromUtf8(c->readAllStandardOutput()).split('\n')) {
            // Dropping the leading @ and splitting gives fields by position. For "@negative 5
            // 00000012 0" the number is f[2]; for "@exchanged 00000013 1,4,7" it is f[1] and the
            // receipt ids are f[2].
            const QStringList f = line.mid(1).split(' ');
            if (line.startsWith("@negative ")) issued << f[2];
            else if (line.startsWith("@exchanged ")) {
                issued << f[1];
                for (const QString& id : f[2].split(',')) {
                    EXPECT_FALSE(exchangedBy.contains(id)) << "receipt " << id.toStdString() << " exchanged twice";
                    exchangedBy[id] = f[1];
                }
            } else if (line.startsWith("@lost ")) {
                issued << f[1];
                ++lost;
                EXPECT_EQ(f[3], "stored");   // a printed invoice is stored whatever the marks
            } else if (line == "@end") ended = true;
        }
        EXPECT_TRUE(ended) << c->readAllStandardError().toStdString();
    }
    // No number printed twice; each printed invoice stored with its lines.
    EXPECT_EQ(QSet<QString>(issued.begin(), issued.end()).size(), issued.size());
    for (const QString& n : issued) {
        const Row r = *db().queryOne("SELECT ID, 开票人 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {kRaceBook, n});
        // Stamping sets no issuer, so 李四 shows that the record was really stored over the stamped
        // blank.
        EXPECT_EQ(r.text("开票人"), "李四") << n.toStdString();
        EXPECT_GT(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {r.value("ID")}), 0) << n.toStdString();
    }
    // Catches the opposite gap too: a number stamped in the book that no copy reported.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NOT NULL", {kRaceBook}), issued.size());
    // Each receipt marked once, by the run that said so; at most one negative not void per receipt.
    for (const Row& r : db().query("SELECT ID, 对应调换票据编号 FROM 票据 WHERE ID <= ?", {kRaceReceipts}))
        EXPECT_EQ(r.text("对应调换票据编号"), exchangedBy.value(r.text("ID"))) << r.text("ID").toStdString();
    // Void duplicates are left out, because a negative invoice printed by the slower of two copies
    // is kept as a void row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT 红冲票据ID FROM 票据 WHERE 红冲票据ID IS NOT NULL AND 作废日期 IS NULL "
                    "GROUP BY 红冲票据ID HAVING COUNT(*) > 1) twice"),
              0);
    // Without this the checks above could pass with every run skipped or lost.
    EXPECT_FALSE(exchangedBy.isEmpty());
    // How many runs lose depends on timing, so the count is printed and not tested.
    std::printf("%d runs lost to another workstation\n", lost);
}

} // namespace
} // namespace data::receipts
