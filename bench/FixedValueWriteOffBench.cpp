// Writing off fixed-value receipts against sending the statements bare through Db: on the
// receipt benches' 1,000,000 receipts plus a fixed-value book of 10,000 blank numbers, listing the
// book's blank numbers against the same query read as rows, and writing off 1,000 of them in one
// transaction (each number claimed while blank, one line each) against the same updates, without
// even the blank test, and inserts on the next 1,000 numbers (best of kRounds rounds, the two sides
// alternating on numbers of their own). Same rows, indexes and durability.
// Prints times, ratios and statements; exits 1 when either takes more than kLimit times its
// baseline, or the write-off sends more than 2 statements per number and kConstantStatements.
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "data/receipts/FixedValueWriteOff.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kBookSize = 10000;
constexpr int kWrittenOff = 1000;
constexpr int kRounds = 3;
constexpr double kLimit = 2.0;
constexpr qint64 kConstantStatements = 4;
const QString kBenchBook = QStringLiteral("DE000001");

QString benchNumber(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

data::receipts::FixedValueWriteOff benchWriteOff(int first)
{
    data::receipts::FixedValueWriteOff w;
    w.bookNo = kBenchBook;
    for (int n = first; n < first + kWrittenOff; ++n) w.numbers << benchNumber(n);
    w.item = QStringLiteral("停车费");
    w.itemCode = QStringLiteral("003");
    w.summary = QStringLiteral("五月");
    w.account = QStringLiteral("5101");
    w.taxAccount = QStringLiteral("2221");
    w.rate = *Decimal::parse(u"0.06");
    w.faceValue = Money::fromInteger(5);
    w.tax = *Money::parse(u"0.28");
    w.deptCode = QStringLiteral("0101");
    w.officeCode = QStringLiteral("01");
    w.issueDate = w.payDate = QStringLiteral("2024-05-06");
    w.payer = QStringLiteral("王五");
    w.issuer = w.collector = QStringLiteral("李四");
    w.payMethod = QStringLiteral("现金");
    return w;
}

// The write-off's statements without the blank test, in one transaction.
void benchBare(Db& db, const data::receipts::FixedValueWriteOff& w)
{
    Transaction t(db);
    for (const QString& number : w.numbers) {
        const qint64 id = db.scalar(QStringLiteral("UPDATE 票据 SET 开票部门编号 = ?, 管理处 = ?, 开票日期 = ?, 付款人 = ?, 收款日期 = ?, 开票人 = ?,"
                                                   " 收款人 = ?, 收款方式 = ?, 金额 = ?, 税额 = ? WHERE 入库单编号 = ? AND 票据编号 = ? RETURNING ID"),
                                    {w.deptCode, w.officeCode, w.issueDate, w.payer, w.payDate, w.issuer, w.collector, w.payMethod,
                                     w.faceValue.toVariant(), w.tax.toVariant(), w.bookNo, number})
                               .toLongLong();
        db.exec(QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 金额, 税率, 税额, 科目代号, 收费项目代号,"
                               " 应税科目, 非日常) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {number, w.bookNo, id, w.item, w.summary, w.faceValue.toVariant(), w.rate.toPlainString(), w.tax.toVariant(), w.account,
                 w.itemCode, w.taxAccount});
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    const EstateBenchShape shape = ReceiptBenchShape();
    const double generated = MillisecondsOf([&] { GenerateEstateBenchData(*db, shape); });
    {
        Transaction t(*db);
        db->exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('DE', '定额停车票', 1, 5)");
        db->exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, 'DE')", {kBenchBook});
        for (int n = 1; n <= kBookSize; ++n)
            db->exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES (?, ?, 5)", {kBenchBook, benchNumber(n)});
        t.commit();
    }
    db->exec("ANALYZE");

    // Both listings on a warm cache: the first read of the book pays for the pages alone.
    data::receipts::FreeFixedValueNumbers(*db, kBenchBook);
    size_t listedCount = 0;
    const double listed = BestMilliseconds(9, [&] { listedCount = data::receipts::FreeFixedValueNumbers(*db, kBenchBook).numbers.size(); });
    const double listedBare = BestMilliseconds(9, [&] {
        db->query("SELECT 票据编号, ID, 金额 FROM 票据 WHERE 入库单编号 = ? AND COALESCE(开票日期, '') = '' AND COALESCE(作废日期, '') = ''"
                  " AND COALESCE(核销日期, '') = '' ORDER BY 票据编号",
                  {kBenchBook});
    });

    bool refused = false;
    qint64 statements = 0;
    BestTime written, writtenBare;
    for (int round = 0; round < kRounds; ++round) {
        const data::receipts::FixedValueWriteOff writeOff = benchWriteOff(1 + 2 * round * kWrittenOff);
        const data::receipts::FixedValueWriteOff bare = benchWriteOff(1 + (2 * round + 1) * kWrittenOff);
        const qint64 before = db->statementsSent();
        written.time([&] { refused = data::receipts::WriteOffFixedValueReceipts(*db, writeOff).has_value() || refused; });
        statements = std::max(statements, db->statementsSent() - before);
        writtenBare.time([&] { benchBare(*db, bare); });
    }

    const double listRatio = listed / listedBare;
    const double writeRatio = written.ms / writtenBare.ms;
    const qint64 budget = 2 * kWrittenOff + kConstantStatements;
    std::printf("fixed-value-writeoff: a book of %d blank numbers among %d receipts (generated in %.0f ms)\n", kBookSize, shape.receipts,
                generated);
    std::printf("  listing %zu numbers   %9.2f ms   bare %9.2f ms   ratio %5.2f (limit %.0f)\n", listedCount, listed, listedBare, listRatio,
                kLimit);
    std::printf("  writing off %d      %9.1f ms   bare %9.1f ms   ratio %5.2f (limit %.0f)   statements %lld (budget %lld)\n",
                kWrittenOff, written.ms, writtenBare.ms, writeRatio, kLimit, static_cast<long long>(statements),
                static_cast<long long>(budget));
    if (refused) std::printf("  the write-off was refused\n");
    return refused || listedCount != size_t(kBookSize) || listRatio > kLimit || writeRatio > kLimit || statements > budget ? 1 : 0;
}
