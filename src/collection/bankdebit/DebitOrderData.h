// The debit orders and their lines: the one writer of 业主银行扣缴单 and 业主银行扣缴单清单. Every
// step is one transaction on the order's key that goes on only while the order is still in the
// state the screen showed; otherwise nothing lands.
#pragma once
#include "collection/bankdebit/DebitRules.h"
#include "data/receipts/ReceiptData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class Money;
class Db;

namespace bankdebit {

struct DebitOrder {
    qint64 id = 0;              // 扣缴ID
    QString number;             // 扣缴单编号
    QString office;             // 管理处
    QString month;              // 扣缴年月
    QString monthRange;         // 年月范围, empty when Null
    QString items;              // 收费项目 ('101','105')
    int sequence = 0;           // 流水号
    QString exportPath;         // 导出文件名
    QString exportedAt;         // 文件导出日期
    QString confirmedAt;        // 扣缴确认日期
    QString invoicedAt;         // 发票打印日期
    bool exported = false;
    bool confirmed = false;
    bool invoiced = false;

    DebitOrderState state() const { return OrderStateOf(exported, confirmed, invoiced); }
};

struct DebitLine {
    qint64 id = 0;              // 扣缴清单ID
    QString orderNumber;
    int position = 0;           // 序
    QString bankCode, bankName, account, accountName, province, city;
    QString itemNames;          // 收费项目
    Money amount;               // 金额
    bool succeeded = false;     // 扣缴成功
    QString address;            // 对应地址
    QString owner;              // 业主: ZH_ID|name
    QString remark;             // 备注
    QString receivableIdText;   // ZJID as stored
    std::vector<qint64> receivableIds;   // ZJID parsed
    bool idsParsed = true;      // false when ZJID is no list of ids
    QString itemCodes;          // 项目
    QString groupAmounts;       // 项目金额 as stored, shown
    std::vector<Money> itemAmounts;   // 项目金额 read: item group k at index k
    QString itemAccounts;       // 对应科目
    QString idType, idNumber, mobile;

    QString ownerName() const { return owner.section(u'|', 1, 1); }
};

// A list of ids joined by ","; nullopt when a piece is no id.
std::optional<std::vector<qint64>> ParseIdList(const QString& text);
// A list of quoted codes joined by "," ('101','105'); nullopt when a piece is not quoted.
std::optional<QStringList> ParseQuotedCodes(const QString& text);

// The estate's rooms (not ended) with their current household (说明 "新进户"), in one query,
// rooms without a household first, then by household, building address, floor and room.
std::vector<HouseholdRoomRow> HouseholdRoomsOfEstate(Db& db, const QString& office);

std::vector<DebitOrder> OrdersOfYear(Db& db, const QString& office, const QString& year);
std::optional<DebitOrder> ReadDebitOrder(Db& db, qint64 orderId);
std::vector<DebitLine> LinesOfOrder(Db& db, qint64 orderId);

// The receivables that can be debited, in one query: open, in no order line and held by no
// outside act's claim, of the months (text comparison, both ends), of households of the estate's
// rooms with account, holder and bank, and a standard of the item flagged for bank debit; each
// receivable once.
std::vector<CandidateRow> DebitCandidates(Db& db, const QString& office, const QStringList& itemCodes,
                                          const QString& firstMonth, const QString& lastMonth);

// Receivables by id, as the list of a candidate line shows them: by item code, then month.
struct DebitReceivableRow {
    qint64 id = 0;
    QString itemCode;   // ZJ_LX
    QString month;      // ZJ_CNY
    Money amount;       // ZJ_JE
};
std::vector<DebitReceivableRow> ReceivablesOfIds(Db& db, const std::vector<qint64>& ids);

struct NewDebitOrder {
    QString office;
    QString estateEntry;        // "code name"
    QString month;              // 扣缴年月
    QString firstMonth, lastMonth;
    QStringList itemCodes;
    Money total;
    QString userId;
    QString now;                // "yyyy-MM-dd HH:mm:ss"
    std::vector<CandidateLine> lines;
};
struct CreatedOrder {
    qint64 id = 0;
    QString number;
    int sequence = 0;
};
struct DebitReceivablesTaken {
    std::vector<qint64> ids;
};
using CreateOutcome = std::variant<CreatedOrder, DebitReceivablesTaken>;
CreateOutcome CreateDebitOrder(Db& db, const NewDebitOrder& order);

enum class StepResult { Done, Stale };

struct ExportFileTaken {
    QString number;   // the order that holds the file name
};
struct ExportWriteFailed {};
using ExportOutcome = std::variant<StepResult, ExportFileTaken, ExportWriteFailed>;
// Claims the order, runs `writeFile` (true when the file was written) and commits.
ExportOutcome MarkOrderExported(Db& db, qint64 orderId, const QString& path, const QString& at, const QString& userId,
                                const std::function<bool()>& writeFile);

struct LineResult {
    qint64 lineId = 0;
    bool succeeded = false;
    QString remark;
};
struct ConfirmedOrder {
    // Debited lines whose receivables were collected, settled or changed meanwhile.
    std::vector<DebitLine> changed;
};
struct BadIdList {
    int position = 0;   // 序 of the line
};
using ConfirmOutcome = std::variant<ConfirmedOrder, StepResult, BadIdList>;
struct Confirmation {
    QString userId, userName;
    QString now;     // 扣缴确认日期
    QString today;   // ZJ_Skrq
};
// Lines not among `results` count as failed.
ConfirmOutcome ConfirmDebitOrder(Db& db, qint64 orderId, const std::vector<LineResult>& results, const Confirmation& who);

// One invoice of a pass as the print screen numbered it.
struct DebitInvoice {
    qint64 lineId = 0;
    QString bookNo;
    QString receiptNo;
    QString payer;
    QStringList itemCodes;
    data::receipts::IssuedReceipt fill;
};
struct InvoicesNotStored {
    std::vector<DebitInvoice> invoices;
};
struct InvoicePassStored {};
using InvoicePassOutcome = std::variant<InvoicePassStored, StepResult, InvoicesNotStored, BadIdList>;
// Stores all the pass's invoices or none; `finishedOn` set writes 发票打印日期 with them.
InvoicePassOutcome StoreDebitInvoicePass(Db& db, qint64 orderId, const std::vector<DebitInvoice>& invoices,
                                         const std::optional<QString>& finishedOn);
// "lineId|code" of the order's items already invoiced.
QSet<QString> InvoicedItemsOfOrder(Db& db, qint64 orderId);

StepResult DeleteDebitOrder(Db& db, qint64 orderId);

// For tests: runs inside each step's transaction just before it commits.
void SetDebitCommitHook(std::function<void(Db&)> hook);

} // namespace bankdebit
