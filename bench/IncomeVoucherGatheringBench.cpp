// The income voucher gathering against one bare GROUP BY of the same month's unbooked lines by
// item and account, read through Db into plain structs. The receipt register's bench data gets
// one more department with two years of booked history (200,000 receipts) and a month to gather:
// 40,000 receipts of a fee-bearing method with 100,000 lines (60,000 daily lines on 80,000
// receivables of ten items, months of all four natures; 2 % refunded, 1 % exchanged, 1 %
// pre-issued, a fixed-value book) and history receipts exchanged in the month. Same rows, indexes,
// connection and durability. Best of five after a warm-up; prints times, ratio and statements, and
// exits 1 when the gathering takes more than kLimit times the baseline or when its statements grow
// with the receipts (a gathering of half the month sends as many).
//
// The database is generated once into the file named on the command line and copied for each run;
// without a file it is generated into a temporary folder.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/vouchers/IncomeGathering.h"
#include "platform/db/NativeHandle.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRounds = 5;
constexpr double kLimit = 6.0;
constexpr int kHistory = 200000;
constexpr int kMonthReceipts = 40000;
constexpr int kFixedValue = 2000;        // of the month's receipts, in the fixed-value book
constexpr int kTwoDailyLines = 20000;    // receipts with two daily lines; the others have one
constexpr int kBookSize = 500;
const QString kDept = QStringLiteral("DV");
const QString kMethod = QStringLiteral("刷卡");
const QDate kCutOff(2025, 1, 31);

QString item(int i) { return QStringLiteral("V%1").arg(i % 10, 2, 10, QLatin1Char('0')); }

// The month's receivables run over all four natures of a January cut-off.
QString monthOf(int i)
{
    static const char* months[] = {"202501", "202412", "202406", "202503", "202509", "202601", "202501", "202502"};
    return QString::fromLatin1(months[i % 8]);
}

void generate(Db& db)
{
    GenerateReceiptRegisterBenchData(db, ReceiptRegisterBenchShape());
    Transaction t(db);
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('VFP', '普通发票', 0, '发票')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('VDE', '定额收据', 1, '收据')");
    db.exec("INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES (?, 'VF', 1, 0.006)", {kMethod});
    std::vector<QVariantList> accounts{{"VF", "手续费"}, {"VT", "应交增值税"}, {"VO", "其他收入"}};
    const char* natures[] = {"收当年", "收历年", "预收当年", "预收明年"};
    std::vector<QVariantList> settings;
    for (int i = 0; i < 10; ++i)
        for (int n = 0; n < 4; ++n) {
            const QString account = QStringLiteral("V%1%2").arg(i).arg(n);
            accounts.push_back({account, QString::fromUtf8(natures[n]) + item(i)});
            settings.push_back({item(i), QStringLiteral("项目") + item(i), QString::fromUtf8(natures[n]), account});
        }
    db.insertRows("财务科目", {"科目代号", "科目名称"}, accounts);
    db.insertRows("收款年月性质对应科目设置", {"收费项目代号", "收费项目名称", "性质", "对应科目代号"}, settings);

    std::vector<QVariantList> books, receipts, lines, receivables;
    const auto book = [&](const QString& no, const char* type) { books.push_back({no, QString::fromLatin1(type), "0001", "0500"}); };
    // History: booked, one daily line and one receivable each; 400 of them exchanged in the month.
    for (int i = 0; i < kHistory; ++i) {
        const QString no = QStringLiteral("VH%1").arg(i / kBookSize, 4, 10, QLatin1Char('0'));
        if (i % kBookSize == 0) book(no, "VFP");
        const QString number = QStringLiteral("%1").arg(i % kBookSize + 1, 4, 10, QLatin1Char('0'));
        const QString day = QDate(2023, 1, 1).addDays(i * 730 / kHistory).toString("yyyy-MM-dd") + " 10:00:00";
        const bool exchanged = i % 500 == 7;
        receipts.push_back({no, number, kDept, day, day, kMethod, "106", "6", 0, "付款人", "地址", "开票", "收款", "IHIST", "IHIST",
                            QVariant(), exchanged ? QVariant("2025-01-15") : QVariant()});
        lines.push_back({no, number, "物业费", "106", "6", "VO", "VT", item(i), 0});
        receivables.push_back({1, item(i), day.left(4) + day.mid(5, 2), "106", "100", day, no, number});
    }
    // The month: receipts 0 … 39,999 in books of 500, the last 2,000 in a fixed-value book.
    for (int i = 0; i < kMonthReceipts; ++i) {
        const bool fixed = i >= kMonthReceipts - kFixedValue;
        const QString no = fixed ? QStringLiteral("VDE0001") : QStringLiteral("VM%1").arg(i / kBookSize, 4, 10, QLatin1Char('0'));
        if (fixed ? i == kMonthReceipts - kFixedValue : i % kBookSize == 0) book(no, fixed ? "VDE" : "VFP");
        const int n = fixed ? i - (kMonthReceipts - kFixedValue) : i % kBookSize;
        const QString number = QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
        // A fixed-value payer's tickets are sold together on one day.
        const QString day = QDate(2025, 1, 1 + (fixed ? i / 50 : i) % 31).toString("yyyy-MM-dd") + " 14:00:00";
        const bool preIssued = i % 100 == 3, refunded = i % 50 == 1, exchanged = i % 100 == 5;
        const bool two = i < kTwoDailyLines;
        receipts.push_back({no, number, kDept, day, preIssued ? QVariant() : QVariant(day), kMethod, two ? "318" : "212", two ? "18" : "12",
                            preIssued ? 1 : 0, fixed ? QStringLiteral("定额%1").arg(i / 50) : QStringLiteral("付款人%1").arg(i), "地址",
                            "开票", "收款", QVariant(), QVariant(), refunded ? QVariant("2025-01-20") : QVariant(),
                            exchanged ? QVariant("2025-01-21") : QVariant()});
        lines.push_back({no, number, "车位费", "106", "6", "VO", "VT", "VX", 1});
        for (int d = 0; d < (two ? 2 : 1); ++d) {
            const int k = i * 2 + d;
            lines.push_back({no, number, "物业费", "106", "6", "VO", "VT", item(k), 0});
            // 80,000 receivables: every daily line pays one, the first 20,000 lines a second.
            const int count = k < kTwoDailyLines * 2 && d == 0 ? 2 : 1;
            for (int c = 0; c < count; ++c)
                receivables.push_back({1, item(k), monthOf(k + c), "53", c ? QVariant(0) : QVariant("50"), day, no, number});
        }
    }
    db.insertRows("票据入库单", {"入库单编号", "票据类型编号", "起始编号", "终止编号"}, books);
    db.insertRows("票据", {"入库单编号", "票据编号", "开票部门编号", "开票日期", "收款日期", "收款方式", "金额", "税额", "预开", "付款人", "地址",
                          "开票人", "收款人", "收款凭证编号", "税额凭证编号", "退票日期", "内换日期"},
                  receipts);
    db.insertRows("票据开票数据", {"入库单编号", "票据编号", "项目", "金额", "税额", "科目代号", "应税科目", "收费项目代号", "非日常"}, lines);
    db.insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "收入", "ZJ_SKRQ", "票据入库单编号", "发票号码"}, receivables);
    t.commit();
}

struct ItemAccount {
    QString item, account;
    Money amount, tax;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    QTemporaryDir work;
    double generated = -1;
    auto db = OpenCachedBenchCopy(cache, work.path(), generate, generated);

    IncomeGatheringRequest request;
    request.deptCode = kDept;
    request.cutOff = kCutOff;
    request.methods = QStringList{kMethod};
    request.methodName = kMethod;
    request.fee = IncomeFeeAccount{"VF", "手续费"};
    request.feeValue = *Decimal::parse(u"0.006");
    request.userId = "0101";

    IncomeGathering gathered;
    const auto ours = [&] { gathered = GatherIncomeVoucher(*db, request); };
    std::vector<ItemAccount> bareRows;
    const auto bare = [&] {
        bareRows.clear();
        ResultReader r = db->read("SELECT L.收费项目代号, L.科目代号, ROUND(SUM(L.金额), 4), ROUND(SUM(L.税额), 4) FROM 票据 P"
                                  " JOIN 票据开票数据 L ON L.入库单编号 = P.入库单编号 AND L.票据编号 = P.票据编号"
                                  " WHERE P.收款凭证编号 IS NULL AND P.开票部门编号 = ? AND P.收款日期 > '' AND P.收款日期 < ?"
                                  " AND P.收款方式 = ? GROUP BY L.收费项目代号, L.科目代号",
                                  {kDept, kCutOff.addDays(1).toString("yyyy-MM-dd"), kMethod});
        while (r.next())
            bareRows.push_back({r.text(0), r.text(1), Money::fromVariant(r.value(2)).value_or(Money()),
                                Money::fromVariant(r.value(3)).value_or(Money())});
    };
    ours();
    bare();
    // TESMARO_BENCH_PROFILE: the time of each statement of one gathering, for finding a slow one.
    if (qEnvironmentVariableIsSet("TESMARO_BENCH_PROFILE")) {
        auto* handle = NativeHandle<sqlite3>(db->handle(), {"sqlite3*"});
        sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, [](unsigned, void*, void* statement, void* ns) {
            std::printf("%10.1f ms  %.160s\n", *static_cast<qint64*>(ns) / 1e6, sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            return 0;
        }, nullptr);
        ours();
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    }
    const double oursMs = BestMilliseconds(kRounds, ours);
    const double bareMs = BestMilliseconds(kRounds, bare);
    const qint64 statements = StatementsOf(*db, ours);
    // Half the month: the statements must not change with the number of receipts.
    IncomeGatheringRequest half = request;
    half.cutOff = QDate(2025, 1, 15);
    const qint64 halfStatements = StatementsOf(*db, [&] { GatherIncomeVoucher(*db, half); });

    int lines = 0;
    for (const VoucherPage& p : gathered.pages) lines += p.lineCount();
    std::printf("income-voucher-gathering: %d history and %d month receipts of one department", kHistory, kMonthReceipts);
    if (generated >= 0) std::printf(" (generated in %.0f ms)", generated);
    std::printf("\n  gathered %zu receipts, %zu attachment rows (%d attachments), %d voucher lines on %zu pages, total %s;"
                " bare %zu groups\n",
                gathered.receipts.size(), gathered.attachments.size(), gathered.attachmentCount, lines, gathered.pages.size(),
                qPrintable(gathered.total.toString()), bareRows.size());
    const bool fast = ReportRatio("gathering", oursMs, bareMs, kLimit);
    const bool few = ReportStatements("gathering statements", statements, 50);
    std::printf("  half a month: %lld statements\n", static_cast<long long>(halfStatements));
    const bool flat = halfStatements == statements;
    const bool complete = gathered.receipts.size() >= size_t(kMonthReceipts) && lines > 0;
    return fast && few && flat && complete ? 0 : 1;
}
