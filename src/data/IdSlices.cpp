/*
 * Cuts an id list into slices, writes each as one JSON or PostgreSQL array text and passes it to a
 * callback with the matching subquery; ExecOverIds runs a statement that way.
 */
#include "data/IdSlices.h"

#include <algorithm>

namespace data {

namespace {

constexpr size_t kIdsPerSlice = 20000;

} // namespace

void ForEachIdSlice(Db& db, const std::vector<qint64>& ids,
                    const std::function<void(const QString& idList, const QVariantList& bound)>& run)
{
    const bool sqlite = db.engine() == Db::Engine::SQLite;
    const QString idList = sqlite ? QStringLiteral("SELECT value FROM json_each(?)")
                                  : QStringLiteral("SELECT unnest(CAST(? AS BIGINT[]))");
    // An empty list makes no call; 45000 ids make three, of 20000, 20000 and 5000.
    for (size_t from = 0; from < ids.size(); from += kIdsPerSlice) {
        const size_t to = std::min(ids.size(), from + kIdsPerSlice);
        QString list(sqlite ? u'[' : u'{');
        for (size_t i = from; i < to; ++i) {
            if (i != from) list += u',';
            list += QString::number(ids[i]);
        }
        list += sqlite ? u']' : u'}';
        run(idList, {list});
    }
}

int ExecOverIds(Db& db, const QString& sql, const std::vector<qint64>& ids, const QVariantList& before)
{
    int changed = 0;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        // The values bind in this order, so the placeholders for `before` must precede %1.
        changed += db.exec(sql.arg(idList), before + bound);
    });
    return changed;
}

} // namespace data
