// Taking a receipt for a collection inside the collection's own transaction: a blank receipt of a
// book filled with the issue, or a new row numbered under a custom format's prefix.
#pragma once
#include "data/receipts/ReceiptData.h"

#include <optional>

namespace data::receipts {

// Fills the one blank row (开票日期 and 作废日期 empty) of the book and number with the issue and
// returns its ID; nullopt when there is none (used, voided or never stocked), and then nothing is
// written. 管理处, the payer ids and 无需打印票据 are written only when given; a pre-issued
// receipt gets 预开 1 and 收款方式 Null and keeps its payment columns. The lines are not written here.
std::optional<qint64> ClaimBlankReceipt(Db& db, const QString& bookNo, const QString& number, const IssuedReceipt& receipt);

// Inside the caller's transaction: adds the row of a number chosen from a book that holds no row
// of it (无需打印票据 1), so that it can be claimed; false when the book has a row of that number.
// A second workstation adding the same number breaks the unique index.
bool AddChosenReceipt(Db& db, const QString& bookNo, const QString& number, const QString& deptCode);

// Fills the row a print screen stamped issued (by its ID) with the issue, while it is neither void
// nor filled yet (金额 and 开票人 empty); false, with nothing written, otherwise.
bool FillStampedReceipt(Db& db, qint64 receiptId, const IssuedReceipt& receipt);

struct CustomNumberedReceipt {
    qint64 id = 0;
    QString number;   // eight digits with leading zeros, every digit above 99999999
};

// Inside the caller's transaction, under the prefix's self-numbering lock: adds the row of the
// next number of a custom format's prefix: the greatest 流水号 + 1 (1 when none), then the first
// number without a row. The row holds 入库单编号, 票据编号 and 开票部门编号 only.
CustomNumberedReceipt AddCustomNumberedReceipt(Db& db, const QString& prefix, const QString& deptCode);

// Tells the user that the receipt of that book and number was used meanwhile.
void ReportTakenReceipt(const QString& bookNo, const QString& number);

// The same row filled with the issue at once (the columns as ClaimBlankReceipt writes them).
CustomNumberedReceipt AddIssuedCustomNumberedReceipt(Db& db, const QString& prefix, const IssuedReceipt& receipt);

// The number of a custom-numbered receipt: eight digits with leading zeros.
QString CustomReceiptNumber(qint64 serial);

// The row a print screen stored for the book and number, the first of them; nullopt when none is.
std::optional<qint64> StoredReceiptId(Db& db, const QString& bookNo, const QString& number);

} // namespace data::receipts
