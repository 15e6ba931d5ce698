// The value held by one worksheet cell, as a workbook stores it.
#pragma once
#include <QDateTime>
#include <QString>

namespace xl {

class CellValue {
public:
    enum class Type { Empty, Number, Text, Boolean, Error };

    CellValue() = default;
    static CellValue number(double v);
    static CellValue text(const QString& s);
    static CellValue boolean(bool b);
    static CellValue error(const QString& code); // "#N/A", "#DIV/0!", ...

    Type type() const { return type_; }
    bool isEmpty() const { return type_ == Type::Empty; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isText() const { return type_ == Type::Text; }
    double toNumber() const { return number_; }
    bool toBool() const { return type_ == Type::Boolean && number_ != 0; }
    // Text and error values as stored; numbers as generalNumberText; booleans "TRUE"/"FALSE".
    QString toText() const;

    // Values compare as values: two empty cells are equal, a number never equals a text.
    bool operator==(const CellValue& o) const;

private:
    Type type_ = Type::Empty;
    double number_ = 0;
    QString text_;
};

// A number as a worksheet shows it in the General format: at most 15 significant digits,
// no trailing zeros, and an exponent ("1.5E+20") only for very large or very small values.
QString generalNumberText(double v);

// Dates are numbers on a worksheet: days since 30 December 1899 (the 1900 date system), the time
// of day as the fraction. Serials before 1 March 1900 are not supported.
double dateTimeToSerial(const QDateTime& dt);
QDateTime serialToDateTime(double serial);

} // namespace xl
