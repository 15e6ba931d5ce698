// A failed database operation: the number and description a handler shows in its error box.
#pragma once
#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    // The provider's unspecified failure; screens re-open the shared connection on this number only.
    static constexpr long kUnspecifiedFailure = -2147467259;   // 0x80004005
    // Any other failure reported by the database.
    static constexpr long kStatementFailure = -2147217900;     // 0x80040E14

    DbError(long number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

    long number() const { return number_; }
    const QString& description() const { return description_; }
    bool connectionLost() const { return number_ == kUnspecifiedFailure; }

private:
    long number_;
    QString description_;
};
