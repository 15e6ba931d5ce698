// What SQLite's read-only connection of a saved query allows beyond opening the file read-only:
// reads of tables and views with the built-in functions a report uses, each value kept under a
// size limit (the progress handler cannot stop one function call that builds a huge value), and
// the secret columns of ReaderRole.h read as Null.
#pragma once

struct sqlite3;

void GuardSqliteReader(sqlite3* connection);
