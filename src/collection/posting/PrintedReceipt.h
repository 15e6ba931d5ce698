// What a print screen hands back about the receipt it printed, and the sharing of a receipt
// line's amount excluding tax over the receivables it covers.
#pragma once
#include "data/invoices/RequestSerialData.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Money;

// The receipt a print screen issued: no book means nothing was issued.
struct PrintedReceipt {
    QString bookNo;    // 入库单编号
    QString number;    // 票据编号
    qint64 id = 0;     // 票据.ID; 0 when the screen gives none
    QString result;    // "打印成功", "发票作废" or empty
    // The tax device's request row its screen could not complete: completed before the receipt is posted.
    std::optional<data::invoices::PendingRequest> unrecorded{};
    qint64 exportClaimId = 0;   // the file screen's claim, closed by the posting
    qint64 deviceClaimId = 0;   // the device screen's claim, its answer applied by the posting
    std::shared_ptr<const void> deviceHeld{};   // keeps recovery elsewhere off it until then
    // Nothing was issued: the invoice screen's claim found these rows taken meanwhile.
    data::receipts::RowsTaken taken{};
    bool issued() const { return !bookNo.isEmpty(); }
};

// An amount shared over `count` (above 0) receivables: each gets the amount ÷ count to the cent
// (halves away from zero), the last also what that leaves over.
std::vector<Money> ShareAmount(Money amount, int count);
