/*
 * Sums the open receivables of the chosen households into drafts, then stores each draft as a
 * notice header with receivable rows stamped to it. Drafts are read before the storing transaction
 * opens, so storing selects the rows again and takes the total from what it stamped, not from the
 * draft. The two Make functions join both halves and store in batches; batches already committed
 * stay when a later one fails.
 */
#include "receivables/NoticeData.h"

#include "data/receivables/NoticeHeaderData.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QDate>
#include <algorithm>

namespace {

// Households per totals query: keeps every statement well inside both engines' parameter limits.
constexpr size_t kNoticeHouseholdsPerQuery = 900;
// Notices stored per transaction.
constexpr size_t kNoticesPerBatch = 200;

// A count of 3 gives "?,?,?"; the caller's slices hold at least one household, so the IN list is
// never empty.
QString noticePlaceholders(qsizetype count)
{
    QString s;
    for (qsizetype i = 0; i < count; ++i) s += i ? ",?" : "?";
    return s;
}

// The rows a notice may gather.
data::receivables::NoticeRowFilter noticeRows(const NoticeSelection& selection, const QString& first,
                                              const QString& last)
{
    // The totals query and the stamping both take their filter from here, so a draft and its
    // notice choose rows by the same items and difference flag.
    return {selection.items, first, last, selection.differenceOnly};
}

// Day 1 exists in every month, so adding months never has to shorten the day: "202403" becomes 1
// March 2024.
QDate noticeMonthDate(const QString& month) { return QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1); }

} // namespace

QString NoticeItemText(const QStringList& items) { return items.join(','); }

std::vector<std::pair<QString, QString>> NoticeMonthGroups(const QString& first, const QString& last,
                                                           int monthsPerNotice)
{
    std::vector<std::pair<QString, QString>> groups;
    // With 0 months the group would end before it starts and the next start would be the same
    // month again, so the loop below would not end.
    if (monthsPerNotice < 1) return groups;
    QDate start = noticeMonthDate(first);
    const QDate end = noticeMonthDate(last);
    for (;;) {
        const QDate groupEnd = start.addMonths(monthsPerNotice - 1);
        groups.emplace_back(start.toString("yyyyMM"), groupEnd.toString("yyyyMM"));
        if (end <= groupEnd) break;
        start = groupEnd.addMonths(1);
    }
    // The last group may run past the range and is cut back: 202401 to 202405 by 2 gives 01-02,
    // 03-04 and 05-06, which becomes 05-05.
    groups.back().second = last;
    return groups;
}

std::vector<NoticeDraft> NoticeDrafts(Db& db, const NoticeSelection& selection, const QString& first,
                                      const QString& last, bool perMonth)
{
    std::vector<NoticeDraft> drafts;
    if (selection.items.isEmpty()) return drafts;
    for (size_t from = 0; from < selection.households.size(); from += kNoticeHouseholdsPerQuery) {
        const size_t to = std::min(selection.households.size(), from + kNoticeHouseholdsPerQuery);
        QVariantList params;
        // The placeholders are positional: the values must be added in the order their question
        // marks stand in the SQL, first the row condition's, then the households, then the 说明
        // value.
        const QString open = data::receivables::NoticeRowCondition(noticeRows(selection, first, last), params);
        for (size_t i = from; i < to; ++i) params << selection.households[i];
        params << QStringLiteral("新进户");
        // Without grouping by month the column needs an aggregate; the merged draft does not use
        // its value.
        const QString month = perMonth ? QStringLiteral("WYZJ.ZJ_CNY") : QStringLiteral("MIN(WYZJ.ZJ_CNY)");
        // Sums are rounded to four places before comparing: SQLite keeps NUMERIC amounts as doubles.
        const QString sql =
            "SELECT t.ZH_ID, t.month, t.Je, 楼表.地址1, 楼表.字1, 楼表.地址2, 楼表.字2, 楼表.地址3, 楼表.字3, "
            "楼表.地址4, 楼表.字4, 室表.室, 室表.S_CYBH, 室表.房屋性质, 业主表.姓名 FROM (SELECT WYZJ.ZH_ID, "
            + month + " AS month, SUM(WYZJ.ZJ_JE) AS Je FROM WYZJ WHERE " + open + " AND WYZJ.ZH_ID IN ("
            + noticePlaceholders(qsizetype(to - from)) + ") GROUP BY WYZJ.ZH_ID"
            + (perMonth ? ", WYZJ.ZJ_CNY" : "")
            + " HAVING ROUND(SUM(WYZJ.ZJ_JE), 4) <> 0) t INNER JOIN 业主表 ON t.ZH_ID = 业主表.ZH_ID "
              "INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
              "WHERE 业主表.说明 = ? ORDER BY t.ZH_ID, t.month";
        // Rows are ordered by household and month within one slice of households; the slices
        // themselves follow the selection's order.
        for (const Row& r : db.query(sql, params)) {
            NoticeDraft d;
            d.householdId = r.toLongLong("ZH_ID");
            // A merged draft carries the whole span asked for, even if the household has open rows
            // in just one of its months.
            d.firstMonth = perMonth ? r.text("month") : first;
            d.lastMonth = perMonth ? QString() : last;
            d.total = AmountOrZero(r.value("Je"), "WYZJ", "ZJ_JE");
            for (int n = 1; n <= 4; ++n)
                d.address += r.text(QStringLiteral("地址%1").arg(n)) + r.text(QStringLiteral("字%1").arg(n));
            d.room = r.text("室");
            d.propertyNumber = r.text("S_CYBH");
            d.name = r.text("姓名");
            d.nature = r.text("房屋性质");
            drafts.push_back(std::move(d));
        }
    }
    return drafts;
}

std::vector<std::optional<qint64>> StoreNotices(Db& db, const NoticeSelection& selection,
                                                const std::vector<NoticeDraft>& drafts)
{
    namespace recv = data::receivables;
    // Every place starts as nullopt, so a dropped draft needs no further entry.
    std::vector<std::optional<qint64>> stored(drafts.size());
    if (drafts.empty()) return stored;
    Transaction batch(db);
    std::vector<recv::NoticeHeader> headers;
    headers.reserve(drafts.size());
    for (const NoticeDraft& d : drafts)
        headers.push_back({d.householdId, d.address, d.room, d.propertyNumber, d.name, d.firstMonth, d.lastMonth,
                           NoticeItemText(selection.items), d.nature});
    // Headers go in first because stamping needs their ids; ids[i] must belong to drafts[i]
    // throughout.
    const std::vector<qint64> ids = recv::InsertNoticeHeaders(db, headers);
    std::vector<qint64> stamped;
    for (size_t i = 0; i < drafts.size(); ++i) {
        const NoticeDraft& d = drafts[i];
        // An empty last month marks a one-month notice, so 202403 is stamped as the span 202403 to
        // 202403.
        const QString last = d.lastMonth.isEmpty() ? d.firstMonth : d.lastMonth;
        if (recv::PutRowsOnNotice(db, ids[i], d.householdId, noticeRows(selection, d.firstMonth, last)) > 0)
            stamped.push_back(ids[i]);
    }
    const QHash<qint64, Money> totals = recv::NoticeRowsTotals(db, stamped);
    std::vector<qint64> dropped;
    for (size_t i = 0; i < drafts.size(); ++i) {
        // A notice that got no rows is missing from the totals; the lookup then gives a default
        // Money, which counts as zero here. Rows of 50 and -50 end the same way.
        const Money total = totals.value(ids[i]);
        if (total.isZero()) {
            dropped.push_back(ids[i]);
            continue;
        }
        recv::SetNoticeTotal(db, ids[i], total);
        stored[i] = ids[i];
    }
    // A notice whose rows are gone or sum to 0 keeps nothing: its rows are as they were before.
    recv::ReleaseNoticeRows(db, dropped, false);
    // Deleting comes after the release, so that no row keeps the number of a header that is gone.
    recv::DeleteNoticeHeaders(db, dropped);
    batch.commit();
    return stored;
}

std::optional<qint64> StoreNotice(Db& db, const NoticeSelection& selection, const NoticeDraft& draft)
{
    // The result has one entry per draft, so front() exists for a single draft.
    return StoreNotices(db, selection, {draft}).front();
}

namespace {

// Stores the drafts a batch at a time; `each` learns of every draft, stored or not, in order.
void noticeStoreInBatches(Db& db, const NoticeSelection& selection, const std::vector<NoticeDraft>& drafts,
                          const std::function<void(bool stored)>& each)
{
    // 450 drafts make batches of 200, 200 and 50. The callbacks for a batch run after its commit,
    // so a reported count covers stored notices.
    for (size_t from = 0; from < drafts.size(); from += kNoticesPerBatch) {
        const std::vector<NoticeDraft> part(drafts.begin() + qsizetype(from),
                                            drafts.begin() + qsizetype(std::min(drafts.size(), from + kNoticesPerBatch)));
        for (const std::optional<qint64>& id : StoreNotices(db, selection, part)) each(id.has_value());
    }
}

} // namespace

int MakeMonthlyNotices(Db& db, const NoticeSelection& selection, const QString& first, const QString& last,
                       const std::function<void(int made)>& made)
{
    int count = 0;
    noticeStoreInBatches(db, selection, NoticeDrafts(db, selection, first, last, true), [&](bool stored) {
        // A dropped draft is not reported: stored, dropped, stored calls made with 1, then 2.
        if (!stored) return;
        ++count;
        if (made) made(count);
    });
    return count;
}

int MakeMergedNotices(Db& db, const NoticeSelection& selection, const QString& first, const QString& last,
                      int monthsPerNotice, const std::function<void(int made)>& made)
{
    int count = 0;
    // Each group's drafts are read after the previous group is stored. A household open in two
    // groups gets a notice in each, and a monthsPerNotice below 1 yields no groups and returns 0.
    for (const auto& [groupFirst, groupLast] : NoticeMonthGroups(first, last, monthsPerNotice)) {
        noticeStoreInBatches(db, selection, NoticeDrafts(db, selection, groupFirst, groupLast, false), [&](bool stored) {
            if (stored) ++count;
            if (made) made(count);
        });
    }
    return count;
}
