// The department's receipts issued before payment and still waiting for it.
#pragma once
#include <QString>
#include <vector>

class Db;

namespace receipt_register {

// One listed receipt, its values as plain texts (empty when null).
struct PreIssuedRow {
    qint64 id = 0;    // 票据.ID
    QString bookNo;   // 入库单编号
    QString number;   // 票据编号
    QString payer;    // 付款人
    QString amount;   // 金额
    QString tax;      // 税额
    QString issued;   // 开票日期
    QString claimedMark;   // the outside act holding it (ClaimedReceiptMarks); empty: none
};

// Receipts the department issued whose payment, refund and void dates are all empty, by book
// and number, each an open outside act holds marked. Receipts of departments sharing its books
// are not listed.
std::vector<PreIssuedRow> LoadPreIssuedReceipts(Db& db, const QString& deptCode);

} // namespace receipt_register
