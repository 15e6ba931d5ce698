// The receipt exchange's old-receipt search and load against the same statements sent bare
// through the engine's client library (each prepared once, rows read into plain structs), on the internal exchange's database (1,000,000 receipts over 20 departments and two
// years, 2,500,000 lines, typed books) with 30 custom formats added: a search by number, by payer
// text over one department, and by a month (the tree built), and 100 loads of receipts of 12
// lines. Best of five after a warm-up; prints times, ratios and statements, and exits 1 when
// anything takes more than kLimit times its baseline or a search or a load sends more than one
// statement.
//
// The database is generated once into the file named on the command line; without a file it is
// generated into a temporary folder.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "ReceiptExchangeSearchBenchData.h"
#include "platform/KeyedTree.h"
#include "receipts/exchange/OldReceiptSearch.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Times the old-receipt search and load of the receipt exchange against prepared bare statements
// on the same database. Each case is a pair of closures given to timeBoth, which runs them several
// times, so a closure must reset whatever it leaves in main's variables. The month's search and
// the loads leave counts there, which are compared at the end so that a side finding less can't
// win by it. The bare side fills plain structs by column position, so the SELECT lists and the
// struct fields have to stay in the same order.
constexpr int kRounds = 5;
constexpr double kLimit = 4.0;

using namespace receipt_exchange;

// The search's statement as written, without the program's layer.
const QString kBareSearch = QStringLiteral(
    "SELECT p.ID, p.入库单编号, p.票据编号, p.付款人, t.类别 FROM 票据 p "
    "LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 "
    "LEFT JOIN (SELECT 票据类型代号, 类别 FROM 票据类型 "
    "UNION ALL SELECT 编号字, '收据' FROM 票据自定义格式 WHERE 票据管理 = 1) t ON t.票据类型代号 = b.票据类型编号 "
    "WHERE %1 = ? "
    "AND COALESCE(p.作废日期, '') = '' AND COALESCE(p.退票日期, '') = '' AND COALESCE(p.内换日期, '') = '' "
    "AND COALESCE(p.对应调换票据入库单, '') = '' AND t.票据类型代号 = ?");
// One row comes back per line, with the receipt's columns repeated in each. The outer joins keep a
// receipt that has no lines, as one row whose line columns are null. MIN picks a single unvoided
// receipt among those reversing this one; joining them directly would repeat the lines for each.
const QString kBareLoad = QStringLiteral(
    "SELECT p.ID, p.入库单编号, p.票据编号, p.付款人, p.开票日期, p.开票人, p.金额, p.收款方式, p.税额, p.地址, p.税号, "
    "p.账号, p.ZH_ID, p.DJ_ID, p.CW_ID, p.管理处, p.备注, p.合同编号, "
    "l.ID, l.项目, l.摘要, l.单位, l.数量, l.单价, l.金额, l.税率, l.税额, l.科目代号, l.应税科目, l.收费项目代号, "
    "l.不含税单价, l.不含税金额, s.SKDH, s.SKXM, n.ID, n.入库单编号, n.票据编号 "
    "FROM 票据 p "
    "LEFT JOIN 票据开票数据 l ON l.票据编号 = p.票据编号 AND l.入库单编号 = p.入库单编号 "
    "LEFT JOIN 税控盘收费项目设置 s ON s.DH = l.收费项目代号 AND s.管理处 = p.管理处 "
    "LEFT JOIN 票据 n ON n.ID = (SELECT MIN(x.ID) FROM 票据 x WHERE x.红冲票据ID = p.ID AND COALESCE(x.作废日期, '') = '') "
    "WHERE p.ID = ? ORDER BY l.ID");

struct BareFound {
    qint64 id = 0;
    QString book, number, payer, category;
};
std::vector<BareFound> bareSearch(BareStatements& bare, const std::string& name, const QVariantList& params)
{
    std::vector<BareFound> rows;
    bare.run(name, params,
             [&](const BareRow& r) { rows.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4)}); });
    return rows;
}

// Null and text that doesn't parse both become a default Money, so a bad amount doesn't stop the
// read.
Money bareMoney(const BareRow& r, int column) { return r.isNull(column) ? Money() : Money::parse(r.string(column)).value_or(Money()); }

// A row of the load: the receipt, one line with its tax device item, and the receipt reversing it.
struct BareLoaded {
    qint64 id = 0;
    QString book, number, payer, issued, issuer;
    Money amount;
    QString method;
    Money tax;
    QString address, taxNo, account;
    qint64 household = 0, registration = 0, space = 0;
    QString office, remark, contract;
    qint64 lineId = 0;
    QString item, summary, unit;
    Money quantity, price, lineAmount, rate, lineTax;
    QString lineAccount, taxAccount, itemCode;
    Money netPrice, net;
    QString deviceCode, deviceItem;
    qint64 reversal = 0;
    QString reversalBook, reversalNumber;
};
std::vector<BareLoaded> bareLoad(BareStatements& bare, qint64 id)
{
    std::vector<BareLoaded> rows;
    bare.run("load", {id}, [&](const BareRow& r) {
        // Fills BareLoaded by position from kBareLoad's 37 columns: 0 to 17 the receipt, 18 to 31
        // the line, 32 and 33 the tax device item, 34 to 36 the reversing receipt. A column added
        // to one must be added at the same place in the other.
        rows.push_back({r.integer(0),    r.string(1),    r.string(2),    r.string(3),    r.string(4),    r.string(5),
                        bareMoney(r, 6), r.string(7),    bareMoney(r, 8), r.string(9),   r.string(10),   r.string(11),
                        r.integer(12),   r.integer(13),  r.integer(14),  r.string(15),   r.string(16),   r.string(17),
                        r.integer(18),   r.string(19),   r.string(20),   r.string(21),   bareMoney(r, 22), bareMoney(r, 23),
                        bareMoney(r, 24), bareMoney(r, 25), bareMoney(r, 26), r.string(27), r.string(28), r.string(29),
                        bareMoney(r, 30), bareMoney(r, 31), r.string(32), r.string(33), r.integer(34), r.string(35),
                        r.string(36)});
    });
    return rows;
}

struct Timed {
    const char* name;
    double ms = 0;
    double bareMs = 0;
    qint64 statements = 0;
    qint64 allowed = 1;
};

// Runs each side once untimed, then ours once more to count its statements, so the counting stays
// outside the timed rounds. `allowed` is the number of statements one call of ours may send: 1 for
// a search, one per receipt for the loads.
Timed timeBoth(Db& db, const char* name, const std::function<void()>& ours, const std::function<void()>& bare, qint64 allowed = 1)
{
    Timed t{name};
    ours();
    bare();
    t.statements = StatementsOf(db, ours);
    t.allowed = allowed;
    t.ms = BestMilliseconds(kRounds, ours);
    t.bareMs = BestMilliseconds(kRounds, bare);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    const ExchangeBenchShape shape = InternalExchangeBenchShape();
    QTemporaryDir work;
    double generated = -1;
    auto db = OpenCachedBenchCopy(cache, work.path(), [&](Db& d) { GenerateReceiptExchangeSearchBenchData(d, shape); }, generated);

    const QString dept = RegisterBenchDepartment(3);
    // Book 3 is the department's, of type 01.
    const QString number = RegisterBenchNumber(10);
    BareStatements bare(*db);
    // The department column stands inside a concatenation here, which makes it an expression that
    // an ordinary index on the column can't serve and leaves the number to narrow the search. The
    // other two searches compare the plain column. All three bind the department, then the type,
    // then their own criterion.
    bare.prepare("by number", kBareSearch.arg(QStringLiteral("p.开票部门编号 || ''")) + QStringLiteral(" AND p.票据编号 = ? ORDER BY p.入库单编号, p.票据编号"));
    bare.prepare("by payer", kBareSearch.arg(QStringLiteral("p.开票部门编号")) + QStringLiteral(" AND p.付款人 LIKE ? ORDER BY p.入库单编号, p.票据编号"));
    bare.prepare("by month", kBareSearch.arg(QStringLiteral("p.开票部门编号"))
                                 + QStringLiteral(" AND p.开票日期 >= ? AND p.开票日期 < ? ORDER BY p.入库单编号, p.票据编号"));
    bare.prepare("load", kBareLoad);
    std::vector<Timed> timed;
    size_t monthFound = 0;
    int bookNodes = 0;

    OldReceiptCriteria byNumber{dept, ReceiptKind, QStringLiteral("01"), {}, number, {}};
    timed.push_back(timeBoth(
        *db, "search by number", [&] { SearchOldReceipts(*db, byNumber); },
        [&] { bareSearch(bare, "by number", {dept, QStringLiteral("01"), number}); }));
    // Ours gets the bare text, while the bare statement needs the wildcards around it to match the
    // text anywhere in the payer.
    OldReceiptCriteria byPayer{dept, ReceiptKind, QStringLiteral("01"), QStringLiteral("业户123"), {}, {}};
    timed.push_back(timeBoth(
        *db, "search by payer over a department", [&] { SearchOldReceipts(*db, byPayer); },
        [&] { bareSearch(bare, "by payer", {dept, QStringLiteral("01"), QStringLiteral("%业户123%")}); }));
    // The criteria name the month by its first and last day. The bare statement uses a half-open
    // range instead, from 2024-03-01 up to but not including 2024-04-01, which covers the same
    // days.
    OldReceiptCriteria month{dept, ReceiptKind, QStringLiteral("01"), {}, {}, std::pair{QDate(2024, 3, 1), QDate(2024, 3, 31)}};
    size_t bareMonthFound = 0;
    KeyedTree tree;
    timed.push_back(timeBoth(
        *db, "search by a month, tree built",
        [&] {
            const std::vector<FoundOldReceipt> found = SearchOldReceipts(*db, month);
            monthFound = found.size();
            // The tree outlives the call, so it is emptied before each rebuild. Building it counts
            // towards our time only; the bare side just reads its rows.
            tree.clear();
            bookNodes = 0;
            TreeNode* book = nullptr;
            for (const FoundOldReceipt& f : found) {
                // Starts a book node whenever the book differs from the previous receipt's, so
                // books A, A, B give two nodes. This needs the receipts of a book to come one
                // after another; otherwise the same key would be added twice.
                if (!book || book->key() != QLatin1Char('R') + f.book) {
                    book = tree.addNode(nullptr, QLatin1Char('R') + f.book, f.book, 1);
                    book->setTag(f.category);
                    ++bookNodes;
                }
                tree.addNode(book, QLatin1Char('P') + QString::number(f.id), f.nodeText(), 2);
            }
        },
        [&] {
            bareMonthFound =
                bareSearch(bare, "by month", {dept, QStringLiteral("01"), QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")}).size();
        }));

    std::vector<qint64> longIds;
    // Chosen once, outside the timing, so that both sides load the same receipts. There may be
    // fewer than 100, and the allowed statements follow the number found.
    bare.query(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = 'EXB' AND 开票日期 IS NOT NULL ORDER BY ID LIMIT 100"), {},
               [&](const BareRow& r) { longIds.push_back(r.integer(0)); });
    size_t linesLoaded = 0, bareLinesLoaded = 0;
    timed.push_back(timeBoth(
        *db, "100 loads of 12 lines",
        [&] {
            linesLoaded = 0;
            for (qint64 id : longIds) linesLoaded += LoadOldReceipt(*db, id)->lines.size();
        },
        [&] {
            bareLinesLoaded = 0;
            // Counting rows equals counting lines only for receipts that have lines, since one
            // without any still gives a row.
            for (qint64 id : longIds) bareLinesLoaded += bareLoad(bare, id).size();
        },
        qint64(longIds.size())));

    std::printf("receipt-exchange-search: %d receipts over %d departments, %d lines, 30 formats",
                shape.receipts.books * shape.receipts.receiptsPerBook, shape.receipts.departments, shape.receipts.lines);
    if (generated >= 0) std::printf(" (generated in %.0f ms)", generated);
    std::printf("\n  a month of %s: %zu receipts under %d book nodes; %zu lines loaded\n", qPrintable(dept), monthFound, bookNodes,
                linesLoaded);
    bool ok = true;
    for (const Timed& t : timed) {
        ok = ReportRatio(t.name, t.ms, t.bareMs, kLimit) && ok;
        // A count equal to the allowed number still passes, hence the 1 added.
        ok = ReportStatements("  statements", t.statements, t.allowed + 1) && ok;
    }
    std::printf("statements: the search and the load are OldReceiptSearchStatement and LoadOldReceipt's one read each\n");
    // Only the month's receipts and the loaded lines are compared; the searches by number and by
    // payer are timed without a check of what they find.
    if (bareMonthFound != monthFound || bareLinesLoaded != linesLoaded) {
        std::printf("bare found %zu receipts of the month and loaded %zu lines\n", bareMonthFound, bareLinesLoaded);
        ok = false;
    }
    return ok ? 0 : 1;
}
