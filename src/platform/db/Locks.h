// The two ways this program serialises writers across workstations, each with its engine branches
// here and nowhere else. Both work inside the caller's transaction and are released when it ends.
#pragma once
#include "platform/db/Row.h"

#include <QString>
#include <functional>
#include <vector>

class Db;
class ResultReader;

namespace locks {

// Locks the rows of `table` whose `idColumn` is one of `ids` for write, in ascending id, so two
// workstations locking overlapping sets never deadlock. SQLite: the write transaction's immediate
// lock already excludes every other writer. PostgreSQL: SELECT … FOR UPDATE ORDER BY id.
// Returns the ids that exist. Table and column must be the program's own names.
std::vector<qint64> LockRowsForWrite(Db& db, const QString& table, const QString& idColumn,
                                     std::vector<qint64> ids);
// The same lock, reading `columns` (a select list of the program's own, "A.ZJ_ID, A.ZJ_CNY") of the
// rows as it takes it, from `table` under the alias A; the rows come in ascending id.
Rows LockAndReadRows(Db& db, const QString& table, const QString& idColumn, std::vector<qint64> ids,
                     const QString& columns);
// The same, handing each row to `onRow` as it is read instead of keeping it.
void LockAndReadRows(Db& db, const QString& table, const QString& idColumn, std::vector<qint64> ids,
                     const QString& columns, const std::function<void(const ResultReader& row)>& onRow);

// Locks for write the rows of `table` that `condition` (with `params` bound) selects and reads
// their `columns`, in ascending `idColumn`, in one statement: a re-read of a whole set (a
// household's rows) that must also see rows added since. Same engine rules as LockRowsForWrite.
// Table and id column must be the program's own names; columns and condition its own text.
Rows LockRowsWhere(Db& db, const QString& table, const QString& idColumn, const QString& columns,
                   const QString& condition, const QVariantList& params);

// Claims the next value of the named counter (1, 2, 3, …). A rolled-back transaction gives its
// value back, so committed claims leave no gaps.
qint64 ClaimCounter(Db& db, const QString& name);

// Holds the named lock until the caller's transaction ends, for numbers the caller works out from
// the rows themselves (the highest serial of a book, the rows of one household and month). Every
// writer of those rows takes the same name.
void LockNamed(Db& db, const QString& name);

} // namespace locks
