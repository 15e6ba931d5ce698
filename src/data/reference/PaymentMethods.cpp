#include "data/reference/PaymentMethods.h"

namespace data::reference {

std::vector<PaymentMethod> PaymentMethods(Db& db)
{
    std::vector<PaymentMethod> methods;
    for (const Row& r : db.query("SELECT ID, 收款方式 FROM 收款方式列表 ORDER BY ID"))
        methods.push_back({r.toLongLong("ID"), r.text("收款方式")});
    return methods;
}

} // namespace data::reference
