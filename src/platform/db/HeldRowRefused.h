// The database's own refusal of a write to a receivable or receipt that an open outside act holds
// (schema/0580_held_row_guards.sql): "应收款 12 被外部操作认领 3 占用，不能修改或删除", the same
// on both engines. The failure paths of the database layer throw it in place of a plain DbError;
// the claims' owner names the claim (data/claims/HeldRowGuard.h) and the handler's box shows that.
#pragma once
#include "platform/db/DbError.h"

#include <functional>
#include <optional>

struct sqlite3;

class HeldRowRefused : public DbError {
public:
    HeldRowRefused(const QString& objectKind, qint64 objectId, qint64 claimId);
    const QString& objectKind() const { return objectKind_; }   // "应收款" or "票据"
    qint64 objectId() const { return objectId_; }
    qint64 claimId() const { return claimId_; }

private:
    QString objectKind_;
    qint64 objectId_ = 0;
    qint64 claimId_ = 0;
};

// The refusal an engine's error text carries (PostgreSQL's "ERROR:  …" and context lines around it).
std::optional<HeldRowRefused> HeldRowRefusalIn(const QString& engineText);

// held_row_refused(kind, id, claim): fails the statement with the refusal's text. SQLite's triggers
// call it, as its RAISE takes only a constant text.
void InstallHeldRowFunction(sqlite3* connection);

// How a handler's box shows a refusal: as the owners' writers refuse a claimed row, naming the claim
// (the shell installs it); none installed, or the claim unreadable, the refusal itself.
void setHeldRowDescriber(std::function<NumberedError(const HeldRowRefused&)> describer);
NumberedError DescribeHeldRow(const HeldRowRefused& refused);
