// The receivable row WYZJ: one amount one debtor owes for one charge item and month. The one
// writer of WYZJ: every insert goes through InsertReceivables or WriteReceivables, every update and delete through a
// named function here.
#pragma once
#include "platform/Money.h"
#include "platform/db/Row.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Db;
class ResultReader;

namespace data::receivables {

// A WYZJ row, every column. Empty text is stored as Null and Null reads back as empty text.
struct Receivable {
    qint64 id = 0;                         // ZJ_ID; set when read back
    std::optional<qint64> householdId;     // ZH_ID
    std::optional<qint64> leaseId;         // ZL_ID
    std::optional<qint64> registrationId;  // DJ_ID, a rented parking space
    std::optional<qint64> ownedSpaceId;    // CW_ID, an owned parking space
    QString item;                          // ZJ_LX
    QString month;                         // ZJ_CNY, "yyyymm"
    std::optional<Money> amount;           // ZJ_JE
    QString amountInCapitals;              // ZJ_DX
    QString nature;                        // FWXZ_DH
    QString estate;                        // GYD
    QString number;                        // ZJ_HM
    QString mark;                          // ZJ_BZ ("差额", "拆分", …)
    QString remark;                        // 备注
    QString chargeNote;                    // 费用说明
    QString backDatedOn;                   // ZJ_BDRQ
    QString paidAt;                        // ZJ_SKRQ
    QString payee;                         // 收款人
    QString payeeId;                       // 收款人ID
    QString paymentMethod;                 // 收款方式
    std::optional<qint64> paymentMethodId; // 收款方式ID
    QString invoiceNumber;                 // 发票号码
    QString receiptIntake;                 // 票据入库单编号
    QString receiptKind;                   // 票据类型
    std::optional<Money> income;           // 收入
    QString orderNumber;                   // 交易订单号
    std::optional<qint64> debitListId;     // 扣缴清单ID
    std::optional<qint64> noticeId;        // HBDJHM
    QString settledOn;                     // ZJ_JZRQ
    QString adjustedOn;                    // ZJ_TZRQ
    QString refundedOn;                    // ZJ_TKRQ
    QString refundVoucher;                 // 退款凭证编号
    QString voucher;                       // 凭证号码
    QString invoicedOn;                    // 开票日期, kept by the parking panel
    std::optional<Money> lastReading;      // 上次抄见数
    std::optional<Money> reading;          // 本次抄见数
    QString readOn;                        // 抄表日期
    QString meterKind;                     // 表具种类
    std::optional<Money> consumption;      // 实耗数
    std::optional<Money> unitPrice;        // 单价
    QString updated;                       // Updatedate
    QString operatorId;                    // CZY_ID
    QString operatorCode;                  // CzyDh
    std::optional<qint64> interacted;      // interacted

    friend bool operator==(const Receivable&, const Receivable&) = default;
};

// The ways screens tell an open receivable, each a set of WYZJ columns that are all Null.
enum class OpenReceivable {
    Unpaid,        // ZJ_SKRQ
    AtFrontDesk,   // unpaid and not invoiced
    Open,          // unpaid, not invoiced and not settled: what the front desk may still take
    Unsettled,     // unpaid and neither settled nor adjusted (parking and major-owner lists)
    Untouched,     // unpaid, not invoiced, neither settled nor adjusted (the major-owner list)
};
// The test as a condition on WYZJ under `alias` (the program's own name).
QString OpenReceivableCondition(OpenReceivable test, const QString& alias = QStringLiteral("WYZJ"));
// The same test on a row read back.
bool IsOpenReceivable(const Receivable& row, OpenReceivable test = OpenReceivable::Open);

// Every column of the row, with amounts read as the table and column they come from.
Receivable ReceivableFromRow(const Row& row);
// The row, or nullopt when it is gone.
std::optional<Receivable> ReadReceivable(Db& db, qint64 id);

// Any row, paid or not, owner's or lessee's, for the household, item and month.
bool ReceivableExists(Db& db, qint64 householdId, const QString& item, const QString& month);

// A write batch of the receivable writers that keep one row per household, item and month: the
// existence test and the insert in it are atomic against every other such batch, on any
// workstation. Rolled back unless committed.
class ReceivableWriteBatch {
public:
    explicit ReceivableWriteBatch(Db& db);
    void commit() { transaction_.commit(); }

private:
    Transaction transaction_;
};

enum class ExistingRows {
    Ignore,   // rows that share a key with stored ones are written too (differences, split parts)
    Skip,     // a row whose household, item and month has a row already is left out; inside a ReceivableWriteBatch
};

// Generation's shape: each row once for each of `months` ("yyyymm") not before its own ZJ_CNY,
// the rows of months before backDatedBefore back-dated on backDatedOn.
struct MonthSpread {
    QStringList months;
    QString backDatedBefore;           // "yyyymm"
    QString backDatedOn;               // ZJ_BDRQ, "yyyy-MM-dd"
};

// The insert of WYZJ for writers that need the new rows' keys, naming the columns some row sets:
// on SQLite multi-row inserts returning the keys (WYZJ's triggers journal each statement), on
// PostgreSQL Db's bulk write. Returns the new ZJ_IDs, one per row written, in the rows' order.
std::vector<qint64> InsertReceivables(Db& db, const std::vector<Receivable>& rows, ExistingRows existing,
                                      const std::optional<MonthSpread>& spread = std::nullopt);
// The same rows as InsertReceivables without their keys, which lets PostgreSQL take them by COPY.
// Returns the number of rows written.
int WriteReceivables(Db& db, const std::vector<Receivable>& rows, ExistingRows existing,
                     const std::optional<MonthSpread>& spread = std::nullopt);

// One debtor's charge for an item, billed for each month of a list from firstMonth on.
struct MonthlyCharge {
    qint64 householdId = 0;            // ZH_ID
    std::optional<qint64> leaseId;     // ZL_ID, for a lessee
    QString item;                      // ZJ_LX
    Money amount;                      // ZJ_JE
    QString amountInCapitals;          // ZJ_DX
    QString nature;                    // FWXZ_DH; empty for none
    QString estate;                    // GYD; empty for none
    QString firstMonth;                // "yyyymm": no row before this month
};

// Who made the rows and when; months before currentMonth are marked back-dated with today.
struct ReceivableStamp {
    QString payeeId;                   // 收款人ID
    QDateTime at;                      // Updatedate, and the back-dating date
};

// Inside a ReceivableWriteBatch: adds a row for each charge and each month of `months` ("yyyymm")
// not before the charge's first month for which the household has no row of the item yet.
// writtenAmong: the rows of these months the caller's run wrote in its earlier batches for
// households from the lowest to the highest of these charges, which tells PostgreSQL whether one
// read of the months over those households can find the stored keys. Returns the number of rows
// added. A failure leaves some of the rows written: the caller's batch rolls back.
int AddMissingMonthlyReceivables(Db& db, const std::vector<MonthlyCharge>& charges, const QStringList& months,
                                 const ReceivableStamp& stamp, qint64 writtenAmong = 0);

// A household reading billed: its new main row and, when it carries one, its surcharge.
struct MeteredReceivable {
    qint64 householdId = 0;            // ZH_ID
    QString item;                      // ZJ_LX of the main row
    QString month;                     // ZJ_CNY
    QString meterKind;                 // 表具种类
    std::optional<Money> lastReading;  // 上次抄见数
    std::optional<Money> reading;      // 本次抄见数
    QString readOn;                    // 抄表日期
    Money consumption;                 // 实耗数, the total consumption; 单价 = amount ÷ it when above 0
    Money amount;                      // ZJ_JE
    QString remark;                    // 备注 and ZJ_BZ of the main row; empty for none
    QString surchargeItem;             // ZJ_LX of the surcharge row; empty for none
    Money surcharge;                   // zero adds no surcharge row
    QString surchargeMark;             // ZJ_BZ of the surcharge row
    QString surchargeRemark;           // 备注 of the surcharge row
};
// Inside a ReceivableWriteBatch: a new main row for each reading, always a row of its own; each
// surcharge added to the household's unpaid, uninvoiced row of its month and item (the lowest
// ZJ_ID, still open when it is updated), else to one new row, the amounts summed at two decimals
// and the remarks those of the last reading. New rows carry the house nature (FWXZ_DH) and office
// (GYD) of the household's room. Returns the main rows' ZJ_IDs, in order. Throws
// data::claims::ClaimedObjectsRefused when an open claim holds a row a surcharge would grow.
std::vector<qint64> AddMeteredReceivables(Db& db, const std::vector<MeteredReceivable>& readings);

// A master meter's difference share billed to a household: the share goes to the household's row
// of the item and month and, when the household's link asks for one, a surcharge to its row of the
// surcharge item.
struct ShareReceivable {
    qint64 householdId = 0;            // ZH_ID
    QString month;                     // ZJ_CNY
    QString item;                      // ZJ_LX of the share
    Money share;                       // added to ZJ_JE
    QString shareNote;                 // appended to 备注 as it is; 备注 of a new row
    bool surcharge = false;            // whether the surcharge below is added
    QString surchargeItem;             // ZJ_LX of the surcharge
    Money surchargeAmount;
    QString surchargeNote;             // appended to 备注 after ","; alone on a new row
};
// Inside a ReceivableWriteBatch. Every share's household must have a row of the item and month,
// paid or not: otherwise the index of the first share without one comes back and nothing is
// written. Each share, then its surcharge, is added to the household's unpaid, uninvoiced row of
// the item and month (the lowest ZJ_ID, locked and read again), ZJ_DX following the new ZJ_JE;
// with no such row it becomes a new row (ZH_ID, ZJ_CNY, ZJ_LX, ZJ_JE, ZJ_DX, 备注).
std::optional<size_t> AddShareReceivables(Db& db, const std::vector<ShareReceivable>& shares);

// An apartment allocation line billed to a household.
struct AllocatedShare {
    qint64 lineId = 0;                 // the allocation line, for the caller's links
    qint64 householdId = 0;            // ZH_ID
    QString item;                      // ZJ_LX
    QString month;                     // ZJ_CNY
    Money amount;                      // added to ZJ_JE exactly
    QString nature;                    // FWXZ_DH of a new row
    QString bracket;                   // "[…]" note: a new row's 费用说明, appended after a blank otherwise
};
// Inside a ReceivableWriteBatch: each share is added to the household's unpaid, uninvoiced row of
// the item and month (the lowest ZJ_ID, locked as it is read), ZJ_DX following the new ZJ_JE and
// the bracket appended to 费用说明 after a blank; with no such row the household's shares of the
// item and month make one new row. Returns each share's ZJ_ID, in order.
std::vector<qint64> AddAllocatedShares(Db& db, const std::vector<AllocatedShare>& shares);

// ZJ_DX of a row of `amount`: the amount written "#0.00", in capitals.
QString AmountInCapitalsOfRow(Money amount);

// ZJ_HM of new rows: each one's id in eight digits.
void NumberReceivables(Db& db, const std::vector<qint64>& ids);

// The split: the receivable keeps `amount`, with ZJ_DX written afresh, the remark (trimmed; blank
// stores Null) and the mark "拆分".
void KeepFirstSplitPart(Db& db, qint64 id, Money amount, const QString& remark);

// Corrects the amount of the listed rows that are still open (unpaid, not invoiced, not settled),
// writing ZJ_JE and ZJ_DX, in one transaction; the open test is part of each update, so a row paid
// meanwhile by PayReceivables (which locks the rows first) keeps the amount its receipt collected.
// One statement per slice of ids. Returns the ids written, ascending.
std::vector<qint64> CorrectAmounts(Db& db, const std::vector<qint64>& ids, Money amount);

// The columns ReadReceivablesOfItem hands over, in this order.
enum ItemReceivableColumn {
    IrId, IrMonth, IrNumber, IrAmount, IrPaidAt, IrCapitals, IrPaymentMethod, IrVoucher, IrNatureName, IrMark,
    IrSettledOn, IrAdjustedOn, IrRefundedOn, IrBackDatedOn, IrNature, ItemReceivableColumns
};
// The household's receivables of the item, every state, by month, then ZJ_ID; months from `from` to
// `to` (both "yyyymm", included) when both are given. The payment method is the row's own text,
// the nature's name FWXZK's. One statement; each row is handed to `onRow` as read.
void ReadReceivablesOfItem(Db& db, qint64 householdId, const QString& item, const QString& from, const QString& to,
                           const std::function<void(const ResultReader& row)>& onRow);

// Paying one row by date.
struct DatedPayment {
    QString paidOn;                    // "yyyy-MM-dd"
    qint64 methodId = 0;               // 收款方式ID
    QString payeeId;                   // 收款人ID
    QString voucher;                   // 凭证号码
};
// Marks the row paid unless it has been paid meanwhile; true when it was posted.
bool PayReceivableOnDate(Db& db, qint64 id, const DatedPayment& payment);

// The rows a notice gathers: unpaid, on no notice, of the items and months.
struct NoticeRowFilter {
    QStringList items;                 // ZJ_LX
    QString firstMonth;
    QString lastMonth;
    bool differenceOnly = false;       // only rows whose ZJ_BZ is '差额'
};
// The filter as a condition on WYZJ, its parameters appended to `params`.
QString NoticeRowCondition(const NoticeRowFilter& filter, QVariantList& params);
// Puts the household's rows of the filter on the notice; returns the number of rows.
int PutRowsOnNotice(Db& db, qint64 noticeId, qint64 householdId, const NoticeRowFilter& filter);
// The rounded total of every row on each of the notices, paid or not; a notice without rows has none.
QHash<qint64, Money> NoticeRowsTotals(Db& db, const std::vector<qint64>& noticeIds);
// Takes the rows off the notices: only the unpaid ones, or every row.
void ReleaseNoticeRows(Db& db, const std::vector<qint64>& noticeIds, bool unpaidOnly);
// Deletes the unpaid rows of the notices, each only if still unpaid when it is deleted (it may be
// paid meanwhile at another workstation). Returns the ids deleted.
std::vector<qint64> DeleteUnpaidNoticeRows(Db& db, const std::vector<qint64>& noticeIds);

// Voiding a transfer voucher: 凭证号码 becomes Null wherever it holds the number.
void ClearTransferVoucher(Db& db, const QString& voucherNumber);

// A receivable as a transfer voucher's gathering counted it.
struct TransferReceivableState {
    qint64 id = 0;                  // ZJ_ID
    QString month;                  // ZJ_CNY
    QString paidAt;                 // ZJ_SKRQ
    std::optional<Money> amount;    // ZJ_JE
    QString item;                   // ZJ_LX
    QString voucher;                // 凭证号码
    bool operator==(const TransferReceivableState&) const = default;
};
// Inside the caller's transaction: the receivables of these ids locked for write and read, in
// ascending ZJ_ID; ids that no longer exist are missing.
std::vector<TransferReceivableState> LockTransferReceivables(Db& db, const std::vector<qint64>& ids);
// Inside the caller's transaction: 凭证号码 set to the voucher number on the receivables, set-wise.
void MarkTransferred(Db& db, const QString& voucherNumber, const std::vector<qint64>& ids);

} // namespace data::receivables
