/*
 * Checks FormatValue against tables of value, pattern and expected text, first for numbers, then
 * for literals between digits, then for dates. Values travel as QVariant, so a number or date
 * given as a string is held to the same patterns as a typed one. DefaultDateTimeText, which takes
 * no pattern, is checked at the end.
 */
#include "platform/ValueFormat.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(ValueFormat, FormatsNumbersByPattern)
{
    struct Case { QVariant value; const char* pattern; const char* expected; };
    // Halves round by the decimal text, away from zero: 2.675 gives 2.68 although its double lies
    // just below. A negative that rounds to zero loses its sign. Sections after a semicolon serve
    // negatives, then zero, and text that is no number comes back unchanged.
    const Case cases[] = {
        {1234.5, "#0.00", "1234.50"},          {0.005, "#0.00", "0.01"},
        {-0.005, "#0.00", "-0.01"},            {-0.004, "0.00", "0.00"},
        {2.675, "0.00", "2.68"},               {QString("12.345"), "#0.00", "12.35"},
        {0.5, "#.00", ".50"},                  {7, "#.##", "7."},
        {0.1234, "0.00%", "12.34%"},           {1, "0%", "100%"},
        {5, "000", "005"},                     {1234, "000", "1234"},
        {24, "0", "24"},                       {1234567.891, "#,##0.00", "1,234,567.89"},
        {-12, "0.00;(0.00)", "(12.00)"},       {0, "0.00;-0.00;\"零\"", "零"},
        {3, "第0页", "第3页"},                  {3, "0\"页\"", "3页"},
        {qint64(12345678901234), "0", "12345678901234"},
        {QString("abc"), "0.00", "abc"},       {QString("5"), "", "5"},
        {12.5, ".00", "12.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatValue(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " / " << c.pattern;
    }
}

TEST(ValueFormat, KeepsLiteralsAmongPlaceholdersInPlace)
{
    struct Case { QVariant value; const char* pattern; const char* expected; };
    // Digits fill the placeholders around a literal, and surplus ones go to the front: 123.4 in
    // 0:0.0000 gives 12:3.4000.
    const Case cases[] = {
        {202301, "0000-00", "2023-01"},        {202301, "0000/00", "2023/01"},
        {QString("202312"), "0000-00", "2023-12"},
        {12.3456, "0:0.0000", "1:2.3456"},     {0.25, "0:0.0000", "0:0.2500"},
        {123.4, "0:0.0000", "12:3.4000"},      {-123.4, "0:0.0000", "-12:3.4000"},
        {5, "#-##", "-5"},                     {1234567, "#,##0.00", "1,234,567.00"},
        {3.5, "0.0\"角\"0", "3.5角0"},        {3.5, "0.0\"角\"#", "3.5角"},
        {1234.5, "0\"元\".00", "1234元.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatValue(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " / " << c.pattern;
    }
}

TEST(ValueFormat, FormatsDatesByPattern)
{
    // Every part except the year has one digit, so a missing or unwanted leading zero shows.
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 2));
    struct Case { QVariant value; const char* pattern; const char* expected; };
    // mm means minutes after hh and the month elsewhere, so one row reads it as both 03 and 07.
    const Case cases[] = {
        {at, "yyyy年mm月dd日", "2026年03月05日"},
        {at, "yyyy年m月d日", "2026年3月5日"},
        {at, "yyyy-mm-dd hh:nn:ss", "2026-03-05 09:07:02"},
        {at, "yyyy-mm-dd hh:mm:ss", "2026-03-05 09:07:02"},
        {at, "hh:mm", "09:07"},
        {at, "yy/mm/dd", "26/03/05"},
        {at, "mmm mmmm ddd dddd", "3月 三月 周四 星期四"},
        {at.date(), "yyyy-mm-dd", "2026-03-05"},
        {QString("2026-3-5 9:07:02"), "yyyy.mm.dd hh:nn", "2026.03.05 09:07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatValue(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
    }
    EXPECT_EQ(DefaultDateTimeText(at), "2026-3-5 9:07:02");
}
