#include "shell/OfficeScope.h"

#include "data/access/AccessGrantData.h"
#include "data/reference/Offices.h"
#include "platform/ListControls.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

void LoadAuthorisedEstates(const QString& userId)
{
    currentUser().gAuthorisedEstates.clear();
    for (const data::access::EstateGrantRecord& g : data::access::ScopeEstates(db(), userId))
        currentUser().gAuthorisedEstates.push_back({g.code, g.name, g.kind});
}

void LoadAuthorisedDepartments(const QString& userId)
{
    currentUser().gAuthorisedDepartments.clear();
    for (const data::access::DepartmentGrantRecord& g : data::access::GrantedDepartments(db(), userId))
        if (!g.code.isEmpty()) currentUser().gAuthorisedDepartments.push_back({g.code, g.name});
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

QString OfficeCodeOf(const QString& entry) { return EntryCode(entry); }

QStringList OfficesInScope(const OfficeFilter& filter)
{
    QStringList codes;
    for (const data::reference::Office& office : BuildOffices(filter))
        if (!codes.contains(office.code)) codes << office.code;
    return codes;
}
