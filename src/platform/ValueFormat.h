// Values formatted by the patterns that stored layouts carry (a cell's or an item's format
// string): number patterns such as "#0.00", "0.00%", "000" or "#,##0.00" and date patterns such
// as "yyyy年mm月dd日" or "yyyy-mm-dd hh:nn:ss".
//
// Numbers: "0" a digit always shown, "#" a digit shown when there is one, "." the decimal point,
// "," between integer placeholders groups by thousands, "%" multiplies by 100; up to three
// sections "positive;negative;zero". Rounding is half away from zero on the exact decimal value.
// Text before the first placeholder leads the number; other text keeps its place among the
// placeholders: integer digits fill them from the right (the leftmost takes any digits left over),
// decimals from the left, so "0000-00" writes 202301 as "2023-01".
// Dates: yyyy yy, m mm (month; minutes right after an hour or right before seconds), mmm mmmm,
// d dd ddd dddd, h hh, n nn, s ss. Text in double quotes and after a backslash is copied as is.
#pragma once
#include <QString>
#include <QVariant>

// The value formatted by pattern: numbers (also numeric text) by a number pattern, dates (also
// date text) by a date pattern. An empty pattern, or a text that is neither, gives the value's
// own text.
QString FormatValue(const QVariant& value, const QString& pattern);
// The program's default text of a date and time ("2026-3-5 9:07:02"), as unformatted times print.
QString DefaultDateTimeText(const QDateTime& at);
