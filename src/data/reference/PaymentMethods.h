// The payment methods (收款方式列表) offered when rows are paid.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <vector>

class Db;

namespace data::reference {

struct PaymentMethod {
    qint64 id = 0;   // ID
    QString name;    // 收款方式
};
// Every method in the order they were entered.
std::vector<PaymentMethod> PaymentMethods(Db& db);

// A method with its fee: the ledger account of its fee line and whether it bears a fee at all.
struct PaymentMethodFee {
    qint64 id = 0;           // ID
    QString name;            // 收款方式
    QString feeAccount;      // 对应科目
    QString feeAccountName;  // 财务科目.科目名称, empty when the account is missing
    bool bearsFee = false;   // 手续费
    Decimal rate;            // 费率 exactly as stored, 0 when empty
};
// Every method in the order they were entered, with its fee account's name.
std::vector<PaymentMethodFee> PaymentMethodFees(Db& db);

} // namespace data::reference
