// The month-by-month classification of the monthly report: how much of one receivable line falls
// into each amount column of one month row (the same rules for the unit, building and estate tabs).
#pragma once
#include "platform/Money.h"

#include <QString>
#include <array>
#include <optional>

namespace reports::monthly {

// Grid columns of the monthly report.
enum MonthlyColumn : int {
    kColNumber = 0, kColMonth = 1,
    kColEarlier = 2, kColLastYear = 3, kColThisYear = 4, kColDue = 5, kColDueTotal = 6,
    kColPaidEarlier = 7, kColPaidLastYear = 8, kColPaidThisYear = 9, kColPaidMonth = 10, kColPrepaid = 11,
    kColPaidTotal = 12, kColPrepaidIn = 13, kColBalance = 14, kColPrepaidBalance = 15, kColRate = 16,
    kColSurplus = 17, kColRefund = 18, kColSettlement = 19, kColBackDated = 20,
    kMonthlyColumns = 21
};

// One receivable line (or a group of lines with the same months, amounts summed): the charge month
// as a number (its leading digits, 0 without), and the month yyyymm of each date, none when Null.
struct MonthlyLine {
    int chargeMonth = 0;
    std::optional<int> paid, settled, adjusted, refunded, backDated;
    Money amount;   // a Null amount is 0
};

// The charge month of a ZJ_CNY text: its leading digits as a number, 0 without any.
int ChargeMonthNumber(const QString& text);
// The month yyyymm of a stored date ("yyyy-MM-dd…"); none for Null, empty or no date.
std::optional<int> DateMonth(const QString& stored);

// The fifteen amounts, kept at their grid columns (the other columns stay zero).
struct MonthAmounts {
    std::array<Money, kMonthlyColumns> column{};
    Money& operator[](int c) { return column[size_t(c)]; }
    Money operator[](int c) const { return column[size_t(c)]; }
    MonthAmounts& operator+=(const MonthAmounts& o)
    {
        for (size_t i = 0; i < column.size(); ++i) column[i] += o.column[i];
        return *this;
    }
    friend bool operator==(const MonthAmounts&, const MonthAmounts&) = default;
};

// What the line adds to the month row M (yyyymm); adjustments come out negative.
MonthAmounts ClassifyMonthlyLine(const MonthlyLine& line, int month);

} // namespace reports::monthly
