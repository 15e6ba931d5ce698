// A voucher laid out on pages of seven line lines, as the voucher sheet shows it and the print
// screen prints it. The display of a saved voucher fills the same pages from the database.
#pragma once
#include "data/vouchers/VoucherData.h"

#include <array>
#include <optional>
#include <vector>

constexpr int kVoucherPageSlots = 7;

struct VoucherPage {
    QString number;   // the voucher number, empty until saved
    std::array<std::optional<data::vouchers::VoucherLine>, kVoucherPageSlots> lines;

    int lineCount() const;
    Money creditTotal() const;   // exact sum of the lines' credits
    Money debitTotal() const;
};

// Lines in order, seven to a page; a new page is opened as soon as one is full, and an empty last
// page is dropped unless it is the only one (no line gives one empty page).
std::vector<VoucherPage> PageLines(const std::vector<data::vouchers::VoucherLine>& lines);

// The exact sums of every page.
Money VoucherCreditTotal(const std::vector<VoucherPage>& pages);
Money VoucherDebitTotal(const std::vector<VoucherPage>& pages);

// The attachments an attachment row stands for: a group's "first-last" number (before its marks)
// counts last − first + 1; any other row counts 1.
int AttachmentCountOf(const QString& storedNumber);
