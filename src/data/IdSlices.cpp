#include "data/IdSlices.h"

#include <algorithm>

namespace data {

namespace {

constexpr size_t kIdsPerSlice = 900;

} // namespace

void ForEachIdSlice(const std::vector<qint64>& ids,
                    const std::function<void(const QString& marks, const QVariantList& ids)>& run)
{
    for (size_t from = 0; from < ids.size(); from += kIdsPerSlice) {
        const size_t to = std::min(ids.size(), from + kIdsPerSlice);
        QString marks;
        QVariantList bound;
        for (size_t i = from; i < to; ++i) {
            marks += i == from ? "?" : ",?";
            bound << ids[i];
        }
        run(marks, bound);
    }
}

int ExecOverIds(Db& db, const QString& sql, const std::vector<qint64>& ids, const QVariantList& before)
{
    int changed = 0;
    ForEachIdSlice(ids, [&](const QString& marks, const QVariantList& bound) {
        changed += db.exec(sql.arg(marks), before + bound);
    });
    return changed;
}

} // namespace data
