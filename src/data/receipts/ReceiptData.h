// The receipts that print screens read and write: the cashier's usable books, their free receipts,
// the actual number of a confirmed receipt, receipts printed in custom formats with their lines,
// and voiding. A receipt is free while neither 开票日期 nor 作废日期 is set; every write re-checks
// that, since another workstation may use it meanwhile. The one writer of 票据, 票据开票数据,
// 票据领用记录 and 票据领用清单.
#pragma once
#include "platform/Money.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Db;
class ResultReader;

namespace data::receipts {

struct ReceiptBook {
    QString bookNo;     // 入库单编号
    int freeCount = 0;
};

struct FreeReceipt {
    QString number;     // 票据编号
    qint64 id = 0;
};

// Books of the receipt type issued to the department or to a department that shares its books
// with it, neither written off nor returned, with a free receipt; the own department's first,
// each book once.
std::vector<ReceiptBook> LoadReceiptBooks(Db& db, const QString& deptCode, const QString& receiptTypeCode);
// A book of ordinary invoices ("发票", no fixed value, the flags 摘要, 项目, 单价 and 数量 all set)
// issued to a department and neither written off nor returned.
struct InvoiceBook {
    QString bookNo;     // 入库单编号
    QString typeName;   // 票据类型
};
// The department's own invoice books, then those of each department that shares its books with
// it, in the order the shares were entered; each part in 入库单编号 order.
std::vector<InvoiceBook> InvoiceBooksOf(Db& db, const QString& deptCode);
// The free receipts of a book in 票据编号 order.
std::vector<FreeReceipt> LoadFreeReceipts(Db& db, const QString& bookNo);

// Stores the actual number (NULL when empty) on a receipt that is still free and returns its
// number; nullopt when it was used or voided meanwhile, and then nothing is written.
std::optional<QString> ConfirmReceipt(Db& db, qint64 receiptId, const QString& actualNumber);
// Marks a free receipt void ("打印错误", the user, the time); false when it is no longer free.
// filledHere also voids the receipt while it carries a print of the caller's own (not yet void).
bool VoidReceipt(Db& db, qint64 receiptId, const QString& userId, const QDateTime& at, bool filledHere = false);
// A receipt and the actual number printed on it (empty: NULL).
struct ReceiptConfirmation {
    qint64 receiptId = 0;
    QString actualNumber;
};
// Stores every receipt's actual number in one transaction. Returns 0, or the 1-based position of
// the first receipt that is no longer free, and then nothing is written.
int ConfirmBatchReceipts(Db& db, const std::vector<ReceiptConfirmation>& receipts);

// A receipt that is blank: neither issued, voided nor written off.
struct BlankReceipt {
    QString bookNo;
    QString number;
    qint64 id = 0;
};
// The first blank receipt of that number in any book, by 入库单编号 and ID.
std::optional<BlankReceipt> FirstBlankReceipt(Db& db, const QString& number);
// Marks the receipt of that book and number void while it is blank; false when it is not.
bool VoidBlankReceipt(Db& db, const QString& bookNo, const QString& number, const QString& who, const QString& reason,
                      const QDateTime& at);
// The blank receipts with this number in the books, by book.
std::vector<BlankReceipt> LocateBlankReceipts(Db& db, const QString& number, const QStringList& bookNos);
// Voids free receipts in one transaction; false, with nothing written, when one is no longer free.
bool VoidReceipts(Db& db, const std::vector<qint64>& receiptIds, const QString& userId, const QDateTime& at);
// Stamps the issue date on a receipt that is still blank; false when it is not.
bool StampReceiptIssued(Db& db, qint64 receiptId, const QDate& issued);
// Receipt numbers order by length, then by value.
bool ReceiptNumberLess(const QString& a, const QString& b);
// One line of a receipt, as 票据开票数据 keeps it. Empty texts and absent figures are NULL.
struct ReceiptLine {
    QString 项目;
    QString 摘要;
    QString 单位;
    std::optional<Money> 数量;
    std::optional<Money> 单价;
    std::optional<Money> 金额;
    Money 税率;          // a fraction: 0.06 for 6 %
    Money 税额;
    Decimal 不含税单价;   // six places
    Money 不含税金额;
    QString 科目代号;
    QString 应税科目;
    QString 收费项目代号;
    qint16 非日常 = 1;   // 0 for a line made from receivables; kNotSet writes Null
    static constexpr qint16 kNotSet = -1;
};

// What a receipt printed in a custom format records in its 票据 row. Empty texts are NULL
// except where a function says otherwise.
struct IssuedReceipt {
    QString deptCode;       // 开票部门编号
    QString officeCode;     // 管理处; empty leaves it as it is
    QString taxNumber;      // 税号
    QString account;        // 账号
    QString collector;      // 收款人; empty: the issuer, unless collectorAsGiven
    bool collectorAsGiven = false; // 收款人 stored as given, an empty text too
    QString issueDate;      // 开票日期
    QString payDate;        // 收款日期 unless pre-issued
    bool preIssued = false; // 预开
    QString payMethod;      // 收款方式
    QString payer;          // 付款人
    QString address;        // 地址
    QString remark;         // 备注
    Money amount;           // 金额
    Money tax;              // 税额
    QString issuer;         // 开票人 and 收款人
    QString householdId;    // ZH_ID
    QString parkingRegId;   // DJ_ID
    QString parkingSpaceId; // CW_ID
    bool notPrinted = false; // 无需打印票据 1 when set; else left as it is
    bool emptyTextsKept = false; // 税号, 地址, 账号, 备注: an empty text stored as such; else Null
    std::vector<ReceiptLine> lines;
};

// The largest serial a self-numbered book code may reach.
constexpr int kLastSelfNumber = 30000;

struct NumberedReceipt {
    qint64 id = 0;
    QString number;   // the serial with eight digits
    int serial = 0;   // 流水号
};

// Numbers a receipt of a self-numbered format under its book code (the format's 编号字), inserts
// its row and lines, in one transaction that first locks the book code, so two workstations
// never take one number. The serial is the greatest 流水号 + 1, numbers already taken skipped;
// nullopt, with nothing written, when it would pass kLastSelfNumber. 收款日期 is the issue date.
// The custom receipt screen's numbering; the postings number the same formats through
// AddIssuedCustomNumberedReceipt, which stores no serial and has no last number.
std::optional<NumberedReceipt> IssueSelfNumberedReceipt(Db& db, const QString& bookCode, const IssuedReceipt& receipt);
// Takes the same lock inside a caller's transaction, for every numbering of self-numbered codes.
void LockSelfNumbering(Db& db, const QString& bookCode);

// Fills a receipt of a book and replaces its lines, in one transaction, while it is blank, or
// not void and filledHere (a reprint on the number this screen filled). 付款人 keeps an empty
// text; 地址 and 备注 are NULL when blank after trimming; 流水号 is cleared; a receipt that is not
// pre-issued keeps its 预开; ZH_ID, DJ_ID and CW_ID are written when given, else left as they are.
// False, with nothing written, when the receipt was used meanwhile.
bool FillBookReceipt(Db& db, qint64 receiptId, const QString& bookNo, const QString& number, const IssuedReceipt& receipt,
                     bool filledHere);

// Adds the lines of a receipt that has none yet, in one statement; part of the caller's transaction.
void AddReceiptLines(Db& db, qint64 receiptId, const QString& bookNo, const QString& number, const std::vector<ReceiptLine>& lines);
// Replaces the lines of a receipt; part of the caller's transaction.
void SaveReceiptLines(Db& db, qint64 receiptId, const QString& bookNo, const QString& number, const std::vector<ReceiptLine>& lines);

// One charge line spent on a receipt of a book: its amount is added to the receipt's 金额, the
// receipt takes the issue's dates, payer and issuer, and the line is added to its lines.
struct ReceiptConsumption {
    QString bookNo;
    QString number;
    IssuedReceipt issue;   // amount: the line's amount
    ReceiptLine line;
};
// Every line in one transaction, in order; a book and number without a row takes its line nowhere.
void ConsumeReceipts(Db& db, const std::vector<ReceiptConsumption>& lines);

// Voids a self-numbered receipt whose print failed ("打印失败", the date, the user's name).
void VoidFailedPrint(Db& db, const QString& bookNo, const QString& number, const QString& userName, const QDate& on);
// Voids the receipt of that book and number that a print issued for a posting that then failed, in
// a transaction of its own, as a failed print ("打印失败", the date, the user's name): while it is
// issued, not void and nothing was posted on it (no receivable nor renovation charge points to it,
// as after a failure that came once the posting had committed). False, with nothing written, else.
bool VoidUnpostedPrint(Db& db, const QString& bookNo, const QString& number, const QString& userName, const QDate& on);
// What the user is told once such a receipt is void.
QString UnpostedPrintVoidNotice(const QString& bookNo, const QString& number);

// The books of a receipt type a department may take custom-format receipts from: its own books
// in use, then the books in use of the departments sharing theirs with it whose type is an
// ordinary type with the flags 摘要, 项目, 单价 and 数量 all set, or the 编号字 of a custom
// format; each in 入库单编号 order, each book once.
QStringList LoadCustomReceiptBooks(Db& db, const QString& deptCode, const QString& receiptTypeCode);

// Voiding an income voucher: each of 收款凭证编号, 税额凭证编号, 退票凭证编号 and 内换凭证编号
// becomes Null where it holds the number, in that order; other links stay.
void ClearVoucherLinks(Db& db, const QString& voucherNumber);
// The receipts whose 收款凭证编号, 退票凭证编号 or 内换凭证编号 holds the voucher number.
int CountVoucherReceipts(Db& db, const QString& voucherNumber);

// A receipt as an income voucher's gathering saw it: the columns its selections tested.
struct VoucherReceiptState {
    qint64 id = 0;
    QString bookNo, number;                                               // 入库单编号, 票据编号
    QString issued, paid, refunded, exchanged, voided;                    // 开票日期, 收款日期, 退票日期, 内换日期, 作废日期
    bool preIssued = false;                                               // 预开
    std::optional<Money> amount, tax;                                     // 金额, 税额
    QString collectionVoucher, taxVoucher, refundVoucher, exchangeVoucher;   // the four links
    bool operator==(const VoucherReceiptState&) const = default;
};
// The columns a select list of the program's own ("A.ID, A.入库单编号, …") reads for the state.
extern const QString kVoucherReceiptColumns;
VoucherReceiptState VoucherReceiptStateOf(const Row& row);
// The same from a streamed read whose first columns are kVoucherReceiptColumns.
VoucherReceiptState VoucherReceiptStateAt(const ResultReader& reader);
// The same from a streamed read that has those columns, in their order, at these positions.
VoucherReceiptState VoucherReceiptStateAt(const ResultReader& reader, const std::array<int, 15>& positions);
// Inside the caller's transaction: the receipts of these ids locked for write and read, in
// ascending ID; ids that no longer exist are missing.
std::vector<VoucherReceiptState> LockVoucherReceipts(Db& db, const std::vector<qint64>& ids);

// How a voucher books one receipt (the mark its attachment row carries, tested "(换票)",
// "(退票)", "(预开)" in that order).
enum class VoucherMark { None, PreIssued, Refunded, Exchanged };
struct VoucherBooking {
    qint64 id = 0;
    VoucherMark mark = VoucherMark::None;
    bool collectionBooked = false;   // 收款凭证编号 was set when it was gathered
    bool collectionCredited = false; // the voucher credits its collection (paid by the cut-off)
};
// Inside the caller's transaction, set-wise through a temporary id table, the voucher number on
// each receipt: exchanged 内换凭证编号 and 税额凭证编号, and 收款凭证编号 unless already booked;
// refunded 退票凭证编号 and 税额凭证编号; pre-issued and unmarked 税额凭证编号 where Null. Every
// receipt but an exchanged one gets 收款凭证编号 when the voucher credits its collection.
void BookVoucherLinks(Db& db, const QString& voucherNumber, const std::vector<VoucherBooking>& bookings);

} // namespace data::receipts
