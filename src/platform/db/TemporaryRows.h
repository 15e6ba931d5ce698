// A temporary table of the connection holding rows the program gives (ids and their marks), for
// statements that join a set of any size in one go. Dropped when the object ends; inside a
// transaction that fails, its rollback drops it.
#pragma once
#include "platform/db/Db.h"

#include <QSet>
#include <QStringList>
#include <vector>

class TemporaryRows {
public:
    // `name` and `columns` are the program's own names; `columnTypes` the table's own DDL.
    TemporaryRows(Db& db, const QString& name, const QStringList& columns, const QString& columnTypes,
                  const std::vector<QVariantList>& rows)
        : db_(db), name_(name)
    {
        if (!Db::isSafeTableName(name)) throw std::invalid_argument("unsafe temporary table name");
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + name);
        db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(name, columnTypes));
        if (!rows.empty()) db.insertRows(name, columns, rows);
    }
    ~TemporaryRows()
    {
        try {
            db_.exec(QStringLiteral("DROP TABLE IF EXISTS ") + name_);
        } catch (...) {
            // A failed transaction: its rollback drops the table.
        }
    }
    // One row of each id, in the order first given.
    static std::vector<QVariantList> distinctIds(const std::vector<qint64>& ids)
    {
        std::vector<QVariantList> rows;
        rows.reserve(ids.size());
        QSet<qint64> seen;
        for (qint64 id : ids)
            if (!seen.contains(id)) {
                seen.insert(id);
                rows.push_back({id});
            }
        return rows;
    }
    TemporaryRows(const TemporaryRows&) = delete;
    TemporaryRows& operator=(const TemporaryRows&) = delete;

private:
    Db& db_;
    QString name_;
};
