// What the fixed-value batch panel lists: the fixed-value receipt types the department may use,
// their open books, and the issued receipts of chosen books that may still be reopened or voided.
#pragma once
#include "data/receipts/FixedValueBatch.h"

#include <QString>
#include <QStringList>
#include <vector>

class Db;

namespace receipt_register {

struct FixedValueType {
    QString code;         // 票据类型代号
    QString name;         // 票据类型
    qint64 faceValue = 0; // 面值 rounded to whole units (0 when empty)
};

// The fixed-value types of the books issued to the department or to those whose books it shares,
// once each, by name and code.
std::vector<FixedValueType> LoadFixedValueTypes(Db& db, const QString& deptCode);

// The departments whose books the department shares (trimmed), in the order they were set up.
QStringList LoadSharingDepartments(Db& db, const QString& deptCode);

// Receipt numbers a search names: one number, or a range of texts when `to` is not empty.
struct ReceiptNumberRange {
    QString from;
    QString to;
};

// The books of the type issued to the department, in use, neither written off nor returned, by
// book number; a book is listed once per open issue line. With a range: only books holding a
// receipt in it.
QStringList LoadFixedValueBooks(Db& db, const QString& deptCode, const QString& typeCode,
                                const ReceiptNumberRange* numbers = nullptr);

struct ListedFixedValueReceipt {
    qint64 id = 0;                               // 票据.ID
    data::receipts::FixedValueReceipt receipt;
    QString claimedMark;                         // the outside act holding it (ClaimedReceiptMarks); empty: none
};

// The receipts of the books (each book once) that are issued and neither voided, written off nor
// carrying a voucher, by book and number, each an open outside act holds marked; whoever issued them.
std::vector<ListedFixedValueReceipt> LoadOpenFixedValueReceipts(Db& db, const QStringList& bookNos);

} // namespace receipt_register
