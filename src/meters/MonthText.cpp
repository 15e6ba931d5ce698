#include "meters/MonthText.h"

#include <QDate>
#include <QRegularExpression>

bool IsMonthText(const QString& text)
{
    static const QRegularExpression sixDigits("^\\d{6}$");
    return sixDigits.match(text).hasMatch() && QDate(text.left(4).toInt(), text.mid(4).toInt(), 1).isValid();
}
