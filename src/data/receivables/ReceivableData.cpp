#include "data/receivables/ReceivableData.h"
#include "data/receivables/ClaimedReceivables.h"
#include "data/receivables/StoredReceivableKeys.h"

#include "data/register/HouseholdData.h"

#include "platform/db/IdSlices.h"
#include "platform/AmountInCapitals.h"
#include "platform/db/Amounts.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Locks.h"
#include "platform/db/TemporaryRows.h"
#include "platform/db/TextOrNull.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace data::receivables {

namespace {

// One column of WYZJ and the member holding it; exactly one member is set.
struct RecvColumn {
    const char* name;
    std::optional<qint64> Receivable::* key = nullptr;
    QString Receivable::* text = nullptr;
    std::optional<Money> Receivable::* amount = nullptr;
};

constexpr RecvColumn recvKey(const char* name, std::optional<qint64> Receivable::* m) { return {name, m, nullptr, nullptr}; }
constexpr RecvColumn recvText(const char* name, QString Receivable::* m) { return {name, nullptr, m, nullptr}; }
constexpr RecvColumn recvAmount(const char* name, std::optional<Money> Receivable::* m) { return {name, nullptr, nullptr, m}; }

// Every column but ZJ_ID, in the table's order.
const std::array<RecvColumn, 43> kRecvColumns{{
    recvKey("ZH_ID", &Receivable::householdId),
    recvKey("ZL_ID", &Receivable::leaseId),
    recvKey("DJ_ID", &Receivable::registrationId),
    recvKey("CW_ID", &Receivable::ownedSpaceId),
    recvText("ZJ_LX", &Receivable::item),
    recvText("ZJ_CNY", &Receivable::month),
    recvAmount("ZJ_JE", &Receivable::amount),
    recvText("ZJ_DX", &Receivable::amountInCapitals),
    recvText("FWXZ_DH", &Receivable::nature),
    recvText("GYD", &Receivable::estate),
    recvText("ZJ_HM", &Receivable::number),
    recvText("ZJ_BZ", &Receivable::mark),
    recvText("备注", &Receivable::remark),
    recvText("费用说明", &Receivable::chargeNote),
    recvText("ZJ_BDRQ", &Receivable::backDatedOn),
    recvText("ZJ_SKRQ", &Receivable::paidAt),
    recvText("收款人", &Receivable::payee),
    recvText("收款人ID", &Receivable::payeeId),
    recvText("收款方式", &Receivable::paymentMethod),
    recvKey("收款方式ID", &Receivable::paymentMethodId),
    recvText("发票号码", &Receivable::invoiceNumber),
    recvText("票据入库单编号", &Receivable::receiptIntake),
    recvText("票据类型", &Receivable::receiptKind),
    recvAmount("收入", &Receivable::income),
    recvText("交易订单号", &Receivable::orderNumber),
    recvKey("扣缴清单ID", &Receivable::debitListId),
    recvKey("HBDJHM", &Receivable::noticeId),
    recvText("ZJ_JZRQ", &Receivable::settledOn),
    recvText("ZJ_TZRQ", &Receivable::adjustedOn),
    recvText("ZJ_TKRQ", &Receivable::refundedOn),
    recvText("退款凭证编号", &Receivable::refundVoucher),
    recvText("凭证号码", &Receivable::voucher),
    recvAmount("上次抄见数", &Receivable::lastReading),
    recvAmount("本次抄见数", &Receivable::reading),
    recvText("抄表日期", &Receivable::readOn),
    recvText("表具种类", &Receivable::meterKind),
    recvAmount("实耗数", &Receivable::consumption),
    recvAmount("单价", &Receivable::unitPrice),
    recvText("Updatedate", &Receivable::updated),
    recvText("CZY_ID", &Receivable::operatorId),
    recvText("CzyDh", &Receivable::operatorCode),
    recvKey("interacted", &Receivable::interacted),
    recvText("开票日期", &Receivable::invoicedOn),
}};

const RecvColumn& recvColumn(const QString& name)
{
    for (const RecvColumn& c : kRecvColumns)
        if (name == QString::fromUtf8(c.name)) return c;
    throw std::invalid_argument("unknown WYZJ column");
}

// Whether the row's value of the column is other than Null, as recvValue writes it.
bool recvIsSet(const Receivable& r, const RecvColumn& c)
{
    if (c.key) return (r.*c.key).has_value();
    if (c.text) return !(r.*c.text).isEmpty();
    return (r.*c.amount).has_value();
}

QVariant recvValue(const Receivable& r, const RecvColumn& c)
{
    if (c.key) return r.*c.key ? QVariant(*(r.*c.key)) : QVariant();
    if (c.text) return textOrNull(r.*c.text);
    return r.*c.amount ? (r.*c.amount)->toVariant() : QVariant();
}

// The columns each open test requires to be Null: the one definition of "open".
std::vector<const char*> recvOpenColumns(OpenReceivable test)
{
    switch (test) {
    case OpenReceivable::Unpaid:
        return {"ZJ_SKRQ"};
    case OpenReceivable::AtFrontDesk:
        return {"ZJ_SKRQ", "发票号码"};
    case OpenReceivable::Open:
        return {"ZJ_SKRQ", "发票号码", "ZJ_JZRQ"};
    case OpenReceivable::Unsettled:
        return {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ"};
    case OpenReceivable::Untouched:
        return {"ZJ_SKRQ", "发票号码", "ZJ_JZRQ", "ZJ_TZRQ"};
    }
    throw std::invalid_argument("unknown open-receivable test");
}


// The columns some row sets, in the table's order; the others keep their default, Null.
std::vector<const RecvColumn*> recvColumnsSet(const std::vector<Receivable>& rows)
{
    std::vector<const RecvColumn*> columns;
    for (const RecvColumn& c : kRecvColumns)
        if (std::any_of(rows.begin(), rows.end(), [&](const Receivable& r) { return recvIsSet(r, c); }))
            columns.push_back(&c);
    return columns;
}

// The columns some row sets and each row's values of them.
std::pair<QStringList, std::vector<QVariantList>> recvRowValues(const std::vector<Receivable>& rows)
{
    const std::vector<const RecvColumn*> columns = recvColumnsSet(rows);
    QStringList names;
    for (const RecvColumn* c : columns) names << QString::fromUtf8(c->name);
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const Receivable& r : rows) {
        QVariantList& row = values.emplace_back();
        row.reserve(qsizetype(columns.size()));
        for (const RecvColumn* c : columns) row << recvValue(r, *c);
    }
    return {names, values};
}

QString recvKeyOf(qint64 householdId, const QString& item, const QString& month)
{
    return QString::number(householdId) + u'\x1f' + item + u'\x1f' + month;
}

// The stored keys among `keys` on SQLite: household, item and month together, as the index on
// them runs, so that a household's rows of other items and of years gone by are never visited.
QSet<ReceivableKey> recvStoredKeysOnSqlite(Db& db, const ReceivableKeyTexts& texts, const std::vector<ReceivableKey>& keys)
{
    QSet<ReceivableKey> stored;
    if (keys.empty()) return stored;
    std::vector<qint64> households;
    households.reserve(keys.size());
    int first = keys.front().month, last = first;
    for (const ReceivableKey& k : keys) {
        households.push_back(k.household);
        if (texts.monthText(k.month) < texts.monthText(first)) first = k.month;
        if (texts.monthText(k.month) > texts.monthText(last)) last = k.month;
    }
    std::sort(households.begin(), households.end());
    households.erase(std::unique(households.begin(), households.end()), households.end());
    QVariantList items;
    for (qsizetype i = 0; i < texts.items(); ++i) items << texts.itemText(int(i));
    const QString itemMarks = QStringList(items.size(), QStringLiteral("?")).join(u',');
    ForEachIdSlice(db, households, [&](const QString& idList, const QVariantList& ids) {
        ResultReader k = db.read("SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ WHERE ZH_ID IN (" + idList + ") AND ZJ_LX IN ("
                                     + itemMarks + ") AND ZJ_CNY BETWEEN ? AND ?",
                                 ids + items + QVariantList{texts.monthText(first), texts.monthText(last)});
        while (k.next()) {
            const int item = texts.knownItem(k.text(1)), month = texts.knownMonth(k.text(2));
            if (item >= 0 && month >= 0) stored.insert({k.value(0).toLongLong(), item, month});
        }
    });
    return stored;
}

// The stored keys among `keys`, read inside the caller's write batch, on either engine.
QSet<ReceivableKey> recvStoredKeys(Db& db, const ReceivableKeyTexts& texts, const std::vector<ReceivableKey>& keys,
                                   bool scanFirst)
{
    return db.engine() == Db::Engine::PostgreSQL ? StoredReceivableKeys(db, texts, keys, scanFirst)
                                                 : recvStoredKeysOnSqlite(db, texts, keys);
}

// The rows a write puts in: each row of a spread once per month of it not before its own, and,
// when skipping, none whose household, item and month has a stored row or an earlier row of the
// list. The stored keys are read in one statement (on SQLite one per slice of households), inside
// the caller's batch, so they are every row committed before it. The rows are made once, already filtered.
std::vector<Receivable> recvRowsToWrite(Db& db, const std::vector<Receivable>& rows, ExistingRows existing,
                                        const std::optional<MonthSpread>& spread)
{
    // The months a row is written for: its own, or each month of the spread not before it.
    const auto forEachMonth = [&](const Receivable& r, const auto& each) {
        if (!spread) {
            each(r.month);
            return;
        }
        for (const QString& month : spread->months)
            if (month >= r.month) each(month);
    };
    // Rows without a household, item or month match no stored row, as SQL's Null matches nothing.
    const auto tested = [](const Receivable& r, const QString& month) {
        return r.householdId && !r.item.isEmpty() && !month.isEmpty();
    };
    const bool skipping = existing != ExistingRows::Ignore;
    QSet<QString> stored;
    if (skipping) {
        ReceivableKeyTexts texts;
        std::vector<ReceivableKey> keys;
        for (const Receivable& r : rows)
            forEachMonth(r, [&](const QString& month) {
                if (tested(r, month)) keys.push_back({*r.householdId, texts.item(r.item), texts.month(month)});
            });
        for (const ReceivableKey& k : recvStoredKeys(db, texts, keys, true))
            stored.insert(recvKeyOf(k.household, texts.itemText(k.item), texts.monthText(k.month)));
    }
    std::vector<Receivable> out;
    out.reserve(rows.size() * size_t(spread ? spread->months.size() : 1));
    for (const Receivable& r : rows)
        forEachMonth(r, [&](const QString& month) {
            if (skipping && tested(r, month)) {
                const QString key = recvKeyOf(*r.householdId, r.item, month);
                if (stored.contains(key)) return;
                stored.insert(key);
            }
            Receivable& written = out.emplace_back(r);
            if (!spread) return;
            written.month = month;
            if (month < spread->backDatedBefore) written.backDatedOn = spread->backDatedOn;
        });
    return out;
}

// On SQLite the triggers guarding WYZJ's amounts give every statement a journal of the pages it
// touches, in each of the table's indexes: one row a statement, as Db::insertRows sends them,
// journals those pages once per row. So rows go as many a statement as this many values allow,
// well under SQLite's limit of bound values.
constexpr qsizetype kRecvValuesPerInsert = 10000;

size_t recvRowsPerInsert(const QStringList& names)
{
    return size_t(std::max<qsizetype>(1, kRecvValuesPerInsert / names.size()));
}

// A multi-row insert of `rows` rows into the columns named.
QString recvInsertStatement(const QStringList& names, size_t rows)
{
    const QString rowMarks = QStringLiteral("(") + QStringLiteral("?, ").repeated(names.size() - 1) + QStringLiteral("?)");
    return QStringLiteral("INSERT INTO WYZJ (%1) VALUES ").arg(names.join(QStringLiteral(", ")))
           + QStringList(qsizetype(rows), rowMarks).join(QStringLiteral(", "));
}

// The rows in multi-row inserts of `perStatement` rows (the last one shorter), all landing or none.
// With `keys` each row's new ZJ_ID is added to it, in the rows' order: within a statement the rows
// go in in order and AUTOINCREMENT gives each a key above the one before, so the keys a
// statement returns, sorted, are its rows'.
void recvInsertInStatements(Db& db, const QStringList& names, const std::vector<QVariantList>& values,
                            size_t perStatement, std::vector<qint64>* keys = nullptr)
{
    const QString tail = keys ? QStringLiteral(" RETURNING ZJ_ID") : QString();
    const auto statement = [&](size_t rows) { return recvInsertStatement(names, rows) + tail; };
    // Every full statement is the same text, which the connection keeps prepared.
    const QString full = values.size() >= perStatement ? statement(perStatement) : QString();
    std::optional<Transaction> all;
    if (values.size() > perStatement) all.emplace(db);
    if (keys) keys->reserve(keys->size() + values.size());
    for (size_t from = 0; from < values.size(); from += perStatement) {
        const size_t to = std::min(values.size(), from + perStatement);
        QVariantList params;
        params.reserve(qsizetype(to - from) * names.size());
        for (size_t i = from; i < to; ++i) params += values[i];
        const QString& sql = to - from == perStatement ? full : statement(to - from);
        if (!keys) {
            db.exec(sql, params);
            continue;
        }
        const auto first = keys->end() - keys->begin();
        ResultReader r = db.read(sql, params);
        while (r.next()) keys->push_back(r.value(0).toLongLong());
        std::sort(keys->begin() + first, keys->end());
    }
    if (all) all->commit();
}

// Generation's rows a statement on SQLite, where the library's limit of bound values allows. Each
// statement journals again the pages it changes that its transaction changed before (the indexes'
// inner and last pages), so fewer statements write fewer pages; but preparing one costs about a
// third of what writing its rows does, and its peak memory grows with it. Half a batch: one
// statement kept prepared serves every batch of a run, small or large.
constexpr size_t kRecvMonthlyRowsPerInsert = 2000;

// The columns generation fills, the same on both engines; the others keep their default, Null.
const QStringList kRecvMonthlyColumns{"ZH_ID", "ZL_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "ZJ_DX", "FWXZ_DH", "GYD", "ZJ_BDRQ", "收款人ID",
                                      "Updatedate"};

// One row generation writes: a charge of the list, in one month of the run, by their positions.
struct RecvMonthlyRow {
    size_t charge = 0;
    qsizetype month = 0;
};

// The rows generation writes of the charges, in order: each charge in each month of the run from
// its first, less those whose household, item and month has a stored row or an earlier row of the
// list. Rows of an empty item match no stored row, as SQL's Null matches nothing.
std::vector<RecvMonthlyRow> recvMissingMonthlyRows(Db& db, const std::vector<MonthlyCharge>& charges, const QStringList& months,
                                                   qint64 writtenAmong)
{
    ReceivableKeyTexts texts;
    std::vector<int> monthOf;
    for (const QString& m : months) monthOf.push_back(texts.month(m));
    // Each charge's item number, or -1 for an empty item.
    std::vector<int> itemOf;
    itemOf.reserve(charges.size());
    std::vector<ReceivableKey> keys;
    keys.reserve(charges.size() * size_t(months.size()));
    for (const MonthlyCharge& c : charges) {
        itemOf.push_back(c.item.isEmpty() ? -1 : texts.item(c.item));
        if (itemOf.back() < 0) continue;
        for (qsizetype m = 0; m < months.size(); ++m)
            if (months[m] >= c.firstMonth) keys.push_back({c.householdId, itemOf.back(), monthOf[size_t(m)]});
    }
    // Rows the run wrote before of these months and households fill the range beyond what one read should take.
    QSet<ReceivableKey> stored = recvStoredKeys(db, texts, keys, writtenAmong < qint64(keys.size()));
    std::vector<RecvMonthlyRow> rows;
    rows.reserve(keys.size());
    for (size_t charge = 0; charge < charges.size(); ++charge)
        for (qsizetype m = 0; m < months.size(); ++m) {
            if (months[m] < charges[charge].firstMonth) continue;
            if (itemOf[charge] >= 0) {
                const ReceivableKey key{charges[charge].householdId, itemOf[charge], monthOf[size_t(m)]};
                if (stored.contains(key)) continue;
                // A key twice in the list is written once.
                stored.insert(key);
            }
            rows.push_back({charge, m});
        }
    return rows;
}

// Generation's rows written straight from the charges, value by value into COPY on PostgreSQL and
// into multi-row inserts on SQLite, each distinct text made UTF-8 once: no savepoint of their
// own, a failure leaves the caller's batch to roll back.
qint64 recvWriteMonthly(Db& db, const std::vector<MonthlyCharge>& charges, const std::vector<RecvMonthlyRow>& rows,
                        const QStringList& months, const ReceivableStamp& stamp)
{
    const QString backDatedBefore = stamp.at.date().toString("yyyyMM");
    const QByteArray backDatedOn = stamp.at.date().toString("yyyy-MM-dd").toUtf8();
    const QByteArray updated = stamp.at.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    const QByteArray payeeId = stamp.payeeId.toUtf8();
    std::vector<QByteArray> monthTexts;
    for (const QString& m : months) monthTexts.push_back(m.toUtf8());
    // The charges share a few texts and amounts, each converted once.
    QHash<QString, QByteArray> texts;
    QHash<qint64, QByteArray> amounts;
    const auto utf8 = [&](const QString& text) -> const QByteArray& {
        auto found = texts.find(text);
        if (found == texts.end()) found = texts.insert(text, text.toUtf8());
        return *found;
    };
    const auto textOrNull = [&](auto& row, const QString& text) {
        if (text.isEmpty()) row.null();
        else row.utf8(utf8(text));
    };
    const auto write = [&](auto& row, const RecvMonthlyRow& at) {
        const MonthlyCharge& c = charges[at.charge];
        row.number(c.householdId);
        if (c.leaseId) row.number(*c.leaseId);
        else row.null();
        textOrNull(row, c.item);
        row.utf8(monthTexts[size_t(at.month)]);
        auto amount = amounts.find(c.amount.raw());
        if (amount == amounts.end()) amount = amounts.insert(c.amount.raw(), c.amount.format(Money::Decimals).toUtf8());
        row.utf8(*amount);
        textOrNull(row, c.amountInCapitals);
        textOrNull(row, c.nature);
        textOrNull(row, c.estate);
        if (months[at.month] < backDatedBefore) row.utf8(backDatedOn);
        else row.null();
        if (payeeId.isEmpty()) row.null();
        else row.utf8(payeeId);
        row.utf8(updated);
    };
    size_t next = 0;
    if (db.engine() == Db::Engine::PostgreSQL)
        return db.copyRows(QStringLiteral("WYZJ"), kRecvMonthlyColumns, [&](CopyRow& row) {
            if (next == rows.size()) return false;
            write(row, rows[next++]);
            return true;
        });
    return db.bindRows(QStringLiteral("WYZJ"), kRecvMonthlyColumns, rows.size(), kRecvMonthlyRowsPerInsert,
                       [&](BoundRow& row) { write(row, rows[next++]); });
}
} // namespace

QString OpenReceivableCondition(OpenReceivable test, const QString& alias)
{
    if (!Db::isSafeTableName(alias)) throw std::invalid_argument("table alias");
    QStringList terms;
    for (const char* column : recvOpenColumns(test)) terms << alias + '.' + QString::fromUtf8(column) + " IS NULL";
    return terms.join(" AND ");
}

bool IsOpenReceivable(const Receivable& row, OpenReceivable test)
{
    const auto columns = recvOpenColumns(test);
    return std::all_of(columns.begin(), columns.end(), [&](const char* column) {
        return recvValue(row, recvColumn(QString::fromUtf8(column))).isNull();
    });
}

Receivable ReceivableFromRow(const Row& row)
{
    Receivable r;
    r.id = row.toLongLong("ZJ_ID");
    for (const RecvColumn& c : kRecvColumns) {
        const QString name = QString::fromUtf8(c.name);
        if (c.key) r.*c.key = row.isNull(name) ? std::nullopt : std::optional<qint64>(row.toLongLong(name));
        else if (c.text) r.*c.text = row.text(name);
        else r.*c.amount = OptionalAmount(row, QStringLiteral("WYZJ"), name);
    }
    return r;
}

std::optional<Receivable> ReadReceivable(Db& db, qint64 id)
{
    const auto row = db.queryOne("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {id});
    if (!row) return std::nullopt;
    return ReceivableFromRow(*row);
}

bool ReceivableExists(Db& db, qint64 householdId, const QString& item, const QString& month)
{
    return db.queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZH_ID = ? AND ZJ_LX = ? AND ZJ_CNY = ?",
                       {householdId, item, month})
        .has_value();
}

ReceivableWriteBatch::ReceivableWriteBatch(Db& db) : transaction_(db)
{
    locks::LockNamed(db, QStringLiteral("WYZJ"));
}

std::vector<qint64> InsertReceivables(Db& db, const std::vector<Receivable>& rows, ExistingRows existing,
                                      const std::optional<MonthSpread>& spread)
{
    const std::vector<Receivable> written = recvRowsToWrite(db, rows, existing, spread);
    if (written.empty()) return {};
    const auto [names, values] = recvRowValues(written);
    if (db.engine() == Db::Engine::SQLite) {
        std::vector<qint64> keys;
        recvInsertInStatements(db, names, values, recvRowsPerInsert(names), &keys);
        return keys;
    }
    return db.insertRowsReturning(QStringLiteral("WYZJ"), names, values, QStringLiteral("ZJ_ID"));
}

int WriteReceivables(Db& db, const std::vector<Receivable>& rows, ExistingRows existing,
                     const std::optional<MonthSpread>& spread)
{
    const std::vector<Receivable> written = recvRowsToWrite(db, rows, existing, spread);
    if (written.empty()) return 0;
    const auto [names, values] = recvRowValues(written);
    if (db.engine() == Db::Engine::SQLite) {
        recvInsertInStatements(db, names, values, recvRowsPerInsert(names));
        return int(written.size());
    }
    // A posting's few rows (a deposit) in one statement, a round trip where a bulk write takes
    // several (a savepoint around a COPY).
    constexpr qsizetype kFewValues = 500;
    if (qsizetype(values.size()) * names.size() > kFewValues) db.insertRows(QStringLiteral("WYZJ"), names, values);
    else recvInsertInStatements(db, names, values, values.size());
    return int(written.size());
}

int AddMissingMonthlyReceivables(Db& db, const std::vector<MonthlyCharge>& charges, const QStringList& months,
                                 const ReceivableStamp& stamp, qint64 writtenAmong)
{
    const std::vector<RecvMonthlyRow> rows = recvMissingMonthlyRows(db, charges, months, writtenAmong);
    if (rows.empty()) return 0;
    return int(recvWriteMonthly(db, charges, rows, months, stamp));
}

QString AmountInCapitalsOfRow(Money amount) { return AmountInCapitals(amount.toString()); }

namespace {

// One surcharge row to write: the household's, month's and item's sum and the last remarks.
struct RecvSurcharge {
    qint64 householdId = 0;
    QString month, item;
    Money amount;
    QString mark, remark;
};

std::vector<RecvSurcharge> recvSurchargeSums(const std::vector<MeteredReceivable>& readings)
{
    std::vector<RecvSurcharge> sums;
    QHash<QString, size_t> at;
    for (const MeteredReceivable& r : readings) {
        if (r.surchargeItem.isEmpty() || r.surcharge.isZero()) continue;
        const QString key = QString::number(r.householdId) + '\x1f' + r.month + '\x1f' + r.surchargeItem;
        auto it = at.find(key);
        if (it == at.end()) {
            it = at.insert(key, sums.size());
            sums.push_back({r.householdId, r.month, r.surchargeItem, Money(), {}, {}});
        }
        RecvSurcharge& s = sums[*it];
        s.amount = (s.amount + r.surcharge).round(2, Rounding::HalfAwayFromZero);
        s.mark = r.surchargeMark;
        s.remark = r.surchargeRemark;
    }
    return sums;
}

// The open row (unpaid, not invoiced) each surcharge goes into, by its index: the lowest ZJ_ID.
QHash<size_t, qint64> recvOpenSurchargeRows(Db& db, const std::vector<RecvSurcharge>& sums)
{
    QHash<QString, qint64> lowest;
    QSet<QString> months;
    std::vector<qint64> households;
    for (const RecvSurcharge& s : sums) {
        months.insert(s.month);
        households.push_back(s.householdId);
    }
    const QString open = OpenReceivableCondition(OpenReceivable::AtFrontDesk);
    for (const QString& month : months)
        ForEachIdSlice(db, households, [&](const QString& idList, const QVariantList& bound) {
            for (const Row& r : db.query("SELECT ZJ_ID, ZH_ID, ZJ_LX FROM WYZJ WHERE ZJ_CNY = ? AND " + open
                                             + " AND ZH_ID IN (" + idList + ") ORDER BY ZJ_ID",
                                         QVariantList{month} + bound)) {
                const QString key = r.text("ZH_ID") + '\x1f' + month + '\x1f' + r.text("ZJ_LX");
                if (!lowest.contains(key)) lowest.insert(key, r.toLongLong("ZJ_ID"));
            }
        });
    QHash<size_t, qint64> out;
    for (size_t i = 0; i < sums.size(); ++i) {
        const QString key = QString::number(sums[i].householdId) + '\x1f' + sums[i].month + '\x1f' + sums[i].item;
        if (lowest.contains(key)) out.insert(i, lowest.value(key));
    }
    return out;
}

} // namespace

std::vector<qint64> AddMeteredReceivables(Db& db, const std::vector<MeteredReceivable>& readings)
{
    // Reports select and group receivables by house nature and office: the new rows carry the
    // room's, as the monthly generation's do.
    std::vector<qint64> households;
    households.reserve(readings.size());
    for (const MeteredReceivable& m : readings) households.push_back(m.householdId);
    const QHash<qint64, registry::HouseholdPlace> places = registry::PlacesOfHouseholds(db, households);
    const auto place = [&](Receivable& r) {
        const registry::HouseholdPlace p = places.value(r.householdId.value_or(0));
        r.nature = p.nature;
        r.estate = p.office;
    };

    std::vector<Receivable> rows;
    rows.reserve(readings.size());
    for (const MeteredReceivable& m : readings) {
        Receivable r;
        r.householdId = m.householdId;
        place(r);
        r.item = m.item;
        r.month = m.month;
        r.meterKind = m.meterKind;
        r.lastReading = m.lastReading;
        r.reading = m.reading;
        r.readOn = m.readOn;
        r.consumption = m.consumption;
        if (m.consumption > Money())
            r.unitPrice = m.amount.dividedBy(Decimal(m.consumption), Money::Decimals, Rounding::HalfAwayFromZero);
        r.amount = m.amount;
        r.amountInCapitals = AmountInCapitalsOfRow(m.amount);
        r.remark = m.remark;
        r.mark = m.remark;
        rows.push_back(std::move(r));
    }

    const std::vector<RecvSurcharge> sums = recvSurchargeSums(readings);
    QHash<size_t, qint64> open = recvOpenSurchargeRows(db, sums);
    std::vector<qint64> openIds(open.begin(), open.end());
    // Locked, then read again: the amount grows from what the row holds under the lock.
    locks::LockRowsForWrite(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), openIds);
    QHash<qint64, Money> openAmounts;
    ForEachIdSlice(db, openIds, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (" + idList + ") AND "
                                         + OpenReceivableCondition(OpenReceivable::AtFrontDesk),
                                     bound))
            openAmounts.insert(r.toLongLong("ZJ_ID"), AmountOrZero(r, "WYZJ", "ZJ_JE"));
    });
    // A surcharge grows the open row: one an outside act holds refuses the batch.
    RefuseClaimedReceivables(db, std::vector<qint64>(openAmounts.keyBegin(), openAmounts.keyEnd()));
    for (size_t i = 0; i < sums.size(); ++i) {
        const RecvSurcharge& s = sums[i];
        const qint64 id = open.value(i);
        if (id != 0 && openAmounts.contains(id)) {
            const Money total = (openAmounts.value(id) + s.amount).round(2, Rounding::HalfAwayFromZero);
            if (db.exec("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ?, ZJ_BZ = ?, 备注 = ? WHERE ZJ_ID = ? AND "
                            + OpenReceivableCondition(OpenReceivable::AtFrontDesk),
                        {total.toVariant(), textOrNull(AmountInCapitalsOfRow(total)), textOrNull(s.mark),
                         textOrNull(s.remark), id})
                == 1)
                continue;
        }
        Receivable r;
        r.householdId = s.householdId;
        place(r);
        r.item = s.item;
        r.month = s.month;
        r.amount = s.amount;
        r.amountInCapitals = AmountInCapitalsOfRow(s.amount);
        r.mark = s.mark;
        r.remark = s.remark;
        rows.push_back(std::move(r));
    }
    std::vector<qint64> ids = InsertReceivables(db, rows, ExistingRows::Ignore);
    ids.resize(readings.size());
    return ids;
}

namespace {

// Adds `amount` to the household's open row of the item and month, `note` appended to its 备注
// after `separator`; a new row when none is open.
void recvAddToOpenRow(Db& db, qint64 householdId, const QString& month, const QString& item, Money amount,
                      const QString& note, const QString& separator)
{
    const Rows open = locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"),
                                           QStringLiteral("ZJ_ID, ZJ_JE, 备注"),
                                           "ZH_ID = ? AND ZJ_CNY = ? AND ZJ_LX = ? AND "
                                               + OpenReceivableCondition(OpenReceivable::AtFrontDesk),
                                           {householdId, month, item});
    if (!open.empty()) {
        const Row& r = open.front();
        RefuseClaimedReceivables(db, {r.toLongLong("ZJ_ID")});
        const Money total = AmountOrZero(r, "WYZJ", "ZJ_JE") + amount;
        db.exec("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ?, 备注 = ? WHERE ZJ_ID = ?",
                {total.toVariant(), textOrNull(AmountInCapitalsOfRow(total)),
                 textOrNull(r.text("备注") + separator + note), r.toLongLong("ZJ_ID")});
        return;
    }
    Receivable row;
    row.householdId = householdId;
    row.month = month;
    row.item = item;
    row.amount = amount;
    row.amountInCapitals = AmountInCapitalsOfRow(amount);
    row.remark = note;
    InsertReceivables(db, {row}, ExistingRows::Ignore);
}

} // namespace

std::optional<size_t> AddShareReceivables(Db& db, const std::vector<ShareReceivable>& shares)
{
    for (size_t i = 0; i < shares.size(); ++i)
        if (!ReceivableExists(db, shares[i].householdId, shares[i].item, shares[i].month)) return i;
    for (const ShareReceivable& s : shares) {
        recvAddToOpenRow(db, s.householdId, s.month, s.item, s.share, s.shareNote, QString());
        if (s.surcharge)
            recvAddToOpenRow(db, s.householdId, s.month, s.surchargeItem, s.surchargeAmount, s.surchargeNote,
                             QStringLiteral(","));
    }
    return std::nullopt;
}

namespace {

// A merged row's new figures.
struct RecvMerged {
    qint64 id = 0;
    Money amount;
    QString note;
};

// Writes the merged rows' ZJ_JE, ZJ_DX and 费用说明 in few statements: SQLite reads a slice as one
// JSON array, PostgreSQL as a list of values.
void recvWriteMerged(Db& db, const std::vector<RecvMerged>& rows)
{
    const QString set = QStringLiteral("UPDATE WYZJ SET ZJ_JE = v.je, ZJ_DX = v.dx, 费用说明 = v.sm FROM (%1) AS v "
                                       "WHERE WYZJ.ZJ_ID = v.id");
    if (db.engine() == Db::Engine::SQLite) {
        constexpr size_t perSlice = 5000;
        for (size_t from = 0; from < rows.size(); from += perSlice) {
            QJsonArray list;
            for (size_t i = from; i < std::min(rows.size(), from + perSlice); ++i)
                list.append(QJsonArray{rows[i].id, rows[i].amount.format(4), AmountInCapitalsOfRow(rows[i].amount),
                                       rows[i].note});
            db.exec(set.arg(QStringLiteral("SELECT json_extract(value, '$[0]') AS id, CAST(json_extract(value, '$[1]') "
                                           "AS NUMERIC) AS je, json_extract(value, '$[2]') AS dx, "
                                           "json_extract(value, '$[3]') AS sm FROM json_each(?)")),
                    {QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))});
        }
        return;
    }
    constexpr size_t perSlice = 200;
    for (size_t from = 0; from < rows.size(); from += perSlice) {
        QStringList values;
        QVariantList bound;
        for (size_t i = from; i < std::min(rows.size(), from + perSlice); ++i) {
            values << QStringLiteral("(CAST(? AS BIGINT), CAST(? AS NUMERIC(18,4)), CAST(? AS VARCHAR), CAST(? AS VARCHAR))");
            bound << rows[i].id << rows[i].amount.toVariant() << AmountInCapitalsOfRow(rows[i].amount) << rows[i].note;
        }
        db.exec(set.arg("SELECT * FROM (VALUES " + values.join(", ") + ") AS w (id, je, dx, sm)"), bound);
    }
}

} // namespace

std::vector<qint64> AddAllocatedShares(Db& db, const std::vector<AllocatedShare>& shares)
{
    // The shares of one household, item and month, in order of their first share.
    QHash<QString, std::vector<size_t>> groups;
    QStringList order;
    QHash<QString, std::vector<qint64>> householdsOfItemMonth;   // "item\x1fmonth"
    for (size_t i = 0; i < shares.size(); ++i) {
        const AllocatedShare& s = shares[i];
        const QString key = recvKeyOf(s.householdId, s.item, s.month);
        auto it = groups.find(key);
        if (it == groups.end()) {
            it = groups.insert(key, {});
            order << key;
            householdsOfItemMonth[s.item + u'\x1f' + s.month].push_back(s.householdId);
        }
        it->push_back(i);
    }

    // The lowest open row of each group, locked as it is read.
    struct Open {
        qint64 id = 0;
        Money amount;
        QString note;
    };
    QHash<QString, Open> open;
    const QString openTest = OpenReceivableCondition(OpenReceivable::AtFrontDesk);
    for (auto it = householdsOfItemMonth.begin(); it != householdsOfItemMonth.end(); ++it) {
        const QString item = it.key().section(u'\x1f', 0, 0), month = it.key().section(u'\x1f', 1, 1);
        ForEachIdSlice(db, it.value(), [&](const QString& idList, const QVariantList& bound) {
            for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"),
                                                     QStringLiteral("ZJ_ID, ZH_ID, ZJ_JE, 费用说明"),
                                                     "ZH_ID IN (" + idList + ") AND ZJ_CNY = ? AND ZJ_LX = ? AND " + openTest,
                                                     bound + QVariantList{month, item})) {
                const QString key = recvKeyOf(r.toLongLong("ZH_ID"), item, month);
                if (!open.contains(key))
                    open.insert(key, {r.toLongLong("ZJ_ID"), AmountOrZero(r, "WYZJ", "ZJ_JE"), r.text("费用说明")});
            }
        });
    }

    std::vector<qint64> ids(shares.size(), 0);
    std::vector<RecvMerged> merged;
    std::vector<Receivable> added;
    std::vector<QString> addedKeys;
    for (const QString& key : order) {
        const std::vector<size_t>& members = groups.value(key);
        auto found = open.constFind(key);
        Money total = found != open.cend() ? found->amount : Money();
        QString note = found != open.cend() ? found->note : QString();
        for (size_t n = 0; n < members.size(); ++n) {
            const AllocatedShare& s = shares[members[n]];
            total += s.amount;
            note += (found == open.cend() && n == 0 ? QString() : QStringLiteral(" ")) + s.bracket;
        }
        if (found != open.cend()) {
            merged.push_back({found->id, total, note});
            for (size_t m : members) ids[m] = found->id;
            continue;
        }
        const AllocatedShare& first = shares[members.front()];
        Receivable r;
        r.householdId = first.householdId;
        r.item = first.item;
        r.month = first.month;
        r.nature = first.nature;
        r.amount = total;
        r.amountInCapitals = AmountInCapitalsOfRow(total);
        r.chargeNote = note;
        added.push_back(std::move(r));
        addedKeys.push_back(key);
    }
    std::vector<qint64> mergedIds;
    for (const RecvMerged& m : merged) mergedIds.push_back(m.id);
    RefuseClaimedReceivables(db, mergedIds);
    recvWriteMerged(db, merged);
    const std::vector<qint64> newIds = InsertReceivables(db, added, ExistingRows::Ignore);
    for (size_t n = 0; n < newIds.size() && n < addedKeys.size(); ++n)
        for (size_t m : groups.value(addedKeys[n])) ids[m] = newIds[n];
    return ids;
}

void NumberReceivables(Db& db, const std::vector<qint64>& ids)
{
    // Zero-padded to eight digits by way of the ninth.
    ExecOverIds(db,
                "UPDATE WYZJ SET ZJ_HM = CASE WHEN ZJ_ID < 100000000 THEN substr(CAST(ZJ_ID + 100000000 AS VARCHAR(20)), 2) "
                "ELSE CAST(ZJ_ID AS VARCHAR(20)) END WHERE ZJ_ID IN (%1)",
                ids);
}

void KeepFirstSplitPart(Db& db, qint64 id, Money amount, const QString& remark)
{
    RefuseClaimedReceivables(db, {id});
    db.exec("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ?, ZJ_BZ = ?, 备注 = ? WHERE ZJ_ID = ?",
            {amount.toVariant(), textOrNull(AmountInCapitalsOfRow(amount)), QStringLiteral("拆分"),
             textOrNull(remark.trimmed()), id});
}

std::vector<qint64> CorrectAmounts(Db& db, const std::vector<qint64>& ids, Money amount)
{
    std::vector<qint64> written;
    if (ids.empty()) return written;
    Transaction t(db);
    // In id order, as postings lock theirs: an update locks rows in the order it finds them, which
    // would deadlock against a posting holding some of them on PostgreSQL.
    locks::LockRowsForWrite(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), ids);
    RefuseClaimedReceivables(db, ids);
    const QString sql = QStringLiteral("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ? WHERE ZJ_ID IN (%1) AND %2 RETURNING ZJ_ID");
    const QString open = OpenReceivableCondition(OpenReceivable::Open);
    const QVariantList values{amount.toVariant(), textOrNull(AmountInCapitalsOfRow(amount))};
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        ResultReader r = db.read(sql.arg(idList, open), values + bound);
        while (r.next()) written.push_back(r.value(0).toLongLong());
    });
    t.commit();
    std::sort(written.begin(), written.end());
    return written;
}

void ReadReceivablesOfItem(Db& db, qint64 householdId, const QString& item, const QString& from, const QString& to,
                           const std::function<void(const ResultReader& row)>& onRow)
{
    QString sql = QStringLiteral(
        "SELECT w.ZJ_ID, w.ZJ_CNY, w.ZJ_HM, w.ZJ_JE, w.ZJ_SKRQ, w.ZJ_DX, w.收款方式, w.凭证号码, f.FWXZ_XZ, w.ZJ_BZ, "
        "w.ZJ_JZRQ, w.ZJ_TZRQ, w.ZJ_TKRQ, w.ZJ_BDRQ, w.FWXZ_DH FROM WYZJ w "
        "LEFT JOIN FWXZK f ON w.FWXZ_DH = f.FWXZ_DH WHERE w.ZH_ID = ? AND w.ZJ_LX = ?");
    QVariantList params{householdId, item};
    if (!from.isEmpty() && !to.isEmpty()) {
        sql += QStringLiteral(" AND w.ZJ_CNY >= ? AND w.ZJ_CNY <= ?");
        params << from << to;
    }
    ResultReader rows = db.read(sql + QStringLiteral(" ORDER BY w.ZJ_CNY, w.ZJ_ID"), params);
    while (rows.next()) onRow(rows);
}

bool PayReceivableOnDate(Db& db, qint64 id, const DatedPayment& payment)
{
    Transaction t(db);
    locks::LockRowsForWrite(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), {id});
    RefuseClaimedReceivables(db, {id});
    const bool paid = db.exec("UPDATE WYZJ SET ZJ_SKRQ = ?, 收款方式ID = ?, 收款人ID = ?, 凭证号码 = ? WHERE ZJ_ID = ? AND "
                                  + OpenReceivableCondition(OpenReceivable::Unpaid),
                              {payment.paidOn, payment.methodId, payment.payeeId, payment.voucher, id})
                      == 1;
    t.commit();
    return paid;
}

QString NoticeRowCondition(const NoticeRowFilter& filter, QVariantList& params)
{
    QString marks;
    for (const QString& item : filter.items) {
        marks += marks.isEmpty() ? "?" : ",?";
        params << item;
    }
    QString where = "WYZJ.ZJ_LX IN (" + marks + ") AND " + OpenReceivableCondition(OpenReceivable::Unpaid)
                    + " AND WYZJ.HBDJHM IS NULL AND WYZJ.ZJ_CNY BETWEEN ? AND ?";
    params << filter.firstMonth << filter.lastMonth;
    if (filter.differenceOnly) {
        where += " AND WYZJ.ZJ_BZ = ?";
        params << QStringLiteral("差额");
    }
    return where;
}

int PutRowsOnNotice(Db& db, qint64 noticeId, qint64 householdId, const NoticeRowFilter& filter)
{
    QVariantList params{noticeId};
    const QString rows = NoticeRowCondition(filter, params);
    params << householdId;
    return db.exec("UPDATE WYZJ SET HBDJHM = ? WHERE " + rows + " AND WYZJ.ZH_ID = ?", params);
}

QHash<qint64, Money> NoticeRowsTotals(Db& db, const std::vector<qint64>& noticeIds)
{
    QHash<qint64, Money> totals;
    ForEachIdSlice(db, noticeIds, [&](const QString& marks, const QVariantList& ids) {
        ResultReader r = db.read("SELECT HBDJHM, ROUND(SUM(ZJ_JE), 4) FROM WYZJ WHERE HBDJHM IN (" + marks
                                     + ") GROUP BY HBDJHM",
                                 ids);
        while (r.next())
            totals.insert(r.value(0).toLongLong(),
                          AmountOrZero(r.value(1), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")));
    });
    return totals;
}

void ReleaseNoticeRows(Db& db, const std::vector<qint64>& noticeIds, bool unpaidOnly)
{
    ExecOverIds(db,
                "UPDATE WYZJ SET HBDJHM = NULL WHERE HBDJHM IN (%1)"
                    + (unpaidOnly ? " AND " + OpenReceivableCondition(OpenReceivable::Unpaid) : QString()),
                noticeIds);
}

std::vector<qint64> DeleteUnpaidNoticeRows(Db& db, const std::vector<qint64>& noticeIds)
{
    std::vector<qint64> deleted;
    const QString unpaid = OpenReceivableCondition(OpenReceivable::Unpaid);
    ForEachIdSlice(db, noticeIds, [&](const QString& marks, const QVariantList& bound) {
        LockReceivablesRefusingClaimed(db, unpaid + " AND WYZJ.HBDJHM IN (" + marks + ")", bound);
        const QString sql = "DELETE FROM WYZJ WHERE " + unpaid + " AND WYZJ.HBDJHM IN (" + marks + ") RETURNING ZJ_ID";
        for (const Row& r : db.query(sql, bound))
            deleted.push_back(r.toLongLong("ZJ_ID"));
    });
    return deleted;
}

void ClearTransferVoucher(Db& db, const QString& voucherNumber)
{
    db.exec(QStringLiteral("UPDATE WYZJ SET 凭证号码 = NULL WHERE 凭证号码 = ?"), {voucherNumber});
}

std::vector<TransferReceivableState> LockTransferReceivables(Db& db, const std::vector<qint64>& ids)
{
    const std::vector<QVariantList> rows = TemporaryRows::distinctIds(ids);
    const TemporaryRows table(db, QStringLiteral("转帐锁定应收"), {QStringLiteral("ID")}, QStringLiteral("ID BIGINT PRIMARY KEY"), rows);
    std::vector<TransferReceivableState> states;
    states.reserve(rows.size());
    for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"),
                                             QStringLiteral("ZJ_ID, ZJ_CNY, ZJ_SKRQ, ZJ_JE, ZJ_LX, 凭证号码"),
                                             QStringLiteral("ZJ_ID IN (SELECT ID FROM 转帐锁定应收)"), {}))
        states.push_back({r.value(0).toLongLong(), r.text(1), r.text(2), OptionalAmount(r.value(3), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")),
                          r.text(4), r.text(5)});
    return states;
}

void MarkTransferred(Db& db, const QString& voucherNumber, const std::vector<qint64>& ids)
{
    const TemporaryRows table(db, QStringLiteral("转帐应收"), {QStringLiteral("ID")}, QStringLiteral("ID BIGINT PRIMARY KEY"),
                              TemporaryRows::distinctIds(ids));
    db.exec(QStringLiteral("UPDATE WYZJ SET 凭证号码 = ? WHERE ZJ_ID IN (SELECT ID FROM 转帐应收)"), {voucherNumber});
}

} // namespace data::receivables
