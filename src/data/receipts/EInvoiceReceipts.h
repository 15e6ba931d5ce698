// The receipt row of an electronic invoice: issued and paid from the start, in a book of its
// invoice code.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>

class Db;

namespace data::receipts {

// Texts are stored as given (an empty text stays empty), CR LF included.
struct EInvoiceReceipt {
    QString code;          // 入库单编号: the invoice code
    QString number;        // 票据编号: the invoice number
    QString deptCode;      // 开票部门编号
    QString date;          // 开票日期 and 收款日期, "yyyy-MM-dd"
    QString payer;         // 付款人
    Money amount;          // 金额
    QString issuer;        // 开票人
    QString collector;     // 收款人
    QString payMethod;     // 收款方式
    QString officeCode;    // 管理处; empty: Null
    QString address;       // 地址
    std::optional<qint64> parkingRegId;     // DJ_ID
    std::optional<qint64> householdId;      // ZH_ID
    std::optional<qint64> parkingSpaceId;   // CW_ID
    Money tax;             // 税额
    QString taxNumber;     // 税号
    QString account;       // 账号
    QString pdfLink;       // PDFURL
    QString link;          // SPURL
    QString mobile;        // 手机号码
    QString email;         // 邮箱地址
    std::optional<QString> remark;   // 备注; nullopt: Null
};

// Inside the caller's transaction: inserts the row (预开 0, 合同编号 Null, 无需打印票据 0) and
// returns its ID. A row of the same code and number already there breaks the unique index.
qint64 AddEInvoiceReceipt(Db& db, const EInvoiceReceipt& receipt);

} // namespace data::receipts
