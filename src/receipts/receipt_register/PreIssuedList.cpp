/*
 * Reads one department's unpaid receipts from 票据, then looks up which of them an open outside act
 * holds and joins those marks to the rows by receipt ID.
 */
#include "receipts/receipt_register/PreIssuedList.h"

#include "platform/db/Db.h"
#include "platform/db/PlainNumber.h"
#include "receipts/exchange/ClaimedReceiptNodes.h"

namespace receipt_register {

std::vector<PreIssuedRow> LoadPreIssuedReceipts(Db& db, const QString& deptCode)
{
    std::vector<PreIssuedRow> rows;
    std::vector<qint64> ids;
    // The department comes first so its index serves; the empty tests stay off the columns.
    for (const Row& r : db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号, 付款人, 金额, 开票日期, 税额 FROM 票据"
                                                " WHERE 开票部门编号 = ? AND (收款日期 IS NULL OR 收款日期 = '')"
                                                " AND (退票日期 IS NULL OR 退票日期 = '') AND (作废日期 IS NULL OR 作废日期 = '')"
                                                " ORDER BY 入库单编号, 票据编号"),
                                 {deptCode})) {
        // The values go in by position, so they follow the field order of PreIssuedRow: tax comes
        // before the issue date here, though the query selects them the other way round.
        rows.push_back({r.toLongLong("ID"), r.text("入库单编号"), r.text("票据编号"), r.text("付款人"), PlainNumber(r.value("金额")),
                        PlainNumber(r.value("税额")), r.text("开票日期"), {}});
        ids.push_back(rows.back().id);
    }
    const QHash<qint64, QString> marks = ClaimedReceiptMarks(db, ids);
    // An ID without a mark yields an empty text, which is how a row says that nothing holds it.
    for (PreIssuedRow& row : rows) row.claimedMark = marks.value(row.id);
    return rows;
}

} // namespace receipt_register
