// Saving a gathered income voucher: the voucher, its lines and attachment rows, and its number on
// every receipt the gathering took, in one transaction that first locks and re-reads those
// receipts and goes on only while each is still as gathered.
#pragma once
#include "collection/income_vouchers/IncomeGathering.h"
#include "data/vouchers/VoucherData.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct IncomeVoucherHeader {
    QString deptCode;        // 收款部门编号
    QDate date;              // 凭证日期 and the number's month
    QString paymentMethod;   // 收款方式: the chosen entry's text
    QString preparer;        // 制单人, stored trimmed
};

struct IncomeVoucherSaveResult {
    std::optional<data::vouchers::AddedVoucher> saved;
    // When refused: the receipts no longer as gathered (changed, gone), as gathered.
    std::vector<GatheredReceipt> changed;
};

// The record the save stores: the filled slots page by page, 金额 their exact sum.
data::vouchers::VoucherRecord IncomeVoucherRecord(const IncomeGathering& g, const IncomeVoucherHeader& header);
// How the voucher books each gathered receipt.
std::vector<data::receipts::VoucherBooking> IncomeVoucherBookings(const IncomeGathering& g);

IncomeVoucherSaveResult SaveIncomeVoucher(Db& db, const IncomeGathering& g, const IncomeVoucherHeader& header);

// Tests: called inside the save's transaction once everything is written, before it commits.
void SetIncomeVoucherSaveHook(std::function<void(Db&)> hook);

// The refusal's message: the book and number of each receipt, one a line.
QString IncomeVoucherRefusalText(const std::vector<GatheredReceipt>& changed);
