// A household's final settlement posted in one transaction: the household's rows read again under
// the write lock, the collected rows paid on the receipt, the receipt and its lines, the refund
// voucher and its lines, the adjusted, refunded and deleted rows stamped, and the household marked
// settled. Everything lands together or nothing does.
#pragma once
#include "data/receipts/ReceiptData.h"
#include "data/receivables/ReceivableAdjustment.h"
#include "data/vouchers/PaymentVoucherData.h"
#include "receivables/ReceivableSettlement.h"

#include <functional>

#include <QString>
#include <optional>
#include <variant>
#include <vector>

// The intake text of a collected row whose number was typed by hand.
inline const QString kSettlementTypedIntake = QStringLiteral("无票据管理(联网开票)");

struct SettlementPosting {
    qint64 householdId = 0;
    std::vector<SettlementRow> rows;        // every row listed, as listed
    std::vector<SettlementClass> classes;   // one per row
    QString settledOn;     // settlement date "yyyy-MM-dd"
    QString adjustedOn;    // adjustment date
    QString collectedOn;   // collection date
    QString today;         // refund date and updatedate
    QString userId;        // CzyDh

    // The collected rows' number: a blank receipt of a book claimed and filled, or a number typed
    // by hand (stored on the rows only, intake kSettlementTypedIntake).
    bool bookReceipt = true;
    QString bookNo;
    QString number;
    data::receipts::IssuedReceipt receipt;   // with its lines; written when receiptApplies
    bool receiptApplies = false;

    data::vouchers::RefundVoucher voucher;   // with its lines; written when voucherApplies
    bool voucherApplies = false;
};

struct SettlementPosted {
    std::optional<QString> voucherNumber;
};
// Rows gone or changed since they were listed, or rows added: nothing written.
struct SettlementRowsChanged {
    std::vector<data::receivables::ReceivableState> changed;   // as listed
    std::vector<data::receivables::ReceivableState> added;     // as stored
};
// The receipt was used meanwhile: nothing written.
struct SettlementReceiptTaken {};
// Rows to be collected or deleted that already carry a receipt number: nothing written.
struct SettlementRowsOnReceipt {
    std::vector<size_t> rows;   // positions in SettlementPosting::rows
};

using SettlementOutcome = std::variant<SettlementPosted, SettlementRowsChanged, SettlementReceiptTaken, SettlementRowsOnReceipt>;

// Posts the settlement. A database failure rolls it back and throws.
SettlementOutcome PostSettlement(Db& db, const SettlementPosting& posting);

// For tests: runs inside the transaction just before the household is marked settled.
void SetSettlementMarkHook(std::function<void(Db&)> hook);
