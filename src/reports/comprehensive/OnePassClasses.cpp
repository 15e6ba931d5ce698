/*
 * Turns one receivable line into signed amounts for the columns of the comprehensive report,
 * judged by the months in which it was charged, paid, adjusted, settled, back-dated and refunded.
 * OnePassLineChanges builds a LineChanges for the line and runs it once; the steps append to one
 * shared list, and a column may occur in it more than once, so the caller has to sum the entries.
 * The column table gives each column its place in the two layouts and the kind of amount it takes
 * where the variant has tax columns.
 */
#include "reports/comprehensive/OnePassClasses.h"

namespace reports::comprehensive {

namespace onepass_detail {

using C = OnePassColumn;

// Collects one line's changes; every month test treats 0 (Null) as failing.
class LineChanges {
public:
    // Keeps a reference to the line, which must outlive this object. M is the report month and F
    // the first month of its year; the year tests include both.
    LineChanges(const LineProfile& l, const StatsMonth& m, const ReportVariant& v)
        : l_(l), M(m.M), F(m.Y01), vat_(HasTaxColumns(v))
    {
    }

    std::vector<OnePassChange> run()
    {
        if (vat_) taxStep();
        // An adjusted or settled line that is not back-dated gets changes here only when it has
        // both months. With just one of them, only the tax, refund and closing steps can add
        // something.
        const bool adjusted = set(l_.adjusted), settled = set(l_.settled), backDated = set(l_.backDated);
        if (!adjusted && !backDated && !settled) {
            plainLine();
        } else {
            if (!backDated && adjusted && settled) {
                adjustedSettled();
                if (paid()) adjustedSettledPayments();
            }
            if (backDated) {
                backDatedLine();
                if (paid()) {
                    if (l_.paid == M) backDatedPaidInMonth();
                    else backDatedPaidOtherMonth();
                    settlementDateTest();
                }
            }
        }
        if (set(l_.refunded)) refundStep();
        closingStep();
        // Moves the list out, so run can be called only once per object.
        return std::move(out_);
    }

private:
    static bool set(Month month) { return month != 0; }
    bool paid() const { return set(l_.paid); }
    Month c() const { return l_.chargeMonth; }
    // The charge bands, each false for a Null charge month.
    bool current() const { return c() == M; }
    bool earlierThisYear() const { return set(c()) && c() >= F && c() < M; }
    bool yearToDate() const { return set(c()) && c() >= F && c() <= M; }
    // A Null month is stored as 0 and would be less than F; without the set test it would count as
    // an old debt.
    bool beforeYear() const { return set(c()) && c() < F; }
    bool advance() const { return set(c()) && c() > M; }

    void add(std::initializer_list<C> columns, int sign = 1)
    {
        // The table's amount kind matters only with tax columns; otherwise each column takes the
        // line's plain amount.
        for (C column : columns) {
            const OnePassColumnEntry& e = OnePassEntry(column);
            const Money amount = vat_ ? AmountOf(l_, e.amountInC) : l_.amount;
            out_.push_back({column, sign > 0 ? amount : -amount});
        }
    }
    void subtract(std::initializer_list<C> columns) { add(columns, -1); }

    void taxStep()
    {
        if (!paid()) return;
        if (l_.paid == M) add({C::MonthTax});
        if (l_.paid >= F && l_.paid <= M) add({C::YearTax});
    }

    // Example for report month May: a March charge paid in April adds to YearDue, TotalDue and
    // YearCollected. Paid in May, it also adds to PaidYear and PaidTotal. Paid in June, it leaves
    // just the two dues, because the payment lies after the report month.
    void plainLine()
    {
        const Month p = l_.paid;
        if (current()) {
            add({C::MonthDue, C::YearDue, C::TotalDue});
            if (!paid()) return;
            if (p == M) add({C::PaidMonth, C::PaidTotal, C::YearCollected});
            else if (p < M) add({C::PrepaidInto, C::YearCollected});
        } else if (earlierThisYear()) {
            add({C::YearDue, C::TotalDue});
            if (!paid()) return;
            if (p == M) add({C::PaidYear, C::PaidTotal, C::YearCollected});
            else if (p < M) add({C::YearCollected});
        } else if (advance()) {
            // A charge after the report month is not yet due, so it counts only through a payment
            // made by then.
            if (!paid()) return;
            if (p == M) add({C::Prepaid, C::PaidTotal, C::PrepaidHeld});
            else if (p < M) add({C::PrepaidHeld});
        } else if (beforeYear()) {
            if (!paid()) {
                add({C::OldDue, C::TotalDue});
                return;
            }
            // An old debt paid before F was already closed when the year began and adds nothing.
            // One paid later, even after the report month, was still open at that point and stays
            // in OldDue.
            if (p >= F) add({C::OldDue, C::TotalDue});
            if (p == M) add({C::PaidOld, C::PaidTotal, C::OldCollected});
            else if (p >= F && p < M) add({C::OldCollected});
        }
    }

    void adjustedSettled()
    {
        // An old charge matters here only if it was unpaid when the year began.
        const bool openOld = beforeYear() && (!paid() || l_.paid >= F);
        const Month s = l_.settled, t = l_.adjusted;
        const auto raise = [&] {
            if (current()) add({C::MonthDue, C::YearDue, C::TotalDue});
            else if (earlierThisYear()) add({C::YearDue, C::TotalDue});
            else if (openOld) add({C::OldDue, C::TotalDue});
        };
        // A settlement after the charge month leaves the dues as on a plain line. Otherwise the
        // adjustment month decides: within the year up to M it takes dues off, after M it has not
        // yet happened and the dues stand, and before F it changes nothing. For May, a March
        // charge settled in February and adjusted in May is subtracted from MonthAdjusted, YearDue
        // and TotalDue.
        if (set(c()) && s > c()) {
            raise();
        } else if (t == M) {
            if (earlierThisYear()) subtract({C::MonthAdjusted, C::YearDue, C::TotalDue});
            else if (openOld) subtract({C::OldDue, C::TotalDue});
        } else if (t >= F && t < M) {
            if (earlierThisYear()) subtract({C::YearDue, C::TotalDue});
            else if (openOld) subtract({C::OldDue, C::TotalDue});
        } else if (t > M) {
            raise();
        }
    }

    void adjustedSettledPayments()
    {
        const Month p = l_.paid;
        if (p == M) {
            if (current()) add({C::PaidMonth, C::PaidTotal, C::YearCollected});
            else if (earlierThisYear()) add({C::PaidYear, C::PaidTotal, C::YearCollected});
            else if (beforeYear()) add({C::PaidOld, C::PaidTotal, C::OldCollected});
            else if (advance()) add({C::Prepaid, C::PaidTotal, C::PrepaidHeld});
        } else if (p >= F && p < M) {
            // Unlike on a plain line, an advance payment from an earlier month of the year also
            // counts in YearCollected, and a payment before F reaches none of these columns.
            if (current()) add({C::PrepaidInto, C::YearCollected});
            else if (earlierThisYear()) add({C::YearCollected});
            else if (beforeYear()) add({C::OldCollected});
            else if (advance()) add({C::PrepaidHeld, C::YearCollected});
        }
        // A refund after the report month has not happened yet from the report's view, so the
        // overpayment still stands.
        const bool notRefunded = !set(l_.refunded) || l_.refunded > M;
        if (notRefunded && p <= M && set(c()) && c() >= l_.settled) add({C::Overpaid});
    }

    // The charge-before-settlement test; a Null charge month with a settlement date fails it.
    bool chargeBeforeSettlement() const { return !set(l_.settled) || (set(c()) && l_.settled > c()); }

    void backDatedLine()
    {
        const Month b = l_.backDated;
        const auto byCharge = [&](bool inMonth) {
            // The list type is spelled out because a bare braced list cannot be an operand of the
            // conditional operator.
            if (yearToDate()) add(inMonth ? std::initializer_list<C>{C::MonthAdjusted, C::YearDue, C::TotalDue}
                                          : std::initializer_list<C>{C::YearDue, C::TotalDue});
            else if (beforeYear()) add({C::OldDue, C::TotalDue});
            else add({C::TotalDue});
        };
        // Back-dating before the year can only leave an old debt, whatever the charge month. A
        // back-dating month after M matches no branch and adds no dues.
        if (b < F) {
            if ((!paid() || l_.paid >= F) && chargeBeforeSettlement()) add({C::OldDue, C::TotalDue});
        } else if (b == M) {
            if (chargeBeforeSettlement()) byCharge(true);
        } else if (b < M) {
            if (chargeBeforeSettlement()) byCharge(false);
        }
    }

    void backDatedPaidInMonth()
    {
        if (current()) add({C::PaidMonth, C::PaidTotal, C::YearCollected});
        else if (earlierThisYear()) add({C::PaidYear, C::PaidTotal, C::YearCollected});
        else if (beforeYear()) add({C::PaidOld, C::PaidTotal, C::OldCollected});
        else if (advance()) add({C::Prepaid, C::PaidTotal, C::PrepaidHeld});
    }

    void backDatedPaidOtherMonth()
    {
        const Month p = l_.paid;
        const bool earlierInYear = p >= F && p < M;
        // The caller has already handled payment in M, so this leaves payments before M, including
        // those before F.
        if (!earlierInYear && p >= F) return;   // paid after the report month
        if (current()) add({C::PrepaidInto, C::YearCollected});
        else if (earlierThisYear()) add({C::YearCollected});
        else if (beforeYear()) {
            // A payment from before F belongs to an earlier year's collection, so it is left out.
            if (earlierInYear) add({C::OldCollected});
        } else if (advance()) add({C::PrepaidHeld, C::YearCollected});
    }

    void settlementDateTest()
    {
        const Month s = l_.settled;
        // Past this line both months are set and the charge is not earlier than the settlement,
        // which is what makes its payment an overpayment.
        if (!set(s) || !set(c()) || s > c()) return;
        if (!set(l_.refunded)) {
            if (l_.paid <= M && c() >= s) add(vat_ ? std::initializer_list<C>{C::Shortfall, C::Overpaid}
                                                     : std::initializer_list<C>{C::Overpaid});
        } else if (l_.refunded > M && l_.paid <= M && c() >= s) {
            add({C::Overpaid});
        }
    }

    void refundStep()
    {
        const Month r = l_.refunded, p = l_.paid;
        // The cases that compare the payment month fail for an unpaid line.
        const bool paidBefore = paid() && M > p, paidInMonth = paid() && M == p;
        // A refund in the report month takes back the month's columns as well as the running ones;
        // one from earlier in the year touches only running columns. Refunds before F or after M
        // change nothing here.
        if (r == M) {
            if (current()) {
                if (paidBefore) subtract({C::PrepaidInto, C::YearCollected});
                else if (paidInMonth) subtract({C::PaidMonth, C::PaidTotal, C::YearCollected});
            } else if (earlierThisYear()) {
                subtract({C::PaidYear, C::PaidTotal, C::YearCollected});
            } else if (advance()) {
                subtract({C::Prepaid, C::PaidTotal, C::PrepaidHeld});
            } else if (beforeYear()) {
                // A refunded old debt is gathered in OldRefunds instead of being taken off
                // OldCollected.
                add({C::OldRefunds});
                subtract({C::PaidOld});
            }
        } else if (r >= F && r < M) {
            if (earlierThisYear()) subtract({C::YearCollected});
            else if (advance()) subtract({C::PrepaidHeld});
            else if (beforeYear()) add({C::OldRefunds});
            else if (current() && paidBefore) subtract({C::PrepaidInto, C::YearCollected});
        }
    }

    void closingStep()
    {
        // BookCollected ignores the charge month. Paid in February and refunded in April, a line
        // cancels out in a May report; paid last year and refunded in April, it leaves a negative
        // amount.
        if (paid() && l_.paid >= F && l_.paid <= M) add({C::BookCollected});
        if (set(l_.refunded) && F <= l_.refunded && M >= l_.refunded) subtract({C::BookCollected});
    }

    const LineProfile& l_;
    const Month M, F;
    const bool vat_;
    std::vector<OnePassChange> out_;
};

} // namespace onepass_detail

const std::vector<OnePassColumnEntry>& OnePassColumnTable()
{
    using C = OnePassColumn;
    constexpr Amount gross = Amount::Gross, net = Amount::Net, tax = Amount::Tax;
    // C keeps 账面累计实收 and 累计溢收 where its heading shows them (30, 31), which its rates leave.
    static const std::vector<OnePassColumnEntry> table{
        {C::MonthDue, "当月应收", 2, 2, gross},         {C::MonthAdjusted, "当月调整", 3, 3, gross},
        {C::YearDue, "当年累计应收", 4, 4, gross},      {C::OldDue, "旧欠应收", 5, 5, gross},
        {C::TotalDue, "合计应收", 6, 6, gross},         {C::PaidMonth, "收当月", 7, 7, net},
        {C::PaidYear, "收当年", 8, 8, net},             {C::PaidOld, "收旧欠", 9, 9, net},
        {C::Prepaid, "预收", 10, 10, net},              {C::MonthTax, "当月税额", -1, 11, tax},
        {C::PaidTotal, "实收合计", 11, 12, net},        {C::PrepaidInto, "预收转入", 12, 13, gross},
        {C::PrepaidHeld, "预收余额", 13, 14, gross},    {C::YearCollected, "当年累计数", 14, 15, net},
        {C::YearTax, "当年累计税额", -1, 16, tax},      {C::OldCollected, "旧欠累计数", 15, 17, net},
        {C::OldRefunds, "历年退款累计", 16, 18, net},   {C::Shortfall, "欠收合计", -1, 25, gross},
        {C::BookCollected, "账面累计实收", 24, 30, gross}, {C::Overpaid, "累计溢收", 25, 31, gross},
    };
    return table;
}

const OnePassColumnEntry& OnePassEntry(OnePassColumn column) { return OnePassColumnTable()[size_t(column)]; }

bool HasTaxColumns(const ReportVariant& v)
{
    // A tax feed with a negative column is not shown and does not count.
    for (const Feed& f : v.feeds)
        if (f.column >= 0 && f.amount == Amount::Tax) return true;
    return false;
}

// Can return -1, for example for MonthTax in a variant without tax columns, so check the result
// before using it as an index.
int OnePassColumnNumber(OnePassColumn column, const ReportVariant& v)
{
    const OnePassColumnEntry& e = OnePassEntry(column);
    return HasTaxColumns(v) ? e.c : e.b;
}

std::vector<OnePassChange> OnePassLineChanges(const LineProfile& line, const StatsMonth& m, const ReportVariant& v)
{
    return onepass_detail::LineChanges(line, m, v).run();
}

} // namespace reports::comprehensive
