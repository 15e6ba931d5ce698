// The receipt exchange's confirmation against the same claims, inserts and updates sent unchecked
// and bare through the engine's client library (each prepared once), on the internal exchange's database of 1,000,000 receipts: 1,000 exchanges without
// printing (a negative invoice of 4 lines and 3 new receipts of 4 lines, one transaction each),
// then 1,000 printed runs whose fake printers stamp the book's numbers as the file screen does
// (the old receipt read again, each invoice in its own transaction, the mark last). Ours and the
// bare statements alternate in kRounds rounds on fresh receipts, the best round of each side
// standing for all of them; prints times, ratios and statements and
// exits 1 when a ratio passes kLimit or an exchange sends more than its lines plus 3 per invoice
// plus 4 statements.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "data/receipts/InternalExchange.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Times receipt exchanges made through the program's calls against the same work sent as prepared
// statements, first unprinted in one transaction, then printed with a transaction per invoice.
// Plan chooses old receipts and blank numbers up front and hands a fresh set to each run, so ours
// and the bare side never work on the same set. negativeOf, receiptOf and exchangeOf turn a set
// into the records that both sides store. timeRuns warms up, counts statements and alternates the
// rounds. main has to open the database and prepare the bare statements before it can time
// anything, and turns the reports into the exit code.
constexpr int kExchanges = 1000;
constexpr int kWarmUp = 20;
// Should divide kExchanges evenly: 1,000 / 5 gives 200 runs a round. A remainder would not be run,
// yet the times would still be reported as if for all of them.
constexpr int kRounds = 5;
constexpr int kLinesPerInvoice = 4;
constexpr int kNewReceipts = 3;
constexpr double kLimit = 2.0;
// Four invoices of 4 lines each: (1 + 3) * (4 + 3) + 4 = 32 statements for one exchange.
constexpr qint64 kStatementLimit = (1 + kNewReceipts) * (kLinesPerInvoice + 3) + 4;

using namespace data::receipts;

struct Numbered {
    qint64 id = 0;
    QString book;
    QString number;
};

// `where` goes into the SQL text as it stands, so it must be a complete condition. Fewer than
// `count` rows may come back, which the caller has to check.
std::vector<Numbered> readNumbered(Db& db, const QString& where, int count)
{
    std::vector<Numbered> rows;
    ResultReader r = db.read(QStringLiteral("SELECT ID, 入库单编号, 票据编号 FROM 票据 WHERE ") + where +
                             QStringLiteral(" ORDER BY ID LIMIT ") + QString::number(count));
    while (r.next()) rows.push_back({r.value(0).toLongLong(), r.text(1), r.text(2)});
    return rows;
}

// One exchange: the old receipt and the four blank numbers its invoices take.
struct Planned {
    Numbered old;
    // Index 0 is the negative invoice's number and 1 to kNewReceipts are the new receipts', which
    // is why the loops over receipts start at k = 1.
    Numbered numbers[1 + kNewReceipts];
};

class Plan {
public:
    Plan(Db& db, int exchanges)
    {
        // An old receipt must be issued, not voided, returned or exchanged, and without a
        // counterpart. The bare mark asks for the same empty columns in its WHERE, so a looser
        // choice here would leave that update without a row to change.
        const auto olds = readNumbered(db,
                                       QStringLiteral("开票日期 IS NOT NULL AND 作废日期 IS NULL AND COALESCE(退票日期, '') = '' AND "
                                                      "COALESCE(内换日期, '') = '' AND COALESCE(对应调换票据入库单, '') = ''"),
                                       exchanges);
        const auto blanks = readNumbered(db, QStringLiteral("开票日期 IS NULL AND 作废日期 IS NULL"), exchanges * (1 + kNewReceipts));
        // The loop below indexes both vectors without a bounds check, so a shortage has to stop
        // here. 2,040 exchanges need 2,040 old receipts and 8,160 blanks.
        if (int(olds.size()) < exchanges || int(blanks.size()) < exchanges * (1 + kNewReceipts))
            throw std::runtime_error("the bench database has too few receipts");
        for (int e = 0; e < exchanges; ++e) {
            Planned p;
            p.old = olds[size_t(e)];
            // Exchange e takes blanks 4e to 4e + 3, for example 8 to 11 when e is 2, so no number
            // goes to two exchanges.
            for (int k = 0; k <= kNewReceipts; ++k) p.numbers[k] = blanks[size_t(e * (1 + kNewReceipts) + k)];
            planned_.push_back(p);
        }
    }
    // The reference stays valid because planned_ doesn't change after construction. A call past
    // the last exchange throws std::out_of_range.
    const Planned& next() { return planned_.at(next_++); }

private:
    std::vector<Planned> planned_;
    size_t next_ = 0;
};

ExchangeReceiptFill benchFill(Money amount, bool printed)
{
    ExchangeReceiptFill f;
    f.payer = QStringLiteral("业户");
    f.address = QStringLiteral("阳光花园1栋101");
    f.issueDate = QDate(2024, 5, 6);
    f.deptCode = QStringLiteral("D03");
    f.payMethod = QStringLiteral("现金");
    f.issuer = QStringLiteral("张敏");
    f.notPrinted = !printed;
    f.householdId = QStringLiteral("1203");
    f.officeCode = QStringLiteral("03");
    f.amount = amount;
    return f;
}

std::vector<ReceiptLine> benchLines(Money each)
{
    std::vector<ReceiptLine> lines;
    for (int i = 0; i < kLinesPerInvoice; ++i) {
        ReceiptLine l;
        l.项目 = QStringLiteral("物业费");
        l.摘要 = QStringLiteral("2024年%1月").arg(i + 1);
        l.单位 = QStringLiteral("月");
        // The sign is carried by the quantity and the amount while the unit price stays positive:
        // -75 becomes -1 at 75.
        l.数量 = Money::fromInteger(each.isNegative() ? -1 : 1);
        l.单价 = each.abs();
        l.金额 = each;
        l.税率 = *Money::parse(u"0.06");
        // Takes the tax out of a price that includes it, rounding to 2 places after each step: 25
        // × 0.06 = 1.50, and 1.50 / 1.06 = 1.42. The net below is a subtraction, 25 - 1.42 =
        // 23.58, so net and tax add up to the amount exactly.
        l.税额 = each.times(Decimal::fromScaled(6, 2), 2, Rounding::HalfAwayFromZero).dividedBy(Decimal::fromScaled(106, 2), 2,
                                                                                            Rounding::HalfAwayFromZero);
        l.不含税单价 = Decimal(each.abs() - l.税额.abs());
        l.不含税金额 = each - l.税额;
        l.收费项目代号 = QStringLiteral("01");
        l.科目代号 = QStringLiteral("5101");
        l.非日常 = 1;
        lines.push_back(l);
    }
    return lines;
}

const Money kEach = Money::fromInteger(25);

NegativeInvoiceRecord negativeOf(const Planned& p, bool printed)
{
    // The negative has to cancel what the new receipts add up to. They come to 3 × 4 × 25 = 300,
    // so it is filled with -300 over 4 lines of -75.
    return {p.old.id, p.old.book, p.old.number, p.numbers[0].book, p.numbers[0].number, printed,
            benchFill(-kEach * (kNewReceipts * kLinesPerInvoice), printed), benchLines(-kEach * kNewReceipts)};
}

ExchangeReceiptRecord receiptOf(const Planned& p, int k, bool printed)
{
    return {p.numbers[k].book, p.numbers[k].number, printed, benchFill(kEach * kLinesPerInvoice, printed), p.old.book, p.old.number,
            benchLines(kEach)};
}

ReceiptExchangeRecord exchangeOf(const Planned& p)
{
    ReceiptExchangeRecord r;
    r.oldId = p.old.id;
    r.negative = negativeOf(p, false);
    for (int k = 1; k <= kNewReceipts; ++k) r.receipts.push_back(receiptOf(p, k, false));
    r.mark = {p.numbers[0].book, p.numbers[0].number, {}};
    return r;
}

// What the file screen does when it prints: the number's issue date.
void printerStamp(Db& db, const Numbered& n)
{
    db.exec(QStringLiteral("UPDATE 票据 SET 开票日期 = ? WHERE ID = ? AND 开票日期 IS NULL"), {QStringLiteral("2024-05-06"), n.id});
}

// ---- The bare statements ----

const QString kBareFill = QStringLiteral(
    "UPDATE 票据 SET 付款人 = ?, 地址 = ?, 税号 = ?, 账号 = ?, 开票日期 = ?, 收款日期 = ?, 开票部门编号 = ?, 收款方式 = ?, 开票人 = ?, "
    "收款人 = ?, 无需打印票据 = ?, ZH_ID = ?, DJ_ID = ?, CW_ID = ?, 合同编号 = ?, 管理处 = ?, 金额 = ?, 税额 = ?, 红冲票据ID = ?, "
    "退款原因 = ?, 被换票入库单编号 = ?, 被换票票据编号 = ? WHERE 入库单编号 = ? AND 票据编号 = ? AND 作废日期 IS NULL AND "
    "(开票日期 IS NULL OR ? = 1) RETURNING ID");

// One group of 17 placeholders per line, 68 in all, stores a whole invoice in a single statement.
// The text is fixed to kLinesPerInvoice, so each call must bind exactly that many lines.
QString bareLinesInsert()
{
    QString sql = QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
                                 "不含税单价, 不含税金额, 科目代号, 应税科目, 收费项目代号, 非日常) VALUES ");
    for (int i = 0; i < kLinesPerInvoice; ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return sql;
}

// The bare statements, prepared once.
void prepareBare(BareStatements& bare)
{
    bare.prepare("fill", kBareFill);
    bare.prepare("lines", bareLinesInsert());
    bare.prepare("mark", QStringLiteral("UPDATE 票据 SET 对应调换票据入库单 = ?, 对应调换票据编号 = ? WHERE ID = ? AND COALESCE(内换日期, '') = '' "
                                        "AND COALESCE(对应调换票据入库单, '') = '' AND COALESCE(作废日期, '') = '' AND COALESCE(退票日期, '') = ''"));
    // Despite the statement's name, a count of 1 means the receipt is still free. 0 means it was
    // exchanged or voided, or isn't there.
    bare.prepare("taken", QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND COALESCE(内换日期, '') = '' AND COALESCE(作废日期, '') = ''"));
    bare.prepare("stamp", QStringLiteral("UPDATE 票据 SET 开票日期 = ? WHERE ID = ? AND 开票日期 IS NULL"));
}

// Claims the number and fills it in one update, then stores the lines under the ID that the update
// returns, which spares a separate read. A negative passes reversedId and reason and leaves the
// old receipt's book and number null; a new receipt does the opposite. The caller opens and
// commits the transaction.
void bareStore(BareStatements& bare, const Numbered& n, const ExchangeReceiptFill& f, const std::vector<ReceiptLine>& lines,
               const QVariant& reversedId, const QVariant& reason, const QVariant& oldBook, const QVariant& oldNumber, bool printed)
{
    // The values follow kBareFill's placeholders: 22 columns to set, then book, number and the
    // printed flag. With the flag at 1 the claim accepts a number that the printer has already
    // dated; with 0 only an undated one matches.
    const qint64 id = bare.runReturning("fill", {f.payer, f.address, QVariant(), QVariant(), QStringLiteral("2024-05-06"),
                                                 QStringLiteral("2024-05-06"), f.deptCode, f.payMethod, f.issuer, f.issuer,
                                                 f.notPrinted ? 1 : 0, f.householdId.toLongLong(), QVariant(), QVariant(), QVariant(),
                                                 f.officeCode, f.amount.toVariant(), f.tax.toVariant(), reversedId, reason, oldBook,
                                                 oldNumber, n.book, n.number, printed ? 1 : 0});
    if (id == 0) throw std::runtime_error("a bare claim found no receipt");
    QVariantList values;
    for (const ReceiptLine& l : lines)
        values << n.number << n.book << id << l.项目 << l.摘要 << l.单位 << l.数量->toVariant() << l.单价->toVariant()
               << l.金额->toVariant() << l.税率.toVariant() << l.税额.toVariant() << l.不含税单价.toString() << l.不含税金额.toVariant()
               << l.科目代号 << l.应税科目 << l.收费项目代号 << int(l.非日常);
    bare.run("lines", values);
}

void bareNegative(BareStatements& bare, const Planned& p, bool printed)
{
    const NegativeInvoiceRecord n = negativeOf(p, printed);
    bareStore(bare, p.numbers[0], n.fill, n.lines, p.old.id, QStringLiteral("红冲 ") + p.old.book + QLatin1Char(' ') + p.old.number,
              QVariant(), QVariant(), printed);
}

void bareReceipt(BareStatements& bare, const Planned& p, int k, bool printed)
{
    const ExchangeReceiptRecord r = receiptOf(p, k, printed);
    bareStore(bare, p.numbers[k], r.fill, r.lines, QVariant(), QVariant(), p.old.book, p.old.number, printed);
}

void bareMark(BareStatements& bare, const Planned& p) { bare.run("mark", {p.numbers[0].book, p.numbers[0].number, p.old.id}); }

// The printer's stamp, as printerStamp writes it.
void bareStamp(BareStatements& bare, const Numbered& n) { bare.run("stamp", {QStringLiteral("2024-05-06"), n.id}); }

// ---- The runs ----

void oursNotPrinted(Db& db, Plan& plan)
{
    if (RecordReceiptExchange(db, exchangeOf(plan.next())).status != ReceiptExchangeStatus::Exchanged)
        throw std::runtime_error("an exchange was refused");
}

void bareNotPrinted(BareStatements& bare, Plan& plan)
{
    const Planned& p = plan.next();
    bare.begin();
    bareNegative(bare, p, false);
    for (int k = 1; k <= kNewReceipts; ++k) bareReceipt(bare, p, k, false);
    bareMark(bare, p);
    bare.commit();
}

// The order follows real printing: the old receipt is read again, each number is stamped before
// its invoice is recorded, and the mark comes after all the invoices. A refusal throws, so a run
// that stored too little can't pass as a fast one.
void oursPrinted(Db& db, Plan& plan)
{
    const Planned& p = plan.next();
    ExchangeReceiptsTaken(db, {p.old.id});
    printerStamp(db, p.numbers[0]);
    if (RecordNegativeInvoice(db, negativeOf(p, true)).status != NegativeStatus::Stored) throw std::runtime_error("a negative was refused");
    for (int k = 1; k <= kNewReceipts; ++k) {
        printerStamp(db, p.numbers[k]);
        if (!RecordExchangeReceipt(db, receiptOf(p, k, true))) throw std::runtime_error("a printed receipt was refused");
    }
    if (!MarkReceiptExchanged(db, p.old.id, {p.numbers[0].book, p.numbers[0].number, {}})) throw std::runtime_error("a mark was refused");
}

// Five transactions, one for each of the 4 invoices and one for the mark. The check and the stamps
// are sent outside them.
void barePrinted(BareStatements& bare, Plan& plan)
{
    const Planned& p = plan.next();
    qint64 free = 0;
    bare.run("taken", {p.old.id}, [&](const BareRow& r) { free = r.integer(0); });
    if (free != 1) throw std::runtime_error("the bare exchange found its old receipt taken");
    bareStamp(bare, p.numbers[0]);
    bare.begin();
    bareNegative(bare, p, true);
    bare.commit();
    for (int k = 1; k <= kNewReceipts; ++k) {
        bareStamp(bare, p.numbers[k]);
        bare.begin();
        bareReceipt(bare, p, k, true);
        bare.commit();
    }
    bare.begin();
    bareMark(bare, p);
    bare.commit();
}

struct Timed {
    const char* name;
    double ms = 0;
    double bareMs = 0;
    qint64 statementsPerExchange = 0;
};

// Ours and bare in kRounds alternating rounds of `count` / kRounds runs each, after a warm-up; the
// best round of each side times `count` runs.
Timed timeRuns(Db& db, const char* name, int count, const std::function<void(Db&, Plan&)>& ours,
               const std::function<void(Db&, Plan&)>& bare, qint64 printerStatements)
{
    // Both sides draw from this one plan: 2 × (1,000 + 20) = 2,040 exchanges, which the warm-up
    // and the rounds use up exactly. Each call of timeRuns builds its own plan, because the runs
    // before it have changed the receipts.
    Plan plan(db, 2 * (count + kWarmUp));
    Timed t{name};
    // The statements are counted on the last run of our warm-up.
    for (int i = 0; i < kWarmUp; ++i) {
        // Counting on an untimed run keeps it out of the measurements. The printer's stamps, 4 in
        // a printed exchange, also go through db and are subtracted because they aren't part of
        // recording the exchange.
        if (i + 1 < kWarmUp) ours(db, plan);
        else t.statementsPerExchange = StatementsOf(db, [&] { ours(db, plan); }) - printerStatements;
        bare(db, plan);
    }
    const int n = count / kRounds;
    BestTime oursRound, bareRound;
    for (int round = 0; round < kRounds; ++round) {
        oursRound.time([&] { for (int i = 0; i < n; ++i) ours(db, plan); });
        bareRound.time([&] { for (int i = 0; i < n; ++i) bare(db, plan); });
    }
    // Scales one round up to the full count: a best of 300 ms for 200 runs is reported as 1,500 ms
    // for 1,000.
    t.ms = oursRound.ms * kRounds;
    t.bareMs = bareRound.ms * kRounds;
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
    auto db = OpenCachedBenchCopy(cache, work.path(), [&](Db& d) { GenerateInternalExchangeBenchData(d, shape); }, generated);

    BareStatements bare(*db);
    prepareBare(bare);
    std::vector<Timed> timed;
    timed.push_back(timeRuns(*db, "1,000 exchanges without printing", kExchanges, oursNotPrinted,
                             [&](Db&, Plan& plan) { bareNotPrinted(bare, plan); }, 0));
    timed.push_back(timeRuns(*db, "1,000 printed exchanges", kExchanges, oursPrinted, [&](Db&, Plan& plan) { barePrinted(bare, plan); },
                             1 + kNewReceipts));

    std::printf("receipt-exchange-confirm: %d receipts with %d lines", shape.receipts.books * shape.receipts.receiptsPerBook,
                shape.receipts.lines);
    if (generated >= 0) std::printf(" (generated in %.0f ms)", generated);
    std::printf("\n  each exchange: a negative invoice and %d new receipts of %d lines\n", kNewReceipts, kLinesPerInvoice);
    bool ok = true;
    for (const Timed& t : timed) {
        // The report is called before `&& ok`, so that each line is still printed after an earlier
        // one has failed.
        ok = ReportRatio(t.name, t.ms, t.bareMs, kLimit) && ok;
        ok = ReportStatements("  statements of one exchange", t.statementsPerExchange, kStatementLimit + 1) && ok;
    }
    return ok ? 0 : 1;
}
