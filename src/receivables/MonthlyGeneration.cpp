#include "receivables/MonthlyGeneration.h"

#include "platform/db/Db.h"
#include "data/charges/HouseholdStandardData.h"
#include "data/receivables/ReceivableData.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/Clock.h"
#include "platform/db/Amounts.h"
#include "platform/db/CheckpointAtEnd.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <deque>
#include <optional>

namespace {

// Rows of a batch. On PostgreSQL each later batch takes twice the rows of the one before, up to
// the most, since each batch costs round trips; SQLite's cost none and stay at the first size,
// which keeps the charges and keys held small.
constexpr int kGenRowsPerBatch = 4000;
constexpr int kGenMostRowsPerBatchOnPostgres = 16000;
// Batches written in one transaction: the first commit comes after this many rows, each later one
// after twice the rows of the one before, up to the most rows, or sooner once the transaction has
// held the write lock this long, well inside the time other workstations wait for it. Each commit
// waits for the disk, so a run of a few thousand rows makes one.
constexpr qint64 kGenRowsBeforeFirstCommit = 2 * kGenRowsPerBatch;
constexpr qint64 kGenMostRowsPerCommit = 128000;
constexpr qint64 kGenMostMillisecondsPerCommit = 3000;
// Standards taken from the engine at a time: the standards of this many debtors a statement, or on
// PostgreSQL, for more debtors than that, this many rows a fetch of its one cursor.
constexpr size_t kGenDebtorsPerRead = 1000;
constexpr int kGenRowsPerFetch = 4000;
// The parsed-text caches are cleared beyond this many entries, so that an estate of many distinct
// dates or amounts costs no memory that grows with it.
constexpr qsizetype kGenCacheEntries = 4096;

QString genPlaceholders(qsizetype count)
{
    QString s;
    for (qsizetype i = 0; i < count; ++i) s += i ? ",?" : "?";
    return s;
}

bool genIsMonth(const QString& text)
{
    if (text.size() != 6) return false;
    for (const QChar c : text)
        if (c < '0' || c > '9') return false;
    return QDate(text.left(4).toInt(), text.mid(4).toInt(), 1).isValid();
}

// The month of a charging start "YYYY-MM-DD"; an empty or unreadable date sets no start.
QString genStartMonth(const QString& date)
{
    const QDate d = QDate::fromString(date.left(10), "yyyy-MM-dd");
    return d.isValid() ? d.toString("yyyyMM") : QString();
}

// The value cached for `key`, made once while the cache is small.
template <typename Key, typename Value, typename Make>
Value genCached(QHash<Key, Value>& cache, const Key& key, const Make& make)
{
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) return *found;
    if (cache.size() >= kGenCacheEntries) cache.clear();
    return *cache.insert(key, make());
}

struct GenStandard {
    qint64 debtor = 0;
    qint64 standardId = 0;
    QDate start;
    data::receivables::MonthlyCharge charge;
};

// The debtors of a read on PostgreSQL, with their places in the list.
const QString kGenPostgresDebtors = QStringLiteral("unnest(CAST(? AS bigint[])) WITH ORDINALITY AS sel(debtor, pos)");

// Columns of the standards read, by position.
enum GenColumn { kGenDebtor, kGenHousehold, kGenId, kGenStart, kGenItem, kGenAmount, kGenNature, kGenEstate, kGenCharging };

// The debtors in list order, each once (where it first appears).
std::vector<qint64> genDebtorsInOrder(const std::vector<qint64>& listed)
{
    QSet<qint64> seen;
    std::vector<qint64> debtors;
    debtors.reserve(listed.size());
    for (const qint64 id : listed)
        if (!seen.contains(id)) {
            seen.insert(id);
            debtors.push_back(id);
        }
    return debtors;
}

QString genIdArray(std::vector<qint64>::const_iterator from, std::vector<qint64>::const_iterator to, QChar open, QChar close)
{
    QString list(open);
    for (auto i = from; i != to; ++i) {
        if (i != from) list += u',';
        list += QString::number(*i);
    }
    return list + close;
}

// The current standards of the selected debtors, with their rooms' natures, estates and the
// households' charging starts, debtor after debtor in list order and each debtor's by id, handed
// out one debtor at a time while at most one read's rows are held. SQLite reads a slice of
// debtors a statement. PostgreSQL reads a selection of one slice in one statement, and a larger
// one runs the query once into a cursor kept across the batches' commits and fetches from it, one
// statement a page: its planner joins each slice to every household, so slices would cost a scan
// each.
class GenStandards {
public:
    GenStandards(Db& db, const GenerationSelection& sel) : db_(db), sel_(sel), debtors_(genDebtorsInOrder(sel.debtors))
    {
        if (db.engine() == Db::Engine::PostgreSQL && debtors_.size() > kGenDebtorsPerRead) {
            db.exec("DECLARE gen_standards NO SCROLL CURSOR WITH HOLD FOR "
                        + query(kGenPostgresDebtors),
                    params(genIdArray(debtors_.begin(), debtors_.end(), u'{', u'}')));
            cursor_ = true;
        }
    }
    ~GenStandards()
    {
        if (!cursor_) return;
        try {
            db_.exec(QStringLiteral("CLOSE gen_standards"));
        } catch (const DbError&) {
            // A lost connection or a failed transaction took the cursor with it, or ends it.
        }
    }
    GenStandards(const GenStandards&) = delete;
    GenStandards& operator=(const GenStandards&) = delete;

    // The next debtor's standards, by id, into `out`; false when none is left.
    bool nextDebtor(std::vector<GenStandard>& out)
    {
        out.clear();
        if (pending_.empty() && !readMore()) return false;
        const qint64 debtor = pending_.front().debtor;
        for (;;) {
            while (!pending_.empty() && pending_.front().debtor == debtor) {
                out.push_back(std::move(pending_.front()));
                pending_.pop_front();
            }
            // A debtor's rows may run on into the next page.
            if (!pending_.empty() || !readMore()) return true;
        }
    }

private:
    QString query(const QString& selected) const
    {
        const QString debtor = sel_.lessees ? "租赁户表.租赁ID" : "业主表.ZH_ID";
        QString sql = "SELECT " + debtor + ", 业主表.ZH_ID, WYDJ.ID, WYDJ.StDate, WYDJ.DH, WYDJ.JE, 室表.房屋性质, "
                      "楼表.管理处, 业主表.开始收费日期 FROM " + selected;
        sql += sel_.lessees ? " INNER JOIN 租赁户表 ON 租赁户表.租赁ID = sel.debtor INNER JOIN 业主表 ON 业主表.ZH_ID = 租赁户表.ZH_ID"
                            : " INNER JOIN 业主表 ON 业主表.ZH_ID = sel.debtor";
        sql += " INNER JOIN 室表 ON 室表.S_ID = 业主表.S_ID INNER JOIN 楼表 ON 楼表.L_ID = 室表.L_ID "
               "INNER JOIN WYDJ ON WYDJ.ZH_ID = 业主表.ZH_ID "
               "WHERE (WYDJ.Histroy = 0 OR WYDJ.Histroy IS NULL) AND 业主表.说明 = ? AND WYDJ.JE <> 0";
        sql += sel_.lessees ? " AND 租赁户表.退租日期 IS NULL AND WYDJ.ZL_ID = 租赁户表.租赁ID" : " AND WYDJ.ZL_ID IS NULL";
        sql += " AND 室表.房屋性质 IN (" + genPlaceholders(sel_.natures.size()) + ")";
        sql += " AND WYDJ.DH IN (" + genPlaceholders(sel_.items.size()) + ")";
        return sql + " ORDER BY sel.pos, WYDJ.ID";
    }
    QVariantList params(const QString& debtors) const
    {
        QVariantList p{debtors, QStringLiteral("新进户")};
        for (const QString& n : sel_.natures) p << n;
        for (const QString& i : sel_.items) p << i;
        return p;
    }

    bool readMore()
    {
        if (cursor_) {
            if (exhausted_) return false;
            ResultReader r = db_.read(QStringLiteral("FETCH FORWARD %1 FROM gen_standards").arg(kGenRowsPerFetch));
            const size_t before = pending_.size();
            take(r);
            exhausted_ = pending_.size() - before < size_t(kGenRowsPerFetch);
            return pending_.size() > before || (!exhausted_ && readMore());
        }
        const bool postgres = db_.engine() == Db::Engine::PostgreSQL;
        const QString sql = query(postgres ? kGenPostgresDebtors
                                           : QStringLiteral("(SELECT value AS debtor, key AS pos FROM json_each(?)) AS sel"));
        while (next_ < debtors_.size()) {
            const auto from = debtors_.begin() + qsizetype(next_);
            next_ = std::min(debtors_.size(), next_ + kGenDebtorsPerRead);
            const auto to = debtors_.begin() + qsizetype(next_);
            ResultReader r = db_.read(sql, params(postgres ? genIdArray(from, to, u'{', u'}') : genIdArray(from, to, u'[', u']')));
            take(r);
            if (!pending_.empty()) return true;
        }
        return false;
    }

    // Each value is taken from the engine's UTF-8 text, and the texts many rows share (dates,
    // amounts, codes) are made once each: one string held by every charge that carries it.
    void take(ResultReader& r)
    {
        const QString& firstOfRun = sel_.months.front();
        const auto number = [&](int column) { return r.utf8(column).toLongLong(); };
        const auto text = [&](int column) {
            const QByteArray bytes = r.utf8(column).toByteArray();
            return genCached(texts_, bytes, [&] { return QString::fromUtf8(bytes); });
        };
        while (r.next()) {
            GenStandard s;
            s.debtor = number(kGenDebtor);
            s.standardId = number(kGenId);
            const QByteArray start = r.utf8(kGenStart).toByteArray();
            s.start = genCached(starts_, start, [&] { return data::charges::StandardStartOfText(QString::fromUtf8(start)); });
            s.charge.householdId = number(kGenHousehold);
            if (sel_.lessees) s.charge.leaseId = s.debtor;
            s.charge.item = text(kGenItem);
            const QByteArray amount = r.utf8(kGenAmount).toByteArray();
            s.charge.amount = genCached(amounts_, amount, [&] {
                return AmountOrZero(r.value(kGenAmount), QStringLiteral("WYDJ"), QStringLiteral("JE"));
            });
            s.charge.nature = text(kGenNature);
            s.charge.estate = text(kGenEstate);
            const QByteArray charging = r.utf8(kGenCharging).toByteArray();
            s.charge.firstMonth = genCached(firstMonths_, charging, [&] {
                return std::max(firstOfRun, genStartMonth(QString::fromUtf8(charging)));
            });
            pending_.push_back(std::move(s));
        }
    }

    Db& db_;
    const GenerationSelection& sel_;
    const std::vector<qint64> debtors_;
    size_t next_ = 0;            // slices: the first debtor not read yet
    bool cursor_ = false;        // PostgreSQL: the cursor is open
    bool exhausted_ = false;     // PostgreSQL: the cursor has given its last row
    std::deque<GenStandard> pending_;
    QHash<QByteArray, QDate> starts_;
    QHash<QByteArray, QString> firstMonths_;
    QHash<QByteArray, Money> amounts_;
    QHash<QByteArray, QString> texts_;
};

// The charges of one debtor's standards, in the order a row-by-row run would reach them. Of a
// debtor's current rows of one household and item, the one that holds over the others bills; for
// lessees a household and item billed already for an earlier lease of the run adds nothing
// further (an owner's debtor is the household itself, so owners need no such memory).
class GenCharges {
public:
    explicit GenCharges(const GenerationSelection& sel) : sel_(sel) {}

    void add(std::vector<GenStandard>& standards, std::vector<data::receivables::MonthlyCharge>& out)
    {
        // A debtor has a handful of rows: a scan finds the holding row of each household and item.
        holding_.clear();
        for (size_t k = 0; k < standards.size(); ++k) {
            const GenStandard& s = standards[k];
            const auto same = std::find_if(holding_.begin(), holding_.end(), [&](size_t h) {
                return standards[h].charge.householdId == s.charge.householdId && standards[h].charge.item == s.charge.item;
            });
            if (same == holding_.end())
                holding_.push_back(k);
            else if (data::charges::HoldsOver(s.start, s.standardId, standards[*same].start, standards[*same].standardId))
                *same = k;
        }
        for (size_t k = 0; k < standards.size(); ++k) {
            if (std::find(holding_.begin(), holding_.end(), k) == holding_.end()) continue;
            GenStandard& s = standards[k];
            if (s.charge.firstMonth > sel_.months.back()) continue;
            if (sel_.lessees) {
                const QPair<qint64, QString> key{s.charge.householdId, s.charge.item};
                if (billed_.contains(key)) continue;
                billed_.insert(key);
            }
            s.charge.amountInCapitals = genCached(capitals_, s.charge.amount.raw(), [&] {
                return data::receivables::AmountInCapitalsOfRow(s.charge.amount);
            });
            out.push_back(std::move(s.charge));
        }
    }

private:
    const GenerationSelection& sel_;
    std::vector<size_t> holding_;
    QSet<QPair<qint64, QString>> billed_;
    QHash<qint64, QString> capitals_;   // one conversion per distinct amount
};

// The households from lowest to highest of a batch written, and the rows it added.
struct GenSpan {
    qint64 lowest = 0;
    qint64 highest = 0;
    qint64 rows = 0;
};

} // namespace

bool IsMonthText(const QString& text) { return genIsMonth(text); }

std::optional<QStringList> MonthRange(const QString& first, const QString& last)
{
    if (!genIsMonth(first) || !genIsMonth(last) || first > last) return std::nullopt;
    QStringList months;
    for (int m = first.toInt(); m <= last.toInt(); ++m) {
        if (m % 100 == 13) m += 88;
        months << QString::number(m);
    }
    return months;
}

bool IsEstateClosedFrom(Db& db, const QString& estate, const QString& month)
{
    return data::reference::OfficeClosedFromMonth(db, estate, month);
}

int GenerateMonthlyReceivables(Db& db, const GenerationSelection& selection, const QString& userId,
                               const std::function<void(int added)>& afterBatch)
{
    if (selection.months.isEmpty() || selection.items.isEmpty() || selection.natures.isEmpty()) return 0;
    namespace recv = data::receivables;
    const auto chargesOf = [&](int rows) { return size_t(std::max<qsizetype>(1, rows / selection.months.size())); };
    size_t perBatch = chargesOf(kGenRowsPerBatch);
    // Declared first, so that it checkpoints after the last commit and the cursor's close.
    CheckpointAtEnd checkpoint(db);
    GenStandards standards(db, selection);
    GenCharges charging(selection);
    std::vector<GenStandard> debtor;
    std::vector<recv::MonthlyCharge> batch;
    batch.reserve(perBatch + 16);
    int added = 0;
    std::optional<recv::ReceivableWriteBatch> transaction;
    QElapsedTimer openFor;
    qint64 rowsInTransaction = 0;
    qint64 rowsPerCommit = kGenRowsBeforeFirstCommit;
    std::vector<GenSpan> written;
    const auto commit = [&] {
        transaction->commit();
        transaction.reset();
        rowsPerCommit = std::min<qint64>(2 * std::max(rowsInTransaction, rowsPerCommit), kGenMostRowsPerCommit);
        rowsInTransaction = 0;
        if (afterBatch) afterBatch(added);
    };
    // A batch ends with a whole debtor: each charge lands with every month of the run, or none do.
    const auto write = [&] {
        if (!transaction) {
            transaction.emplace(db);
            openFor.start();
        }
        // The earlier batches' rows among this batch's households: none when the batches follow the
        // households in order, and one range read then finds the stored keys.
        const auto [lowest, highest] = std::minmax_element(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
            return a.householdId < b.householdId;
        });
        GenSpan span{lowest->householdId, highest->householdId, 0};
        qint64 among = 0;
        for (const GenSpan& earlier : written)
            if (earlier.lowest <= span.highest && span.lowest <= earlier.highest) among += earlier.rows;
        span.rows = recv::AddMissingMonthlyReceivables(db, batch, selection.months, {userId, Now()}, among);
        added += int(span.rows);
        written.push_back(span);
        for (const recv::MonthlyCharge& c : batch)
            rowsInTransaction += std::count_if(selection.months.begin(), selection.months.end(),
                                               [&](const QString& m) { return m >= c.firstMonth; });
        batch.clear();
        if (db.engine() == Db::Engine::PostgreSQL) perBatch = std::min(2 * perBatch, chargesOf(kGenMostRowsPerBatchOnPostgres));
        if (rowsInTransaction >= rowsPerCommit || openFor.elapsed() >= kGenMostMillisecondsPerCommit) commit();
    };
    while (standards.nextDebtor(debtor)) {
        charging.add(debtor, batch);
        if (batch.size() >= perBatch) write();
    }
    if (!batch.empty()) write();
    if (transaction) commit();
    return added;
}
