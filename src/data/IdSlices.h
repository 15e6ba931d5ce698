// Statements over a list of ids of any length, sent in slices that stay well inside both
// engines' parameter limits.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace data {

// Calls `run` for each slice of the ids with its placeholders ("?,?,…") and the ids to bind.
void ForEachIdSlice(const std::vector<qint64>& ids,
                    const std::function<void(const QString& marks, const QVariantList& ids)>& run);
// Runs `sql`, "%1" standing for the placeholders, once per slice, `before` bound ahead of the ids.
// Returns the rows changed.
int ExecOverIds(Db& db, const QString& sql, const std::vector<qint64>& ids, const QVariantList& before = {});

} // namespace data
