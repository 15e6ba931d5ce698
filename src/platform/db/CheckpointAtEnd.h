// A long run of write batches on SQLite: the pages its commits put in the write-ahead log are
// copied into the database once, when the run ends, not after every commit. A page that several
// batches write (an index's inner pages, the table's last ones) is copied once, and each commit
// waits only for the log. On PostgreSQL it does nothing.
#pragma once

class Db;

class CheckpointAtEnd {
public:
    // Outside a transaction; inside one it does nothing.
    explicit CheckpointAtEnd(Db& db);
    // The connection's automatic checkpoints back, and one of what the run committed.
    ~CheckpointAtEnd();
    CheckpointAtEnd(const CheckpointAtEnd&) = delete;
    CheckpointAtEnd& operator=(const CheckpointAtEnd&) = delete;

private:
    Db& db_;
    int pages_ = -1;   // the automatic checkpoint's log size, in pages; -1 when left alone
};
