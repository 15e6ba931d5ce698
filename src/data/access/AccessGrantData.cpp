#include "data/access/AccessGrantData.h"

#include "data/reference/ListSql.h"
#include "platform/Clock.h"
#include "platform/db/Locks.h"

namespace data::access {

namespace {

const QString kGrantLock = QStringLiteral("授权");

QString StampNow() { return Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

std::vector<EstateGrantRecord> EstateGrants(Db& db, const QString& staff, const QString& condition)
{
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

int AddEstateGrants(Db& db, const QString& staff, const QStringList& offices, const QString& operatorId)
{
    if (staff == operatorId) throw SelfGrantRefused();
    Transaction t(db);
    locks::LockNamed(db, kGrantLock);
    int written = 0;
    const QString stamp = StampNow();
    for (const QString& office : offices) {
        if (db.scalar("SELECT count(*) FROM 授权小区 WHERE 管理处代号 = ? AND 工号 = ?", {office, staff}).toInt() > 0)
            continue;
        db.exec("INSERT INTO 授权小区 (工号, 管理处代号, CzyDH, Updatedate) VALUES (?, ?, ?, ?)",
                {staff, office, operatorId, stamp});
        ++written;
    }
    t.commit();
    return written;
}

void RemoveEstateGrants(Db& db, const QString& staff, const QStringList& offices)
{
    Transaction t(db);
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
    if (staff == operatorId) throw SelfGrantRefused();
    Transaction t(db);
    locks::LockNamed(db, kGrantLock);
    int written = 0;
    const QString stamp = StampNow();
    for (const DepartmentGrantRecord& d : departments) {
        if (db.scalar("SELECT count(*) FROM 授权部门 WHERE 部门代号 = ? AND 工号 = ?", {d.code, staff}).toInt() > 0)
            continue;
        db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, CzyDH, Updatedate) VALUES (?, ?, ?, ?, ?)",
                {staff, d.code, d.name, operatorId, stamp});
        ++written;
    }
    t.commit();
    return written;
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
