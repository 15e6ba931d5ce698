// The paid columns of WYZJ: the one writer of ZJ_Skrq, 收款方式, 收款人, 发票号码, 票据入库单编号,
// updatedate and 收入 when a collection pays its receivables.
#pragma once
#include "data/receivables/ReceivableData.h"

#include <QString>
#include <optional>
#include <vector>

class Money;
class Db;

namespace data::receivables {

// One receivable a collection pays. A column whose value is nullopt is left alone; an empty text
// writes Null.
struct ReceivablePayment {
    qint64 id = 0;                          // ZJ_ID
    Money amount;                           // ZJ_JE as the cashier selected it
    std::optional<QString> paidAt;          // ZJ_Skrq, "yyyy-MM-dd HH:mm:ss"
    std::optional<QString> paymentMethod;   // 收款方式
    std::optional<QString> payee;           // 收款人
    std::optional<QString> invoiceNumber;   // 发票号码
    std::optional<QString> receiptIntake;   // 票据入库单编号
    QString updated;                        // updatedate, "yyyy-MM-dd HH:mm:ss"
    std::optional<Money> income = Money();  // 收入; nullopt leaves it
    std::optional<QString> operatorCode;    // CzyDh
    std::optional<QString> payeeId;         // 收款人ID
    // A new ZJ_JE (the part a split leaves paid), with ZJ_DX written from it; nullopt keeps both.
    std::optional<Money> newAmount;
    // The scan payment (交易订单号) this collection posts. A receivable carrying an order number is
    // paid only by the posting of that order: the money of a scan payment is not in the drawer.
    QString scanOrder;

    friend bool operator==(const ReceivablePayment&, const ReceivablePayment&) = default;
};

// A receivable as the cashier selected it: its id and the amount it showed.
struct HeldReceivable {
    qint64 id = 0;   // ZJ_ID
    Money amount;    // ZJ_JE as selected
    QString scanOrder{};   // the order number it may carry; empty: none
};

// The receivables the payments pay, as selected.
std::vector<HeldReceivable> HeldReceivablesOf(const std::vector<ReceivablePayment>& payments);

// Inside the caller's transaction: locks the receivables for write (ascending ZJ_ID) and reads
// them again. Returns the ids that are no longer open or no longer of their selected amount (gone,
// paid, invoiced, settled or changed meanwhile), that carry a scan order other than their own or
// that an open outside act claims (data::claims), in the given order; empty when all still are.
// `test` is the list's own test of an open row.
std::vector<qint64> LockOpenReceivables(Db& db, const std::vector<HeldReceivable>& held,
                                        OpenReceivable test = OpenReceivable::Open);

// Inside the caller's transaction: locks the receivables for write (ascending ZJ_ID), reads them
// again and writes the payments only when every one is still open and of its selected amount.
// Returns the ids that are not (gone, paid, invoiced, settled or changed meanwhile), in the
// payments' order; then nothing is written.
std::vector<qint64> PayReceivables(Db& db, const std::vector<ReceivablePayment>& payments,
                                   OpenReceivable test = OpenReceivable::Open);

// A receivable a bank-debit order line is to hold, with the amount it was listed with.
struct DebitHold {
    qint64 lineId = 0;   // 业主银行扣缴单清单.扣缴清单ID
    qint64 id = 0;       // ZJ_ID
    Money amount;
};
// Inside the caller's transaction: links each receivable to its line while it is free (no
// 扣缴清单ID), open and of its listed amount. Returns the ids that are not, in the holds' order;
// then nothing is written.
std::vector<qint64> HoldForDebit(Db& db, const std::vector<DebitHold>& holds);
// Frees exactly the receivables these lines hold.
void ReleaseDebitHold(Db& db, const std::vector<qint64>& lineIds);

// A receivable a line holds, as it is now.
struct DebitHeldReceivable {
    qint64 id = 0;
    qint64 lineId = 0;
    Money amount;
    bool open = false;   // unpaid, uninvoiced and unsettled
};
// Inside the caller's transaction: locks and reads the receivables these lines hold.
std::vector<DebitHeldReceivable> LockDebitHeld(Db& db, const std::vector<qint64>& lineIds);

// The receivables a confirmation pays: those the lines hold that are still open.
struct HeldByDebitLines {
    std::vector<qint64> lineIds;
};
// Writes the payment's columns (its id and amount unused) on them; returns the rows paid.
int PayReceivables(Db& db, const HeldByDebitLines& held, const ReceivablePayment& columns);

// Receivables paid before their receipt: the ids, the condition each must still meet (the
// program's own SQL on WYZJ, with its values bound) and the receipt stamped on them.
struct AlreadyPaidReceivables {
    std::vector<qint64> ids;
    QString condition;
    QVariantList params;
    // When given, one per id: each must still be of its `amount`, and its payment columns are
    // written with the stamp (its receipt columns are the stamp's).
    std::vector<ReceivablePayment> columns;
};
// Inside the caller's transaction: locks the ids for write and reads them again. Returns those that
// no longer meet the condition, carry a receipt already or (with `columns`) changed their amount.
std::vector<qint64> LockPaidUninvoiced(Db& db, const AlreadyPaidReceivables& paid);
// Inside the caller's transaction: stamps 发票号码 and 票据入库单编号 on the ids while each meets
// the condition and has no receipt. Returns the ids that do not; then nothing is written.
std::vector<qint64> StampPaidReceivables(Db& db, const AlreadyPaidReceivables& paid, const QString& bookNo,
                                         const QString& number);

// A deposit taken on a receipt for other items: a receivable born paid (unpaid, without payment
// data, when the receipt is pre-issued). Empty texts write Null.
struct DepositReceivable {
    std::optional<qint64> householdId;   // ZH_ID
    QString month;                        // ZJ_CNY, "yyyymm"
    Money amount;                         // ZJ_JE and 收入
    QString item;                         // ZJ_LX
    QString nature;                       // FWXZ_DH
    QString office;                       // GYD
    QString paymentMethod;                // 收款方式
    QString paidOn;                       // ZJ_SKRQ, "yyyy-MM-dd"
    QString payee;                        // 收款人

    friend bool operator==(const DepositReceivable&, const DepositReceivable&) = default;
};

// Inside the caller's transaction: one WYZJ row a deposit, remarked "押金收款" and pointing to the
// receipt `number` of book `bookNo`.
void AddDepositReceivables(Db& db, const std::vector<DepositReceivable>& deposits, const QString& bookNo,
                           const QString& number);

// A row a major-owner collection adds beside a receivable it pays: a correction paid on the same
// receipt (or left unpaid with it when pre-issued), or the open remainder of a split.
struct ReceivableCorrection {
    qint64 householdId = 0;                  // ZH_ID
    QString month;                           // ZJ_CNY
    QString item;                            // ZJ_LX
    QString nature;                          // FWXZ_DH; empty writes Null
    Money amount;                            // ZJ_JE, with ZJ_DX from it
    Money income;                            // 收入
    bool onReceipt = true;                   // 发票号码 and 票据入库单编号 of the receipt; false: Null
    QString paidOn;                          // ZJ_SKRQ "yyyy-MM-dd"; empty: unpaid (and no method, no payee)
    QString paymentMethod;                   // 收款方式
    QString payee;                           // 收款人
    QString madeOn;                          // ZJ_BDRQ "yyyy-MM-dd"
    QString updated;                         // Updatedate
    std::optional<qint64> registrationId;    // DJ_ID
    std::optional<qint64> ownedSpaceId;      // CW_ID
    std::optional<qint64> copyEstateFrom;    // a remainder takes GYD from the row it comes from
};

// Inside the caller's transaction: inserts the rows, remarked "大业主收款处理调整应收账", those on
// the receipt pointing to the receipt `number` of book `bookNo` (both empty: no receipt).
void AddCorrectionReceivables(Db& db, const std::vector<ReceivableCorrection>& corrections, const QString& bookNo,
                              const QString& number);

} // namespace data::receivables

namespace data::receivables {

// A payment the online-payment platform reports for receivables of one household.
struct OnlinePayment {
    QString orderNumber;         // 交易订单号
    qint64 householdId = 0;      // ZH_ID
    std::vector<qint64> ids;     // ZJ_ID of the receivables paid
    QString paidAt;              // ZJ_SKRQ, "yyyy-MM-dd HH:mm:ss"
    QString method;              // 收款方式
};
enum class OnlinePaymentOutcome {
    Recorded,    // the order number, time and method are on every receivable
    Duplicate,   // the same payment was recorded before; nothing written
    Refused,     // some receivable is not the household's, not open or already in an order; nothing written
};
// In one transaction: writes 交易订单号, ZJ_SKRQ and 收款方式 on the receivables while every one is
// the household's, open and without an order number, and no other row carries the order number.
// Notifications are recorded one at a time, so two of one order at the same moment never both land.
OnlinePaymentOutcome RecordOnlinePayment(Db& db, const OnlinePayment& payment);

} // namespace data::receivables
