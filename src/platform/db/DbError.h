// A failed database operation: the number and description a handler shows in its error box.
#pragma once
#include "platform/NumberedError.h"

class DbError : public NumberedError {
public:
    // The provider's unspecified failure; screens re-open the shared connection on this number only.
    static constexpr long kUnspecifiedFailure = -2147467259;   // 0x80004005
    // Any other failure reported by the database.
    static constexpr long kStatementFailure = -2147217900;     // 0x80040E14

    using NumberedError::NumberedError;
    bool connectionLost() const { return number() == kUnspecifiedFailure; }
    // The statement would have given a second row the key of a unique index.
    bool uniqueViolation() const { return uniqueViolation_; }
    void setUniqueViolation(bool value) { uniqueViolation_ = value; }

private:
    bool uniqueViolation_ = false;
};
