// The database engines the program runs on (Db::Engine), for declarations that name one
// without needing the connection class.
#pragma once

enum class DbEngine { SQLite, PostgreSQL };
