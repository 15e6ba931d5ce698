// The bank direct debit's rules that need no database: an order's state, the bank codes, the
// household details of an estate, the lines of a new order, the collection file's name and its
// reply, and the invoices of debited lines.
#pragma once
#include "output/bill_file/BillInvoice.h"
#include "platform/Money.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace xl {
class Worksheet;
}

namespace bankdebit {

// What the screen shows and offers for an order, from its three dates.
struct DebitOrderState {
    QString text;   // "文件未导出", "扣缴尚未确认", "发票尚未打印", "扣缴处理完成"
    int image = 0;  // 2, 4, 3, 3
    bool exportFile = false;
    bool deleteOrder = false;
    bool importReply = false;
    bool confirm = false;
    bool printInvoices = false;
};
DebitOrderState OrderStateOf(bool exported, bool confirmed, bool invoiced);

// The bank code of a bank name as typed: the first of the 86 entries whose name is exactly the
// text; empty when none is.
QString BankCodeOf(const QString& bankName);
// The table in its order, code and name.
const std::vector<std::pair<QString, QString>>& BankCodeTable();

// One room of an estate with its current household, as the details are read.
struct HouseholdRoomRow {
    QString householdId;   // empty: a room without a current household
    QString name;
    std::optional<QString> mobile;   // 移动电话
    std::optional<QString> idCard;   // 身份证
    QString room;                    // 室
    QString buildingAddress;
};
struct HouseholdDetail {
    QString householdId;
    QString name;
    QString location;
    QString idType;     // "身份证"
    QString idNumber;
    QString mobile;
};
// The estate's households in row order; entry 0 is the placeholder of rooms without a household.
std::vector<HouseholdDetail> BuildHouseholdDetails(const std::vector<HouseholdRoomRow>& rows);
// Lookup by household id (the placeholder is left out).
QHash<QString, HouseholdDetail> IndexHouseholdDetails(const std::vector<HouseholdDetail>& details);

// A receivable that can be debited, as the candidate query returns it (by household, account,
// item code and month).
struct CandidateRow {
    qint64 householdId = 0;
    QString itemCode;      // WYDJ.DH
    QString account;       // 业主表.账号
    QString accountName;   // 账户名
    QString bank;          // 银行
    QString province;      // 所在省
    QString city;          // 所在市
    qint64 receivableId = 0;
    Money amount;          // ZJ_JE
    QString itemAccount;   // SETUPSFXM.对应科目
    QString itemName;      // SETUPSFXM.XM
};
// One line of a new order: one household account.
struct CandidateLine {
    QString householdId;
    QString name;
    QString location;
    QString mobile;
    QString idNumber;
    QString idType;
    Money total;
    QString itemCodes;      // joined by "|"
    QString itemAccounts;   // joined by "|"
    QString groupAmounts;   // each preceded by "|", as stored
    QString itemNames;      // joined by ","
    QString province;
    QString city;
    QString bankCode;
    QString bank;
    QString account;
    QString accountName;
    std::vector<qint64> receivableIds;
    std::vector<Money> receivableAmounts;

    QString receivableIdText() const;
};
struct CandidateLines {
    std::vector<CandidateLine> lines;
    Money total;
};
// An item group's amount as 项目金额 and the invoices carry it: a plain number ("120", "35.5").
QString GroupAmountText(Money amount);
// 项目金额 as stored, each amount preceded by "|" ("|120|35.5"; empty: none); nullopt when it is
// not of that form or a piece is not an amount.
std::optional<std::vector<Money>> ParseGroupAmounts(const QString& text);
CandidateLines BuildDebitLines(const std::vector<CandidateRow>& rows, const QHash<QString, HouseholdDetail>& details);
// The message that stops a generation at a line whose bank has no code; empty when all have one.
QString MissingBankCodeMessage(const std::vector<CandidateLine>& lines);

// A month "yyyymm" with a month 01 to 12.
bool IsDebitMonth(const QString& text);
// The order number: the estate entry from its first blank, the debit month, "-", the sequence
// with at least two digits.
QString DebitOrderNumber(const QString& estateEntry, const QString& debitMonth, int sequence);

// The merchant number holds a character a file name cannot (\ / : * ? " < > |, a control
// character) or only dots.
bool IsBadMerchantNumber(const QString& merchantNo);
// merchant + "_S02" + yyyyMMdd + "_" + sequence in five digits + ".xlsx"; the sequence is the
// order number's piece after its last "-".
QString CollectionFileName(const QString& merchantNo, const QDate& day, const QString& orderNumber);
// The reply's expected name: the collection file's name with "_rnt" before its extension.
QString ReplyFileName(const QString& exportPath);

// A line of the order as the collection file and the reply check see it.
struct FileLine {
    QString bankCode;
    QString account;
    QString accountName;
    QString province;
    QString city;
    QString bankName;
    Money amount;
};
// The whole amount in fen ("0.29" → "29").
QString FenText(Money amount);

// The collection file's header record.
struct CollectionHeader {
    QString merchantNo;
    QDate day;
    Money total;
    QString businessType;   // the code
};
// Writes the bank's collection workbook: sheet "数据", every written cell text formatted "@"
// before its value, the header in row 1 and line i in row i + 1. Throws when it cannot.
void WriteCollectionWorkbook(const QString& path, const CollectionHeader& header, const std::vector<FileLine>& lines);

// The folder the bank files go to and come from: the per-user setting "银行代收文件", by default
// that folder under the data folder.
QString BankFileFolder();

// The bank's return codes, "code text", in list order.
const QStringList& ReturnCodeList();

struct ReplyLine {
    bool succeeded = false;
    bool red = false;               // failed with a filled cell
    std::optional<QString> remark;  // the return-code entry found
};
struct ReplyRead {
    std::vector<ReplyLine> lines;
    int failures = 0;
};
// A reply row that names another line: refused with its row and the line's position.
struct ReplyMismatch {
    int row = 0;
    int line = 0;
    QString message() const;
};
using ReplyOutcome = std::variant<ReplyRead, ReplyMismatch>;
ReplyOutcome ReadDebitReply(const xl::Worksheet& sheet, const std::vector<FileLine>& lines);

// An invoice group of the panel: "invoicing item {code name,code name}".
struct InvoiceGroup {
    QString invoicingItem;
    QStringList items;   // "code name"
    QStringList codes() const;
};
std::optional<InvoiceGroup> ParseInvoiceGroup(const QString& text);
QString InvoiceGroupText(const InvoiceGroup& group);

// A debited line as the invoicing reads it.
struct InvoiceSourceLine {
    qint64 lineId = 0;
    int gridRow = 0;
    bool succeeded = false;
    QString payerName;
    QString itemNames;      // 收费项目
    QString mobile;
    QString idType;
    QString idNumber;
    QString itemCodes;      // 项目
    std::vector<Money> groupAmounts;   // 项目金额, group k at index k
    QString itemAccounts;   // 对应科目
};
// One line of an invoice: a charge item of the group that the order line holds.
struct DebitInvoiceItem {
    QString code;
    QString name;
    QString account;
    Money amount;
};
// An invoice of a group as built: the typed lines its receipt is stored from, and the record the
// print screen shows and numbers.
struct GroupInvoice {
    qint64 lineId = 0;
    std::vector<DebitInvoiceItem> items;
    Money total;
    bill_file::BatchInvoice shown;
};
// The invoices of one group: one per debited line holding an item of it not yet invoiced
// (`invoiced` holds "lineId|code").
std::vector<GroupInvoice> BuildDebitInvoices(const InvoiceGroup& group, const std::vector<InvoiceSourceLine>& lines,
                                             const QString& monthRange, const QSet<QString>& invoiced);
// The records handed to the print screen.
bill_file::BatchInvoices ShownInvoices(const std::vector<GroupInvoice>& invoices);
QString InvoicedKey(qint64 lineId, const QString& itemCode);

} // namespace bankdebit
