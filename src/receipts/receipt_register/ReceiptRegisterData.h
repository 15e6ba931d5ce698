// What the receipt query screen reads: the books a department may use (its own and those of the
// departments it shares with), a book's receipts with their state words, where a receipt number
// lies, one receipt with its lines, and the rules that turn them into the screen's entries and
// button states.
#pragma once
#include "data/receipts/ReceiptState.h"
#include "data/receipts/ReceiptVoiding.h"

#include <QStringList>
#include <optional>
#include <vector>

class Money;
class Db;

namespace receipt_register {

// One entry of the book table: a book, or a custom format that numbers its own receipts.
struct BookEntry {
    QString bookNo;        // 入库单编号, or the format's 编号字
    QString category;      // 类别; "自定义" for a self-numbering format
    bool fixedValue = false;
    QString typeName;      // 票据类型, or 格式名称
    Money faceValue;       // 面值; 0 when empty

    friend bool operator==(const BookEntry&, const BookEntry&) = default;
};

// 0 a fixed-value invoice book, 1 another invoice book, 2 any other category, 3 a custom format.
int BookKind(const BookEntry& book);
// "RK001(物业收据)": the book's entry in the book list.
QString BookEntryText(const BookEntry& book);
// The face value as its shortest decimal text ("5", "2.5").
QString FaceValueText(Money faceValue);

// The books issued to the department or to a department whose books it shares, by type name and
// book number, then the department's self-numbering custom formats.
std::vector<BookEntry> LoadBookTable(Db& db, const QString& deptCode);

inline constexpr int kBooksPerPage = 500;
int PageCount(int entries);
// The first and one past the last book table index of a page.
std::pair<int, int> PageRange(int page, int entries);

// A page typed in the page box.
struct PageJump {
    enum Kind { Go, TooLarge, Ignored } kind = Ignored;
    int page = 0;
};
// Above the page count: TooLarge; below 1 or not a whole number: Ignored (nothing is listed).
PageJump ParsePageJump(const QString& typed, int pageCount);

// One receipt of a book as the list shows it.
struct ListedReceipt {
    qint64 id = 0;
    QString number;                       // 票据编号
    data::receipts::ShownReceipt shown;   // state word and what a void or reopen re-checks
    QString claimedMark;                  // the outside act holding it (ClaimedReceiptMarks); empty: none
    // "0001 (已使用)"
    QString entryText() const;
    // The entry as listed: the act holding it first.
    QString listText() const { return claimedMark + entryText(); }
};
// The receipts of a book by number, each an open outside act holds marked; usedOnly keeps the
// issued receipts of own or shared departments.
std::vector<ListedReceipt> LoadBookReceipts(Db& db, const QString& bookNo, bool usedOnly, const QString& deptCode);

struct ReceiptPlace {
    QString bookNo;
    QString number;
};
// The first receipt of that number issued by an own or shared department, by book and ID.
std::optional<ReceiptPlace> LocateReceipt(Db& db, const QString& number, const QString& deptCode);

// One line of a receipt: the lines grid's twelve cells, empty values already in their shown form.
using ReceiptLineCells = QStringList;

struct ReceiptDetail {
    QString payer;            // 付款人
    QString issueDate;        // 开票日期
    QString issuer;           // 开票人
    QString amount;           // 金额, "#0.00"
    QString tax;              // 税额, "#0.00"
    QString taxNumber;        // 税号
    QString address;          // 地址
    QString account;          // 账号
    QString remark;           // 备注
    QString payMethod;        // 收款方式
    QString payee;            // 收款人
    QString payDate;          // 收款日期
    QString deptCode;         // 开票部门编号
    bool printless = false;   // 无需打印票据
    std::vector<ReceiptLineCells> lines;   // in ID order
};
// The receipt of that book and number with its lines; nullopt when there is no such row.
std::optional<ReceiptDetail> LoadReceiptDetail(Db& db, const QString& bookNo, const QString& number);

// What choosing a receipt enables: 票据作废, 预开发票收款确认 and 票据重开, from its state words
// (ShownReceipt::state).
struct ReceiptButtons {
    bool voidReceipt = false;
    bool confirmPayment = false;
    bool reopen = false;

    friend bool operator==(const ReceiptButtons&, const ReceiptButtons&) = default;
};
ReceiptButtons ReceiptButtonStates(const QString& stateWords, bool ownDepartment);

} // namespace receipt_register
