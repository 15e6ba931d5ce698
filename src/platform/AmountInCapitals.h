// Amounts in Chinese capital numerals, as receipts print them beside the figures and receivable
// rows store them beside the amount. Stored texts depend on this exact wording.
#pragma once
#include <QString>

class Money;

// The text is read as vbVal reads it (blanks ignored, "1,234.50" is 1, no number is 0), the sign
// is dropped and the value rounded half away from zero to four decimals (0.00005 gives 壹毫).
// Zero gives the empty text. Amounts of 10^15 and more have no units to write: they throw
// std::overflow_error.
QString AmountInCapitals(const QString& amount);
QString AmountInCapitals(Money amount);
