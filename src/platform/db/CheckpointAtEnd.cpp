#include "platform/db/CheckpointAtEnd.h"

#include "platform/db/Db.h"

CheckpointAtEnd::CheckpointAtEnd(Db& db) : db_(db)
{
    if (db.engine() != Db::Engine::SQLite || db.transactionDepth() > 0) return;
    pages_ = db.scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt();
    db.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
}

CheckpointAtEnd::~CheckpointAtEnd()
{
    if (pages_ < 0) return;
    try {
        db_.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(pages_));
        // As the automatic one: what no reader still needs, without waiting for anyone.
        if (db_.transactionDepth() == 0) db_.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    } catch (const DbError&) {
        // A connection lost on the way: the next commit's automatic checkpoint copies the pages.
    }
}
