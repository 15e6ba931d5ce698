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
        return DbError(kStatementFailure, QStringLiteral("其他工作站正在写入相同的数据，请稍后重试"), Cause::LockWait,
                       engineText);
    }
    // The server ended the session (a restart, an administrator): described in the user's words,
    // the engine's text kept for the log. The handler wrapper re-opens the connection before its box.
    static DbError serverConnectionLost(const QString& engineText)
    {
        return DbError(kUnspecifiedFailure,
                       QStringLiteral("与数据库服务器的连接已断开，已重新连接。本次操作没有完成，请重新操作。"),
                       Cause::ServerLost, engineText);
    }
    // The same when the connection could not be made again.
    DbError notReconnected() const
    {
        return DbError(number(), QStringLiteral("与数据库服务器的连接已断开，未能重新连接。本次操作没有完成。"),
                       cause_, engineText_);
    }
    bool lockWait() const { return cause_ == Cause::LockWait; }
    // Lost by the server's doing, as against a connection this program closed or never opened.
    bool serverLost() const { return cause_ == Cause::ServerLost; }
    const QString& engineText() const { return engineText_; }

private:
    enum class Cause { Other, LockWait, ServerLost };
    DbError(long number, const QString& description, Cause cause, const QString& engineText)
        : NumberedError(number, description), cause_(cause), engineText_(engineText) {}

    Cause cause_ = Cause::Other;
    QString engineText_;
};
