// The receipt types (票据类型): what kind of receipt a book holds, its category and line limit.
#pragma once
#include "data/reference/ListSql.h"
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::reference {

struct ReceiptType {
    QString code;                   // 票据类型代号
    QString name;                   // 票据类型, empty when Null
    QString category;               // 类别 ("发票", "收据", …), empty when Null
    int withoutNumbers = 0;         // 无票据编号: not 0 for a type printed without receipt numbers
    std::optional<int> lineLimit;   // 行数, unset when Null
    Money faceValue;                // 面值 of a fixed-value type, 0 when Null

    // The "code name" entry of receipt-type lists.
    QString entry() const { return code + u' ' + name; }
};

struct ReceiptTypeQuery {
    bool withoutFixedValue = false;   // only types whose 定额 is 0
    bool fixedValueUnsetToo = false;  // with withoutFixedValue: also those whose 定额 is Null
    ListOrder order = ListOrder::ByCode;   // types sharing a code keep the order they were entered in
};
std::vector<ReceiptType> ReceiptTypes(Db& db, const ReceiptTypeQuery& query = {});

// The type of a code (the first entered when a code is repeated); nullopt when none has it.
std::optional<ReceiptType> ReceiptTypeOf(Db& db, const QString& code);

} // namespace data::reference
