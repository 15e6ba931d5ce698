// Lets another thread stop the statement a connection is running, through a QueryCancel: SQLite
// by interrupting the connection, PostgreSQL by a cancel request the server takes while the
// statement runs. Installed in the cancel for as long as the object lives.
#pragma once
#include "platform/db/ReadOnlyQuery.h"

class Db;

class EngineInterrupt {
public:
    EngineInterrupt(Db& db, QueryCancel& cancel);
    ~EngineInterrupt();
    EngineInterrupt(const EngineInterrupt&) = delete;
    EngineInterrupt& operator=(const EngineInterrupt&) = delete;

private:
    QueryCancel& cancel_;
    void* pgCancel_ = nullptr;
};
