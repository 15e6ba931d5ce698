// The management offices (设置管理处) as the screens list them.
#pragma once
#include "data/reference/ListSql.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace data::reference {

struct Office {
    QString code;   // GYD_DH
    QString name;   // GYD_Name, empty when null

    // The "code name" entry of office lists.
    QString entry() const { return code + u' ' + name; }
};

struct OfficeQuery {
    std::vector<int> kinds;                   // 商用物业 among these; empty: every kind
    bool currentOnly = false;                 // only offices whose 终止日期 is Null or empty
    std::optional<QStringList> departments;   // 对应部门代号 among these (none given: no office); unset: any
    ListOrder order = ListOrder::ByCode;
};
std::vector<Office> Offices(Db& db, const OfficeQuery& query = {});

} // namespace data::reference
