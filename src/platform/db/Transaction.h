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
