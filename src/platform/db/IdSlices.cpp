/*
 * Cuts a list of ids or id pairs into slices and hands a callback the SQL text and bound values
 * for each, in list order. SQLite gets one JSON text per slice, PostgreSQL one placeholder per
 * value. ExecOverIds builds on this to run a statement per slice and add up the counts. Duplicates
 * are not removed, so an id repeated in two slices is processed twice.
 */
#include "platform/db/IdSlices.h"

#include "platform/db/Db.h"

#include <algorithm>

namespace {

// SQLite takes a slice as one JSON array; PostgreSQL's planner keeps to an index only when it
// sees the ids themselves, so there each id is a parameter of its own.
constexpr size_t kJsonIdsPerSlice = 20000;
constexpr size_t kParameterIdsPerSlice = 900;

} // namespace

void ForEachIdSlice(Db& db, const std::vector<qint64>& ids,
                    const std::function<void(const QString& idList, const QVariantList& bound)>& run)
{
    const bool json = db.engine() == Db::Engine::SQLite;
    const size_t perSlice = json ? kJsonIdsPerSlice : kParameterIdsPerSlice;
    // 2000 ids on PostgreSQL make slices of 900, 900 and 200. An empty list never calls `run`.
    for (size_t from = 0; from < ids.size(); from += perSlice) {
        const size_t to = std::min(ids.size(), from + perSlice);
        if (json) {
            QString list(u'[');
            for (size_t i = from; i < to; ++i) {
                if (i != from) list += u',';
                list += QString::number(ids[i]);
            }
            run(QStringLiteral("SELECT value FROM json_each(?)"), {list + u']'});
            continue;
        }
        QString marks;
        QVariantList bound;
        bound.reserve(qsizetype(to - from));
        for (size_t i = from; i < to; ++i) {
            marks += i == from ? "?" : ",?";
            bound << ids[i];
        }
        run(marks, bound);
    }
}

void ForEachIdPairSlice(Db& db, const std::vector<std::pair<qint64, qint64>>& pairs,
                        const std::function<void(const QString& pairRows, const QVariantList& bound)>& run)
{
    const bool json = db.engine() == Db::Engine::SQLite;
    // A pair binds two values, so 450 pairs fill the 900 parameters of a slice.
    const size_t perSlice = json ? kJsonIdsPerSlice : kParameterIdsPerSlice / 2;
    for (size_t from = 0; from < pairs.size(); from += perSlice) {
        const size_t to = std::min(pairs.size(), from + perSlice);
        if (json) {
            QString list(u'[');
            for (size_t i = from; i < to; ++i) {
                if (i != from) list += u',';
                list += u'[' + QString::number(pairs[i].first) + u',' + QString::number(pairs[i].second) + u']';
            }
            run(QStringLiteral("SELECT json_extract(value, '$[0]') AS a, json_extract(value, '$[1]') AS b FROM json_each(?)"),
                {list + u']'});
            continue;
        }
        QString rows;
        QVariantList bound;
        bound.reserve(qsizetype(2 * (to - from)));
        for (size_t i = from; i < to; ++i) {
            // The casts give the columns their type: PostgreSQL would take bare parameters in a
            // VALUES list as text.
            rows += i == from ? "(CAST(? AS BIGINT), CAST(? AS BIGINT))" : ", (CAST(? AS BIGINT), CAST(? AS BIGINT))";
            bound << pairs[i].first << pairs[i].second;
        }
        run("SELECT a, b FROM (VALUES " + rows + ") AS v (a, b)", bound);
    }
}

int ExecOverIds(Db& db, const QString& sql, const std::vector<qint64>& ids, const QVariantList& before)
{
    int changed = 0;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        // Placeholders are filled by position, so those for `before` must stand ahead of %1 in
        // `sql`. No transaction is opened here; a caller that needs all slices or none opens one.
        changed += db.exec(sql.arg(idList), before + bound);
    });
    return changed;
}

