/*
 * Finds the household months that a standard prices but no receivable covers, and writes the ones
 * handed back. The search reads households, then their WYDJ standards, then their existing WYZJ
 * months, and matches them in memory by ZH_ID, so the month loop runs no queries.
 * BillableAmountInForce prices each month from plain values. The fill works in separately
 * committed batches and lets the insert skip rows that have appeared since the search.
 */
#include "receivables/CompletenessData.h"

#include "data/charges/HouseholdStandardData.h"
#include "data/receivables/ReceivableData.h"
#include "platform/AmountInCapitals.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

// Caps the ids bound in one statement; the other parameters of the query come on top.
constexpr size_t kCompletenessIdsPerQuery = 900;
// Rows of a fill written and committed together.
constexpr size_t kCompletenessFillRowsPerBatch = 500;

QString completenessPlaceholders(size_t count)
{
    QString s;
    for (size_t i = 0; i < count; ++i) s += i ? ",?" : "?";
    return s;
}

// Numbers months consecutively across years, so they compare as integers: December 2023 is 24288
// and January 2024 is 24289. The text overload gives the same number for "202401".
int completenessMonthIndex(const QDate& d) { return d.year() * 12 + d.month(); }
int completenessMonthIndex(const QString& month) { return month.left(4).toInt() * 12 + month.mid(4, 2).toInt(); }

// Runs `sql` (with "%1" for the id list) over the ids in bounded chunks.
template <typename Fn>
void completenessInChunks(Db& db, const QString& sql, const QVariantList& before, const std::vector<qint64>& ids,
                          const QVariantList& after, Fn&& onRow)
{
    // 2000 ids run as 900, 900 and 200; an empty list runs no query. DISTINCT and ORDER BY in the
    // statement hold within one chunk, not across them.
    for (size_t from = 0; from < ids.size(); from += kCompletenessIdsPerQuery) {
        const size_t to = std::min(ids.size(), from + kCompletenessIdsPerQuery);
        // Values bind by position, so before, ids and after must follow the order of the question
        // marks in the statement.
        QVariantList params = before;
        for (size_t i = from; i < to; ++i) params << ids[i];
        params << after;
        for (const Row& r : db.query(sql.arg(completenessPlaceholders(to - from)), params)) onRow(r);
    }
}

// The month a moved-out household left: its move-out date, else the day the move-out was
// recorded; empty when neither is a date.
QString completenessMoveOutMonth(const Row& household)
{
    // The column order is the priority. Taking ten characters drops a time part that would make
    // the date parse fail.
    for (const char* column : {"退户日期", "迁出注记日期"}) {
        const QDate d = QDate::fromString(household.text(column).left(10), "yyyy-MM-dd");
        if (d.isValid()) return d.toString("yyyyMM");
    }
    return {};
}

} // namespace

std::optional<Money> BillableAmountInForce(const std::vector<StandardStart>& rows, const QString& month)
{
    const int m = completenessMonthIndex(month);
    std::optional<QDate> latest;
    // The first pass looks at rows whether billable or not, so a later non-billable row ends an
    // earlier standard. With 100 billable from 2024-01-01 and a non-billable row from 2024-05-20,
    // 202404 gives 100 and 202405 gives none. Rows without a valid start are passed over.
    for (const StandardStart& s : rows)
        if (s.start.isValid() && completenessMonthIndex(s.start) <= m && (!latest || s.start > *latest))
            latest = s.start;
    if (!latest) return std::nullopt;
    const StandardStart* chosen = nullptr;
    // The second pass settles ties among rows sharing that latest start; HoldsOver picks between
    // the billable ones.
    for (const StandardStart& s : rows)
        if (s.start == *latest && s.billable &&
            (!chosen || data::charges::HoldsOver(s.start, s.id, chosen->start, chosen->id)))
            chosen = &s;
    if (!chosen) return std::nullopt;
    return chosen->amount;
}

QStringList CompletenessMonths(const QString& first, const QString& last)
{
    QStringList months;
    // Working from the first of each month keeps addMonths from shortening days. 202411 to 202502
    // gives four months; text that makes no valid date gives none.
    QDate d(first.left(4).toInt(), first.mid(4, 2).toInt(), 1);
    const QDate end(last.left(4).toInt(), last.mid(4, 2).toInt(), 1);
    for (; d.isValid() && end.isValid() && d <= end; d = d.addMonths(1)) months << d.toString("yyyyMM");
    return months;
}

std::vector<MissingReceivable> FindMissingReceivables(Db& db, const std::vector<qint64>& roomIds, const QString& item,
                                                      const QStringList& months,
                                                      const std::function<void(int done, int total)>& progress)
{
    struct Household {
        qint64 id = 0;
        QString address, name, nature;
        QString lastMonth;   // "yyyymm" of a moved-out household; empty for no bound
    };
    std::vector<Household> households;
    QSet<qint64> seen;
    // Matches the billable flag computed below: a household without such a row could yield no
    // amount, so it is left out early.
    const QString billable = "WYDJ.JE <> 0 AND WYDJ.BZ <> 0";
    completenessInChunks(
        db,
        "SELECT 楼表.地址1, 楼表.字1, 楼表.地址2, 楼表.字2, 楼表.地址3, 楼表.字3, 楼表.地址4, 楼表.字4, 业主表.姓名, "
        "业主表.ZH_ID, 业主表.说明, 业主表.退户日期, 业主表.迁出注记日期, 室表.房屋性质 FROM 楼表 "
        "INNER JOIN 室表 ON 楼表.L_ID = 室表.L_ID INNER JOIN 业主表 ON 室表.S_ID = 业主表.S_ID WHERE 室表.S_ID IN (%1) AND EXISTS (SELECT 1 FROM WYDJ WHERE WYDJ.ZH_ID = "
        "业主表.ZH_ID AND WYDJ.DH = ? AND " + billable + ") ORDER BY 业主表.ZH_ID",
        {}, roomIds, {item}, [&](const Row& r) {
            const qint64 id = r.toLongLong("ZH_ID");
            // A household can come back again, for instance when a room id is repeated in another
            // chunk; the first row is kept.
            if (seen.contains(id)) return;
            seen.insert(id);
            Household h{id, {}, r.text("姓名"), r.text("房屋性质"), {}};
            // Its standards stay current after a move-out, yet the room's later months belong to
            // the next household.
            if (r.text("说明") == "迁出") h.lastMonth = completenessMoveOutMonth(r);
            for (int n = 1; n <= 4; ++n)
                h.address += r.text(QStringLiteral("地址%1").arg(n)) + r.text(QStringLiteral("字%1").arg(n));
            households.push_back(std::move(h));
        });
    std::vector<qint64> ids;
    for (const Household& h : households) ids.push_back(h.id);

    QHash<qint64, std::vector<StandardStart>> standards;
    // Non-billable rows are read too, because BillableAmountInForce needs them to see that a
    // standard has ended.
    completenessInChunks(db, "SELECT ID, ZH_ID, StDate, JE, BZ FROM WYDJ WHERE DH = ? AND ZH_ID IN (%1)", {item}, ids,
                         {}, [&](const Row& r) {
                             const Money amount = AmountOrZero(r, "WYDJ", "JE");
                             const Money factor = AmountOrZero(r, "WYDJ", "BZ");
                             standards[r.toLongLong("ZH_ID")].push_back(
                                 {r.toLongLong("ID"), data::charges::StandardStartOf(r), amount,
                                  !amount.isZero() && !factor.isZero()});
                         });
    QSet<QString> existing;
    // first() and last() need a non-empty list. They serve as the range bounds, so months must be
    // ascending; six-digit months sort correctly as text.
    if (!months.isEmpty())
        completenessInChunks(db, "SELECT DISTINCT ZH_ID, ZJ_CNY FROM WYZJ WHERE ZJ_LX = ? AND ZJ_CNY BETWEEN ? AND ? "
                                 "AND ZH_ID IN (%1)",
                             {item, months.first(), months.last()}, ids, {},
                             [&](const Row& r) { existing.insert(r.text("ZH_ID") + ' ' + r.text("ZJ_CNY")); });

    std::vector<MissingReceivable> missing;
    int done = 0;
    for (const Household& h : households) {
        const auto& rows = standards[h.id];
        for (const QString& month : months) {
            // The move-out month itself is still examined: with 202403 as the last month, 202403
            // passes and 202404 is skipped.
            if (!h.lastMonth.isEmpty() && month > h.lastMonth) continue;
            if (existing.contains(QString::number(h.id) + ' ' + month)) continue;
            const auto amount = BillableAmountInForce(rows, month);
            if (!amount || amount->isZero()) continue;
            missing.push_back({h.address, h.name, month, *amount, h.id, h.nature});
        }
        if (progress) progress(++done, int(households.size()));
    }
    return missing;
}

int FillMissingReceivables(Db& db, const QString& item, const std::vector<FillRow>& rows,
                           const std::optional<QDate>& backDatedOn,
                           const std::function<void(int rowNumber, bool stored)>& written)
{
    namespace recv = data::receivables;
    int count = 0;
    for (size_t from = 0; from < rows.size(); from += kCompletenessFillRowsPerBatch) {
        const size_t to = std::min(rows.size(), from + kCompletenessFillRowsPerBatch);
        std::vector<recv::Receivable> missing;
        for (size_t i = from; i < to; ++i) {
            const FillRow& row = rows[i];
            recv::Receivable& r = missing.emplace_back();
            r.householdId = row.householdId;
            r.item = item;
            r.month = row.month;
            r.amount = row.amount;
            r.nature = row.nature;
            r.amountInCapitals = AmountInCapitals(row.amount.format(3));
            // Compares whole months: a date of 2024-03-10 marks rows of 202402 but not those of
            // 202403.
            if (backDatedOn && row.month < backDatedOn->toString("yyyyMM"))
                r.backDatedOn = backDatedOn->toString("yyyy-MM-dd");
        }
        recv::ReceivableWriteBatch batch(db);
        // The returned ids cover the newly inserted rows and may be fewer than the rows passed in,
        // so positions do not match. That is why the stored rows are read back by id below.
        const std::vector<qint64> ids = recv::InsertReceivables(db, missing, recv::ExistingRows::Skip);
        recv::NumberReceivables(db, ids);
        // Which listed rows were stored: the first of each household and month among the new rows.
        QSet<QString> stored;
        completenessInChunks(db, "SELECT ZH_ID, ZJ_CNY FROM WYZJ WHERE ZJ_ID IN (%1)", {}, ids, {},
                             [&](const Row& r) { stored.insert(r.text("ZH_ID") + ' ' + r.text("ZJ_CNY")); });
        // Committed before the callbacks, so a row reported as stored is already kept if a later
        // batch fails.
        batch.commit();
        count += int(ids.size());
        for (size_t i = from; i < to; ++i) {
            // remove() succeeds once per key, so when the batch lists a household and month twice,
            // the first is reported stored and the second not.
            const bool rowStored = stored.remove(QString::number(rows[i].householdId) + ' ' + rows[i].month);
            if (written) written(int(i + 1), rowStored);
        }
    }
    return count;
}

QString FillErrorLog(const QString& caption, const QString& description, const QString& fax, const QString& email)
{
    // The empty string yields a blank line between the problem and the closing request.
    QStringList lines{"【" + caption + "】", "生成单据时出现问题：" + description, QString(),
                      QString(43, QChar('-')), "请将以上内容转告软件供应商，以便尽快解决问题。"};
    if (!fax.isEmpty()) lines << "传真：" + fax;
    if (!email.isEmpty()) lines << "电子邮件：" + email;
    return lines.join("\r\n") + "\r\n";
}
