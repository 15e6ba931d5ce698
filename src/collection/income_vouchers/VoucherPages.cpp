/*
 * Splits a voucher's lines into pages of fixed slots, adds up their credits and debits, and counts
 * the attachments behind a stored number. PageLines fills the slots from the front; the page
 * totals skip empty slots and missing amounts, and the voucher totals add up those page sums.
 */
#include "collection/income_vouchers/VoucherPages.h"

using data::vouchers::VoucherLine;

int VoucherPage::lineCount() const
{
    int n = 0;
    for (const auto& s : lines) n += s.has_value();
    return n;
}

Money VoucherPage::creditTotal() const
{
    Money sum;
    for (const auto& s : lines)
        if (s && s->credit) sum = sum + *s->credit;
    return sum;
}

Money VoucherPage::debitTotal() const
{
    Money sum;
    for (const auto& s : lines)
        if (s && s->debit) sum = sum + *s->debit;
    return sum;
}

std::vector<VoucherPage> PageLines(const std::vector<VoucherLine>& lines)
{
    std::vector<VoucherPage> pages(1);
    int slot = 0;
    for (const VoucherLine& line : lines) {
        pages.back().lines[size_t(slot)] = line;
        if (++slot == kVoucherPageSlots) {
            pages.emplace_back();
            slot = 0;
        }
    }
    // Seven lines fill the first page and open a second whose slot 0 is empty, so the second is
    // dropped; eight lines keep both.
    if (pages.size() > 1 && !pages.back().lines[0]) pages.pop_back();
    return pages;
}

Money VoucherCreditTotal(const std::vector<VoucherPage>& pages)
{
    Money sum;
    for (const VoucherPage& p : pages) sum = sum + p.creditTotal();
    return sum;
}

Money VoucherDebitTotal(const std::vector<VoucherPage>& pages)
{
    Money sum;
    for (const VoucherPage& p : pages) sum = sum + p.debitTotal();
    return sum;
}

int AttachmentCountOf(const QString& storedNumber)
{
    // Cutting at the bracket first keeps a dash inside the marks from being read as a range:
    // "101-105(2-3)" becomes "101-105" and counts 5.
    const QString bare = storedNumber.section(u'(', 0, 0);
    const qsizetype dash = bare.indexOf(u'-');
    if (dash < 0) return 1;
    bool firstOk = false, lastOk = false;
    const qint64 first = bare.left(dash).toLongLong(&firstOk);
    const qint64 last = bare.mid(dash + 1).toLongLong(&lastOk);
    if (!firstOk || !lastOk) return 1;
    return int(last - first + 1);
}
