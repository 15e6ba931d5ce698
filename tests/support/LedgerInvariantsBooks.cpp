/*
 * Loads the books from the database into memory, so that checks can compare receipts, their lines
 * and receivables without querying again. Receipts come first, since lines and receivables find
 * theirs by ID or by book and number; the totals then build up on each Receipt. An absent optional
 * table yields an empty set, and an amount that can't be read becomes a fault while loading goes
 * on. The checks thus get both sums and counts of what was left out of them.
 */
#include "LedgerInvariantsBooks.h"

#include "platform/db/Db.h"

namespace ledger {

namespace {

// The separator keeps pairs apart: book "1" with number "23" and book "12" with number "3" would
// otherwise both give "123". Inserts and lookups must both build their key here.
QString key(const QString& book, const QString& number) { return book + u'\x1f' + number; }

const QString kDepositRemark = QStringLiteral("押金收款");
const QString kBatchVoidReason = QStringLiteral("系统批量作废");

// Books of a fixed-value receipt type.
QSet<QString> fixedValueBooks(Db& db)
{
    QSet<QString> books;
    // Without the type table no receipt is marked fixedValue.
    if (!HasTable(db, QStringLiteral("票据类型"))) return books;
    for (const Row& r : db.query(QStringLiteral("SELECT b.入库单编号 FROM 票据入库单 b JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 WHERE t.定额 = 1")))
        books.insert(r.text(0));
    return books;
}

QSet<QString> renovationReceipts(Db& db)
{
    QSet<QString> receipts;
    if (!HasTable(db, QStringLiteral("装修收款"))) return receipts;
    for (const Row& r : db.query(QStringLiteral("SELECT 票据入库单编号, 票据编号 FROM 装修收款 WHERE 票据编号 IS NOT NULL")))
        receipts.insert(key(r.text(0), r.text(1)));
    return receipts;
}

void readReceipts(Db& db, Books& books, Faults& faults)
{
    // Both sets are read once before the loop, so a receipt costs two hash lookups instead of two
    // queries.
    const QSet<QString> fixedValue = fixedValueBooks(db);
    const QSet<QString> renovation = renovationReceipts(db);
    for (const Row& r : db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号, 开票日期, 作废日期, 作废原因, 金额, 税额, 预开, 收款方式, 收款日期,"
                                                " 退票日期, 内换日期, 内换票据编号 FROM 票据"))) {
        Receipt p;
        p.id = r.toLongLong(QStringLiteral("ID"));
        p.book = r.text(QStringLiteral("入库单编号"));
        p.number = r.text(QStringLiteral("票据编号"));
        p.issued = !r.text(QStringLiteral("开票日期")).isEmpty();
        p.voided = !r.text(QStringLiteral("作废日期")).isEmpty();
        p.batchVoided = p.voided && r.text(QStringLiteral("作废原因")) == kBatchVoidReason;
        // An exchange takes a receipt out only when both its date and the replacing number are
        // there; with a date alone it still counts. A return date is enough by itself.
        p.counted = r.text(QStringLiteral("退票日期")).isEmpty()
                    && (r.text(QStringLiteral("内换日期")).isEmpty() || r.text(QStringLiteral("内换票据编号")).isEmpty());
        p.amount = ReadAmount(r, QStringLiteral("金额"), faults, LedgerRule::ReceiptHasAmount, p.name());
        p.tax = ReadAmount(r, QStringLiteral("税额"), faults, LedgerRule::ReceiptTaxIsLines, p.name());
        p.method = r.text(QStringLiteral("收款方式"));
        p.paidOn = r.text(QStringLiteral("收款日期")).left(10);
        p.preIssued = r.toInt(QStringLiteral("预开")) == 1;
        p.unpaid = p.paidOn.isEmpty();
        p.noPaymentData = p.unpaid && p.method.isEmpty();
        p.fixedValue = fixedValue.contains(p.book);
        p.renovation = renovation.contains(key(p.book, p.number));
        // If two rows share book and number, the one read last takes the key, while both stay in
        // `receipts` under their own IDs.
        books.byNumber.insert(key(p.book, p.number), p.id);
        books.receipts.emplace(p.id, p);
    }
}

// The fixed-value grouping of receipt lines: unit "无", quantity 1, the unit price the line's
// amount until a receivable is taken off, which lowers only the amount.
bool fixedValueGrouping(const Row& line)
{
    // Compared at money's scale, so 1 and 1.00 are the same quantity. One that can't be read makes
    // the answer false.
    const std::optional<Decimal> quantity = Decimal::fromVariant(line.value(QStringLiteral("数量")));
    return line.text(QStringLiteral("单位")) == QStringLiteral("无") && quantity
           && quantity->rescaled(Money::Decimals, Rounding::HalfAwayFromZero).mantissa() == Money::Scale;
}

void readLines(Db& db, Books& books, Faults& faults)
{
    // The order matters to linesToTheCent, which rounds after each line: 0.01 then -0.005 gives
    // 0.005, rounded to 0.01, but -0.005 first gives -0.01 and then 0.00.
    for (const Row& r : db.query(QStringLiteral("SELECT ID, 票据ID, 入库单编号, 票据编号, 单位, 数量, 单价, 金额, 税额, 不含税金额, 非日常, 收费项目代号"
                                                " FROM 票据开票数据 ORDER BY ID"))) {
        Receipt* p = nullptr;
        // A stored ID decides alone: if no receipt has it, the line is skipped, not sought by
        // number. Book and number serve only where the ID is Null.
        if (!r.isNull(QStringLiteral("票据ID"))) {
            const auto it = books.receipts.find(r.toLongLong(QStringLiteral("票据ID")));
            if (it != books.receipts.end()) p = &it->second;
        } else {
            p = books.receiptOf(r.text(QStringLiteral("入库单编号")), r.text(QStringLiteral("票据编号")));
        }
        if (!p) continue;   // lines of a receipt row deleted with its book
        const QString line = p->name() + QStringLiteral(" line %1").arg(r.toLongLong(QStringLiteral("ID")));
        ++p->lineCount;
        // Null and unreadable both end in linesWithoutAmount, but only the unreadable one is also
        // a fault.
        const std::optional<Money> amount = ReadAmount(r, QStringLiteral("金额"), faults, LedgerRule::ReceiptIsItsLines, line);
        if (amount) {
            p->lines += *amount;
            // Two lines of 0.004 leave 0.00 here, while `lines` holds 0.008.
            p->linesToTheCent = (p->linesToTheCent + *amount).round(2, Rounding::HalfAwayFromZero);
        } else {
            ++p->linesWithoutAmount;
        }
        const std::optional<Money> tax = ReadAmount(r, QStringLiteral("税额"), faults, LedgerRule::ReceiptTaxIsLines, line);
        if (tax) p->lineTax += *tax;
        else ++p->linesWithoutTax;

        // "quantity × a, "0.00"", where a line stores both; a line a receivable makes keeps its amount
        // as listed, a fraction of a cent too.
        const std::optional<Money> price = ReadAmount(r, QStringLiteral("单价"), faults, LedgerRule::LineIsQuantityTimesPrice, line);
        const std::optional<Decimal> quantity = Decimal::fromVariant(r.value(QStringLiteral("数量")));
        // Fixed-value lines are left out because a receivable taken off lowers their amount and
        // not their price, so the product needn't match.
        const bool priced = amount && price && quantity && !fixedValueGrouping(r);
        // Either rounding is accepted: 3 × 0.335 may stand as 1.01, or as 1.005 where Money keeps
        // the third decimal.
        if (priced && *amount != price->times(*quantity, 2, Rounding::HalfAwayFromZero)
            && *amount != price->times(*quantity, Money::Decimals, Rounding::HalfAwayFromZero))
            p->lineProducts << QStringLiteral("line %1: %2 × %3 = %4").arg(r.text(QStringLiteral("ID")), quantity->toString(), price->toString(), amount->toString());

        // 0: made from receivables (or a deposit); 1: another item, paying none; Null: renovation
        // receipts and older rows, either.
        const QString mark = r.text(QStringLiteral("非日常"));
        // Read before the branches, so an unreadable net is reported for lines of every mark.
        const std::optional<Money> net = ReadAmount(r, QStringLiteral("不含税金额"), faults, LedgerRule::IncomeIsLineNet, line);
        // Null has to be told from 0 before the number is read; these lines go to totals of their
        // own, not among the receivable or other lines.
        if (mark.isEmpty()) {
            ++p->unmarkedLineCount;
            if (amount) p->unmarkedLines += *amount;
            // A net of zero counts as missing, like Null.
            if (net && !net->isZero()) p->unmarkedLinesNet += *net;
            else ++p->unmarkedLinesWithoutNet;
            continue;
        }
        if (r.toInt(QStringLiteral("非日常")) != 0) {
            ++p->otherLineCount;
            continue;
        }
        ++p->receivableLineCount;
        if (amount) p->receivableLines += *amount;
        const QString item = r.text(QStringLiteral("收费项目代号"));
        if (net && !net->isZero()) {
            p->netByItem[item] += *net;
            p->receivableLinesNet += *net;
        } else {
            ++p->linesWithoutNet;
        }
        // Gross is added even when net is missing, so an item can be in grossByItem and not in
        // netByItem.
        if (amount) p->grossByItem[item] += *amount;
        // What that rounding moved away from the receivables' sum, exactly.
        if (priced)
            p->receivableLinesRounding += (*amount - price->times(*quantity, Money::Decimals, Rounding::HalfAwayFromZero)).abs();
    }
}

void readReceivables(Db& db, Books& books, Faults& faults)
{
    QSet<qint64> settled;
    if (HasTable(db, QStringLiteral("业主表")))
        for (const Row& r : db.query(QStringLiteral("SELECT ZH_ID FROM 业主表 WHERE 结账 = 1"))) settled.insert(r.toLongLong(QStringLiteral("ZH_ID")));
    // Receivables with no payment date, invoice number, book or order are not loaded.
    for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, ZH_ID, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号, 交易订单号, ZJ_LX, 备注, 收入 FROM WYZJ"
                                                " WHERE ZJ_SKRQ IS NOT NULL OR 发票号码 IS NOT NULL OR 票据入库单编号 IS NOT NULL OR 交易订单号 IS NOT NULL"))) {
        Receivable w;
        w.id = r.toLongLong(QStringLiteral("ZJ_ID"));
        w.amount = ReadAmount(r, QStringLiteral("ZJ_JE"), faults, LedgerRule::ReceiptLinesArePaid, w.name());
        w.income = ReadAmount(r, QStringLiteral("收入"), faults, LedgerRule::IncomeIsLineNet, w.name());
        w.paidOn = r.text(QStringLiteral("ZJ_SKRQ")).left(10);
        w.paid = !w.paidOn.isEmpty();
        w.method = r.text(QStringLiteral("收款方式"));
        w.payee = r.text(QStringLiteral("收款人"));
        w.number = r.text(QStringLiteral("发票号码"));
        w.book = r.text(QStringLiteral("票据入库单编号"));
        w.order = r.text(QStringLiteral("交易订单号"));
        w.item = r.text(QStringLiteral("ZJ_LX"));
        w.deposit = r.text(QStringLiteral("备注")) == kDepositRemark;
        // The Null test comes first, so a receivable without a household can't match whatever
        // number Null reads as.
        w.settled = !r.isNull(QStringLiteral("ZH_ID")) && settled.contains(r.toLongLong(QStringLiteral("ZH_ID")));
        books.receivables.push_back(w);
    }
}

// What each receipt's receivables add up to.
void linkReceivables(Books& books)
{
    for (const Receivable& w : books.receivables) {
        Receipt* p = books.receiptOf(w.book, w.number);
        // A receivable that names a book but no number belongs to no receipt.
        if (!p || w.number.isEmpty()) continue;
        ++p->receivableCount;
        // The amount is tested first, so a deposit without one is only counted. Otherwise 100 plus
        // a deposit of 50 gives receivablesPaid 100 and 50 under the deposit's item; `paid` is not
        // consulted.
        if (!w.amount) ++p->receivablesWithoutAmount;
        else if (w.deposit) p->depositsByItem[w.item] += *w.amount;
        else p->receivablesPaid += *w.amount;
        if (w.income) p->income += *w.income;
        else ++p->receivablesWithoutIncome;
    }
}

} // namespace

std::optional<Money> ReadAmount(const Row& r, const QString& column, Faults& faults, LedgerRule rule, const QString& row)
{
    const QVariant value = r.value(column);
    // Null is a legitimate absence and adds no fault; callers count it themselves.
    if (value.isNull()) return std::nullopt;
    const std::optional<Money> amount = Money::fromVariant(value);
    if (!amount) faults.add(rule, row, QStringLiteral("%1 holds %2, not an amount").arg(column, value.toString()));
    return amount;
}

// Returns nullptr for an unknown pair. The pointer stays valid while other receipts are added, as
// std::map doesn't move its nodes, but not beyond the life of this Books.
Receipt* Books::receiptOf(const QString& book, const QString& number)
{
    const auto id = byNumber.constFind(key(book, number));
    return id == byNumber.constEnd() ? nullptr : &receipts.at(*id);
}

const Receipt* Books::receiptOf(const QString& book, const QString& number) const
{
    const auto id = byNumber.constFind(key(book, number));
    return id == byNumber.constEnd() ? nullptr : &receipts.at(*id);
}

bool HasTable(Db& db, const QString& table)
{
    try {
        // The condition is never true, so no row is fetched; the statement fails if the table
        // can't be named. Any DbError is taken as absence.
        db.query(QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(table));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

Books ReadBooks(Db& db, Faults& faults)
{
    Books books;
    // Must run first: with no receipts loaded, readLines would skip every line. linkReceivables
    // needs both receipts and receivables in place.
    readReceipts(db, books, faults);
    readLines(db, books, faults);
    readReceivables(db, books, faults);
    linkReceivables(books);
    if (HasTable(db, QStringLiteral("微信交易记录")))
        for (const Row& r : db.query(QStringLiteral("SELECT 交易单号 FROM 微信交易记录"))) books.scanOrders.insert(r.text(0));
    return books;
}

} // namespace ledger
