// A failed database operation: the number and description a handler shows in its error box.
#pragma once
#include "platform/NumberedError.h"

class DbError : public NumberedError {
public:
    // The provider's unspecified failure; screens re-open the shared connection on this number only.
    static constexpr long kUnspecifiedFailure = -2147467259;   // 0x80004005
    // Any other failure reported by the database.
    static constexpr long kStatementFailure = -2147217900;     // 0x80040E14
    // A row that a unique index or key already holds: the caller may treat the value as taken.
    static constexpr long kUniqueViolation = -2147217873;      // 0x80040E2F

    using NumberedError::NumberedError;
    bool connectionLost() const { return number() == kUnspecifiedFailure; }
    bool uniqueViolation() const { return number() == kUniqueViolation; }

    // A statement that waited longer than the lock wait allows for rows another connection is
    // writing: described in the user's words, the engine's own text kept for the log.
    static DbError lockWaitEnded(const QString& engineText)
    {
        DbError e(kStatementFailure, QStringLiteral("其他工作站正在写入相同的数据，请稍后重试"));
        e.engineText_ = engineText;
        return e;
    }
    bool lockWait() const { return !engineText_.isEmpty(); }
    const QString& engineText() const { return engineText_; }

private:
    QString engineText_;
};
