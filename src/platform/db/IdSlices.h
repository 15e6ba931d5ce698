// Statements over a list of ids of any length, in slices, the ids always bound (on SQLite one
// JSON array per slice, so a long list costs neither a statement nor a placeholder per id).
#pragma once
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class Db;

// Calls `run` for each slice of the ids with what stands inside "IN (…)" for them and the values
// to bind there.
void ForEachIdSlice(Db& db, const std::vector<qint64>& ids,
                    const std::function<void(const QString& idList, const QVariantList& bound)>& run);
// The same for pairs of ids: `pairRows` is a subquery of the slice's pairs as columns `a` and `b`.
void ForEachIdPairSlice(Db& db, const std::vector<std::pair<qint64, qint64>>& pairs,
                        const std::function<void(const QString& pairRows, const QVariantList& bound)>& run);
// Runs `sql`, "%1" standing for the ids' subquery, once per slice, `before` bound ahead of the ids.
// Returns the rows changed.
int ExecOverIds(Db& db, const QString& sql, const std::vector<qint64>& ids, const QVariantList& before = {});

