#include "data/reference/ReceiptTypes.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace data::reference {

namespace {

const QString kReceiptTypeSelect = QStringLiteral("SELECT 票据类型代号, 票据类型, 类别, 无票据编号, 行数, 面值 FROM 票据类型");

ReceiptType receiptTypeOf(const Row& r)
{
    ReceiptType type{r.text("票据类型代号"), r.text("票据类型"), r.text("类别"), r.toInt("无票据编号"), std::nullopt,
                     AmountOrZero(r, QStringLiteral("票据类型"), QStringLiteral("面值"))};
    if (!r.isNull("行数")) type.lineLimit = r.toInt("行数");
    return type;
}

} // namespace

std::vector<ReceiptType> ReceiptTypes(Db& db, const ReceiptTypeQuery& query)
{
    QString sql = kReceiptTypeSelect;
    if (query.withoutFixedValue)
        sql += query.fixedValueUnsetToo ? QStringLiteral(" WHERE (定额 = 0 OR 定额 IS NULL)") : QStringLiteral(" WHERE 定额 = 0");
    // Types sharing a code keep the order they were entered in.
    const QString order = query.order == ListOrder::ById
                              ? QStringLiteral("ID")
                              : OrderByList(QStringLiteral("ID"), QStringLiteral("票据类型代号"), query.order) + QStringLiteral(", ID");
    std::vector<ReceiptType> types;
    for (const Row& r : db.query(sql + QStringLiteral(" ORDER BY ") + order)) types.push_back(receiptTypeOf(r));
    return types;
}

std::optional<ReceiptType> ReceiptTypeOf(Db& db, const QString& code)
{
    const std::optional<Row> row = db.queryOne(kReceiptTypeSelect + QStringLiteral(" WHERE 票据类型代号 = ? ORDER BY ID LIMIT 1"), {code});
    if (!row) return std::nullopt;
    return receiptTypeOf(*row);
}

} // namespace data::reference
