// Renovation receipts and refunds against the same inserts and updates sent bare with their
// numbers given, on a database of 1,000,000 receipts with a custom prefix of 20,000 numbers made
// without 流水号 and 100,000 payment vouchers: (1) 1,000 automatic receipts of two lines with
// their charge rows; (2) 1,000 refunds. Best of five, one transaction each. Prints times, ratios
// and statements; exits 1 above ratio 3, or when a receipt sends more than 2 per line + 6
// statements or a refund more than 10.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "register/renovation/RenovationData.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRounds = 5;
constexpr int kOps = 1000;
constexpr double kLimit = 3.0;
const QString kPrefix = QStringLiteral("ZX01");

// Describes the receipt posted in every round. Its lines add up to 2,000 + 500 = 2,500, the total
// that bareReceipt writes as a constant, so change both together.
renovation::RenovationReceipt benchReceipt(qint64 registration)
{
    renovation::RenovationReceipt r{registration, renovation::ReceiptWay::Automatic, kPrefix, {}, "0101", "好家装修", "李四",
                                    "2026-03-05", {}};
    r.lines = {{"装修押金", "2241", Decimal(1), Money::fromInteger(2000), Money::fromInteger(2000), "装修收据", "381", false},
               {"装修管理费", "5190", Decimal(1), Money::fromInteger(500), Money::fromInteger(500), "装修收据", "382", false}};
    return r;
}

// The receipt, its two lines and two charge rows, with the number given.
void bareReceipt(Db& db, qint64 registration, int serial)
{
    Transaction t(db);
    const QString number = QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
    // The new id is kept because the invoice lines below refer to the receipt by id as well as by
    // number.
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 金额, 开票人, 收款人, 收款方式)"
                                               " VALUES (?, ?, '0101', '2026-03-05', '好家装修', 2500, '李四', '李四', '现金')"),
                                {kPrefix, number});
    // The quantity is fixed at 1, so the same amount serves as unit price and line total.
    for (const auto& [item, amount] : {std::pair{"装修押金", 2000}, std::pair{"装修管理费", 500}}) {
        db.exec(QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 数量, 单价, 金额, 单位) VALUES (?, ?, ?, ?, 1, ?, ?, '无')"),
                {number, kPrefix, id, QString::fromUtf8(item), amount, amount});
        db.exec(QStringLiteral("INSERT INTO 装修收款 (装修ID, 票据入库单编号, 票据编号, 收费项目, 数量, 单价, 金额, 票据打印, 处理结束)"
                               " VALUES (?, ?, ?, ?, 1, ?, ?, 0, 0)"),
                {registration, kPrefix, number, QString::fromUtf8(item), amount, amount});
    }
    t.commit();
}

// Refunds the whole deposit of 2,000 on the given line. The texts and amounts repeat what
// bareRefund writes, so both sides store comparable vouchers.
renovation::RenovationRefund benchRefund(qint64 line)
{
    renovation::RenovationRefund f;
    f.lineId = line;
    f.amount = Money::fromInteger(2000);
    f.refundDate = f.today = QStringLiteral("2026-04-01");
    f.kind = QStringLiteral("预算");
    f.payee = QStringLiteral("张三");
    f.summary = QStringLiteral("退装修押金");
    f.account = QStringLiteral("2241");
    f.deptCode = QStringLiteral("0101");
    f.preparer = QStringLiteral("李四");
    f.userId = QStringLiteral("1001");
    f.now = QStringLiteral("2026/04/01 10:00:00");
    f.year = QStringLiteral("2026");
    return f;
}

// The voucher, its line, its attachment record and the line's refund, with the numbers given.
void bareRefund(Db& db, qint64 line, qint64 serial)
{
    Transaction t(db);
    // Serial 200001 gives "TK-202600200001" here and "0101-00200001" as the voucher's own number
    // below.
    const QString number = QStringLiteral("TK-2026%1").arg(serial, 8, 10, QLatin1Char('0'));
    const qint64 voucher = db.insert(
        QStringLiteral("INSERT INTO 报销单表 (报销单编号, 流水号, 报销费用类别, 报销类型, 付款方式, 报销日期, 报批日期, 制单人, 报销人,"
                       " 财务支付确认日期, 报销单类型, 审批日期, 审批通过, 备注, 凭证编号, 凭证流水号)"
                       " VALUES (?, ?, '装修收费', '预算', '现金', '2026-04-01', '2026-04-01', '李四', '张三', '2026-04-01', '装修退款',"
                       " '2026-04-01', 1, '退装修押金 /', ?, ?)"),
        {QStringLiteral("0101-%1").arg(serial, 8, 10, QLatin1Char('0')), serial, number, serial}, QStringLiteral("报销单ID"));
    const qint64 detail = db.insert(QStringLiteral("INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额, CzyDH, Updatedate)"
                                                   " VALUES (?, '2241', '退装修押金', 2000, '1001', '2026/04/01 10:00:00')"),
                                    {voucher});
    db.exec(QStringLiteral("INSERT INTO 报销附件 (报销单明细ID, 附件类型, 项目, 金额, 附件数量, CzyDH, Updatedate)"
                           " VALUES (?, '装修押金装修退款', '装修押金', 2000, 1, '1001', '2026/04/01 10:00:00')"),
            {detail});
    db.exec(QStringLiteral("UPDATE 装修收款 SET 处理结束 = 1, 退款日期 = '2026-04-01', 退款金额 = 2000, 退款支付凭证编号 = ?, 退款说明 = NULL"
                           " WHERE ID = ?"),
            {number, line});
    t.commit();
}

} // namespace

// Posts receipts first and refunds second, since the refunds use up the charge lines that the
// receipts leave behind. The order of the four timed loops also decides which numbers and lines
// are free for the next one.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    const EstateBenchShape shape = ReceiptBenchShape();
    // Runs a single round, since this fills the database that everything later works on; the time
    // is only printed for information.
    const double generated = BestMilliseconds(1, [&] {
        GenerateEstateBenchData(*db, shape);
        Transaction t(*db);
        std::vector<QVariantList> numbers;
        // Fills in just the prefix and the padded number, from 00000001 to 00020000.
        for (int i = 1; i <= 20000; ++i) numbers.push_back({kPrefix, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
        db->insertRows(QStringLiteral("票据"), {QStringLiteral("入库单编号"), QStringLiteral("票据编号")}, numbers);
        std::vector<QVariantList> vouchers;
        for (int i = 1; i <= 100000; ++i) vouchers.push_back({QStringLiteral("2025-0102-%1").arg(i, 6, 10, QLatin1Char('0')), i});
        db->insertRows(QStringLiteral("报销单表"), {QStringLiteral("报销单编号"), QStringLiteral("流水号")}, vouchers);
        t.commit();
    });
    // Has to follow the load: the query planner's statistics then describe the full tables and not
    // empty ones.
    db->exec("ANALYZE");
    const qint64 registration = db->insert(QStringLiteral("INSERT INTO 装修登记 (ZH_ID, 登记日期) VALUES (1, '2026-03-01')"), {});
    const renovation::RenovationReceipt receipt = benchReceipt(registration);

    bool ok = true;
    qint64 receiptStatements = 0;
    const double posted = BestMilliseconds(kRounds, [&] {
        // Keeps the highest statement count of all the posted receipts, so one costly receipt
        // cannot hide behind cheaper ones.
        for (int i = 0; i < kOps; ++i)
            receiptStatements = std::max(receiptStatements, StatementsOf(*db, [&] { renovation::PostRenovationReceipt(*db, receipt); }));
    });
    // Starts at 20,000 + 5 × 1,000 = 25,000, leaving the numbers after the loaded ones to the
    // automatic receipts. The first bare receipt takes 25001, and the counter runs on across
    // rounds so that no number repeats.
    int next = 20000 + kRounds * kOps;
    const double bareReceipts = BestMilliseconds(kRounds, [&] {
        for (int i = 0; i < kOps; ++i) bareReceipt(*db, registration, ++next);
    });

    // Lines to refund: those the rounds above stored.
    std::vector<qint64> lines;
    // Each of the two receipt loops stores 5 × 1,000 deposit lines, 10,000 together, and the two
    // refund loops consume exactly as many. Only deposit lines are taken, because the refund
    // amount of 2,000 fits those and not the 500 of the fee.
    for (const Row& r : db->query(QStringLiteral("SELECT ID FROM 装修收款 WHERE 收费项目 = '装修押金' ORDER BY ID"))) lines.push_back(r.toLongLong("ID"));
    // Shared by both refund loops and never reset, so no line is refunded twice and the bare
    // refunds go on where the others stopped.
    size_t take = 0;
    qint64 refundStatements = 0;
    const double refunded = BestMilliseconds(kRounds, [&] {
        for (int i = 0; i < kOps; ++i) {
            const qint64 line = lines[take++];
            refundStatements = std::max(refundStatements, StatementsOf(*db, [&] { renovation::RefundRenovationLine(*db, benchRefund(line)); }));
        }
    });
    // Lies well above the 100,000 loaded vouchers and the 5,000 refunds just made, so the bare
    // serials from 200001 on meet none of them.
    qint64 serial = 200000;
    const double bareRefunds = BestMilliseconds(kRounds, [&] {
        for (int i = 0; i < kOps; ++i) bareRefund(*db, lines[take++], ++serial);
    });

    std::printf("renovation: %d receipts of 2 lines and %d refunds on %d receipts and 100,000 vouchers (generated in %.0f ms)\n", kOps,
                kOps, shape.receipts, generated);
    ok &= ReportRatio("automatic receipts with charge rows", posted, bareReceipts, kLimit);
    // Two statements for each of the two lines plus six gives the permitted 10; the figure passed
    // is one above that, 11.
    ok &= ReportStatements("  statements of one receipt", receiptStatements, 2 * 2 + 6 + 1);
    ok &= ReportRatio("refunds", refunded, bareRefunds, kLimit);
    ok &= ReportStatements("  statements of one refund", refundStatements, 10 + 1);
    return ok ? 0 : 1;
}
