// The internal-receipt exchange's writes: a negative invoice that reverses a listed receipt, and
// the new receipt with the marking of the receipts it replaces. A receipt is exchanged once and
// reversed by at most one negative invoice not void; numbers are claimed by book and number.
#pragma once
#include "data/receipts/ReceiptData.h"

#include <QDate>
#include <optional>
#include <vector>

namespace data::receipts {

// What a negative invoice or the new receipt records on its 票据 row.
struct ExchangeReceiptFill {
    QString payer;             // 付款人, kept when empty
    QString address;           // 地址; NULL when empty (as the next three)
    QString taxNumber;         // 税号
    QString account;           // 账号
    QDate issueDate;           // 开票日期 and 收款日期
    QString deptCode;          // 开票部门编号
    QString payMethod;         // 收款方式; NULL when empty
    QString issuer;            // 开票人 and 收款人
    bool notPrinted = false;   // 无需打印票据
    QString householdId;       // ZH_ID, DJ_ID, CW_ID as numbers; NULL when empty
    QString parkingRegId;
    QString parkingSpaceId;
    QString contractNo;        // 合同编号; NULL when empty
    QString officeCode;        // 管理处; NULL when empty
    Money amount;              // 金额
    Money tax;                 // 税额
};

struct NegativeInvoiceRecord {
    qint64 reversedId = 0;     // 票据.ID of the receipt reversed (红冲票据ID)
    QString reversedBook;      // for 退款原因 "红冲 book number"
    QString reversedNumber;
    QString book;              // the negative invoice's number
    QString number;
    bool printed = false;      // the number may carry the file screen's stamp
    ExchangeReceiptFill fill;
    std::vector<ReceiptLine> lines;
    qint64 exportClaimId = 0;  // the file export's claim, closed with the store (0: none)
};

enum class NegativeStatus {
    Stored,
    NumberTaken,        // the number is neither blank nor stamped by the file screen: nothing written
    AlreadyReversed,    // another negative not void reverses the receipt: stored void when printed
};
struct NegativeResult {
    NegativeStatus status = NegativeStatus::Stored;
    qint64 id = 0;
};
// Stores a negative invoice in its own transaction.
NegativeResult RecordNegativeInvoice(Db& db, const NegativeInvoiceRecord& record);

// A listed receipt; a marked one (reversed by a negative invoice) gets only the replacing book and number.
struct ListedReceipt {
    qint64 id = 0;
    bool reversalMarked = false;
};

enum class NewReceiptKind {
    BookNumber,      // a number of a book, blank or stamped by the file screen
    SelfNumbered,    // a number of a custom format without books, made here (book: its 编号字)
    CustomPrinted,   // stored by the custom print screen: only 收款方式, 无需打印票据, 金额, 税额
};

struct InternalExchangeRecord {
    NewReceiptKind kind = NewReceiptKind::BookNumber;
    QString book;
    QString number;
    bool printed = false;
    ExchangeReceiptFill fill;
    std::vector<ReceiptLine> lines;
    std::vector<ListedReceipt> listed;
    QDate exchangeDate;                           // 内换日期
    std::vector<NegativeInvoiceRecord> negatives; // not printed: stored in the same transaction
    qint64 exportClaimId = 0;                     // the new invoice's file export claim, closed with the store
};

struct TakenReceipt {
    qint64 id = 0;
    QString book;
    QString number;
};

enum class ExchangeStatus {
    Exchanged,
    ReceiptsTaken,   // not printed: nothing written; printed: the new receipt stored, no receipt marked
    NumberTaken,     // nothing written
};
struct InternalExchangeResult {
    ExchangeStatus status = ExchangeStatus::Exchanged;
    std::vector<TakenReceipt> taken;
    QString book;            // the new receipt, or the number found taken
    QString number;
    qint64 newId = 0;
    bool newStored = false;
};
InternalExchangeResult RecordInternalExchange(Db& db, const InternalExchangeRecord& record);

// The listed receipts no longer exchangeable (exchanged, void or refunded) or reversed by a
// negative invoice not void, in ID order; one statement.
struct ExchangeReceiptState {
    qint64 id = 0;
    QString book;
    QString number;
    bool taken = false;
    bool reversed = false;
};
std::vector<ExchangeReceiptState> ExchangeReceiptsTaken(Db& db, const std::vector<qint64>& ids);
// Inside the caller's transaction: locks the receipts for write (ascending ID) and reads them
// again. Returns those gone, no longer exchangeable (exchanged either way, void or refunded), held
// by an open outside act or, when `unreversed`, reversed by a negative invoice not void, in the
// given order; empty when all still are.
std::vector<qint64> LockExchangeableReceipts(Db& db, const std::vector<qint64>& ids, bool unreversed);

// The receipt exchange: one old receipt replaced by new receipts of books, a negative invoice
// first where one is issued.
struct ExchangeReceiptRecord {
    QString book;
    QString number;
    bool printed = false;      // the number may carry the file screen's stamp
    ExchangeReceiptFill fill;
    QString oldBook;           // 被换票入库单编号
    QString oldNumber;         // 被换票票据编号
    std::vector<ReceiptLine> lines;
    qint64 exportClaimId = 0;  // the file export's claim, closed with the store
};
// Stores a new receipt in its own transaction on the row of its book and number while that is
// blank (or carries only the file screen's stamp when printed); its lines take that row's ID.
// nullopt, with nothing written, when the number was taken meanwhile.
std::optional<qint64> RecordExchangeReceipt(Db& db, const ExchangeReceiptRecord& record);

// The mark on the old receipt: the negative invoice's book and number, or without one the date
// of an exchange without reversal (内换日期).
struct ExchangeMark {
    QString negativeBook;
    QString negativeNumber;
    QDate exchangeDate;
};
// Marks the old receipt exchanged under the write lock while it is still exchangeable (neither
// exchanged either way, void nor refunded), in its own transaction; false when it is not.
bool MarkReceiptExchanged(Db& db, qint64 oldId, const ExchangeMark& mark);

// An exchange without printing: the negative invoice, the new receipts and the mark in one
// transaction. Numbers are claimed only while blank.
struct ReceiptExchangeRecord {
    qint64 oldId = 0;
    std::optional<NegativeInvoiceRecord> negative;
    std::vector<ExchangeReceiptRecord> receipts;
    ExchangeMark mark;
};
enum class ReceiptExchangeStatus {
    Exchanged,
    NumberTaken,     // book and number name the piece; nothing written
    OldTaken,        // the old receipt was exchanged, voided, refunded or reversed meanwhile; nothing written
};
struct ReceiptExchangeResult {
    ReceiptExchangeStatus status = ReceiptExchangeStatus::Exchanged;
    QString book;
    QString number;
};
ReceiptExchangeResult RecordReceiptExchange(Db& db, const ReceiptExchangeRecord& record);

} // namespace data::receipts
