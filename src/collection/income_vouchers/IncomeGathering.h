// Gathering an income voucher: the department's receipts and invoices whose collection, tax,
// refund or internal exchange is not yet booked up to a cut-off day, credited to the accounts of
// their items by the nature of each receivable's month, with the VAT, the refunds and exchanges
// reversed, and the payment fee. Nothing is stored: the result is what the save will book.
// The work tables are temporary tables of the gathering's connection, dropped on every path.
#pragma once
#include "collection/income_vouchers/VoucherPages.h"
#include "data/receipts/ReceiptData.h"
#include "data/vouchers/VoucherData.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Money;
class Decimal;
class Db;

struct IncomeFeeAccount {
    QString code;   // 对应科目
    QString name;   // 科目名称
};

struct IncomeGatheringRequest {
    QString deptCode;                       // the receipts' 开票部门编号
    QDate cutOff;                           // compared as days with every date
    QStringList methods;                    // the payment-method list (收款方式 names)
    QString methodName;                     // the chosen entry's text; the fee line's summary starts with it
    std::optional<IncomeFeeAccount> fee;    // set for a fee-bearing method
    bool fixedFee = false;                  // the fee value is an amount, not a rate
    Decimal feeValue;                       // the rate (0.006) or the amount typed
    QString userId;                         // ends the work tables' names
};

// One row of the attachment list, with the receipts behind it.
struct IncomeAttachmentRow {
    data::vouchers::VoucherAttachment shown;   // columns 1 to 6 and 8 to 10 of the list
    Money income;                              // 金额 − 税额 as shown
    bool booked = false;                       // a single receipt with 收款凭证编号 set
    qint64 id = 0;                             // the receipt's ID, 0 for a group
    int count = 1;                             // attachments it stands for
    std::vector<qint64> receiptIds;            // one, or the group's members
};

// A gathered receipt's columns that the selections tested, as they stood.
using GatheredReceipt = data::receipts::VoucherReceiptState;

struct IncomeGathering {
    std::vector<VoucherPage> pages;   // empty when no line was gathered
    Money total;                      // exact sum of every line, the fee included
    std::vector<IncomeAttachmentRow> attachments;
    int attachmentCount = 0;
    std::vector<GatheredReceipt> receipts;   // each receipt taken once, by ID
    QDate cutOff;                            // the day gathered up to
};

// The names of the work tables for a user at a moment; a user id that is not made of letters,
// digits and "_" is replaced by "user".
struct IncomeWorkTables {
    QString lines, attachments;
    QString receiptLines;   // the gathered receipts' lines, each receipt once, joined once
};
IncomeWorkTables IncomeWorkTableNames(const QDateTime& at, const QString& userId);

IncomeGathering GatherIncomeVoucher(Db& db, const IncomeGatheringRequest& request);

// The fee line's amount for the lines' total: the rate times the total, or the amount typed,
// to the cent half away from zero, with its sign reversed.
Money IncomeFeeAmount(const IncomeGatheringRequest& request, Money linesTotal);

// Tests: called once the work tables are filled, before the lines are read.
void SetIncomeGatheringHook(std::function<void(Db&)> hook);
