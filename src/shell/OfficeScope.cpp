#include "shell/OfficeScope.h"

#include "data/reference/Offices.h"
#include "shell/Globals.h"

void LoadAuthorisedEstates(const QString& userId)
{
    currentUser().gAuthorisedEstates.clear();
    const Rows rows = db().query(
        "SELECT 授权小区.管理处代号, 设置管理处.GYD_Name, 设置管理处.商用物业 "
        "FROM 授权小区 INNER JOIN 设置管理处 ON 授权小区.管理处代号 = 设置管理处.GYD_DH "
        "WHERE 授权小区.工号 = ? "
        "ORDER BY length(授权小区.管理处代号), 授权小区.管理处代号, 授权小区.ID",
        {userId});
    for (const Row& r : rows) {
        // A grant without an office code or kind cannot be placed in any list.
        if (r.isNull("管理处代号") || r.isNull("商用物业")) continue;
        currentUser().gAuthorisedEstates.push_back({r.text("管理处代号"), r.text("GYD_Name"),
                                      static_cast<qint16>(r.toInt("商用物业"))});
    }
}

void LoadAuthorisedDepartments(const QString& userId)
{
    currentUser().gAuthorisedDepartments.clear();
    const Rows rows = db().query("SELECT 部门代号, 部门名称 FROM 授权部门 WHERE 工号 = ? "
                                 "ORDER BY length(部门代号), 部门代号, ID",
                                 {userId});
    for (const Row& r : rows) {
        if (r.isNull("部门代号")) continue;
        currentUser().gAuthorisedDepartments.push_back({r.text("部门代号"), r.text("部门名称")});
    }
}

bool HoldsSpecialRight(const QString& type)
{
    const CurrentUser& user = currentUser();
    return db().scalar("SELECT count(*) FROM 专项审核权限表 WHERE 部门代号 = ? AND 岗位代号 = ? AND 类型 = ?",
                       {user.gDeptCode, user.gPostCode, type})
               .toInt()
        > 0;
}

void LoadProjectAuditRight() { currentUser().gProjectAuditRight = HoldsSpecialRight(QStringLiteral("项目管理")); }

bool IsPropertyEditLocked(const QString& officeCode)
{
    const Rows rows = db().query("SELECT 锁定, 日期 FROM 房产信息编辑设定 WHERE 管理处 = ?", {officeCode});
    // The newest setting decides; rows without a date are older than any dated row. When several
    // rows share the newest date, any lock among them counts.
    QString newest;
    bool anyDated = false;
    for (const Row& r : rows)
        if (!r.isNull("日期")) {
            if (!anyDated || r.text("日期") > newest) newest = r.text("日期");
            anyDated = true;
        }
    for (const Row& r : rows) {
        const bool isNewest = anyDated ? (!r.isNull("日期") && r.text("日期") == newest) : true;
        if (isNewest && r.toBool("锁定")) return true;
    }
    return false;
}

std::vector<data::reference::Office> BuildOffices(const OfficeFilter& filter)
{
    if (filter.kinds.empty() && !filter.anyKind) throw std::invalid_argument("office list without office kinds");
    const CurrentUser& user = currentUser();
    using namespace data::reference;
    bool right = false;
    switch (filter.right) {
    case OfficeFilter::Right::ProjectManagement: right = user.gProjectAuditRight; break;
    case OfficeFilter::Right::RepairReception: right = HoldsSpecialRight(QStringLiteral("报修接待")); break;
    case OfficeFilter::Right::None: break;
    }
    OfficeQuery query;
    if (filter.departmentOnlyIgnoringRight) {
        query.kinds = filter.kinds;
        query.departments = QStringList{user.gDeptCode};
        query.order = filter.codeAsText ? ListOrder::ByCode : ListOrder::ByCodeLength;
        return Offices(db(), query);
    }
    if (!filter.anyKind) query.kinds = filter.kinds;
    query.currentOnly = filter.activeOnly || (filter.activeOnlyWithRight && right);
    if (!right) query.departments = QStringList{user.gDeptCode};
    query.order = filter.codeAsText ? ListOrder::ByCode : ListOrder::ByCodeLength;

    if (filter.assignedOnly) {
        query.departments.reset();
        query.currentOnly = filter.activeOnly;
        query.order = ListOrder::ByCodeLength;
        query.assignedTo = user.gDeptCode;
        return Offices(db(), query);
    }
    if (!right && filter.postsHeld) return OfficesOfPostsHeld(db(), user.gUserId);
    std::vector<Office> list;
    if (right || filter.department) list = Offices(db(), query);
    if (!right && filter.grants) {
        LoadAuthorisedEstates(user.gUserId);
        for (const auto& e : user.gAuthorisedEstates)
            if (e.商用物业 != 1) list.push_back({e.管理处代号, e.Gyd_name, {}, {}});
    }
    return list;
}

QStringList BuildOfficeList(const OfficeFilter& filter)
{
    QStringList list;
    for (const data::reference::Office& office : BuildOffices(filter)) list << office.entry();
    return list;
}

QString OfficeCodeOf(const QString& entry)
{
    const int blank = entry.indexOf(' ');
    return blank < 0 ? entry : entry.left(blank);
}
