#include "data/reference/PaymentMethods.h"

#include "platform/db/Db.h"

namespace data::reference {

std::vector<PaymentMethod> PaymentMethods(Db& db)
{
    std::vector<PaymentMethod> methods;
    for (const Row& r : db.query("SELECT ID, 收款方式 FROM 收款方式列表 ORDER BY ID"))
        methods.push_back({r.toLongLong("ID"), r.text("收款方式")});
    return methods;
}

std::vector<PaymentMethodFee> PaymentMethodFees(Db& db)
{
    std::vector<PaymentMethodFee> methods;
    for (const Row& r : db.query("SELECT M.ID, M.收款方式, M.对应科目, K.科目名称, M.手续费, M.费率 FROM 收款方式列表 M"
                                 " LEFT JOIN 财务科目 K ON K.科目代号 = M.对应科目 ORDER BY M.ID"))
        methods.push_back({r.toLongLong("ID"), r.text("收款方式"), r.text("对应科目"), r.text("科目名称"), r.toInt("手续费") != 0,
                           Decimal::fromVariant(r.value("费率")).value_or(Decimal())});
    return methods;
}

} // namespace data::reference
