#include "shell/MergedBillHandOff.h"

#include "platform/db/Db.h"

std::function<void(const MergedBillRequest&)> ShowMergedBill;
std::function<bool()> ReadyMergedBill;
QString gWorkTableSuffix;
BillFields gBillFields;

QString MergedBillWorkTable(const QString& workTableSuffix)
{
    const QString table = QStringLiteral("HB_单据") + workTableSuffix;
    if (!Db::isSafeTableName(table))
        throw DbError(DbError::kStatementFailure, QStringLiteral("工作表名称不合法: ") + table);
    return table;
}
