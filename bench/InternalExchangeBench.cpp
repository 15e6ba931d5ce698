// The internal-receipt exchange against the same statements sent bare through the engine's client
// library (each prepared once, rows read into plain structs), on a database
// of 1,000,000 receipts over 20 departments and two years with 2,500,000 lines, 30,000
// households, 50,000 parking registrations and 20,000 owned spaces: a month's search of one
// department without option, by payer, by household, by plate and by owner; 100 receipt clicks;
// 100 receipts of 12 lines added to the new invoice, then one removed. Best of five after a
// warm-up; prints times, ratios and statements, and exits 1 when anything takes more than kLimit
// times its baseline, a search sends more than two statements, or a removal reads.
//
// The database is generated once into the file named on the command line; without a file it is
// generated into a temporary folder.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "receipts/exchange/ChargeItemTaxTable.h"
#include "receipts/exchange/ExchangeLines.h"
#include "receipts/exchange/ExchangeSearch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 5;
constexpr double kLimit = 3.0;

// The bare search: the statement sent as written, its rows kept in plain structs.
struct BareFound {
    qint64 id = 0;
    QString fields[16];
    bool hasBook = false;
    bool reversed = false;
};
// bareSearch reads these columns by position, so their order is fixed: 簿 at 3 comes from the LEFT
// JOIN and is NULL for a receipt without a 票据入库单 row, and 已红冲 stays last at 17. The EXISTS test
// keeps one row per receipt however many others point to it. The text ends inside the WHERE
// clause, so a search option can be appended as a further AND.
const QString kBareSearch = QStringLiteral(
    "SELECT p.ID, p.入库单编号, p.票据编号, b.入库单编号 AS 簿, b.票据类型编号, p.付款人, p.地址, p.税号, p.账号, "
    "p.开票日期, p.ZH_ID, p.DJ_ID, p.CW_ID, p.合同编号, p.管理处, p.PDFURL, p.SPURL, "
    "CASE WHEN EXISTS (SELECT 1 FROM 票据 r WHERE r.红冲票据ID = p.ID AND COALESCE(r.作废日期, '') = '') THEN 1 ELSE 0 END AS 已红冲 "
    "FROM 票据 p LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 "
    "WHERE p.开票部门编号 = ? AND p.开票日期 >= ? AND p.开票日期 < ? "
    "AND COALESCE(p.内换日期, '') = '' AND COALESCE(p.对应调换票据入库单, '') = '' "
    "AND COALESCE(p.作废日期, '') = '' AND COALESCE(p.退票日期, '') = ''");

// Runs the statement prepared under this name and copies each row into a struct, so the baseline
// also pays for building its result. The caller must have prepared the name first, and params must
// follow the order of the question marks.
std::vector<BareFound> bareSearch(BareStatements& bare, const std::string& name, const QVariantList& params)
{
    std::vector<BareFound> found;
    bare.run(name, params, [&](const BareRow& r) {
        BareFound f;
        f.id = r.integer(0);
        f.hasBook = !r.isNull(3);
        f.fields[0] = r.string(1);
        f.fields[1] = r.string(2);
        // Column 3 only feeds hasBook, so the remaining text columns move down by two: column 4
        // goes to fields[2] and column 16 to fields[14].
        for (int c = 4; c < 17; ++c) f.fields[c - 2] = r.string(c);
        f.reversed = r.integer(17) != 0;
        found.push_back(std::move(f));
    });
    return found;
}

// A line of a clicked receipt, with the receipt's payment method.
struct BareLine {
    QString item, summary, unit;
    Money quantity, price, amount, rate, tax;
    QString account, taxAccount, itemCode, method;
};

// A NULL or unparsable column becomes a default Money, so one odd value does not end the baseline
// run.
Money bareMoney(const BareRow& r, int column) { return r.isNull(column) ? Money() : Money::parse(r.string(column)).value_or(Money()); }

// One comparison as it is reported at the end. Only our side has its statements counted.
struct Timed {
    const char* name;
    double ms = 0;
    double bareMs = 0;
    qint64 statements = 0;
};

// Runs each side once untimed so that both start warm, then counts our statements in a pass of its
// own, then times each side. Both callbacks therefore run several times and must reset whatever
// they accumulate.
Timed timeBoth(Db& db, const char* name, const std::function<void()>& ours, const std::function<void()>& bare)
{
    Timed t{name};
    ours();
    bare();
    t.statements = StatementsOf(db, ours);
    t.ms = BestMilliseconds(kRounds, ours);
    t.bareMs = BestMilliseconds(kRounds, bare);
    return t;
}

// Returns the database to measure on, generating it only when the file does not exist. An existing
// file is taken as it is, without a comparison with shape, so a changed shape needs a new file
// name or the old file deleted. generatedMs is written only when data is generated.
std::unique_ptr<Db> openBench(const QString& cache, const QString& work, const ExchangeBenchShape& shape, double& generatedMs)
{
    const QString file = cache.isEmpty() ? QDir(work).filePath(QStringLiteral("bench.db")) : cache;
    if (!QFileInfo::exists(file)) {
        // Generated in a folder next to the target and renamed at the end, so an interrupted run
        // leaves no half-filled file under the final name, and the rename stays within one
        // directory tree.
        QTemporaryDir making(file + QStringLiteral("-XXXXXX"));
        {
            // The inner block closes the connection before the file is renamed.
            auto db = OpenBenchDatabase(making.path());
            generatedMs = BestMilliseconds(1, [&] { GenerateInternalExchangeBenchData(*db, shape); });
            // Moves the write-ahead log into the main file. Only bench.db is renamed, so rows
            // still in the log would stay behind in the temporary folder.
            db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        if (!QFile::rename(QDir(making.path()).filePath(QStringLiteral("bench.db")), file))
            throw std::runtime_error("cannot keep the generated database");
    }
    // Nothing here writes: the kept file is read in place.
    return Db::open("Provider=SQLite;Data Source=" + file);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    const ExchangeBenchShape shape = InternalExchangeBenchShape();
    // Declared before db, so the connection is closed before the folder is removed.
    QTemporaryDir work;
    // Stays negative when a kept file is reused, and the report then leaves out the generation
    // time.
    double generated = -1;
    auto db = openBench(cache, work.path(), shape, generated);

    using namespace internal_exchange;
    const QString dept = RegisterBenchDepartment(3);
    ExchangeSearch month{dept, QDate(2024, 3, 1), QDate(2024, 3, 31)};
    // The bare statement compares with an exclusive end, so 1 April here stands against 31 March
    // in the search above. Department, start and end fill the first three question marks of
    // kBareSearch.
    const QVariantList monthParams{dept, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")};
    std::vector<Timed> timed;
    bool tooManyStatements = false, bareDiffers = false;
    size_t monthFound = 0;
    BareStatements bare(*db);

    // Times one search against kBareSearch plus the option's own condition. The name is both the
    // report label and the key of the prepared statement, so it must differ between searches.
    // extraParams are bound after the three month parameters, in the order of the marks in extra.
    auto search = [&](const char* name, const ExchangeSearch& s, const QString& extra, const QVariantList& extraParams, size_t* count) {
        bare.prepare(name, kBareSearch + extra);
        size_t found = 0, bareFound = 0;
        timed.push_back(timeBoth(
            *db, name,
            [&] {
                found = SearchExchangeReceipts(*db, s)->size();
                if (count) *count = found;
            },
            [&] { bareFound = bareSearch(bare, name, monthParams + extraParams).size(); }));
        tooManyStatements = tooManyStatements || timed.back().statements > 2;
        // Compares the number of rows, not their contents. A difference is printed at once and
        // fails the run at the end, while the remaining searches still run.
        if (found != bareFound) {
            std::printf("%s: %zu found, bare %zu\n", name, found, bareFound);
            bareDiffers = true;
        }
    };
    search("a month, no option", month, QString(), {}, &monthFound);
    ExchangeSearch payer = month;
    payer.option = SearchOption::Payer;
    payer.text = QStringLiteral("业户123");
    search("a month by payer", payer, QStringLiteral(" AND p.付款人 LIKE ?"), {QStringLiteral("%业户123%")}, nullptr);
    ExchangeSearch household = month;
    household.option = SearchOption::Household;
    household.householdId = QStringLiteral("1203");
    search("a month by household", household, QStringLiteral(" AND p.ZH_ID = ?"), {1203}, nullptr);
    ExchangeSearch plate = month;
    plate.option = SearchOption::Car;
    plate.carMode = kCarByPlate;
    plate.text = QStringLiteral("沪A01");
    // The department is bound a second time because the subquery limits the registrations by it
    // too. IN rather than a join keeps a receipt single when several registrations or offices
    // match.
    search("a month by plate", plate,
           QStringLiteral(" AND p.DJ_ID IN (SELECT d.登记ID FROM 车位申请登记表 d JOIN 设置管理处 g ON g.GYD_DH = d.管理处 "
                          "WHERE g.对应部门代号 = ? AND d.牌照号 LIKE ?)"),
           {dept, QStringLiteral("%沪A01%")}, nullptr);
    ExchangeSearch owner = month;
    owner.option = SearchOption::SpaceOwner;
    owner.text = QStringLiteral("产权人1");
    search("a month by space owner", owner,
           QStringLiteral(" AND p.CW_ID IN (SELECT c.ID FROM 车位产权 c JOIN 车位说明表 v ON v.ID = c.车位ID "
                          "JOIN 设置管理处 g ON g.GYD_DH = v.管理处 WHERE g.对应部门代号 = ? AND c.产权人 LIKE ?)"),
           {dept, QStringLiteral("%产权人1%")}, nullptr);

    // 100 clicks on receipts of the month.
    std::vector<std::pair<QString, QString>> clicked;
    // Kept in a named variable because the loop below walks the vector inside the optional;
    // dereferencing a temporary in the loop header would leave it dangling.
    const std::optional<std::vector<FoundReceipt>> monthReceipts = SearchExchangeReceipts(*db, month);
    for (const FoundReceipt& f : *monthReceipts) {
        // A month with fewer receipts gives fewer clicks. With 1,000,000 receipts spread evenly
        // over 20 departments and 24 months there would be about 2,083.
        if (clicked.size() == 100) break;
        clicked.push_back({f.key.book, f.key.number});
    }
    bare.prepare("lines", QStringLiteral(
        "SELECT A.项目, A.摘要, A.单位, A.数量, A.单价, A.金额, A.税率, A.税额, A.科目代号, A.应税科目, A.收费项目代号, B.收款方式 "
        "FROM 票据开票数据 A JOIN 票据 B ON B.票据编号 = A.票据编号 AND B.入库单编号 = A.入库单编号 "
        "WHERE A.票据编号 = ? AND A.入库单编号 = ? ORDER BY A.ID"));
    // Takes book before number like ReadReceiptLines, but binds number first, as the statement's
    // WHERE clause has it.
    auto bareRead = [&](const QString& book, const QString& number) {
        std::vector<BareLine> rows;
        bare.run("lines", {number, book}, [&](const BareRow& r) {
            rows.push_back({r.string(0), r.string(1), r.string(2), bareMoney(r, 3), bareMoney(r, 4), bareMoney(r, 5), bareMoney(r, 6),
                            bareMoney(r, 7), r.string(8), r.string(9), r.string(10), r.string(11)});
        });
        return rows;
    };
    size_t clickedLines = 0, bareClickedLines = 0;
    timed.push_back(timeBoth(
        *db, "100 clicks",
        [&] {
            // Reset on every pass, so after the last one the count covers a single pass and can be
            // compared with the bare one.
            clickedLines = 0;
            for (const auto& [b, n] : clicked) clickedLines += ReadReceiptLines(*db, b, n).lines.size();
        },
        [&] {
            bareClickedLines = 0;
            for (const auto& [b, n] : clicked) bareClickedLines += bareRead(b, n).size();
        }));
    bareDiffers = bareDiffers || clickedLines != bareClickedLines;

    // 100 receipts of 12 lines added, then the first removed.
    ChargeItemTaxTable taxes;
    taxes.收费项目设置刷新(*db, RegisterBenchOffice(3));
    // The lines of each added receipt, in the order of adding. The last timed pass leaves them
    // filled, and the removal below rebuilds the invoice from them.
    std::vector<std::vector<SourceLine>> kept;
    size_t bareAddedLines = 0;
    ExchangeInvoice invoice;
    timed.push_back(timeBoth(
        *db, "100 receipts of 12 lines added",
        [&] {
            kept.clear();
            invoice.clear();
            for (int r = 1; r <= shape.longReceipts; ++r) {
                // The number is padded to eight digits, so r = 7 reads receipt 00000007 of book
                // EXB.
                kept.push_back(ReadReceiptLines(*db, QStringLiteral("EXB"), QStringLiteral("%1").arg(r, 8, 10, QLatin1Char('0'))).lines);
                // The bare side has no counterpart to this, so the ratio also carries the cost of
                // building the invoice.
                invoice.add(kept.back(), taxes);
            }
        },
        [&] {
            bareAddedLines = 0;
            for (int r = 1; r <= shape.longReceipts; ++r)
                bareAddedLines += bareRead(QStringLiteral("EXB"), QStringLiteral("%1").arg(r, 8, 10, QLatin1Char('0'))).size();
        }));
    size_t addedLines = 0;
    for (const auto& k : kept) addedLines += k.size();
    bareDiffers = bareDiffers || addedLines != bareAddedLines;
    // Removing a receipt means clearing the invoice and adding the others again from memory;
    // starting at index 1 leaves out the first. With 100 receipts, 99 are added back.
    const qint64 removalStatements = StatementsOf(*db, [&] {
        invoice.clear();
        for (size_t i = 1; i < kept.size(); ++i) invoice.add(kept[i], taxes);
    });
    const double removalMs = BestMilliseconds(kRounds, [&] {
        invoice.clear();
        for (size_t i = 1; i < kept.size(); ++i) invoice.add(kept[i], taxes);
    });

    std::printf("internal-exchange: %d receipts over %d departments, %d lines, %d households, %d registrations, %d owned spaces",
                shape.receipts.books * shape.receipts.receiptsPerBook, shape.receipts.departments, shape.receipts.lines,
                shape.receipts.households, shape.registrations, shape.ownedSpaces);
    if (generated >= 0) std::printf(" (generated in %.0f ms)", generated);
    // The invoice printed here is the one after the removal, so its lines and total lack the first
    // receipt.
    std::printf("\n  a month of %s: %zu receipts; invoice of %zu lines, total %s\n", qPrintable(dept), monthFound, invoice.lines().size(),
                qPrintable(invoice.totalAmount().toString()));
    bool ok = true;
    for (const Timed& t : timed) {
        // The report is called before ok is tested, so every ratio is printed even after an
        // earlier one has failed.
        ok = ReportRatio(t.name, t.ms, t.bareMs, kLimit) && ok;
        std::printf("  %-38s %lld statements\n", "", static_cast<long long>(t.statements));
    }
    std::printf("%-40s %9.1f ms\n", "one removed (rebuilt from kept lines)", removalMs);
    ok = ReportStatements("statements of the removal", removalStatements, 1) && ok;
    if (tooManyStatements) std::printf("a search sent more than two statements\n");
    if (bareDiffers) std::printf("the bare statements found other rows than ours (clicks %zu / %zu lines, added %zu / %zu)\n", clickedLines,
                                 bareClickedLines, addedLines, bareAddedLines);
    return ok && !tooManyStatements && !bareDiffers ? 0 : 1;
}
