// The receipt exchange's old-receipt search and load against the same statements sent bare
// through Db, on the internal exchange's database (1,000,000 receipts over 20 departments and two
// years, 2,500,000 lines, typed books) with 30 custom formats added: a search by number, by payer
// text over one department, and by a month (the tree built), and 100 loads of receipts of 12
// lines. Best of five after a warm-up; prints times, ratios and statements, and exits 1 when
// anything takes more than kLimit times its baseline or a search or a load sends more than one
// statement.
//
// The database is generated once into the file named on the command line; without a file it is
// generated into a temporary folder.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/KeyedTree.h"
#include "receipts/exchange/OldReceiptSearch.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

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

struct BareRow {
    qint64 id = 0;
    QString fields[4];
};
std::vector<BareRow> bareSearch(Db& db, const QString& sql, const QVariantList& params)
{
    std::vector<BareRow> rows;
    ResultReader r = db.read(sql, params);
    while (r.next()) {
        BareRow row;
        row.id = r.value(0).toLongLong();
        for (int c = 0; c < 4; ++c) row.fields[c] = r.text(c + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}
std::vector<std::vector<QVariant>> bareLoad(Db& db, qint64 id)
{
    std::vector<std::vector<QVariant>> rows;
    ResultReader r = db.read(kBareLoad, {id});
    while (r.next()) {
        std::vector<QVariant> row;
        for (int c = 0; c < r.count(); ++c) row.push_back(r.value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

struct Timed {
    const char* name;
    double ms = 0;
    double bareMs = 0;
    qint64 statements = 0;
    qint64 allowed = 1;
};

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

// The internal exchange's data with 30 custom formats, half kept in books, over the departments.
void generate(Db& db, const ExchangeBenchShape& shape)
{
    GenerateInternalExchangeBenchData(db, shape);
    std::vector<QVariantList> formats;
    for (int f = 1; f <= 30; ++f)
        formats.push_back({RegisterBenchDepartment((f - 1) % shape.receipts.departments + 1), QStringLiteral("格式%1").arg(f),
                           QStringLiteral("GS%1").arg(f, 2, 10, QLatin1Char('0')), f % 2});
    db.insertRows(QStringLiteral("票据自定义格式"),
                  {QStringLiteral("部门编号"), QStringLiteral("格式名称"), QStringLiteral("编号字"), QStringLiteral("票据管理")}, formats);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    const ExchangeBenchShape shape = InternalExchangeBenchShape();
    QTemporaryDir work;
    double generated = -1;
    auto db = OpenCachedBenchCopy(cache, work.path(), [&](Db& d) { generate(d, shape); }, generated);

    const QString dept = RegisterBenchDepartment(3);
    // Book 3 is the department's, of type 01.
    const QString number = RegisterBenchNumber(10);
    std::vector<Timed> timed;
    size_t monthFound = 0;
    int bookNodes = 0;

    OldReceiptCriteria byNumber{dept, ReceiptKind, QStringLiteral("01"), {}, number, {}};
    timed.push_back(timeBoth(
        *db, "search by number", [&] { SearchOldReceipts(*db, byNumber); },
        [&] {
            bareSearch(*db, kBareSearch.arg(QStringLiteral("p.开票部门编号 || ''")) + QStringLiteral(" AND p.票据编号 = ? ORDER BY p.入库单编号, p.票据编号"),
                       {dept, QStringLiteral("01"), number});
        }));
    OldReceiptCriteria byPayer{dept, ReceiptKind, QStringLiteral("01"), QStringLiteral("业户123"), {}, {}};
    timed.push_back(timeBoth(
        *db, "search by payer over a department", [&] { SearchOldReceipts(*db, byPayer); },
        [&] {
            bareSearch(*db, kBareSearch.arg(QStringLiteral("p.开票部门编号")) + QStringLiteral(" AND p.付款人 LIKE ? ORDER BY p.入库单编号, p.票据编号"),
                       {dept, QStringLiteral("01"), QStringLiteral("%业户123%")});
        }));
    OldReceiptCriteria month{dept, ReceiptKind, QStringLiteral("01"), {}, {}, std::pair{QDate(2024, 3, 1), QDate(2024, 3, 31)}};
    KeyedTree tree;
    timed.push_back(timeBoth(
        *db, "search by a month, tree built",
        [&] {
            const std::vector<FoundOldReceipt> found = SearchOldReceipts(*db, month);
            monthFound = found.size();
            tree.clear();
            bookNodes = 0;
            TreeNode* book = nullptr;
            for (const FoundOldReceipt& f : found) {
                if (!book || book->key() != QLatin1Char('R') + f.book) {
                    book = tree.addNode(nullptr, QLatin1Char('R') + f.book, f.book, 1);
                    book->setTag(f.category);
                    ++bookNodes;
                }
                tree.addNode(book, QLatin1Char('P') + QString::number(f.id), f.nodeText(), 2);
            }
        },
        [&] {
            bareSearch(*db,
                       kBareSearch.arg(QStringLiteral("p.开票部门编号")) +
                           QStringLiteral(" AND p.开票日期 >= ? AND p.开票日期 < ? ORDER BY p.入库单编号, p.票据编号"),
                       {dept, QStringLiteral("01"), QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")});
        }));

    std::vector<qint64> longIds;
    for (const Row& r : db->query(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = 'EXB' AND 开票日期 IS NOT NULL ORDER BY ID LIMIT 100")))
        longIds.push_back(r.toLongLong(QStringLiteral("ID")));
    size_t linesLoaded = 0;
    timed.push_back(timeBoth(
        *db, "100 loads of 12 lines",
        [&] {
            linesLoaded = 0;
            for (qint64 id : longIds) linesLoaded += LoadOldReceipt(*db, id)->lines.size();
        },
        [&] { for (qint64 id : longIds) bareLoad(*db, id); }, qint64(longIds.size())));

    std::printf("receipt-exchange-search: %d receipts over %d departments, %d lines, 30 formats",
                shape.receipts.books * shape.receipts.receiptsPerBook, shape.receipts.departments, shape.receipts.lines);
    if (generated >= 0) std::printf(" (generated in %.0f ms)", generated);
    std::printf("\n  a month of %s: %zu receipts under %d book nodes; %zu lines loaded\n", qPrintable(dept), monthFound, bookNodes,
                linesLoaded);
    bool ok = true;
    for (const Timed& t : timed) {
        ok = ReportRatio(t.name, t.ms, t.bareMs, kLimit) && ok;
        ok = ReportStatements("  statements", t.statements, t.allowed + 1) && ok;
    }
    std::printf("statements: the search and the load are OldReceiptSearchStatement and LoadOldReceipt's one read each\n");
    return ok ? 0 : 1;
}
