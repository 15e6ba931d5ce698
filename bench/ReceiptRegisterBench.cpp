// The receipt register's reads and writes against the same statements sent bare through the
// engine's client library (each prepared once, rows read into plain structs), on a
// database of 1,000,000 receipts in 2,000 books over two years, 2,500,000 lines, 30,000 households
// and 3,000,000 receivables: a book's receipts with their state words, locating a number, a
// receipt with its lines, the pre-issued list, 3,000 households over a year, a month's counts, one
// office's detail, a void and a reopen (each round on receipts of its own). Same rows, indexes,
// connection and durability. Best of five after a warm-up; prints times, ratios and statements
// sent, and exits 1 when anything takes more than kLimit times its baseline.
//
// The database is generated once into the file named on the command line and copied for each run
// (the writes change it); without a file it is generated into a temporary folder.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "data/receipts/ReceiptVoiding.h"
#include "receipts/receipt_register/HouseholdReceiptData.h"
#include "receipts/receipt_register/PreIssuedList.h"
#include "receipts/receipt_register/ReceiptRegisterData.h"
#include "receipts/receipt_register/ReceiptUsageData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Runs the receipt register's reads and writes through the program and as bare statements on the
// same database, and fails when ours is too slow, a write isn't done or the row counts differ.
// Bare counts what the bare side sends, and timeBoth times a pair of closures that leave their
// counts in main's variables. Rows go into plain structs by position, so each SELECT list and its
// struct must keep the same order. The reads come first; the void and the reopen follow, on
// receipts picked beforehand, because they change the data.
constexpr int kRounds = 5;
constexpr double kLimit = 3.0;
constexpr int kHouseholds = 3000;

// The columns the register's state word and re-check read, written out as the register sends them.
const QString kShownColumns = QStringLiteral("收款凭证编号, 税额凭证编号, 收款日期, 核销日期, 作废日期, 开票日期, 内换日期, 付款人, 金额");

// The bare statements, counted as they are sent.
class Bare {
public:
    // Works on the database ours uses, but db's own counter isn't read for the bare side; `sent`
    // is. Preparing a statement isn't counted, while begin and commit are.
    explicit Bare(Db& db) : statements_(db) {}
    void prepare(const std::string& name, const QString& sql) { statements_.prepare(name, sql); }
    void run(const std::string& name, const QVariantList& values, const std::function<void(const BareRow&)>& each = {})
    {
        ++sent;
        statements_.run(name, values, each);
    }
    void query(const QString& sql, const QVariantList& values = {}, const std::function<void(const BareRow&)>& each = {})
    {
        ++sent;
        statements_.query(sql, values, each);
    }
    void exec(const char* sql)
    {
        ++sent;
        statements_.exec(sql);
    }
    void begin()
    {
        ++sent;
        statements_.begin();
    }
    void commit()
    {
        ++sent;
        statements_.commit();
    }
    qint64 sent = 0;

private:
    BareStatements statements_;
};

// Null and text that doesn't parse both become a default Money instead of stopping the read.
Money bareMoney(const BareRow& row, int column) { return row.isNull(column) ? Money() : Money::parse(row.string(column)).value_or(Money()); }

// A receipt's columns of kShownColumns, from `at` on.
struct BareShown {
    QString voucher, taxVoucher, paid, writtenOff, voided, issued, exchanged, payer;
    Money amount;
};
// Reads nine columns in kShownColumns' order, from `at` to `at` + 8. The caller passes the number
// of columns selected before them: 2 for a book's list, 3 for the row a write checks.
BareShown bareShown(const BareRow& r, int at)
{
    return {r.string(at), r.string(at + 1), r.string(at + 2), r.string(at + 3), r.string(at + 4), r.string(at + 5), r.string(at + 6),
            r.string(at + 7), bareMoney(r, at + 8)};
}

struct BareListed {
    qint64 id;
    QString number;
    BareShown shown;
};

struct BareHeader {
    QString payer, issued, issuer;
    Money amount, tax;
    QString taxNo, address, account, remark, method, collector, paid, dept;
    qint64 notPrinted;
};

struct BareLine {
    qint64 id;
    QString item, summary, unit, quantity, price;
    Money amount;
    QString rate;
    Money tax;
    QString taxAccount, account;
};

struct BarePreIssued {
    QString book, number, payer;
    Money amount;
    QString issued;
    Money tax;
};

struct BareHouseholdReceipt {
    QString number, book, issued, payer;
    Money amount, tax;
    QString issuer, paid, method, collector, dept, address, pdf, sp;
};

struct BareCount {
    QString office, officeName, type, typeName, book;
    qint64 count;
    Money amount, tax;
};

struct BareDetail {
    QString officeName, book, number, payer, item, summary;
    Money amount, tax;
    QString issued, issuer, paid, method;
};

struct Timed {
    const char* name;
    double ms = 0;
    double bareMs = 0;
    qint64 statements = 0;
    qint64 bareStatements = 0;
    // Above 1 means ours is slower: 30 ms against 12 ms gives 2.5, which is within the limit of 3.
    double ratio() const { return ms / bareMs; }
};

// One warm-up call each (the first read of the pages pays for them alone), then the best of the
// rounds; statements are those of one call.
Timed timeBoth(Db& db, Bare& b, const char* name, const std::function<void()>& ours, const std::function<void()>& bare)
{
    Timed t{name};
    ours();
    bare();
    // The counters are read after the warm-up, and the difference is divided by kRounds. Five
    // calls that send 6 statements each raise the counter by 30 and are reported as 6, which is
    // exact only if every call sends the same number.
    const qint64 before = db.statementsSent();
    t.ms = BestMilliseconds(kRounds, ours);
    t.statements = (db.statementsSent() - before) / kRounds;
    const qint64 bareBefore = b.sent;
    t.bareMs = BestMilliseconds(kRounds, bare);
    t.bareStatements = (b.sent - bareBefore) / kRounds;
    return t;
}

// Paid receipts of a book, by index, handed out one per call.
class PaidReceipts {
public:
    // Works out the positions of the paid receipts from the shape alone, without a query, so it
    // holds only for a database generated from that same shape.
    PaidReceipts(const RegisterBenchShape& shape, int book) : book_(book)
    {
        for (int i = 0; i < shape.issuedPerBook; ++i)
            if (RegisterBenchStateOf(shape, i) == RegisterBenchState::Paid) indexes_.push_back(i);
    }
    // Never hands out a receipt twice, and throws std::out_of_range when the book has no paid
    // receipt left.
    std::pair<QString, QString> next() { return {RegisterBenchBook(book_), RegisterBenchNumber(indexes_.at(next_++))}; }

private:
    int book_;
    std::vector<int> indexes_;
    size_t next_ = 0;
};

data::receipts::ShownReceipt shownOf(Db& db, const QString& book, const QString& number)
{
    // Reads the receipt as a screen would have listed it, which the write later compares with the
    // stored row. The result is dereferenced at once, so the receipt must exist.
    return data::receipts::ShownReceiptOf(
        *db.queryOne("SELECT " + kShownColumns + " FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}));
}

qint64 idOf(Db& db, const QString& book, const QString& number)
{
    return db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}).toLongLong();
}

// The statements of a void and a reopen, prepared once.
void prepareBareWrites(Bare& bare)
{
    bare.prepare("id of", "SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?");
    // The list holds a single placeholder, so this serves one ID at a time, which is all that
    // bareChecked passes.
    bare.prepare("ids", "SELECT ID FROM 票据 WHERE ID IN (?) ORDER BY ID");
    bare.prepare("shown by id", "SELECT ID, 入库单编号, 票据编号, " + kShownColumns + " FROM 票据 WHERE ID = ?");
    bare.prepare("void", "UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE ID = ?");
    // Releases the receivables that carry this receipt without deleting them. Here as in the other
    // statements on a book and a number, the book is bound first.
    bare.prepare("void receivables", "UPDATE WYZJ SET 发票号码 = NULL, 票据入库单编号 = NULL, ZJ_SKRQ = NULL WHERE 票据入库单编号 = ? AND 发票号码 = ?");
    bare.prepare("void collections", "DELETE FROM 实际收款表 WHERE 入库单编号 = ? AND 票据编号 = ?");
    // A reopen deletes the receipt's lines, whereas the statements of a void leave them in place.
    bare.prepare("reopen lines", "DELETE FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?");
    bare.prepare("reopen receivables", "UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收款方式 = NULL, 收款人 = NULL"
                                       " WHERE 票据入库单编号 = ? AND 发票号码 = ?");
    // The row keeps its ID, book and number and loses only what issuing it had filled in. 预开 goes
    // back to 0, not to null.
    bare.prepare("reopen", "UPDATE 票据 SET 开票部门编号 = NULL, 开票日期 = NULL, 收款人 = NULL, 管理处 = NULL, 付款人 = NULL,"
                           " 收款日期 = NULL, 收款方式 = NULL, 开票人 = NULL, 预开 = 0 WHERE ID = ?");
}

// The row a write re-checks: its id, book, number and shown columns.
struct BareChecked {
    qint64 id = 0;
    QString book, number;
    BareShown shown;
};
BareChecked bareChecked(Bare& bare, qint64 id)
{
    std::vector<qint64> ids;
    // Two reads, first that the ID exists and then the full row. Both results are checked below,
    // so an ID of 0, left when no receipt matched, ends in an exception before anything is
    // changed.
    bare.run("ids", {id}, [&](const BareRow& r) { ids.push_back(r.integer(0)); });
    BareChecked checked;
    bare.run("shown by id", {id}, [&](const BareRow& r) { checked = {r.integer(0), r.string(1), r.string(2), bareShown(r, 3)}; });
    if (ids.size() != 1 || checked.id != id) throw std::runtime_error("the bare write found no receipt");
    return checked;
}

// The register's statements of a void, sent bare.
void bareVoid(Bare& bare, const QString& book, const QString& number)
{
    // All of it is one transaction, so the receipt, its receivables and its collections change
    // together. The date, reason and person are those given to our own voids, which keeps the
    // written data alike.
    bare.begin();
    qint64 id = 0;
    // The void starts from a book and a number, so it has to look up the ID first. The reopen is
    // handed the ID and saves this read.
    bare.run("id of", {book, number}, [&](const BareRow& r) { id = r.integer(0); });
    bareChecked(bare, id);
    bare.run("void", {QStringLiteral("2025-01-06"), QStringLiteral("数据错误"), QStringLiteral("李四"), id});
    bare.run("void receivables", {book, number});
    bare.run("void collections", {book, number});
    bare.commit();
}

// The register's statements of a reopen, sent bare.
void bareReopen(Bare& bare, qint64 id)
{
    bare.begin();
    // The checked row supplies the book and number for the next two statements, which find lines
    // and receivables by those and not by the ID.
    const BareChecked row = bareChecked(bare, id);
    bare.run("reopen lines", {row.book, row.number});
    bare.run("reopen receivables", {row.book, row.number});
    bare.run("reopen", {id});
    bare.commit();
}

// The department's own books or those it shares, as the register binds it.
const QString kOwnOrShared = QStringLiteral("(开票部门编号 = ? OR 开票部门编号 IN (SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?))");

// The household query's statements sent bare: the ids through the temporary table, 500 a statement.
// (The temporary table is made and dropped each call, so its statements are prepared each time.)
std::vector<BareHouseholdReceipt> bareHouseholds(Bare& bare, const std::vector<qint64>& ids, const QString& from, const QString& to)
{
    // The table may be left over from a call that failed before its DROP, so it is created only if
    // absent and then emptied. Without the DELETE, old households would be added to this query's
    // result.
    bare.exec("CREATE TEMPORARY TABLE IF NOT EXISTS 住户票据查询住户 (ZH_ID BIGINT NOT NULL)");
    bare.exec("DELETE FROM 住户票据查询住户");
    // Each pass inserts at most 500 households, one placeholder apiece: 1,200 would go in as 500,
    // 500 and 200. The 3,000 used here take 6 inserts, so a call sends 10 statements with the
    // create, delete, select and drop. With no IDs nothing is inserted and the query finds
    // nothing.
    for (size_t start = 0; start < ids.size(); start += 500) {
        QVariantList params;
        QStringList marks;
        for (size_t i = start; i < std::min(ids.size(), start + 500); ++i) {
            params << ids[i];
            marks << QStringLiteral("(?)");
        }
        bare.query("INSERT INTO 住户票据查询住户 (ZH_ID) VALUES " + marks.join(','), params);
    }
    std::vector<BareHouseholdReceipt> found;
    // `to` is the first day left out, so a whole year needs the following January 1. The inner
    // join drops receipts whose department isn't in the department table.
    bare.query("SELECT p.票据编号, p.入库单编号, p.开票日期, p.付款人, p.金额, p.税额, p.开票人, p.收款日期, p.收款方式, "
               "p.收款人, d.职能部门名称, p.地址, p.PDFURL, p.SPURL "
               "FROM 票据 p INNER JOIN 职能部门new d ON d.职能部门编号 = p.开票部门编号 "
               "WHERE p.开票日期 >= ? AND p.开票日期 < ? AND p.作废日期 IS NULL AND p.ZH_ID IN (SELECT ZH_ID FROM 住户票据查询住户)"
               " ORDER BY COALESCE(p.地址, ''), p.开票日期, p.入库单编号, p.票据编号, p.ID",
               {from, to}, [&](const BareRow& r) {
                   found.push_back({r.string(0), r.string(1), r.string(2), r.string(3), bareMoney(r, 4), bareMoney(r, 5), r.string(6),
                                    r.string(7), r.string(8), r.string(9), r.string(10), r.string(11), r.string(12), r.string(13)});
               });
    bare.exec("DROP TABLE IF EXISTS 住户票据查询住户");
    return found;
}

// Expects the receipts under the alias r, so each statement using it must name 票据 that way; it
// adds o, b and t for the office, book and type. Being inner joins, they drop a receipt that lacks
// any of the three.
const QString kUsageJoins = QStringLiteral(
    "INNER JOIN 设置管理处 o ON o.对应部门代号 = r.开票部门编号 "
    "INNER JOIN 票据入库单 b ON b.入库单编号 = r.入库单编号 "
    "INNER JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 ");

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    const RegisterBenchShape shape = ReceiptRegisterBenchShape();
    QTemporaryDir work;
    double generated = -1;
    auto db = OpenCachedBenchCopy(cache, work.path(), [&](Db& d) { GenerateReceiptRegisterBenchData(d, shape); }, generated);

    // Department 3: its books are 3, 43, …; book 1203 lies in the second year.
    const int department = 3;
    const QString dept = RegisterBenchDepartment(department);
    const QString office = RegisterBenchOffice(department);
    // Books of a department lie 40 apart, so 3 + 30 × 40 = 1203 and the next one, 1243, both
    // belong to department 3.
    const QString book = RegisterBenchBook(1203);
    const QString number = RegisterBenchNumber(100);
    std::vector<Timed> timed;

    Bare bare(*db);
    bare.prepare("book", "SELECT ID, 票据编号, " + kShownColumns + " FROM 票据 WHERE 入库单编号 = ? ORDER BY 票据编号");
    // kOwnOrShared holds two placeholders, so the department is bound twice after the number. If
    // several books contain the number, the first in book order is taken.
    bare.prepare("locate", "SELECT 入库单编号, 票据编号 FROM 票据 WHERE 票据编号 = ? AND " + kOwnOrShared
                               + " ORDER BY 入库单编号, ID LIMIT 1");
    bare.prepare("header", "SELECT 付款人, 开票日期, 开票人, 金额, 税额, 税号, 地址, 账号, 备注, 收款方式, 收款人, 收款日期,"
                           " 开票部门编号, 无需打印票据 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?");
    bare.prepare("lines", "SELECT ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 应税科目, 科目代号"
                          " FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ? ORDER BY ID");
    bare.prepare("pre-issued", "SELECT 入库单编号, 票据编号, 付款人, 金额, 开票日期, 税额 FROM 票据"
                               " WHERE 开票部门编号 = ? AND (收款日期 IS NULL OR 收款日期 = '')"
                               " AND (退票日期 IS NULL OR 退票日期 = '') AND (作废日期 IS NULL OR 作废日期 = '')"
                               " ORDER BY 入库单编号, 票据编号");
    prepareBareWrites(bare);
    // What the bare side found, to hold against ours.
    size_t bareListed = 0, bareLines = 0, barePreIssued = 0, bareHouseholdReceipts = 0, bareCounted = 0, bareDetailLines = 0;

    size_t listed = 0;
    timed.push_back(timeBoth(
        *db, bare, "a book's receipts", [&] { listed = receipt_register::LoadBookReceipts(*db, book, false, dept).size(); },
        [&] {
            std::vector<BareListed> rows;
            bare.run("book", {book}, [&](const BareRow& r) { rows.push_back({r.integer(0), r.string(1), bareShown(r, 2)}); });
            bareListed = rows.size();
        }));

    timed.push_back(timeBoth(
        *db, bare, "locate a number", [&] { receipt_register::LocateReceipt(*db, number, dept); },
        [&] {
            // An empty result throws, so a lookup that finds nothing can't be timed as a quick
            // success. Our own result isn't compared here.
            std::optional<std::pair<QString, QString>> found;
            bare.run("locate", {number, dept, dept}, [&](const BareRow& r) { found = {r.string(0), r.string(1)}; });
            if (!found) throw std::runtime_error("the bare locate found nothing");
        }));

    size_t lines = 0;
    // The detail is dereferenced without a test, so this book and number must exist in the
    // generated data.
    timed.push_back(timeBoth(
        *db, bare, "a receipt with lines", [&] { lines = receipt_register::LoadReceiptDetail(*db, book, number)->lines.size(); },
        [&] {
            std::optional<BareHeader> header;
            bare.run("header", {book, number}, [&](const BareRow& r) {
                header = BareHeader{r.string(0), r.string(1),  r.string(2),  bareMoney(r, 3), bareMoney(r, 4),
                                    r.string(5), r.string(6),  r.string(7),  r.string(8),     r.string(9),
                                    r.string(10), r.string(11), r.string(12), r.integer(13)};
            });
            std::vector<BareLine> rows;
            bare.run("lines", {book, number}, [&](const BareRow& r) {
                rows.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), bareMoney(r, 6),
                                r.string(7), bareMoney(r, 8), r.string(9), r.string(10)});
            });
            // Lines count only when the header was found, since ours can't report lines without
            // its receipt either.
            bareLines = header ? rows.size() : 0;
        }));

    size_t preIssued = 0;
    timed.push_back(timeBoth(
        *db, bare, "the pre-issued list", [&] { preIssued = receipt_register::LoadPreIssuedReceipts(*db, dept).size(); },
        [&] {
            std::vector<BarePreIssued> rows;
            bare.run("pre-issued", {dept}, [&](const BareRow& r) {
                rows.push_back({r.string(0), r.string(1), r.string(2), bareMoney(r, 3), r.string(4), bareMoney(r, 5)});
            });
            barePreIssued = rows.size();
        }));

    household_receipts::ReceiptQuery households;
    // Our query names the first and the last day, while the bare one is given 2025-01-01 as an
    // excluded end, so both cover the same year.
    households.from = QDate(2024, 1, 1);
    households.to = QDate(2024, 12, 31);
    // Spreads the households evenly over all of them: with 30,000 the step is 10, which gives the
    // IDs 1, 11, 21 and so on up to 29,991. A shape with fewer than kHouseholds would make the
    // step 0 and repeat ID 1.
    for (int h = 0; h < kHouseholds; ++h) households.households.push_back(qint64(h) * (shape.households / kHouseholds) + 1);
    size_t householdReceipts = 0;
    timed.push_back(timeBoth(
        *db, bare, "3,000 households, a year", [&] { householdReceipts = household_receipts::HouseholdReceipts(*db, households).size(); },
        [&] {
            bareHouseholdReceipts =
                bareHouseholds(bare, households.households, QStringLiteral("2024-01-01"), QStringLiteral("2025-01-01")).size();
        }));

    QStringList offices;
    for (int d = 1; d <= shape.departments; ++d) offices << RegisterBenchOffice(d);
    const QStringList types{QStringLiteral("01"), QStringLiteral("02")};
    const receipts::usage::DayRange month{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    // The office list has one placeholder per department of the shape, so this can be prepared
    // only once `offices` is filled. The grouping includes the book, which makes a result row one
    // office, type and book, not a total per office.
    bare.prepare("counts", "SELECT o.GYD_DH, o.GYD_Name, t.票据类型代号, t.票据类型, r.入库单编号, count(*) AS 数量, "
                           "sum(r.金额) AS 金额, sum(r.税额) AS 税额 FROM 票据 r " + kUsageJoins + "WHERE o.GYD_DH IN ("
                               + QStringList(offices.size(), QStringLiteral("?")).join(',')
                               + ") AND b.票据类型编号 IN (?,?) AND r.开票日期 >= ? AND r.开票日期 < ? "
                                 "GROUP BY o.GYD_DH, o.GYD_Name, t.票据类型代号, t.票据类型, r.入库单编号 "
                                 "ORDER BY o.GYD_DH, t.票据类型, t.票据类型代号, r.入库单编号");
    // Starts from the lines, so a receipt appears once for each of its lines. A line whose item
    // code isn't in SETUPSFXM is dropped by the inner join.
    bare.prepare("detail", "SELECT o.GYD_Name, r.入库单编号, r.票据编号, r.付款人, s.XM, l.摘要, l.金额, l.税额, r.开票日期, r.开票人, "
                           "r.收款日期, r.收款方式 FROM 票据开票数据 l "
                           "INNER JOIN 票据 r ON r.ID = l.票据ID "
                           "INNER JOIN SETUPSFXM s ON s.DH = l.收费项目代号 " + kUsageJoins
                               + "WHERE o.GYD_DH = ? AND b.票据类型编号 = ? AND r.开票日期 >= ? AND r.开票日期 < ? "
                                 "ORDER BY o.GYD_DH, r.入库单编号, r.票据编号, r.开票日期, l.ID");
    size_t counted = 0;
    timed.push_back(timeBoth(
        *db, bare, "a month's counts", [&] { counted = receipts::usage::CountReceiptUsage(*db, offices, types, month).size(); },
        [&] {
            // The order must match the statement's text: all the offices, the two types, then the
            // first day and the excluded end.
            QVariantList params;
            for (const QString& o : offices) params << o;
            params << types[0] << types[1] << QStringLiteral("2024-03-01") << QStringLiteral("2024-04-01");
            std::vector<BareCount> rows;
            bare.run("counts", params, [&](const BareRow& r) {
                rows.push_back({r.string(0), r.string(1), r.string(2), r.string(3), r.string(4), r.integer(5), bareMoney(r, 6),
                                bareMoney(r, 7)});
            });
            bareCounted = rows.size();
        }));

    size_t detailLines = 0;
    timed.push_back(timeBoth(
        *db, bare, "one office's detail", [&] { detailLines = receipts::usage::ReceiptUsageDetail(*db, office, types[0], month).size(); },
        [&] {
            std::vector<BareDetail> rows;
            bare.run("detail", {office, types[0], QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")}, [&](const BareRow& r) {
                rows.push_back({r.string(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), bareMoney(r, 6),
                                bareMoney(r, 7), r.string(8), r.string(9), r.string(10), r.string(11)});
            });
            bareDetailLines = rows.size();
        }));

    // Writes: every call on a paid receipt of its own, what the screen listed read beforehand.
    const auto open = [](const QDate&) { return true; };
    // Counts the voids and reopens of ours that report Done; the `open` check passed to them
    // accepts any date, so it never holds a write back.
    int done = 0;
    // Voids draw on book 1203, which the reads above have listed, so they must stay after those
    // reads. Reopens take book 1243, so the two kinds of write don't touch each other's receipts.
    PaidReceipts toVoid(shape, 1203);
    std::vector<data::receipts::ReceiptVoidRequest> voids;
    std::vector<std::pair<QString, QString>> bareVoids;
    PaidReceipts toReopen(shape, 1243);
    std::vector<std::pair<qint64, data::receipts::ShownReceipt>> reopens;
    std::vector<qint64> bareReopens;
    // Six passes cover the warm-up call and the 5 rounds. Each takes two receipts from either
    // book, one for ours and one for the bare side, so no call meets a receipt that another has
    // already changed. That needs 12 paid receipts in each book.
    for (int i = 0; i <= kRounds; ++i) {
        const auto [b, n] = toVoid.next();
        // The shown state is read here, outside the timing, so the timed call contains only the
        // write and its own re-check.
        voids.push_back({b, n, shownOf(*db, b, n), QDate(2025, 1, 6), QStringLiteral("数据错误"), QStringLiteral("李四")});
        bareVoids.push_back(toVoid.next());
        const auto [rb, rn] = toReopen.next();
        reopens.push_back({idOf(*db, rb, rn), shownOf(*db, rb, rn)});
        const auto [bb, bn] = toReopen.next();
        bareReopens.push_back(idOf(*db, bb, bn));
    }
    // One cursor per closure, moved on by each call. Should timeBoth call more often than receipts
    // were prepared, at() throws instead of repeating one.
    size_t v = 0, bv = 0, r = 0, br = 0;
    timed.push_back(timeBoth(
        *db, bare, "a void",
        [&] { done += data::receipts::VoidIssuedReceipt(*db, voids.at(v++), open).outcome == data::receipts::ReceiptChange::Done; },
        [&] {
            const auto& [b, n] = bareVoids.at(bv++);
            bareVoid(bare, b, n);
        }));
    timed.push_back(timeBoth(
        *db, bare, "a reopen",
        [&] {
            const auto& [id, shown] = reopens.at(r++);
            // Adds 1 only for the outcome Done, so a refused write doesn't stop the run but shows
            // up in the total at the end.
            done += data::receipts::ReopenReceipt(*db, id, shown, open).outcome == data::receipts::ReceiptChange::Done;
        },
        [&] { bareReopen(bare, bareReopens.at(br++)); }));

    std::printf("receipt-register: %d receipts in %d books, %d lines, %d households, %d receivables", shape.books * shape.receiptsPerBook,
                shape.books, shape.lines, shape.households, shape.receivables);
    if (generated >= 0) std::printf(" (generated in %.0f ms)", generated);
    std::printf("\n  listed %zu receipts, %zu lines, %zu pre-issued, %zu household receipts, %zu counts, %zu detail lines\n", listed, lines,
                preIssued, householdReceipts, counted, detailLines);
    bool slow = false;
    for (const Timed& t : timed) {
        // The statement counts are printed for comparison only. Of what timeBoth measures, just
        // the ratio decides the exit code.
        std::printf("  %-26s %9.2f ms   bare %9.2f ms   ratio %5.2f (limit %.0f)   statements %lld / %lld\n", t.name, t.ms, t.bareMs,
                    t.ratio(), kLimit, static_cast<long long>(t.statements), static_cast<long long>(t.bareStatements));
        slow = slow || t.ratio() > kLimit;
    }
    // Two kinds of write, each with a warm-up and 5 rounds, make 2 × 6 = 12. Fewer means a refused
    // write was timed as if it had been done.
    const bool wrote = done == 2 * (kRounds + 1);
    if (!wrote) std::printf("  only %d of %d voids and reopens were done\n", done, 2 * (kRounds + 1));
    // Compares the number of rows, not their contents. Locating a number and the two writes aren't
    // part of it.
    const bool same = bareListed == listed && bareLines == lines && barePreIssued == preIssued
                      && bareHouseholdReceipts == householdReceipts && bareCounted == counted && bareDetailLines == detailLines;
    if (!same)
        std::printf("  bare found %zu receipts, %zu lines, %zu pre-issued, %zu household receipts, %zu counts, %zu detail lines\n",
                    bareListed, bareLines, barePreIssued, bareHouseholdReceipts, bareCounted, bareDetailLines);
    // The whole chain of conditions is tested before the `?`, so any one of them gives exit code
    // 1. The last holds our list to the full book, which catches the case where both sides agree
    // on too few receipts.
    return slow || !wrote || !same || listed != size_t(shape.receiptsPerBook) ? 1 : 0;
}
