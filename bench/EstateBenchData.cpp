/*
 * Fills bench databases with made-up rows whose counts come from a shape struct and whose values
 * are worked out from running indexes, so no random source is involved. One path writes estates
 * and plain receipts in a single transaction; another writes a receipt register, on which the
 * internal exchange data is then built in a second transaction. Rows go through two buffering
 * writers that send what is left when they are flushed or destroyed, so the scopes around them
 * decide when the rows are in the database. Later steps often recompute keys instead of reading
 * them back, which ties the small key and index functions to each other. The remaining functions
 * open a bench database, or generate one once and hand out copies of it.
 */
#include "EstateBenchData.h"

#include "BenchMonths.h"

#include "platform/db/ConnectionString.h"
#include "shell/Globals.h"
#include "shell/SchemaScripts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>
#include <algorithm>

EstateBenchShape ArrearsBenchShape()
{
    // Gives 10 × 30 × 100 = 30,000 households; with 2 items over 36 months that is 72 receivables
    // each, 2,160,000 in all, unless receivableMonthsOf sets another number of months for a
    // household.
    EstateBenchShape shape;
    shape.offices = 10;
    shape.buildingsPerOffice = 30;
    shape.householdsPerBuilding = 100;
    shape.items = 2;
    shape.standardsPerHousehold = 2;
    shape.receivableMonths = 36;
    return shape;
}

namespace {

// Bound values per statement: the SQLite driver looks each one up along the statement's list, so
// long statements cost more per row (200 measured fastest).
constexpr int kValuesPerStatement = 200;

// The width is a minimum: padded(7, 3) is "007" but padded(1234, 3) stays "1234", so large counts
// lengthen a code instead of cutting it into a duplicate.
QString padded(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Writes rows through one INSERT of many value lists at a time.
class BenchRowWriter {
public:
    // The rows per statement follow from the column count: 5 columns give 200 / 5 = 40 rows, 6
    // give 33. The lower bound of 1 keeps a table wider than 200 columns from never matching the
    // flush test in add().
    BenchRowWriter(Db& db, const QString& head, int columns)
        : db_(db), head_(head + QStringLiteral(" VALUES ")), columns_(columns), rowsPerStatement_(std::max(1, kValuesPerStatement / columns))
    {
    }
    // Sends the last, partly filled batch. The Db must therefore outlive the writer, and the
    // transaction may only be committed after the writer is gone or flushed.
    ~BenchRowWriter() { flush(); }
    // A row must hold exactly columns_ values in the order of the head. They are flattened into
    // one list, so a missing value would shift those of the rows behind it.
    void add(const QVariantList& row)
    {
        params_ += row;
        if (++rows_ == rowsPerStatement_) flush();
    }
    void flush()
    {
        // Makes a repeated flush harmless: after an explicit one the destructor finds no rows and
        // sends no statement without value lists.
        if (rows_ == 0) return;
        QStringList holders;
        const QString one = QStringLiteral("(") + QStringList(columns_, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        for (int i = 0; i < rows_; ++i) holders << one;
        db_.exec(head_ + holders.join(QLatin1Char(',')), params_);
        params_.clear();
        rows_ = 0;
    }

private:
    Db& db_;
    QString head_;
    int columns_;
    int rowsPerStatement_;
    QVariantList params_;
    int rows_ = 0;
};

// COALESCE turns the NULL that MAX gives for an empty table into 0, so callers can increment first
// and start at id 1. Table and column are pasted into the SQL text and must be plain identifiers.
qint64 highest(Db& db, const QString& table, const QString& column)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(column, table)).toLongLong();
}

// Rows written with their ids given leave PostgreSQL's identity behind them.
void catchUpIdentity(Db& db, const QString& table, const QString& column)
{
    if (db.engine() != Db::Engine::PostgreSQL) return;
    // After setval with the highest id the sequence hands out that id plus one. The column is
    // lowercased because pg_get_serial_sequence takes its name literally, while unquoted names in
    // the schema are folded to lower case.
    db.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT MAX(%1) FROM %2))").arg(column, table),
              {table, column.toLower()});
}

QString itemCode(int item) { return padded(item, 3); }

// Months from 200001 on: 200001, 200002, …
QString monthFrom2000(int index) { return QString::number(2000 + index / 12) + padded(index % 12 + 1, 2); }

// Adds to what the database already holds: items are topped up to shape.items, and offices,
// buildings, rooms and households go on from the existing counts or highest ids. Ids are assigned
// here so that a child row can name its parent without a round trip.
void generateEstate(Db& db, const EstateBenchShape& shape)
{
    // A null that still has the string type, for binding NULL to text columns.
    const QVariant noText{QMetaType(QMetaType::QString)};
    {
        BenchRowWriter items(db, QStringLiteral("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目)"), 4);
        // Codes go on from the row count, which presumes that existing items are numbered without
        // gaps: with 2 present and 5 wanted, 003 to 005 are added.
        const int existing = db.scalar(QStringLiteral("SELECT count(*) FROM SETUPSFXM")).toInt();
        for (int i = existing + 1; i <= shape.items; ++i) items.add({itemCode(i), QStringLiteral("项目%1").arg(i), QStringLiteral("日常收费"), QStringLiteral("5101")});
    }
    // A shape without offices, such as the one for receipts, wants no estate, so nothing below may
    // run for it.
    if (shape.offices == 0) return;
    db.exec(QStringLiteral("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅') ON CONFLICT DO NOTHING"));

    // Like the items, offices go on from the row count: with one office present the first new code
    // is "02".
    const int firstOffice = db.scalar(QStringLiteral("SELECT count(*) FROM 设置管理处")).toInt() + 1;
    qint64 building = highest(db, QStringLiteral("楼表"), QStringLiteral("L_ID"));
    qint64 room = highest(db, QStringLiteral("室表"), QStringLiteral("S_ID"));
    qint64 household = highest(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"));
    // The six writers fill at different speeds, so children can reach the database before their
    // parents: receivables go out every 40 rows while an office waits for 50 or the final flush.
    // This order only works where the schema does not check foreign keys at once.
    BenchRowWriter offices(db, QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号)"), 4);
    BenchRowWriter buildings(db, QStringLiteral("INSERT INTO 楼表 (L_ID, 管理处, 地址1, 字1, 地址2, 字2)"), 6);
    BenchRowWriter rooms(db, QStringLiteral("INSERT INTO 室表 (S_ID, L_ID, 室, 房屋性质, 建筑面积)"), 5);
    BenchRowWriter households(db, QStringLiteral("INSERT INTO 业主表 (ZH_ID, S_ID, 说明, 姓名, 开始收费日期)"), 5);
    BenchRowWriter standards(db, QStringLiteral("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, Histroy)"), 5);
    BenchRowWriter receivables(db, QStringLiteral("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 备注)"), 5);
    // Runs on across households and is not reset, so amounts and remarks vary between households
    // as well as within one.
    qint64 receivable = 0;
    for (int o = firstOffice; o < firstOffice + shape.offices; ++o) {
        const QString office = padded(o, 2);
        offices.add({office, QStringLiteral("小区%1").arg(office), 0, QStringLiteral("D%1").arg(o)});
        for (int b = 1; b <= shape.buildingsPerOffice; ++b) {
            buildings.add({++building, office, QStringLiteral("长寿路"), QStringLiteral(""), QString::number(b), QStringLiteral("号")});
            for (int r = 0; r < shape.householdsPerBuilding; ++r) {
                // Ten rooms to a floor: r = 0 gives "101", r = 9 "110", r = 10 "201" and r = 99
                // "1010", so room numbers stay unique within a building.
                rooms.add({++room, building, QString::number(r / 10 + 1) + padded(r % 10 + 1, 2), QStringLiteral("01"), QStringLiteral("88.50")});
                // The name uses the id already incremented in the same list. That is sound because
                // a braced list is evaluated from left to right; ordinary function arguments would
                // give no such order.
                households.add({++household, room, QStringLiteral("新进户"), QStringLiteral("业户%1").arg(household), QStringLiteral("2020-01-01")});
                // Capped at the item count, so no standard refers to an item code beyond those
                // wanted. The price depends on household and item: household 1 with item 1 gets 20
                // + 3 + 1, written "24.50".
                for (int i = 1; i <= std::min(shape.standardsPerHousehold, shape.items); ++i)
                    standards.add({household, QStringLiteral("2020-01-01"), itemCode(i),
                                   QStringLiteral("%1.50").arg(20 + (household % 37) * 3 + i), 0});
                // The exceptions are keyed by the actual household id. In a database that already
                // has households, the first one generated here is not number 1.
                const auto own = shape.receivableMonthsOf.find(household);
                const int months = own == shape.receivableMonthsOf.end() ? shape.receivableMonths : own->second;
                for (int m = 0; m < months; ++m)
                    for (int i = 1; i <= shape.items; ++i) {
                        ++receivable;
                        // Amounts run from 100.00 to 124.50 in steps of 0.50 and repeat every 50
                        // rows: row 1 gets 100.50, row 50 gets 100.00. Every seventh row carries a
                        // remark, the others NULL.
                        receivables.add({household, itemCode(i), monthFrom2000(m), QStringLiteral("%1").arg(100 + (receivable % 50) * 0.5, 0, 'f', 2),
                                         receivable % 7 == 0 ? QVariant(QStringLiteral("补收%1").arg(receivable)) : noText});
                    }
            }
        }
    }
    // Must come before the identity calls: those read MAX(id) from the tables, and rows still held
    // in the writers would be missed, since the destructors only run at the end of the function.
    for (BenchRowWriter* w : {&offices, &buildings, &rooms, &households, &standards, &receivables}) w->flush();
    catchUpIdentity(db, QStringLiteral("楼表"), QStringLiteral("L_ID"));
    catchUpIdentity(db, QStringLiteral("室表"), QStringLiteral("S_ID"));
    catchUpIdentity(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"));
}

// Writes the self-numbered receipts first and spreads the rest over the books. With any receipts
// wanted, receiptBooks must be above zero because it is a divisor, and selfNumberedSerials must
// not exceed receipts.
void generateReceipts(Db& db, const EstateBenchShape& shape)
{
    if (shape.receipts == 0) return;
    const QVariant noText{QMetaType(QMetaType::QString)};
    const auto book = [](int b) { return QStringLiteral("RK%1").arg(padded(b, 6)); };
    {
        BenchRowWriter books(db, QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号)"), 2);
        for (int b = 1; b <= shape.receiptBooks; ++b) books.add({book(b), QStringLiteral("01")});
    }
    BenchRowWriter receipts(db, QStringLiteral("INSERT INTO 票据 (票据编号, 入库单编号, 流水号, 开票日期, 金额)"), 5);
    for (int s = 1; s <= shape.selfNumberedSerials; ++s)
        receipts.add({padded(s, 8), shape.selfNumberedCode, s, QStringLiteral("2024-05-06"), QStringLiteral("100.0000")});
    const int others = shape.receipts - shape.selfNumberedSerials;
    // Rounded up so that the book number never passes receiptBooks: 10 receipts over 4 books give
    // 3 per book, and the last book holds 1. The receipt bench has 980,000 / 2,000 = 490 per book,
    // of which 245 are issued.
    const int perBook = (others + shape.receiptBooks - 1) / shape.receiptBooks;
    for (int i = 0; i < others; ++i) {
        const bool issued = i % perBook < perBook / 2;   // the first half of each book is used
        // Numbers restart at 00000001 in each book, so a receipt is identified only by number and
        // book together. The serial stays NULL here, which sets these rows apart from the
        // self-numbered ones.
        receipts.add({padded(i % perBook + 1, 8), book(i / perBook + 1), QVariant(QMetaType(QMetaType::Int)),
                      issued ? QVariant(QStringLiteral("2024-04-01")) : noText, issued ? QVariant(QStringLiteral("80.0000")) : noText});
    }
}

} // namespace

// Both parts share one transaction, which spares a commit per statement, and the commit is reached
// only when neither part has thrown.
void GenerateEstateBenchData(Db& db, const EstateBenchShape& shape)
{
    Transaction t(db);
    generateEstate(db, shape);
    generateReceipts(db, shape);
    t.commit();
}

bool OpenBenchSession(const QString& file)
{
    ConnectionString cs;
    cs.set("Provider", "SQLite");
    cs.set("Data Source", file);
    // Set before OpenConnection(), which is passed no connection string of its own.
    gConnectionString = cs.toString();
    // The returned handle is dropped at once; the session's connection is the one opened by the
    // next call.
    Db::open(gConnectionString, 30, true);
    return OpenConnection();
}

std::unique_ptr<Db> OpenBenchDatabase(const QString& folder)
{
    auto db = Db::open("Provider=SQLite;Data Source=" + QDir(folder).filePath("bench.db"), 30, true);
    upgradeSchema(*db, shellSchemaScripts());
    return db;
}

// Generates only when there is no cache file to use, and then works on a copy so that the cached
// file stays as generated. When the cache exists, generate is not called and generatedMs is left
// untouched, so the caller must initialise it. The work folder must not yet hold a bench.db,
// because QFile::copy does not overwrite.
std::unique_ptr<Db> OpenCachedBenchCopy(const QString& cache, const QString& work, const std::function<void(Db&)>& generate,
                                        double& generatedMs)
{
    const QString copy = QDir(work).filePath(QStringLiteral("bench.db"));
    if (cache.isEmpty() || !QFileInfo::exists(cache)) {
        // The temporary folder lies next to the file's destination, so the move is a rename within
        // one file system. As the rename comes last, an interrupted generation never appears under
        // the cache name.
        QTemporaryDir making(cache.isEmpty() ? work + QStringLiteral("/making-XXXXXX") : cache + QStringLiteral("-XXXXXX"));
        {
            auto db = OpenBenchDatabase(making.path());
            QElapsedTimer timer;
            timer.start();
            generate(*db);
            // Taken before the checkpoint and started after the schema was built, so the time
            // covers generate alone.
            generatedMs = timer.nsecsElapsed() / 1e6;
            // Only bench.db itself is moved afterwards. Rows still in the write-ahead log beside
            // it would stay behind, so they are brought into the main file first; the end of the
            // block then closes the database before the rename.
            db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        const QString made = QDir(making.path()).filePath(QStringLiteral("bench.db"));
        if (cache.isEmpty()) QFile::rename(made, copy);
        else if (!QFile::rename(made, cache)) throw std::runtime_error("cannot keep the generated database");
    }
    if (!cache.isEmpty() && !QFile::copy(cache, copy)) throw std::runtime_error("cannot copy the cached database");
    return Db::open("Provider=SQLite;Data Source=" + copy);
}

EstateBenchShape ReceiptBenchShape()
{
    EstateBenchShape shape;
    // With no offices and no items generateEstate writes no rows, which leaves only the receipts.
    // Receipts and books also set the size of the register shape further down.
    shape.offices = 0;
    shape.items = 0;
    shape.receipts = 1000000;
    shape.receiptBooks = 2000;
    shape.selfNumberedSerials = 20000;
    return shape;
}

namespace {

// Rows handed to the bulk insert a slice at a time, so that millions never sit in memory at once.
class BulkRowWriter {
public:
    BulkRowWriter(Db& db, const QString& table, const QStringList& columns) : db_(db), table_(table), columns_(columns) {}
    ~BulkRowWriter() { flush(); }
    // Takes the row by value so that a temporary can be moved into the buffer without copying its
    // values.
    void add(QVariantList row)
    {
        rows_.push_back(std::move(row));
        if (rows_.size() == kSlice) flush();
    }
    // Does nothing on an empty buffer, so the destructor may follow an explicit flush. clear()
    // keeps the vector's capacity for the next slice.
    void flush()
    {
        if (rows_.empty()) return;
        db_.insertRows(table_, columns_, rows_);
        rows_.clear();
    }

private:
    static constexpr size_t kSlice = 20000;
    Db& db_;
    QString table_;
    QStringList columns_;
    std::vector<QVariantList> rows_;
};

// The issued receipt behind issued index q (0 …): its book from 1 and index in the book.
std::pair<int, int> registerIssued(const RegisterBenchShape& shape, qint64 q)
{
    // Works because the issued receipts fill the front of each book. With 300 issued per book,
    // index 650 is book 3, index 50. It must match the order in which the register generator
    // counts its issued receipts.
    return {int(q / shape.issuedPerBook) + 1, int(q % shape.issuedPerBook)};
}

// Counts blank receipts too, unlike the issued index: with 500 receipts per book, book 3 index 50
// is serial 1050. The receipt's ID is this serial plus one.
qint64 registerSerial(const RegisterBenchShape& shape, int book, int index) { return qint64(book - 1) * shape.receiptsPerBook + index; }

// The issue time of receipt serial g: days advance through the receipts in book order.
QString registerIssueTime(const RegisterBenchShape& shape, qint64 g)
{
    const qint64 all = qint64(shape.books) * shape.receiptsPerBook;
    // Multiplying before dividing spreads the days evenly; as g stays below the total, the offset
    // stays below shape.days.
    const QDate day = shape.firstDay.addDays(g * shape.days / all);
    // Gives times from 08:00:00 to 17:59:59, then starts again: serial 3661 is 28,800 + 3,661 =
    // 32,461 seconds, or 09:01:01.
    const int second = 8 * 3600 + int(g % 36000);
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:%3").arg(padded(second / 3600, 2), padded(second / 60 % 60, 2), padded(second % 60, 2));
}

qint64 registerHousehold(const RegisterBenchShape& shape, qint64 g) { return g % shape.households + 1; }

// Lines of the issued receipt of issued index q: 2, or 3 for the first extra ones.
int registerLines(const RegisterBenchShape& shape, qint64 q)
{
    // The total comes out as exactly shape.lines provided that lies between 2 and 3 times the
    // issued count. With 10 issued and 23 lines, extra is 3 and the receipts with q = 0, 4 and 7
    // get a third line.
    const qint64 issued = qint64(shape.books) * shape.issuedPerBook;
    const qint64 extra = shape.lines - 2 * issued;   // receipts with a third line, spread evenly
    return 2 + ((q * extra) % issued < extra ? 1 : 0);
}

} // namespace

RegisterBenchShape ReceiptRegisterBenchShape()
{
    const EstateBenchShape receipts = ReceiptBenchShape();
    RegisterBenchShape shape;
    shape.books = receipts.receiptBooks;
    // 1,000,000 receipts over 2,000 books make 500 per book; the fields not set here keep the
    // defaults of the struct.
    shape.receiptsPerBook = receipts.receipts / receipts.receiptBooks;
    return shape;
}

QString RegisterBenchBook(int book) { return QStringLiteral("RK%1").arg(padded(book, 6)); }
// Takes the index from 0 but numbers from 1: index 0 is "00000001".
QString RegisterBenchNumber(int index) { return padded(index + 1, 8); }
// One letter followed by the number is a fixed form: the exchange data cuts off the first
// character in SQL and casts the rest to get the office number back.
QString RegisterBenchDepartment(int department) { return QStringLiteral("D") + padded(department, 2); }
QString RegisterBenchOffice(int department) { return padded(department, 2); }

// The state depends on the index alone, so any step can ask for it again. Blank is tested first
// because the patterns would go on beyond the issued part. The other residues never meet: each 200
// issued indexes hold 2 voided (13, 113), 4 pre-issued (7, 57, 107, 157), 1 written off (17) and
// 193 paid.
RegisterBenchState RegisterBenchStateOf(const RegisterBenchShape& shape, int index)
{
    if (index >= shape.issuedPerBook) return RegisterBenchState::Blank;
    if (index % 100 == 13) return RegisterBenchState::Voided;
    if (index % 50 == 7) return RegisterBenchState::PreIssued;
    if (index % 200 == 17) return RegisterBenchState::WrittenOff;
    return RegisterBenchState::Paid;
}

// Expects tables without these keys, since household and receipt ids start at 1, and at least two
// departments, since the sharing row names the first two. Receivables are matched to receipts by
// recomputing serial, state and time, so a change to one of those functions reaches both sides.
void GenerateReceiptRegisterBenchData(Db& db, const RegisterBenchShape& shape)
{
    const QVariant noText{QMetaType(QMetaType::QString)};
    Transaction t(db);
    {
        BulkRowWriter departments(db, QStringLiteral("职能部门new"), {QStringLiteral("职能部门编号"), QStringLiteral("职能部门名称")});
        BulkRowWriter offices(db, QStringLiteral("设置管理处"),
                              {QStringLiteral("GYD_DH"), QStringLiteral("GYD_Name"), QStringLiteral("商用物业"), QStringLiteral("对应部门代号")});
        BulkRowWriter issues(db, QStringLiteral("票据领用记录"), {QStringLiteral("票据领用记录编号"), QStringLiteral("领用部门代号")});
        for (int d = 1; d <= shape.departments; ++d) {
            departments.add({RegisterBenchDepartment(d), QStringLiteral("部门%1").arg(d)});
            offices.add({RegisterBenchOffice(d), QStringLiteral("小区%1").arg(d), 0, RegisterBenchDepartment(d)});
            issues.add({QStringLiteral("LY") + padded(d, 4), RegisterBenchDepartment(d)});
        }
    }
    // The second department shares the first one's books.
    db.insertRows(QStringLiteral("票据共用设置"), {QStringLiteral("共用部门编号"), QStringLiteral("领用部门编号")},
                  {{RegisterBenchDepartment(2), RegisterBenchDepartment(1)}});
    db.insertRows(QStringLiteral("票据类型"), {QStringLiteral("票据类型代号"), QStringLiteral("票据类型"), QStringLiteral("类别"), QStringLiteral("定额")},
                  {{QStringLiteral("01"), QStringLiteral("物业收据"), QStringLiteral("收据"), 0},
                   {QStringLiteral("02"), QStringLiteral("普通发票"), QStringLiteral("发票"), 0}});
    {
        BulkRowWriter items(db, QStringLiteral("SETUPSFXM"), {QStringLiteral("DH"), QStringLiteral("XM"), QStringLiteral("收费类别"), QStringLiteral("对应科目")});
        for (int i = 1; i <= 5; ++i) items.add({itemCode(i), QStringLiteral("项目%1").arg(i), QStringLiteral("日常收费"), QStringLiteral("5101")});
        BulkRowWriter households(db, QStringLiteral("业主表"), {QStringLiteral("ZH_ID"), QStringLiteral("S_ID"), QStringLiteral("说明"), QStringLiteral("姓名")});
        for (int h = 1; h <= shape.households; ++h) households.add({h, h, QStringLiteral("新进户"), QStringLiteral("业户%1").arg(h)});
        BulkRowWriter books(db, QStringLiteral("票据入库单"), {QStringLiteral("入库单编号"), QStringLiteral("票据类型编号")});
        BulkRowWriter issued(db, QStringLiteral("票据领用清单"), {QStringLiteral("领用记录编号"), QStringLiteral("入库单编号")});
        for (int b = 1; b <= shape.books; ++b) {
            books.add({RegisterBenchBook(b), b % 5 == 0 ? QStringLiteral("02") : QStringLiteral("01")});
            // Books are dealt to the departments in turn: with 20 departments, books 1, 21 and 41
            // go to the first. The receipt loop repeats this formula so that a receipt is issued
            // by the department that drew its book.
            issued.add({QStringLiteral("LY") + padded((b - 1) % shape.departments + 1, 4), RegisterBenchBook(b)});
        }
    }
    {
        BulkRowWriter receipts(db, QStringLiteral("票据"),
                               {QStringLiteral("ID"), QStringLiteral("票据编号"), QStringLiteral("入库单编号"), QStringLiteral("开票部门编号"),
                                QStringLiteral("管理处"), QStringLiteral("开票日期"), QStringLiteral("收款日期"), QStringLiteral("付款人"),
                                QStringLiteral("金额"), QStringLiteral("税额"), QStringLiteral("开票人"), QStringLiteral("收款人"),
                                QStringLiteral("收款方式"), QStringLiteral("预开"), QStringLiteral("作废日期"), QStringLiteral("作废原因"),
                                QStringLiteral("作废人"), QStringLiteral("核销日期"), QStringLiteral("ZH_ID"), QStringLiteral("地址")});
        BulkRowWriter lines(db, QStringLiteral("票据开票数据"),
                            {QStringLiteral("票据编号"), QStringLiteral("入库单编号"), QStringLiteral("票据ID"), QStringLiteral("项目"),
                             QStringLiteral("摘要"), QStringLiteral("金额"), QStringLiteral("税率"), QStringLiteral("税额"),
                             QStringLiteral("科目代号"), QStringLiteral("收费项目代号")});
        BulkRowWriter collections(db, QStringLiteral("实际收款表"), {QStringLiteral("票据编号"), QStringLiteral("入库单编号")});
        qint64 q = 0;   // issued index
        for (int b = 1; b <= shape.books; ++b) {
            const int d = (b - 1) % shape.departments + 1;
            for (int i = 0; i < shape.receiptsPerBook; ++i) {
                const qint64 g = registerSerial(shape, b, i);
                const RegisterBenchState state = RegisterBenchStateOf(shape, i);
                const QString book = RegisterBenchBook(b), number = RegisterBenchNumber(i);
                // Blank receipts must leave the loop before q is raised, or q would no longer
                // agree with registerIssued().
                if (state == RegisterBenchState::Blank) {
                    receipts.add({g + 1, number, book, noText, noText, noText, noText, noText, noText, noText, noText, noText, noText, 0,
                                  noText, noText, noText, noText, QVariant(QMetaType(QMetaType::LongLong)), noText});
                    continue;
                }
                const QString issuedAt = registerIssueTime(shape, g);
                const qint64 household = registerHousehold(shape, g);
                const int lineCount = registerLines(shape, q++);
                // Voided and written-off receipts count as paid here, so they carry a payment date
                // and collector as well; only pre-issued ones lack them.
                const bool paid = state != RegisterBenchState::PreIssued;
                const bool voided = state == RegisterBenchState::Voided;
                // The amount is 20 per line, 40 or 60, and so equals the sum of the lines written
                // below. Keep the two in step.
                receipts.add({g + 1, number, book, RegisterBenchDepartment(d), RegisterBenchOffice(d), issuedAt, paid ? QVariant(issuedAt) : noText,
                              QStringLiteral("业户%1").arg(household), QStringLiteral("%1.0000").arg(20 * lineCount), QStringLiteral("0.0000"),
                              QStringLiteral("张敏"), paid ? QVariant(QStringLiteral("张敏")) : noText,
                              paid ? QVariant(QStringLiteral("现金")) : noText, paid ? 0 : 1,
                              voided ? QVariant(issuedAt.left(10)) : noText, voided ? QVariant(QStringLiteral("数据错误")) : noText,
                              voided ? QVariant(QStringLiteral("李四")) : noText,
                              state == RegisterBenchState::WrittenOff ? QVariant(issuedAt.left(10)) : noText, household,
                              QStringLiteral("长寿路%1号").arg(household)});
                for (int l = 1; l <= lineCount; ++l)
                    lines.add({number, book, g + 1, QStringLiteral("项目%1").arg(l), QStringLiteral("%1月").arg(l), QStringLiteral("20.0000"),
                               QStringLiteral("0.0000"), QStringLiteral("0.0000"), QStringLiteral("5101"), itemCode(l)});
                // Indexes 0, 4, 8 and so on. The special states all fall on odd indexes, so the
                // rows written here belong to plain paid receipts.
                if (paid && !voided && i % 4 == 0) collections.add({number, book});
            }
        }
    }
    {
        // Receivables on receipts go to paid receipts in issue order (a void one's to its neighbour);
        // the others are open months of the households.
        BulkRowWriter receivables(db, QStringLiteral("WYZJ"),
                                  {QStringLiteral("ZH_ID"), QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_JE"),
                                   QStringLiteral("ZJ_SKRQ"), QStringLiteral("收款方式"), QStringLiteral("收款人"), QStringLiteral("发票号码"),
                                   QStringLiteral("票据入库单编号")});
        const qint64 issued = qint64(shape.books) * shape.issuedPerBook;
        for (qint64 j = 0; j < shape.receivables; ++j) {
            if (j < shape.receivablesOnReceipts) {
                // Goes through all issued receipts once per item: the first pass gives each
                // receipt item 001, the next pass item 002. The first two passes thus match lines
                // that every issued receipt has.
                auto [b, i] = registerIssued(shape, j % issued);
                // Cannot fall below the start of the book, as the lowest voided index is 13, and
                // the index before a voided one is always a paid receipt.
                if (RegisterBenchStateOf(shape, i) == RegisterBenchState::Voided) --i;
                const qint64 g = registerSerial(shape, b, i);
                const QString issuedAt = registerIssueTime(shape, g);
                const bool paid = RegisterBenchStateOf(shape, i) != RegisterBenchState::PreIssued;
                // Only five items exist, so receivablesOnReceipts may be at most five times the
                // issued count. The month is cut from the issue time: "2024-05-06 …" gives
                // "202405". On a pre-issued receipt ZJ_SKRQ stays NULL although the receipt number
                // is set.
                receivables.add({registerHousehold(shape, g), itemCode(int(j / issued) + 1), issuedAt.left(4) + issuedAt.mid(5, 2),
                                 QStringLiteral("20.0000"), paid ? QVariant(issuedAt) : noText, QStringLiteral("现金"), QStringLiteral("张敏"),
                                 RegisterBenchNumber(i), RegisterBenchBook(b)});
            } else {
                const qint64 k = j - shape.receivablesOnReceipts;
                // The household changes fastest, then the item, then the month, so no combination
                // repeats. With 100 households, k = 100 is household 1 with item 002 in 200001,
                // and k = 500 is item 001 again in 200002.
                receivables.add({k % shape.households + 1, itemCode(int(k / shape.households % 5) + 1), monthFrom2000(int(k / shape.households / 5)),
                                 QStringLiteral("20.0000"), noText, noText, noText, noText, noText});
            }
        }
    }
    t.commit();
}

ExchangeBenchShape InternalExchangeBenchShape()
{
    ExchangeBenchShape shape;
    shape.receipts = ReceiptRegisterBenchShape();
    shape.receipts.departments = 20;
    // Both zero, so the register's receivable loop writes nothing.
    shape.receipts.receivables = 0;
    shape.receipts.receivablesOnReceipts = 0;
    return shape;
}

// The register commits on its own first, so a failure in the second part leaves it in place. Needs
// at least 3 departments for the long receipts, and no fewer registrations and owned spaces than
// departments, because the quotients serve as SQL moduli.
void GenerateInternalExchangeBenchData(Db& db, const ExchangeBenchShape& shape)
{
    GenerateReceiptRegisterBenchData(db, shape.receipts);
    const int departments = shape.receipts.departments;
    Transaction t(db);
    {
        BulkRowWriter registrations(db, QStringLiteral("车位申请登记表"),
                                    {QStringLiteral("登记ID"), QStringLiteral("管理处"), QStringLiteral("牌照号"), QStringLiteral("车主姓名")});
        // Registration i goes to office (i - 1) % departments + 1, so the ids of one office lie
        // one department count apart. The spaces below follow the same rule, and both updates rely
        // on it.
        for (int i = 1; i <= shape.registrations; ++i)
            registrations.add({i, RegisterBenchOffice((i - 1) % departments + 1), QStringLiteral("沪A%1").arg(padded(i, 5)),
                               QStringLiteral("车主%1").arg(i)});
        BulkRowWriter spaces(db, QStringLiteral("车位说明表"), {QStringLiteral("ID"), QStringLiteral("管理处"), QStringLiteral("车位编号")});
        BulkRowWriter owned(db, QStringLiteral("车位产权"), {QStringLiteral("ID"), QStringLiteral("车位ID"), QStringLiteral("产权人")});
        for (int i = 1; i <= shape.ownedSpaces; ++i) {
            spaces.add({i, RegisterBenchOffice((i - 1) % departments + 1), padded(i, 5)});
            owned.add({i, i, QStringLiteral("产权人%1").arg(i)});
        }
        BulkRowWriter settings(db, QStringLiteral("税控盘收费项目设置"),
                               {QStringLiteral("管理处"), QStringLiteral("DH"), QStringLiteral("税率"), QStringLiteral("应税科目"),
                                QStringLiteral("SKDH"), QStringLiteral("SKXM")});
        for (int d = 1; d <= departments; ++d)
            for (int i = 1; i <= 5; ++i)
                settings.add({RegisterBenchOffice(d), itemCode(i), 6, QStringLiteral("222101"), QStringLiteral("30405"), QStringLiteral("服务费")});
    }
    // A receipt's registration and space belong to an office of its department.
    db.exec(QStringLiteral("UPDATE 票据 SET DJ_ID = ((ID / 7) % %1) * %2 + CAST(substr(开票部门编号, 2) AS INTEGER) "
                           "WHERE ID % 7 = 0 AND 开票部门编号 IS NOT NULL")
                .arg(shape.registrations / departments)
                .arg(departments));
    // The same mapping for spaces with another divisor, so issued receipts whose ID is a multiple
    // of 77 get both a registration and a space.
    db.exec(QStringLiteral("UPDATE 票据 SET CW_ID = ((ID / 11) % %1) * %2 + CAST(substr(开票部门编号, 2) AS INTEGER) "
                           "WHERE ID % 11 = 0 AND 开票部门编号 IS NOT NULL")
                .arg(shape.ownedSpaces / departments)
                .arg(departments));
    {
        // Read before the writers below queue anything; the ids are given explicitly because the
        // lines need them as 票据ID.
        const qint64 first = db.scalar(QStringLiteral("SELECT MAX(ID) FROM 票据")).toLongLong() + 1;
        db.insertRows(QStringLiteral("票据入库单"), {QStringLiteral("入库单编号"), QStringLiteral("票据类型编号")},
                      {{QStringLiteral("EXB"), QStringLiteral("01")}});
        BulkRowWriter receipts(db, QStringLiteral("票据"),
                               {QStringLiteral("ID"), QStringLiteral("票据编号"), QStringLiteral("入库单编号"), QStringLiteral("开票部门编号"),
                                QStringLiteral("管理处"), QStringLiteral("开票日期"), QStringLiteral("付款人"), QStringLiteral("金额"),
                                QStringLiteral("收款方式")});
        BulkRowWriter lines(db, QStringLiteral("票据开票数据"),
                            {QStringLiteral("票据编号"), QStringLiteral("入库单编号"), QStringLiteral("票据ID"), QStringLiteral("项目"),
                             QStringLiteral("摘要"), QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"),
                             QStringLiteral("科目代号"), QStringLiteral("收费项目代号")});
        for (int r = 0; r < shape.longReceipts; ++r) {
            const QString number = padded(r + 1, 8);
            // The amount again matches the lines: each is one unit at 20, and there are
            // longReceiptLines of them.
            receipts.add({first + r, number, QStringLiteral("EXB"), RegisterBenchDepartment(3), RegisterBenchOffice(3),
                          QStringLiteral("2024-03-15 10:00:00"), QStringLiteral("大业主"), QStringLiteral("%1.0000").arg(20 * shape.longReceiptLines),
                          QStringLiteral("转账")});
            for (int l = 1; l <= shape.longReceiptLines; ++l)
                lines.add({number, QStringLiteral("EXB"), first + r, QStringLiteral("项目%1").arg(l), QStringLiteral("2024%1").arg(padded(l, 2)),
                           QStringLiteral("1.0000"), QStringLiteral("20.0000"), QStringLiteral("20.0000"), QStringLiteral("5101"),
                           itemCode((l - 1) % 5 + 1)});
        }
    }
    t.commit();
}

// Month index k (0 = 202401) as "yyyymm" and as the date of day `day`, in SQL.
static const char* kBenchLineMonths = "WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 35) ";

// Lines of 36 months for the rows of `owners` (a query giving column id), with mixed dates.
void AddBenchLines(Db& db, const QString& column, const QString& owners, const QString& item)
{
    // Owner id plus month index decides the dates, so they shift from owner to owner. By remainder
    // of 5: 0 to 2 are dated the 15th of their own month, 3 the 20th of the month before (none in
    // month 0, which has no month before), and 4 stays NULL. Owner 1 in month 2 gives 3, hence the
    // 20th of month 1.
    const QString v = "(o.id + m.k)";
    // Column, owners and item are pasted into the SQL, so they must be fixed text from the bench.
    // ZJ_TKRQ requires multiples of both 23 and 5, so it only appears on rows that have a ZJ_SKRQ:
    // owner 100 in month 15 gives 115, dated the 15th of month 15 and the 3rd of month 16.
    db.exec(QString(kBenchLineMonths) + "INSERT INTO WYZJ (" + column +
            ", ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, ZJ_TKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_BDRQ) SELECT o.id, '" + item +
            "', " + BenchMonthSql("m.k") + ", 100 + (o.id % 50) * 0.5, 95 + (o.id % 50) * 0.5, '01', "
            "CASE WHEN " + v + " % 5 IN (0, 1, 2) THEN " + BenchDateSql("m.k", "15") + " WHEN " + v + " % 5 = 3 AND m.k > 0 THEN " +
            BenchDateSql("m.k - 1", "20") + " END, "
            "CASE WHEN " + v + " % 23 = 0 AND " + v + " % 5 = 0 THEN " + BenchDateSql("m.k + 1", "03") + " END, "
            "CASE WHEN o.id % 97 = 0 AND m.k >= 28 THEN " + BenchDateSql("28", "28") + " END, "
            "CASE WHEN o.id % 97 = 0 AND m.k >= 28 THEN " + BenchDateSql("29", "02") + " END, "
            "CASE WHEN " + v + " % 31 = 0 THEN " + BenchDateSql("m.k + 2", "05") + " END "
            "FROM (" + owners + ") o CROSS JOIN m");
}
