// Fixed-value receipts: pre-printed receipts of a face value that pay no receivable. A book's
// blank numbers, and the write-off that records a run of them as issued with one line each.
#pragma once
#include "data/receipts/ReceiptData.h"

#include <QStringList>
#include <optional>
#include <vector>

class Money;
class Decimal;
class Db;

namespace data::receipts {

// The blank numbers of a book (neither issued, voided nor written off), in 票据编号 order, and
// the 金额 the last of them was stocked with (absent when NULL or when there is none).
struct FixedValueNumbers {
    std::vector<FreeReceipt> numbers;
    std::optional<Money> lastAmount;
};
FixedValueNumbers FreeFixedValueNumbers(Db& db, const QString& bookNo);

// What every number of one write-off records. Empty texts are NULL.
struct FixedValueWriteOff {
    QString bookNo;             // 入库单编号
    QStringList numbers;        // 票据编号, in the order written off
    // The line of each number.
    QString item;               // 项目: the charge item's name
    QString itemCode;           // 收费项目代号
    QString summary;            // 摘要
    QString account;            // 科目代号
    QString taxAccount;         // 应税科目
    Decimal rate;               // 税率 as a fraction, further places kept (0.015)
    // The line and the receipt.
    Money faceValue;            // 金额
    Money tax;                  // 税额 of one receipt
    // The receipt of each number.
    QString deptCode;           // 开票部门编号
    QString officeCode;         // 管理处; empty leaves it as it is
    QString issueDate;          // 开票日期
    QString payDate;            // 收款日期
    QString payer;              // 付款人
    QString issuer;             // 开票人
    QString collector;          // 收款人
    QString payMethod;          // 收款方式
    std::optional<qint64> householdId;     // ZH_ID, written only when given
    std::optional<qint64> parkingRegId;    // DJ_ID
    std::optional<qint64> parkingSpaceId;  // CW_ID
};

// Claims every number while it is blank and adds its line, all in one transaction. nullopt when
// every number was written off; else the first number that was no longer blank, and then nothing
// is written.
std::optional<QString> WriteOffFixedValueReceipts(Db& db, const FixedValueWriteOff& writeOff);

} // namespace data::receipts
