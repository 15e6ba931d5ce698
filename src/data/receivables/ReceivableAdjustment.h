// The adjustment screens' writes of WYZJ: one row saved from a detail panel, one row deleted, the
// payment date or the amount of many rows at once. Each write is one transaction that first locks
// its rows and reads them again; when one is gone or no longer as the screen listed it, nothing is
// written and the outcome names it, so a front-desk posting and an edit never both land on a row.
#pragma once
#include "platform/TypedAmount.h"
#include "platform/db/Row.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Money;
class Db;
class ResultReader;

namespace data::receivables {

// A row as a screen listed it.
struct ReceivableState {
    qint64 id = 0;                      // ZJ_ID
    QString month;                      // ZJ_CNY
    QString item;                       // ZJ_LX
    std::optional<Money> amount;        // ZJ_JE
    QString paidAt;                     // ZJ_SKRQ
    QString invoiceNumber;              // 发票号码
    QString receiptIntake;              // 票据入库单编号
    QString settledOn;                  // ZJ_JZRQ
    QString adjustedOn;                 // ZJ_TZRQ
    std::optional<qint64> noticeId;     // HBDJHM

    friend bool operator==(const ReceivableState&, const ReceivableState&) = default;
};
// The state from a row that has these WYZJ columns under their own names.
ReceivableState ReceivableStateFromRow(const Row& row);
// The WYZJ columns ReceivableStateFromRow reads, for a listing's select list ("A.ZJ_ID, A.ZJ_CNY, …").
QString ReceivableStateColumns(const QString& alias);
// The state from a result whose first columns are ReceivableStateColumns', in their order: a long
// listing reads by position instead of by name.
ReceivableState ReceivableStateAt(const ResultReader& result);
ReceivableState ReceivableStateAt(const Row& row);

// The decimals an amount typed for a receivable may have (ZJ_JE keeps four).
inline constexpr int kReceivableDecimals = 4;

// What a detail panel holds, as typed. Empty texts store Null.
struct ReceivablePanel {
    QString month;                           // ZJ_CNY
    QString number;                          // ZJ_HM
    QString amountText;                      // 应收金额 as typed, named by the checks
    TypedAmount amount;                      // ZJ_JE: the typed text, parsed by typeAmount
    QString paidAt;                          // ZJ_SKRQ
    QString settledOn;                       // ZJ_JZRQ
    QString adjustedOn;                      // ZJ_TZRQ
    QString refundedOn;                      // ZJ_TKRQ
    QString backDatedOn;                     // ZJ_BDRQ
    QString receiptIntake;                   // 票据入库单编号
    QString invoiceNumber;                   // 发票号码
    QString mark;                            // ZJ_BZ
    QString nature;                          // FWXZ_DH (the code)
    std::optional<QString> paymentMethod;    // 收款方式; nullopt leaves the stored one
    bool clearNotice = false;                // HBDJHM to Null (the row taken off its notice)
    std::optional<QString> invoicedOn;       // 开票日期 (parking panel); nullopt leaves it
    std::optional<QString> remark;           // 备注 (parking panel); nullopt leaves it

    // The amount as typed into the panel, parsed once here.
    void typeAmount(const QString& text)
    {
        amountText = text;
        amount = ParseTypedAmount(text, kReceivableDecimals);
    }
};

// The panels the check serves.
enum class PanelKind {
    Household,       // the household screen
    ParkingOwner,    // the parking screen, "本小区业主": a house nature is required
    ParkingOther,    // the parking screen, "非本小区业主"
};

// The panel box a refusal puts the focus in.
enum class PanelField { None, Month, Amount, PaidAt, SettledOn, AdjustedOn, RefundedOn, BackDatedOn, InvoicedOn };

struct PanelRefusal {
    QString message;
    PanelField focus = PanelField::None;
    bool information = false;   // information icon and the title "系统提示"; else no icon, the program's name
};

// The checks of a save before anything is read, in order: month, amount given, amount an amount,
// dates (the parking panel's invoice date last), refund without payment or before it, house
// nature, charge item.
std::optional<PanelRefusal> CheckReceivablePanel(const ReceivablePanel& panel, PanelKind kind, bool natureChosen,
                                                 bool itemChosen);

// A typed date as stored: "yyyy-MM-dd", with " HH:mm:ss" when a time was typed; empty stays
// empty; nullopt when the text is not a date.
std::optional<QString> StoredDateText(const QString& typed);

// Who writes, and today.
struct AdjustmentAuthor {
    QString userId;      // 收款人ID of a row paid on the household screen
    QString userName;    // 收款人 of a row paid on the parking screen
    QDate today;         // Updatedate
};

// The column a new payment names its cashier in.
enum class PayeeColumn { UserId, UserName };

// The owner of a new row.
struct NewReceivableOwner {
    std::optional<qint64> householdId;       // ZH_ID
    QString item;                            // ZJ_LX
    std::optional<qint64> registrationId;    // DJ_ID, a rented space
    std::optional<qint64> ownedSpaceId;      // CW_ID, an owned space
};

struct AdjustmentOutcome {
    enum Kind {
        Done,
        Changed,       // a row is gone or no longer as listed: `changed` names them, nothing written
        NotANumber,    // the amount is no number: nothing written
        NotADate,      // a date box is no date: nothing written
        Refused,       // the write's own refusal (delete, batches): `refusal`, `refusedAt`
    };
    Kind kind = Done;
    qint64 id = 0;                     // the row written (a new row's ZJ_ID)
    std::vector<qint64> changed;       // ZJ_IDs found changed
    enum Refusal {
        NoRefusal,
        ClosedMonth,        // a closed month covers the row's month
        ClosedDate,         // a closing date covers the row's payment date
        Allocated,          // an allocated reading of the row's month and item points to it
        OnReceipt,          // the row carries a receipt number
        OnVoucher,          // the row is booked on a voucher
        Paid,               // the amount batch met a paid row
    };
    Refusal refusal = NoRefusal;
    int refusedAt = -1;                // batches: index of the refused row; rows before it are written
    int written = 0;                   // batches: rows written
};

// A new row from the panel; the insert and its ZJ_HM (its id in eight digits) in one transaction.
AdjustmentOutcome AddReceivable(Db& db, const NewReceivableOwner& owner, const ReceivablePanel& panel,
                                PayeeColumn payee, const AdjustmentAuthor& author);
// The listed row rewritten from the panel. A payment date given to a row stored unpaid names the
// cashier in `payee`'s column.
AdjustmentOutcome SaveReceivable(Db& db, const ReceivableState& listed, const ReceivablePanel& panel,
                                 PayeeColumn payee, const AdjustmentAuthor& author);

// The guards of a delete, tested on the stored row.
struct DeleteGuards {
    std::optional<QString> closingDept;      // household screen: the department whose closed months
                                             // and closing dates refuse (ClosedMonth, ClosedDate)
    bool allocation = false;                 // household screen: allocated readings of the row's month
                                             // on a meter kind of the row's item refuse (Allocated)
    bool voucher = false;                    // parking screen: a row with 凭证号码 is refused (OnVoucher)
};
// Deletes the listed row, unlinking the readings billed into it in the same transaction. A row
// carrying a receipt number is always refused (OnReceipt).
AdjustmentOutcome DeleteReceivable(Db& db, const ReceivableState& listed, const DeleteGuards& guards);

// The rules of a batch.
struct BatchRules {
    std::optional<QString> closedThrough;    // the office's latest closed month: a row of that month or
                                             // earlier stops the batch (ClosedMonth)
    bool skipReceiptBook = false;            // rows with a receipt book are passed over (parking)
};
// Gives the marked rows the payment date `date` (typed; empty clears ZJ_SKRQ, 收款人 and 收款方式),
// from the top until the first refused row; rows before it keep their change.
AdjustmentOutcome SetPaymentDates(Db& db, const std::vector<ReceivableState>& marked, const QString& date,
                                  const BatchRules& rules);
// Gives the marked rows the amount (and ZJ_DX from it), from the top until the first refused row:
// a closed month, or a paid row (Paid).
AdjustmentOutcome SetAmounts(Db& db, const std::vector<ReceivableState>& marked, Money amount,
                             const BatchRules& rules);

} // namespace data::receivables
