// The payment methods (收款方式列表) offered when rows are paid.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <vector>

namespace data::reference {

struct PaymentMethod {
    qint64 id = 0;   // ID
    QString name;    // 收款方式
};
// Every method in the order they were entered.
std::vector<PaymentMethod> PaymentMethods(Db& db);

} // namespace data::reference
