#include "data/reference/HouseNatures.h"

#include "platform/db/Db.h"

namespace data::reference {

std::vector<HouseNature> HouseNatures(Db& db, ListOrder order)
{
    std::vector<HouseNature> natures;
    for (const Row& r : db.query("SELECT FWXZ_ID, FWXZ_DH, FWXZ_XZ FROM FWXZK ORDER BY " +
                                 OrderByList("FWXZ_ID", "FWXZ_DH", order)))
        natures.push_back({r.toLongLong("FWXZ_ID"), r.text("FWXZ_DH"), r.text("FWXZ_XZ")});
    return natures;
}

} // namespace data::reference
