/*
 * Sorts the amount of one receivable line into the columns of one month row by comparing plain
 * yyyymm numbers. ChargeMonthNumber and DateMonth turn stored text into such numbers, groupOf
 * places the charge month relative to the row's month, and ClassifyMonthlyLine applies that
 * group's rules and then those that cut across groups. Nothing is kept between calls, so lines and
 * months can be taken in any order.
 */
#include "reports/monthly/MonthlyClassifier.h"

namespace reports::monthly {

int ChargeMonthNumber(const QString& text)
{
    const QString t = text.trimmed();
    // The bound in the loop stops the number at nine digits, so it fits an int. "202405" gives
    // 202405, but "2024-05" gives 2024.
    qint64 n = 0;
    int i = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128 && n < 100000000) n = n * 10 + (t[i++].unicode() - '0');
    return int(n);
}

std::optional<int> DateMonth(const QString& stored)
{
    if (stored.size() < 7) return std::nullopt;
    bool okYear = false, okMonth = false;
    const int year = stored.left(4).toInt(&okYear);
    const int month = stored.mid(5, 2).toInt(&okMonth);
    if (!okYear || !okMonth) return std::nullopt;
    return year * 100 + month;
}

namespace {

enum class MonthGroup { None, EarlierYears, LastYear, ThisYear, Month, Later };

// For m = 202405, 202212 is EarlierYears, 202301 to 202312 LastYear and 202401 to 202404 ThisYear.
// A number between the years, such as 202400, gives None, and 0 counts as EarlierYears.
MonthGroup groupOf(int c, int m)
{
    const int y = m / 100;
    if (c < (y - 1) * 100 + 1) return MonthGroup::EarlierYears;
    if (c <= (y - 1) * 100 + 12) return MonthGroup::LastYear;
    if (c >= y * 100 + 1 && c <= m - 1) return MonthGroup::ThisYear;
    if (c == m) return MonthGroup::Month;
    if (c > m) return MonthGroup::Later;
    return MonthGroup::None;
}

bool is(const std::optional<int>& d, int m) { return d && *d == m; }

} // namespace

MonthAmounts ClassifyMonthlyLine(const MonthlyLine& l, int m)
{
    MonthAmounts a;
    const MonthGroup g = groupOf(l.chargeMonth, m);
    if (g == MonthGroup::None) return a;
    const int c = l.chargeMonth;
    const Money v = l.amount;
    const bool both = l.settled && l.adjusted;
    const bool generated = !l.backDated || *l.backDated <= m;
    const bool notRefunded = !l.refunded || *l.refunded > m;
    const bool paidIn = is(l.paid, m);
    // Outstanding at the start of the month; a settled line stays outstanding when it was adjusted
    // and either settled after its charge month or adjusted at (≥) or after (>) the month.
    const auto outstanding = [&](bool adjustedFromMonth) {
        // A payment in the row's own month does not end the arrears: the line then shows as owed
        // and as collected in the same row.
        if (l.paid && *l.paid < m) return false;
        if (!generated) return false;
        if (!l.settled) return true;
        if (!l.adjusted) return false;
        return *l.settled > c || (adjustedFromMonth ? *l.adjusted >= m : *l.adjusted > m);
    };
    switch (g) {
    case MonthGroup::EarlierYears:
        if (outstanding(true)) a[kColEarlier] += v;
        if (paidIn) a[kColPaidEarlier] += v;
        break;
    case MonthGroup::LastYear:
        if (outstanding(false)) a[kColLastYear] += v;
        if (paidIn) a[kColPaidLastYear] += v;
        break;
    case MonthGroup::ThisYear:
        if (outstanding(false)) a[kColThisYear] += v;
        if (paidIn) a[kColPaidThisYear] += v;
        break;
    case MonthGroup::Month:
        if (generated && (!l.settled || c < *l.settled || (l.adjusted && *l.adjusted > m))) a[kColDue] += v;
        if (paidIn) a[kColPaidMonth] += v;
        // An unsettled line charged for 202405 and paid in 202403 is both due and carried in on
        // the May row, so it cancels out in the balance.
        if (l.paid && *l.paid < m && !(both && *l.settled <= c && *l.adjusted <= m)) a[kColPrepaidIn] += v;
        break;
    case MonthGroup::Later:
        // Charged for 202407 and paid in 202405, with no other dates: May gets the prepayment and
        // its balance, June the balance alone, and July treats it under Month.
        if (l.paid && *l.paid <= m) {
            bool prepaid = false, balance = false;
            if (both && c < *l.settled) {
                prepaid = balance = notRefunded;                 // case a
            } else if (both && *l.adjusted > m) {
                prepaid = balance = true;                        // case b: the refund is not looked at
            } else if (both) {
                prepaid = true;                                  // case c
                if (notRefunded) a[kColSurplus] += v;
            } else {
                prepaid = balance = notRefunded;                 // case d
            }
            if (prepaid && paidIn) a[kColPrepaid] += v;
            if (balance) a[kColPrepaidBalance] += v;
        }
        break;
    case MonthGroup::None:
        break;
    }
    if (g != MonthGroup::Later && l.paid && *l.paid <= m && both && *l.adjusted <= m && *l.settled <= c && notRefunded)
        a[kColSurplus] += v;
    if (is(l.refunded, m)) a[kColRefund] += v;
    // A Null payment date never counts as paid at or after the month.
    if (both && *l.adjusted == m && l.paid && *l.paid >= m && c >= *l.settled && c < *l.adjusted) a[kColSettlement] -= v;
    // A back-dated line of the row's own month is dealt with under kColDue, so it is not shown
    // here again.
    if (g != MonthGroup::Month && is(l.backDated, m)) a[kColBackDated] += v;
    return a;
}

} // namespace reports::monthly
