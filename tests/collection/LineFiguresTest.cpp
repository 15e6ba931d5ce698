/*
 * Checks the arithmetic of a receipt line and the shortening of month lists against tables of
 * worked figures. Results are compared as text, so the number of decimal places counts as well as
 * the value. The figures build on one another: a percent becomes a rate, price and rate give the
 * net unit price, that price with rate and quantity gives the tax, and the amount less the tax
 * gives the net amount.
 */
#include "collection/posting/LineFigures.h"
#include "collection/drafts/LineSummary.h"
#include "platform/Money.h"

#include <gtest/gtest.h>

using namespace receipt_lines;

namespace {

Decimal dec(const char* text) { return Decimal::parse(QString::fromUtf8(text)).value(); }
Money money(const char* text) { return Money::parse(QString::fromUtf8(text)).value(); }

} // namespace

TEST(LineFigures, RatesKeepTheirFurtherPlaces)
{
    struct Case {
        const char* percent;
        const char* rate;    // as the lines show it and mCurrentTaxRate reads
    } cases[] = {
        {"6", "0.06"}, {"13", "0.13"}, {"6.5", "0.065"}, {"1.5", "0.015"}, {"0", "0.00"},
        {"6.0000", "0.06"}, {"9", "0.09"}, {"0.1234", "0.001234"},
        {"6.12345", "0.061234"}, {"6.12355", "0.061236"},   // the percent to four places, ties to even
    };
    for (const Case& c : cases) {
        // Rounding comes before the division by 100: 6.12345 becomes 6.1234 and then 0.061234,
        // while 6.12355 becomes 6.1236 and then 0.061236.
        const Decimal rate = TaxRateOfPercent(dec(c.percent));
        EXPECT_EQ(FormatTaxRate(rate), c.rate) << c.percent;
        EXPECT_EQ(rate.toString(), c.rate) << c.percent;
    }
}

TEST(LineFigures, NetPriceTaxAndNetAmountOfALine)
{
    struct Case {
        const char* unitPrice;
        const char* rate;
        int quantity;
        const char* amount;        // the line's amount including tax
        const char* netUnitPrice;  // column 14
        const char* tax;           // column 7
        const char* netAmount;     // column 15
    } cases[] = {
        {"53", "0.09", 1, "53", "48.623853", "4.38", "48.62"},
        {"120.5", "0.05", 1, "120.5", "114.761905", "5.74", "114.76"},
        {"120.5", "0.05", 2, "241.00", "114.761905", "11.48", "229.52"},
        {"53", "0.09", 2, "106.00", "48.623853", "8.75", "97.25"},
        // The net amount is the amount to the cent less the tax, never 31.45.
        {"33.3333", "0.06", 1, "33.3333", "31.446509", "1.89", "31.44"},
        {"100", "0.13", 3, "300.00", "88.495575", "34.51", "265.49"},
        {"100", "0.065", 1, "100", "93.896714", "6.10", "93.90"},
        {"100", "0.015", 1, "100", "98.522167", "1.48", "98.52"},
        {"100", "0", 1, "100", "100.000000", "0.00", "100.00"},
        {"-53", "0.09", 1, "-53", "-48.623853", "-4.38", "-48.62"},
    };
    for (const Case& c : cases) {
        const Decimal net = NetUnitPrice(money(c.unitPrice), dec(c.rate));
        EXPECT_EQ(FormatNetUnitPrice(net), c.netUnitPrice) << c.unitPrice << " at " << c.rate;
        // The tax comes from the rounded net unit price times the whole quantity: 48.623853 × 2 ×
        // 0.09 = 8.7523 gives 8.75, where doubling the one-unit tax of 4.38 would give 8.76.
        const Money tax = LineTax(dec(c.rate), c.quantity, net);
        EXPECT_EQ(tax.toString(), c.tax) << c.unitPrice << " x " << c.quantity << " at " << c.rate;
        // Subtracting keeps net plus tax equal to the amount in cents: 33.33 - 1.89 = 31.44,
        // whereas rounding 31.446509 to 31.45 would add up to 33.34.
        EXPECT_EQ(LineNetAmount(money(c.amount), tax).toString(), c.netAmount) << c.unitPrice << " x " << c.quantity;
    }
}

TEST(LineFigures, VatContainedInAnAmount)
{
    struct Case {
        const char* amount;
        const char* rate;
        const char* tax;
    } cases[] = {
        {"106", "0.06", "6.00"}, {"100", "0.06", "5.66"}, {"1000", "0.13", "115.04"}, {"53", "0.09", "4.38"},
        {"100", "0.065", "6.10"}, {"100", "0.015", "1.48"}, {"100", "0", "0.00"},
        // amount × rate is kept to four places, ties to even: 0.00545 → 0.0054, / 1.1 → 0.00 (0.0055 would give 0.01).
        {"0.0545", "0.1", "0.00"},
    };
    // Here the tax is taken out of the whole amount, with no unit price involved: 100 × 0.06 = 6,
    // and 6 / 1.06 gives 5.66.
    for (const Case& c : cases)
        EXPECT_EQ(VatContained(money(c.amount), dec(c.rate)).toString(), c.tax) << c.amount << " at " << c.rate;
}

// A run goes on across the year end (202412 to 202501) and takes in a repeated month. The input is
// not sorted, so 202402 before 202401 stays as two entries.
TEST(LineSummary, MonthsShortenedToRuns)
{
    struct Case {
        QStringList months;
        QString summary;
    } cases[] = {
        {{"202401", "202402", "202403"}, "202401-202403"},
        {{"202401", "202403"}, "202401,202403"},
        {{"202411", "202412", "202501"}, "202411-202501"},
        {{"202401", "202401", "202402"}, "202401-202402"},
        {{"202401", "202402", "202404"}, "202401-202402,202404"},
        {{"202401"}, "202401"},
        {{}, ""},
        {{"202402", "202401"}, "202402,202401"},
        {{"202401", "202401"}, "202401"},
        // Entries that are not months stand alone, and so does each month right before one.
        {{"202401", "202402", "预收"}, "202401,202402,预收"},
        {{"预收", "202401", "202402"}, "预收,202401-202402"},
        {{"202413", "202414"}, "202413,202414"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortenedMonths(c.months), c.summary) << c.months.join(' ').toStdString();

    const QStringList months = {"202401", "202402", "202405"};
    // MonthRange reads from index and moves it past the entries it used: the first call takes two
    // and leaves 2, the second takes 202405 alone and leaves 3, the size of the list.
    int index = 0;
    EXPECT_EQ(MonthRange(index, months), "202401-202402");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(MonthRange(index, months), "202405");
    EXPECT_EQ(index, 3);
}
