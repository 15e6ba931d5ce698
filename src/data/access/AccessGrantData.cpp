/*
 * Reads, adds and removes the offices and departments granted to a staff member. Both kinds of add
 * go through AddGrants, which tests and inserts under one named lock in one transaction and
 * returns the number of rows written. Both office reads share one query and differ only in the
 * condition they put on the office.
 */
#include "data/access/AccessGrantData.h"

#include "data/reference/ListSql.h"
#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

namespace data::access {

namespace {

const QString kGrantLock = QStringLiteral("授权");

QString StampNow() { return Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

std::vector<EstateGrantRecord> EstateGrants(Db& db, const QString& staff, const QString& condition)
{
    // The condition becomes part of the SQL text, so it must be the program's own and never user
    // input; the staff number is bound. The inner join leaves out grants whose office has no row.
    // Sorting by length first puts code 9 before code 10.
    const QString sql = QStringLiteral(
        "SELECT 授权小区.管理处代号, 设置管理处.GYD_Name, 设置管理处.商用物业 "
        "FROM 授权小区 INNER JOIN 设置管理处 ON 授权小区.管理处代号 = 设置管理处.GYD_DH "
        "WHERE 授权小区.工号 = ? AND %1 "
        "ORDER BY length(授权小区.管理处代号), 授权小区.管理处代号, 授权小区.ID")
                            .arg(condition);
    std::vector<EstateGrantRecord> list;
    for (const Row& r : db.query(sql, {staff}))
        list.push_back({r.text("管理处代号"), r.text("GYD_Name"), static_cast<qint16>(r.toInt("商用物业"))});
    return list;
}

} // namespace

namespace {

// One grant row to add: the granted code and the values of the table's further columns.
struct NewGrant {
    QString code;
    QVariantList extra;
};

// The existence tests and inserts of one add, in one transaction under the named lock. Table and
// columns are the program's own names.
int AddGrants(Db& db, const QString& staff, const QString& operatorId, const QString& table, const QString& codeColumn,
              const QStringList& extraColumns, const std::vector<NewGrant>& grants)
{
    // Thrown before the transaction opens, so nothing is written, not even for an empty list.
    if (staff == operatorId) throw SelfGrantRefused();
    Transaction t(db);
    // Taken before the existence tests; without it, two adds at once could both find a code
    // missing and insert it twice.
    locks::LockNamed(db, kGrantLock);
    const QString exists = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND 工号 = ?").arg(table, codeColumn);
    QStringList columns{QStringLiteral("工号"), codeColumn};
    // This order must match the values built in the loop: staff, code, extra, operator, time. Each
    // grant's extra needs one value per extra column.
    columns << extraColumns << QStringLiteral("CzyDH") << QStringLiteral("Updatedate");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QStringLiteral(", ")), reference::Placeholders(columns.size()));
    int written = 0;
    const QString stamp = StampNow();
    for (const NewGrant& g : grants) {
        // Codes already granted are skipped and not counted. A code listed twice is inserted once,
        // as the second test sees the first insert: A, A, B with B already granted writes one row.
        if (db.scalar(exists, {g.code, staff}).toInt() > 0) continue;
        QVariantList values{staff, g.code};
        values << g.extra << operatorId << stamp;
        db.exec(insert, values);
        ++written;
    }
    t.commit();
    return written;
}

} // namespace

int AddEstateGrants(Db& db, const QString& staff, const QStringList& offices, const QString& operatorId)
{
    std::vector<NewGrant> grants;
    for (const QString& office : offices) grants.push_back({office, {}});
    return AddGrants(db, staff, operatorId, QStringLiteral("授权小区"), QStringLiteral("管理处代号"), {}, grants);
}

void RemoveEstateGrants(Db& db, const QString& staff, const QStringList& offices)
{
    Transaction t(db);
    // A code that isn't granted deletes nothing and is no error.
    for (const QString& office : offices)
        db.exec("DELETE FROM 授权小区 WHERE 管理处代号 = ? AND 工号 = ?", {office, staff});
    t.commit();
}

std::vector<EstateGrantRecord> GrantedEstates(Db& db, const QString& staff)
{
    return EstateGrants(db, staff, reference::NotEndedCondition(QStringLiteral("设置管理处")));
}

std::vector<EstateGrantRecord> ScopeEstates(Db& db, const QString& staff)
{
    // An office without a kind cannot be placed in any kind's list.
    return EstateGrants(db, staff, QStringLiteral("设置管理处.商用物业 IS NOT NULL"));
}

int AddDepartmentGrants(Db& db, const QString& staff, const std::vector<DepartmentGrantRecord>& departments,
                        const QString& operatorId)
{
    std::vector<NewGrant> grants;
    // The name is stored in the grant itself, so GrantedDepartments reads it without a join and
    // shows it as it was when granted.
    for (const DepartmentGrantRecord& d : departments) grants.push_back({d.code, {d.name}});
    return AddGrants(db, staff, operatorId, QStringLiteral("授权部门"), QStringLiteral("部门代号"), {QStringLiteral("部门名称")},
                     grants);
}

void RemoveDepartmentGrants(Db& db, const QString& staff, const QStringList& departments)
{
    Transaction t(db);
    for (const QString& code : departments)
        db.exec("DELETE FROM 授权部门 WHERE 部门代号 = ? AND 工号 = ?", {code, staff});
    t.commit();
}

std::vector<DepartmentGrantRecord> GrantedDepartments(Db& db, const QString& staff)
{
    std::vector<DepartmentGrantRecord> list;
    for (const Row& r : db.query("SELECT 部门代号, 部门名称 FROM 授权部门 WHERE 工号 = ? "
                                 "ORDER BY length(部门代号), 部门代号, ID",
                                 {staff}))
        list.push_back({r.text("部门代号"), r.text("部门名称")});
    return list;
}

} // namespace data::access
