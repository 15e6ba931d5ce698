// The one transaction type; declared apart from Db so that a class holding one needs no more.
#pragma once

class Db;

// One batch: everything between construction and commit() lands, or nothing does. Nested batches
// become savepoints of the outer one.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Db& db_;
    bool done_ = false;
};

// Reads inside a snapshot that a statement the database refuses must not end: on PostgreSQL a
// refused statement aborts the whole transaction, a savepoint keeps it usable. Always rolled back
// (nothing is written under it); outside a transaction it does nothing.
class ReadSavepoint {
public:
    explicit ReadSavepoint(Db& db);
    ~ReadSavepoint();
    ReadSavepoint(const ReadSavepoint&) = delete;
    ReadSavepoint& operator=(const ReadSavepoint&) = delete;

private:
    Db& db_;
    bool open_ = false;
};
