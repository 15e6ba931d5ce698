// Numbering self-numbered receipts against inserting the same receipts with their numbers given:
// 1,000 receipts of three lines each, one transaction each, on a database of 1,000,000 receipts
// in 2,000 books whose self-numbered code already holds 20,000 serials; the best of kRounds
// rounds each, the two sides alternating. Prints both times and their ratio; exits 1 above kLimit.
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "data/receipts/ReceiptData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kReceipts = 1000;
constexpr int kRounds = 3;
constexpr double kLimit = 3.0;

data::receipts::IssuedReceipt benchReceipt()
{
    data::receipts::IssuedReceipt r;
    r.deptCode = QStringLiteral("0101");
    r.issueDate = QStringLiteral("2024-05-06");
    r.payMethod = QStringLiteral("现金");
    r.payer = QStringLiteral("王五");
    r.amount = Money::fromInteger(60);
    r.issuer = QStringLiteral("李四");
    for (int i = 0; i < 3; ++i) {
        data::receipts::ReceiptLine line;
        line.项目 = QStringLiteral("物业费");
        line.摘要 = QStringLiteral("202401,202402");
        line.数量 = Money::fromInteger(1);
        line.单价 = Money::fromInteger(20);
        line.金额 = Money::fromInteger(20);
        r.lines.push_back(line);
    }
    return r;
}

// The same row and lines as the numbering writes, with the number given.
void benchInsertGiven(Db& db, const QString& code, int serial, const data::receipts::IssuedReceipt& r)
{
    Transaction t(db);
    const QString number = QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 开票日期, 收款日期, 预开, 收款方式, 付款人, 地址,"
                       " 备注, 金额, 税额, 开票人, 收款人, ZH_ID, DJ_ID, CW_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, number, serial, r.deptCode, r.issueDate, r.issueDate, QVariant(QMetaType(QMetaType::Int)), r.payMethod, r.payer,
         QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)), r.amount.toVariant(), r.tax.toVariant(),
         r.issuer, r.issuer, QVariant(QMetaType(QMetaType::LongLong)), QVariant(QMetaType(QMetaType::LongLong)),
         QVariant(QMetaType(QMetaType::LongLong))});
    data::receipts::SaveReceiptLines(db, id, code, number, r.lines);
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
    db->exec("ANALYZE");
    const data::receipts::IssuedReceipt receipt = benchReceipt();

    BestTime numbered, inserted;
    for (int round = 0, next = shape.selfNumberedSerials + 1; round < kRounds; ++round, next += 2 * kReceipts) {
        numbered.time([&] {
            for (int i = 0; i < kReceipts; ++i) data::receipts::IssueSelfNumberedReceipt(*db, shape.selfNumberedCode, receipt);
        });
        // The same receipts under the same code, with the next numbers given.
        inserted.time([&] {
            for (int i = 0; i < kReceipts; ++i) benchInsertGiven(*db, shape.selfNumberedCode, next + kReceipts + i, receipt);
        });
    }

    const double ratio = numbered.ms / inserted.ms;
    std::printf("custom-receipt-numbering: %d receipts of 3 lines on %d receipts in %d books (generated in %.0f ms)\n", kReceipts,
                shape.receipts, shape.receiptBooks, generated);
    std::printf("  numbered           %9.1f ms\n  numbers given      %9.1f ms\n  ratio              %9.2f (limit %.0f)\n", numbered.ms,
                inserted.ms, ratio, kLimit);
    return ratio > kLimit ? 1 : 0;
}
