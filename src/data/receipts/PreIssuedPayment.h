// Confirming the payment of a receipt issued before the money came in: the receipt and the
// receivables it covers get the payment date, method and cashier together.
#pragma once
#include <QDate>
#include <QString>

class Db;

namespace data::receipts {

struct PreIssuedPayment {
    QString deptCode;   // the department whose closed dates refuse the payment
    QString bookNo;     // 入库单编号
    QString number;     // 票据编号
    QDate paidOn;       // 收款日期 and ZJ_SKRQ
    QString method;     // 收款方式
    QString cashier;    // 收款人
};

enum class PreIssuedPaymentOutcome {
    Paid,
    ClosedPeriod,    // the department has closed its books on or after the payment date
    NotPreIssued,    // paid, voided, refunded, reopened or gone since it was listed
};

// One transaction: refused while the department is closed from the payment date on, and unless
// the receipt is still pre-issued (issued; not paid, voided or refunded). Then nothing is written.
// Only receivables still unpaid are marked.
PreIssuedPaymentOutcome ConfirmPreIssuedPayment(Db& db, const PreIssuedPayment& payment);

} // namespace data::receipts
