// The house natures (FWXZK) as the screens list them.
#pragma once
#include "data/reference/ListSql.h"

#include <QString>
#include <vector>

class Db;

namespace data::reference {

struct HouseNature {
    qint64 id = 0;  // FWXZ_ID
    QString code;   // FWXZ_DH
    QString name;   // FWXZ_XZ, empty when null
};
std::vector<HouseNature> HouseNatures(Db& db, ListOrder order = ListOrder::ByCode);

} // namespace data::reference
