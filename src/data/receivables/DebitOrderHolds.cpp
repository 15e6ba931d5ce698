/*
 * Tells whether a debit order holds a receivable. Two builders supply SQL fragments for any
 * statement that reads WYZJ under a given alias, and DebitOrderHolding combines them to answer for
 * one row.
 */
#include "data/receivables/DebitOrderHolds.h"

#include "platform/db/Db.h"

#include <stdexcept>

namespace data::receivables {

namespace {

// Both builders pass through here because the alias is pasted into the SQL text.
QString checkedAlias(const QString& alias)
{
    if (!Db::isSafeTableName(alias)) throw std::invalid_argument("table alias");
    return alias;
}

} // namespace

QString HeldByDebitOrderCondition(const QString& alias)
{
    const QString a = checkedAlias(alias);
    // Confirmation pays or frees what it holds, so a set link under a confirmed order is free.
    return QStringLiteral("(%1.扣缴清单ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM 业主银行扣缴单清单 hl "
                          "INNER JOIN 业主银行扣缴单 ho ON ho.扣缴单编号 = hl.扣缴单编号 "
                          "WHERE hl.扣缴清单ID = %1.扣缴清单ID AND ho.扣缴确认日期 IS NOT NULL))")
        .arg(a);
}

// Gives the order number for any link, confirmed or not, so it says nothing about holding unless
// the condition above is tested with it.
QString HoldingDebitOrderColumn(const QString& alias)
{
    const QString a = checkedAlias(alias);
    return QStringLiteral("(SELECT hl.扣缴单编号 FROM 业主银行扣缴单清单 hl WHERE hl.扣缴清单ID = %1.扣缴清单ID)").arg(a);
}

std::optional<QString> DebitOrderHolding(Db& db, qint64 receivableId)
{
    const auto row = db.queryOne(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END AS 扣缴中, %2 AS 扣缴单编号 "
                                                "FROM WYZJ WHERE ZJ_ID = ?")
                                     .arg(HeldByDebitOrderCondition(), HoldingDebitOrderColumn()),
                                 {receivableId});
    // A missing receivable and a free one both give nullopt; the order number of a confirmed order
    // is dropped here.
    if (!row || row->toInt(QStringLiteral("扣缴中")) != 1) return std::nullopt;
    return row->text(QStringLiteral("扣缴单编号"));
}

} // namespace data::receivables
