// Statements over a list of ids of any length. The ids travel as one bound value per slice (a
// JSON array on SQLite, an array on PostgreSQL), so a long list costs neither a statement per
// id nor a placeholder per id, and nothing of it is spliced into the text.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace data {

// Calls `run` for each slice of the ids with a subquery giving them (to stand in "IN (…)") and
// the value to bind where it stands.
void ForEachIdSlice(Db& db, const std::vector<qint64>& ids,
                    const std::function<void(const QString& idList, const QVariantList& bound)>& run);
// Runs `sql`, "%1" standing for the ids' subquery, once per slice, `before` bound ahead of the ids.
// Returns the rows changed.
int ExecOverIds(Db& db, const QString& sql, const std::vector<qint64>& ids, const QVariantList& before = {});

} // namespace data
