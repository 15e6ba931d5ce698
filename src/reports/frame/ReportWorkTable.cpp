/*
 * Keeps temporary tables for the length of a C++ object and builds membership tests on top of
 * them. ReportWorkTable creates its table in the constructor and drops it in the destructor.
 * KeyTable binds short key lists directly and owns a ReportWorkTable for long ones, so it must
 * live until the statements using its test have run.
 */
#include "reports/frame/ReportWorkTable.h"

#include "data/reference/ListSql.h"
#include "platform/db/Db.h"

#include <stdexcept>

namespace reports {

ReportWorkTable::ReportWorkTable(Db& db, const QString& name, const QString& select, const QVariantList& params)
    : db_(db), name_(name)
{
    create("CREATE TEMPORARY TABLE " + name + " AS " + select, params);
}

ReportWorkTable::ReportWorkTable(Db& db, const QString& name, const WorkTableColumns& columns) : db_(db), name_(name)
{
    create("CREATE TEMPORARY TABLE " + name + " (" + columns.ddl + ")", {});
}

void ReportWorkTable::create(const QString& ddl, const QVariantList& params)
{
    // The name is pasted into both statements, so it is checked before either runs.
    if (!Db::isSafeTableName(name_)) throw std::invalid_argument("unsafe work table name");
    db_.exec("DROP TABLE IF EXISTS " + name_);
    db_.exec(ddl, params);
}

ReportWorkTable::~ReportWorkTable()
{
    // An exception must not leave a destructor, least of all while another error is unwinding.
    try {
        db_.exec("DROP TABLE IF EXISTS " + name_);
    } catch (...) {
        // A failed or cancelled run: its rollback or the closing connection drops the table.
    }
}

KeyTable::KeyTable(Db& db, const QString& name, const QStringList& keys) : name_(name), count_(int(keys.size()))
{
    // 500 keys are still bound; 501 go into the table, and params() then stays empty.
    if (count_ <= kBoundKeys) {
        for (const QString& k : keys) params_ << k;
        return;
    }
    table_ = std::make_unique<ReportWorkTable>(db, name, WorkTableColumns{"K VARCHAR(100)"});
    std::vector<QVariantList> rows;
    rows.reserve(keys.size());
    for (const QString& k : keys) rows.push_back({k});
    db.insertRows(name, {"K"}, rows);
}

KeyTable::KeyTable(Db& db, const QString& name, const std::vector<qint64>& ids) : name_(name), count_(int(ids.size()))
{
    if (count_ <= kBoundKeys) {
        for (const qint64 id : ids) params_ << id;
        return;
    }
    table_ = std::make_unique<ReportWorkTable>(db, name, WorkTableColumns{"K BIGINT"});
    std::vector<QVariantList> rows;
    rows.reserve(ids.size());
    for (const qint64 id : ids) rows.push_back({id});
    db.insertRows(name, {"K"}, rows);
}

QString KeyTable::in(const QString& column) const
{
    if (table_) return column + " IN (SELECT K FROM " + name_ + ")";
    // PostgreSQL rejects an empty IN (), so a false condition stands in for it.
    if (count_ == 0) return "1=0";
    // There is one placeholder per key, so a statement must add params() once for each time it
    // uses this text.
    return column + " IN (" + data::reference::Placeholders(count_) + ")";
}

} // namespace reports
