// A failure that carries the run-time error number the error boxes show, beside its description.
#pragma once
#include <QString>
#include <stdexcept>

class NumberedError : public std::runtime_error {
public:
    NumberedError(long number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    long number() const { return number_; }
    const QString& description() const { return description_; }

private:
    long number_;
    QString description_;
};
