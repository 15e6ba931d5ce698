// The database's own refusal of a write to a receivable or receipt that an open outside act holds
// (data/claims/HeldRowGuard.h makes the triggers). On PostgreSQL it names the row and the claim:
// "应收款 12 被外部操作认领 3 占用，不能修改或删除". A SQLite trigger can raise only a fixed text
// ("外部操作占用的应收款不能修改或删除"), so the sqlite3 command line needs nothing of this
// program; on the program's connections the claims' owner then finds the held row the refused
// statement wrote and the refusal names it as on PostgreSQL. The failure paths of the database
// layer throw it in place of a plain DbError; the handler's box names the claim in the owners'
// words.
#pragma once
#include "platform/db/DbError.h"

#include <functional>
#include <optional>

class Db;
struct sqlite3;

class HeldRowRefused : public DbError {
public:
    // A refusal naming no row: SQLite's fixed text for an object of this kind.
    explicit HeldRowRefused(const QString& objectKind);
    HeldRowRefused(const QString& objectKind, qint64 objectId, qint64 claimId);
    const QString& objectKind() const { return objectKind_; }   // "应收款" or "票据"
    bool named() const { return objectId_ != 0; }
    qint64 objectId() const { return objectId_; }
    qint64 claimId() const { return claimId_; }

private:
    QString objectKind_;
    qint64 objectId_ = 0;
    qint64 claimId_ = 0;
};

// The fixed text SQLite's triggers raise for an object of this kind.
QString HeldRowRefusalText(const QString& objectKind);
// The refusal an engine's error text carries (PostgreSQL's "ERROR:  …" and context lines around it).
std::optional<HeldRowRefused> HeldRowRefusalIn(const QString& engineText);

// held_row_refused(kind, id, claim), which fails the statement with the refusal's text: the triggers
// of a SQLite database whose upgrade stopped (at an amount it refused) before the program made the
// guard's own call it, so that the values it lists can still be corrected. Unused once upgraded.
void InstallOlderHeldRowFunction(sqlite3* connection);

// What the claims' owner keeps on a connection whose schema holds the guard (Db::keepHeldRowGuard).
struct HeldRowGuardHooks {
    // Before a whole transaction commits: throws to refuse the commit.
    void (*beforeCommit)(Db& db) = nullptr;
    // On SQLite, after a statement was refused by the fixed text: the refusal naming a held row the
    // statement writes, found by `rerun`ning it where nothing it does is kept; none when not found.
    std::optional<HeldRowRefused> (*name)(Db& db, const QString& objectKind, const std::function<void()>& rerun) = nullptr;
};

// How a handler's box shows a refusal: as the owners' writers refuse a claimed row, naming the claim
// (the shell installs it); none installed, the row unnamed or the claim unreadable, the refusal itself.
void setHeldRowDescriber(std::function<NumberedError(const HeldRowRefused&)> describer);
NumberedError DescribeHeldRow(const HeldRowRefused& refused);
